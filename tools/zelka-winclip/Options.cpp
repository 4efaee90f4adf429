#include "Options.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "Excerpt.h"
#include "OptionNumber.h"
#include "StandardOutput.h"

std::string OptOrigSuffix;
std::string OptScreenSuffix;
std::string OptQualSuffix;
int OptOkQual;
int OptOkLen;
int OptWindow;
int OptPreVector;
double OptErrRate;
bool OptEdgeQual;
bool OptHardMask;
char OptScreenType;
bool OptPassedFile;
bool OptPassedQual;
bool OptOmitNone;
bool OptTrim;
std::string OptVectorFile;
std::string OptDebug;

namespace {

const char* const revisionLine = "zelka-winclip revision 1.0";

void setDefaults() {
  OptOrigSuffix = "";
  OptScreenSuffix = "";
  OptQualSuffix = ".qual";
  OptOkQual = 20;
  OptOkLen = 100;
  OptWindow = 50;
  OptPreVector = 50;
  OptErrRate = 1.25;
  OptEdgeQual = true;
  OptHardMask = false;
  OptScreenType = 'b';
  OptPassedFile = true;
  OptPassedQual = true;
  OptOmitNone = true;
  OptTrim = false;
  OptVectorFile = "";
  OptDebug = "v";
}

const char* sw(bool on) { return on ? "+" : "-"; }

// A rejected command line: the reason, the help, and a failure status.
[[noreturn]] void rejectOptions(const std::string& message) {
  std::cerr << message << '\n';
  PrintHelp();
  std::cout.flush();
  std::exit(1);
}

// The keep rule of -s: one of its letters and nothing else.
char screenType(const std::string& option, const std::string& text) {
  if (text.size() == 1 && std::string("bqvs").find(text[0]) != std::string::npos) return text[0];
  rejectOptions("ERROR: " + option + " takes b, q, v or s, not " + QuotedExcerpt(text) + ".");
}

// The letters that the scan takes as options after a sign.
bool isOptionLetter(char letter) {
  return letter != '\0' && std::string("OSQVdPlpwesfkoqtxhv").find(letter) != std::string::npos;
}

// The options come before the base names: an argument after the first base
// name that the scan would have taken as an option is refused, since the run
// would otherwise process the base names before it with the wrong settings and
// then fail to open files named after the option.
void refuseOptionsAfterBaseNames(int first, int argc, char** argv) {
  for (int i = first + 1; i < argc; ++i) {
    const char* arg = argv[i];
    if ((arg[0] == '-' || arg[0] == '+') && isOptionLetter(arg[1]))
      rejectOptions("ERROR: option " + QuotedExcerpt(arg) + " comes after the base name " +
                    QuotedExcerpt(argv[first]) + ": options come first, before the base names.");
  }
}

}  // namespace

namespace {
// Active debug letters, worked out once per option scan: debugOn is asked per window.
bool debugLetters[256];

void setDebugLetters() {
  const bool all = OptDebug.find('+') != std::string::npos;
  for (int c = 0; c < 256; ++c) debugLetters[c] = all;
  for (char c : OptDebug) debugLetters[static_cast<unsigned char>(c)] = true;
}
}  // namespace

bool debugOn(char letter) { return debugLetters[static_cast<unsigned char>(letter)]; }

int SetupOptions(int argc, char** argv) {
  setDefaults();
  bool shown = false;  // the revision line was asked for
  int i = 1;
  for (; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] != '-' && arg[0] != '+') break;
    const bool on = arg[0] == '+';
    const char letter = arg[1];
    const std::string option = std::string(1, arg[0]) + letter;
    // Value letters take the next argument whatever their sign.
    const char* value = nullptr;
    switch (letter) {
      case 'O': case 'S': case 'Q': case 'V': case 'd':
      case 'P': case 'l': case 'p': case 'w': case 'e': case 's':
        if (i + 1 >= argc)
          rejectOptions(std::string("Missing value for option ") + arg[0] + letter);
        value = argv[++i];
        break;
      default:
        break;
    }
    switch (letter) {
      case 'O': OptOrigSuffix = value; break;
      case 'S': OptScreenSuffix = value; break;
      case 'Q': OptQualSuffix = value; break;
      case 'V': OptVectorFile = value; break;
      case 'd': OptDebug = value; break;
      // -P 0 looks for no vector word, -l 0 passes every read and -p 0 takes an edge base
      // of any quality from 0 up; a value below 0 means nothing of its own. A window holds
      // one base at least, and its error sum is above 0, so -e 0 or less fails every read.
      case 'P': OptPreVector = WholeOptionValue(option, value, 0, INT_MAX, rejectOptions); break;
      case 'l': OptOkLen = WholeOptionValue(option, value, 0, INT_MAX, rejectOptions); break;
      case 'p': OptOkQual = WholeOptionValue(option, value, 0, INT_MAX, rejectOptions); break;
      case 'w': OptWindow = WholeOptionValue(option, value, 1, INT_MAX, rejectOptions); break;
      case 'e':
        OptErrRate = DecimalOptionValue<double>(option, value, DecimalRange{0, false, HUGE_VAL},
                                                rejectOptions);
        break;
      case 's': OptScreenType = screenType(option, value); break;
      case 'f': OptPassedFile = on; break;
      case 'k': OptEdgeQual = on; break;
      case 'o': OptOmitNone = on; break;
      case 'q': OptPassedQual = on; break;
      case 't': OptTrim = on; OptPassedFile = true; break;
      case 'x': OptHardMask = on; OptPassedFile = true; break;
      case 'h':
        PrintHelp();
        std::exit(StandardOutputStatus(0));
      case 'v':
        std::cout << revisionLine << '\n';
        shown = true;
        break;
      default: {
        std::string message = "Unrecognized option: ";
        if (letter != '\0') message += letter;
        rejectOptions(message);
      }
    }
  }
  refuseOptionsAfterBaseNames(i, argc, argv);
  setDebugLetters();
  // Options without a base name clip nothing: the base name was forgotten. A run that
  // asks only to show the revision or the option values, or a bare command, does what
  // it is asked.
  if (i == argc && argc > 1 && !shown && !debugOn('o'))
    rejectOptions("ERROR: no base name after the options: nothing to clip.");
  if (debugOn('o')) PrintOptions("Current ");
  return i;
}

