#include "Options.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "OptionNumber.h"
#include "StandardOutput.h"

std::string OptGraphFileName;
std::string OptOutPrefix;
std::string OptOutSuffix;
int OptAllSinks;
int OptIgnore;
double OptCoverage;
int OptFrontierSizeLimit;
int OptMaxFrontierSizeLimit;
int OptMaxEdges;
int OptKillRpt;
int OptSinkRelative;
int OptLRends;
int OptNodes;
int OptBinMin;
int OptBinMax;
int OptBinDist;
int OptSpanWeight;
std::string OptDebug;

int queueSizeSelection;

namespace {

// -L as given: its range starts at -l, which may come later or from -c, so
// it is checked once the scan is done.
bool lastLimitGiven = false;
std::string lastLimitOption;
std::string lastLimitText;

void setDefaults() {
  lastLimitGiven = false;
  OptGraphFileName = "";
  OptOutPrefix = "bin";
  OptOutSuffix = ".fon";
  OptAllSinks = 0;
  OptIgnore = 35;
  OptCoverage = 6;
  OptFrontierSizeLimit = -1;
  OptMaxFrontierSizeLimit = -1;
  OptMaxEdges = -1;
  OptKillRpt = 12;
  OptSinkRelative = 0;
  OptLRends = 0;
  OptNodes = 262144;
  OptBinMin = 10;
  OptBinMax = 99999;
  OptBinDist = 10000;
  OptSpanWeight = 1;
  OptDebug = "";
}

[[noreturn]] void rejectOption() {
  PrintHelp();
  myExit(1);
}

// factor * coverage + 0.5, truncated: the coverage's range keeps it within int.
int limitFromCoverage(double factor) { return static_cast<int>(factor * OptCoverage + 0.5); }

bool isSwitchLetter(char letter) {
  return std::strchr("ASEw", letter) != nullptr;
}

bool isValueLetter(char letter) {
  return std::strchr("fpsiclLrknmxed", letter) != nullptr;
}

void setSwitch(char letter, int value) {
  switch (letter) {
    case 'A': OptAllSinks = value; break;
    case 'S': OptSinkRelative = value; break;
    case 'E': OptLRends = value; break;
    case 'w': OptSpanWeight = value; break;
  }
}

// A value that is not a number of its option's kind, or one outside its
// range: the message on standard error, then the help, status 1.
[[noreturn]] void refuseValue(const std::string &message) {
  std::cerr << message << "\n";
  rejectOption();
}

// The coverage is used by its whole part (2.9 counts as 2). Below 1 it would
// derive a frontier limit and a core-edge limit below the ranges of -l and -r;
// above this, its derived limits (3 and 2 times it) are far beyond what a
// search frontier or a read's edges come to, and stay well within int.
const DecimalRange kCoverageRange{1, true, 100000};

// The passes run from -l up to -L, each binning the whole graph and writing
// two files, which all wait for the last pass: a sweep of this many limits at
// most, so that a mistyped -L is refused rather than run for days.
const int kMaxPasses = 1000;

// -l and -L take -1 as no value given: the limit is then derived.
const int kDerived = -1;

bool asksDerived(const std::string &text) {
  int value = 0;
  return ReadWholeValue(text, value) == WholeValue::kNumber && value == kDerived;
}

void setValue(const std::string &option, const char *text) {
  const char letter = option[1];
  switch (letter) {
    case 'f': OptGraphFileName = text; return;
    case 'p': OptOutPrefix = text; return;
    case 's': OptOutSuffix = text; return;
    case 'd': OptDebug = text; return;
    case 'c':
      OptCoverage = static_cast<int>(
          DecimalOptionValue<double>(option, text, kCoverageRange, refuseValue));
      return;
    case 'l':
      OptFrontierSizeLimit =
          asksDerived(text) ? kDerived : WholeOptionValue(option, text, 1, INT_MAX, refuseValue);
      return;
    case 'L': {
      // A value that is no whole number is refused when met, as any other.
      int value = 0;
      const WholeValue kind = ReadWholeValue(text, value);
      if (kind == WholeValue::kNotNumber) refuseValue(WholeValueRefusal(option, kind, text));
      if (kind == WholeValue::kNumber) OptMaxFrontierSizeLimit = value;  // as the help shows it
      lastLimitGiven = !asksDerived(text);
      lastLimitOption = option;
      lastLimitText = text;
      return;
    }
  }
  // These options have always had a range of their own, refused in their
  // own words once the value is a whole number.
  const int number = WholeOptionValue(option, text, refuseValue);
  switch (letter) {
    case 'i':
      if (number < 1 || number > 100)
        refuseValue("Ignore value " + std::to_string(number) + " should be in [1, 100]");
      OptIgnore = number;
      return;
    case 'r':
      if (number <= 1) refuseValue("Not useful to set edges repeat limit < 2");
      OptMaxEdges = number;
      return;
    case 'k':
      if (number <= 2) refuseValue("Not useful to set KillRpt nmer abundance limit < 3");
      OptKillRpt = number;
      return;
    case 'n':
      if (number <= 1)
        refuseValue("Estimated number of nodes " + std::to_string(number) + " should be > 1");
      OptNodes = number;
      return;
    case 'm':
      if (number <= 1)
        refuseValue("Minimum bin size " + std::to_string(number) + " should be > 1");
      OptBinMin = number;
      if (OptBinMin >= OptBinMax) {
        OptBinMax = OptBinMin > INT_MAX / 2 ? INT_MAX : 2 * OptBinMin;
        std::cerr << "Maximum bin size reset to twice minimum: " << OptBinMax << "\n";
      }
      return;
    case 'x':
      if (number <= 20)
        refuseValue("Maximum bin size " + std::to_string(number) + " should be > 20.");
      OptBinMax = number;
      if (OptBinMin >= OptBinMax) {
        OptBinMin = OptBinMax / 2;
        std::cerr << "Minimum bin size reset to half maximum: " << OptBinMin << "\n";
      }
      return;
    case 'e':
      // Every whole number is taken: 0 or less means no hop limit.
      OptBinDist = number;
      if (number < 1) {
        std::cerr << "Minimum bin distance " << number << " not allowed, using infinity.\n\n";
        OptBinDist = -1;
      }
      return;
  }
}

}  // namespace

int SetupOptions(int argc, char **argv, std::vector<int> &freeArguments) {
  setDefaults();
  freeArguments.clear();
  int i = 1;
  for (; i < argc; ++i) {
    const char *arg = argv[i];
    if (arg[0] != '-' && arg[0] != '+') {
      freeArguments.push_back(i);
      continue;
    }
    char letter = arg[1];
    if (letter != '\0' && isSwitchLetter(letter)) {
      setSwitch(letter, arg[0] == '+' ? 1 : 0);
    } else if (letter != '\0' && isValueLetter(letter)) {
      if (i + 1 >= argc) {
        std::cerr << "Option " << arg[0] << letter << " needs a value\n";
        rejectOption();
      }
      setValue(std::string(1, arg[0]) + letter, argv[++i]);
    } else if (letter == 'h') {
      PrintHelp();
      myExit(0);
    } else if (letter == 't') {
      // Accepted for compatibility; takes no value.
    } else {
      std::cerr << "Unrecognized option: -";
      if (letter != '\0') std::cerr << letter;
      std::cerr << "\n";
      PrintHelp();
      break;
    }
  }

  // Graph files are named by -f or as arguments (those after an unrecognized
  // option included), not both: one of them would be left unread.
  const int firstAfterScan = i + 1;
  if (!OptGraphFileName.empty() && (!freeArguments.empty() || firstAfterScan < argc)) {
    const int named = freeArguments.empty() ? firstAfterScan : freeArguments.front();
    std::cerr << "Graph given both by -f (" << OptGraphFileName << ") and as an argument ("
              << argv[named] << "): give it by -f or as arguments, not both\n";
    rejectOption();
  }

  if (OptFrontierSizeLimit == kDerived) OptFrontierSizeLimit = limitFromCoverage(3.0);
  if (OptMaxEdges == -1) OptMaxEdges = limitFromCoverage(2.0);
  if (!lastLimitGiven) {
    OptMaxFrontierSizeLimit = OptFrontierSizeLimit;
  } else {
    // The passes run from -l up to -L: a last pass below the first leaves none.
    const int most = OptFrontierSizeLimit > INT_MAX - (kMaxPasses - 1)
                         ? INT_MAX
                         : OptFrontierSizeLimit + (kMaxPasses - 1);
    OptMaxFrontierSizeLimit = WholeOptionValue(lastLimitOption, lastLimitText,
                                               OptFrontierSizeLimit, most, refuseValue);
  }

  queueSizeSelection = OptFrontierSizeLimit;
  if (debugging("o")) PrintOptions();
  return i;
}