void PrintOptions(const char* label) {
  std::ostream& o = std::cout;
  o << label << " option values are in []:\n";
  o << "   -O {string}      [" << OptOrigSuffix
    << "] suffix to append to arg for opening original (unscreened) sequence file\n";
  o << "   -S {string}      [" << OptScreenSuffix
    << "] suffix to append to arg for opening screened sequence file\n";
  o << "   -Q {string}      [" << OptQualSuffix
    << "] suffix to append to arg for opening quality file\n";
  o << "   -p {phredscore}  [" << OptOkQual << "] minimum phred quality score for good bases\n";
  o << "   -l {length}      [" << OptOkLen
    << "] minimum number of good bases in insert for passed read\n";
  o << "   -w {length}      [" << OptWindow
    << "] trim read from first passing window of this size to last\n";
  o << "   -P {length}      [" << OptPreVector
    << "] look extra hard for vector in this many bases at front of read\n";
  o << "   -e {error_rate}  [" << OptErrRate << "] maximum expected error rate for a passing window\n";
  o << "   -k or +k         [" << sw(OptEdgeQual) << "] trim to window bases with qual >= "
    << OptOkQual << "\n";
  o << "   -x or +x         [" << sw(OptHardMask)
    << "] + means trim/screen by hard masking (Xs) instead of soft (lowercase)\n";
  o << "   -s {char}        [" << OptScreenType
    << "] v = vector only, q = quality only, b = both, s = vector and short-qual reads\n";
  o << "   -f or +f         [" << sw(OptPassedFile) << "] create sequence file for processed reads\n";
  o << "   -q or +q         [" << sw(OptPassedQual) << "] create quality file for processed reads\n";
  o << "   -o or +o         [" << sw(OptOmitNone)
    << "] include all reads (not just passed) in output files\n";
  o << "   -t or +t         [" << sw(OptTrim)
    << "] trim by deleting bases outside windows instead of masking\n";
  o << "   -V {string}      [" << OptVectorFile
    << "] path of file to read vector sequence from (for screening first 50 bases)\n";
  o << "   -P {length}      [" << OptPreVector
    << "] look extra hard for vector in this many bases at front of read\n";
  o << "   -d {DebugString} [" << OptDebug
    << "] Each character indicates a debugging option to turn on;\n";
  o << "                            '+' indicates turn on all debugging.\n";
  o << "                            'v' gives some statistics\n";
  o << "                            'V' gives lots of statistics\n";
  o << "   -v or +v         Print RCS version number\n";
  o << "   -h               print usage and option descriptions\n";
}

void PrintHelp() {
  std::ostream& o = std::cout;
  o << revisionLine << '\n';
  o << "zelka-winclip  Reads in two fasta sequence files (masked and unmasked) and a\n";
  o << "       quality file for a set of reads to be trimmed.  Also requires a file of vector\n";
  o << "       sequences to be agressively trimmed (any 10bp match) at the beginnings of reads.\n";
  o << "       Looks for the first and last passing windows and masks any leading or trailing\n";
  o << "       junk.  Use with '-s v' to screen for Phrap without quality trimming.\n";
  o << "\n";
  o << "              Boolean options are specified with + to turn on, - to turn off (e.g., -x)\n";
  o << "\n";
  PrintOptions("Default");
  o << "\nFor example,\n";
  o << "      zelka-winclip +t -q -d 'Vo' foo.fa bar.fa\n";
}