void PrintHelp() {
  std::cout << "\n"
            << "   zelka-graphgroup\tReads in an asymmetric directed graph, with each\n"
            << "\t\t\tpossible source node on a separate line, followed\n"
            << "\t\t\tby its whitespace-delimited outedges.  Each outedge\n"
            << "\t\t\tis represented as a pair, nodename whitespace weight,\n"
            << "\t\t\twhere the weight is between 1 and 99.\n"
            << "\t\t\tOutput is one file of read names (one read per line)\n"
            << "\t\t\tper bin.  Core reads of a bin occur in only one bin;\n"
            << "\t\t\tbut peripheral reads may occur in multiple bins. \n"
            << "\t\t\tBins are named prefixNNNNsuffix, where prefix0000suffix\n"
            << "\t\t\tis the default bin for reads not placed elsewhere\n"
            << "\t\t\t[Defaults are given in square braces.]\n"
            << "\t\t\t[$Revision: #2 $]\n";
  PrintOptions();
}

static const char *switchText(int value) { return value ? "+" : "-"; }

void PrintOptions() {
  std::cout
      << "Option values are:\n"
      << "   -f {GraphFile}   [" << OptGraphFileName << "] Name of graph file (empty => cin).\n"
      << "   -p {BinPrefix}   [" << OptOutPrefix << "] Prefix for bin file names.\n"
      << "   -s {BinSuffix}   [" << OptOutSuffix << "] Suffix for bin file names.\n"
      << "   +A               [" << switchText(OptAllSinks)
      << "] Boolean, put all sinks of core edges in one bin if true.\n"
      << "   -i {Ignore}      [" << OptIgnore
      << "] Integer, minimum below which edge weight is ignored.\n"
      << "   -c {Coverage}    [" << OptCoverage
      << "] Floating-point, estimated coverage of input graph file.\n"
      << "                    This implies -l (3 * coverage) and -r (2 * coverage) unless\n"
      << "                    alternative values for those options are given.\n"
      << "   -l {FrontierLmt} [" << OptFrontierSizeLimit
      << "] Integer, maximum size of the frontier in BFS.\n"
      << "   -L {FrontierLmt} [" << OptMaxFrontierSizeLimit
      << "] Integer.  If this is different from -l, all values between -l and -L will be used.\n"
      << "   -r {RepeatEdge}  [" << OptMaxEdges
      << "] Integer, max edges before node treated as repeat.\nThis is used in BAC-fishing mode only."
      << "   -k {KillRepeat}  [" << OptKillRpt
      << "] Integer, kill overlap edges seeded by nmer with more than this many copies.\n"
      << "   +S               [" << switchText(OptSinkRelative)
      << "] Boolean, consider extensions relative to the sink (otherwise relative to origin).\n"
      << "   +E               [" << switchText(OptLRends)
      << "] Boolean, count left and right neighbors separtely against RepeatEdge count\n"
      << "   -n {EstNodes}    [" << OptNodes
      << "] Integer, estimate max # nodes for efficiency's sake.\n"
      << "   -m {MinBinSize}  [" << OptBinMin
      << "] Integer, minimum number of nodes per output bin.\n"
      << "   -x {MaxBinSize}  [" << OptBinMax
      << "] Integer, maximum number of nodes per output bin.\n"
      << "   -e {MaxBinDist}  [" << OptBinDist
      << "] Integer, maximum distance from start of bin in edges.\n"
      << "   +w               [" << switchText(OptSpanWeight)
      << "] Boolean, use estimated-exact-span weighting.\n"
      << "   -d {DebugString} [" << OptDebug
      << "] Each character indicates a debugging option to turn on;\n"
      << "                            '+' indicates turn on all debugging.\n"
      << "\n";
}

void myExit(int status) {
  status = StandardOutputStatus(status);
  std::cerr.flush();
  std::exit(status);
}

bool debugging(const char *letters) {
  if (OptDebug.find('+') != std::string::npos) return true;
  return OptDebug.find_first_of(letters) != std::string::npos;
}
