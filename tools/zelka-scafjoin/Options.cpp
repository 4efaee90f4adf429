// Command-line settings of zelka-scafjoin and their usage text.
#include <climits>
#include <cstdlib>
#include <iostream>

#include "GetOption.h"
#include "OptionNumber.h"
#include "OutputPaths.h"
#include "ScafJoin.h"

int OptIncludeCriteriaUnscaffolded = 0;
int OptQualOut = 0;
int OptMinScaffoldSize = 15000;
int OptMultiFileMode = 0;
int OptSingleSequence = 0;
std::string OptAceFileName;
std::string OptScaffoldFileName;
std::string OptOutFileName;
int OptMinContigSize = 1000;
int OptQualityTrim = 1;
int OptMinN = 50;
int OptNumX = 100;
std::string OptProjectName;
int OptFixedN = 0;
int OptDebug = 0;
int OptMaxGapSize = 0;
int OptMaxSeqSize = 0;
int OptMinLongLink = 50000;
std::string gVersion = "1.40";

// The tail finders of the assembly model read these; this program never calls them.
int trimWindow = 20;
float trimHeight = 1.5f;

namespace {

const char *const kUsage =
    "\n"
    "\n"
    "    zelka-scafjoin -a AceFile -g ScaffoldGraph -o Output {Options}\n"
    "\n"
    "    Reads in an ace file and an associated graph file and produces \n"
    "    a reference sequence.  Sequence is written out in the relative \n"
    "    order and orientation given by the graph file.  Gaps between \n"
    "    ordered and oriented sequences are padded with Ns.  In SingleSequence \n"
    "    mode Gaps between unordered sequences are padded with Xs:\n"
    "\n"
    "    > Scaffold0\n"
    "    sssssNNNNNsssssNNNNssssXXXXXsssssNNNNsssssXXXssssXXXssssXXX\n"
    "\n"
    "\n"
    "    In multiple-sequence mode, each scaffold is one seqquence like:\n"
    "\n"
    "    >Scaffold0\n"
    "    sssssNNNNNsssssNNNNssss\n"
    "    >Scaffold1\n"
    "    sssssNNNNsssss\n"
    "    >UnscaffoldedContig2\n"
    "    ssss\n"
    "    >UnscaffoldedContig3\n"
    "    ssss\n"
    "\n"
    "    Output is to a file that starts with ERROR if the sequence ends\n"
    "    up with blocks of > 50K Ns. \n"
    "\n"
    "\n"
    "    -a   Ace file name. \n"
    "    -g   Scaffold .graph file name. \n"
    "    -o   Output file name. \n"
    "\n"
    "    -p   Project name to append to _Scaffold1, etc. \n"
    "    ----\n"
    "\n"
    "    -q   Also write quality file out to Output.qual\n"
    "\n"
    "    -S   Enable single sequence mode. Default is multiple sequence.\n"
    "\n"
    "    -m   Multiple *file* mode.   Each scaffold written to it's own file. \n"
    "\n"
    "    -F   Use fixed number of Ns to pad between scaffolds rather than \n"
    "         based on distance estimate.  \n"
    "\n"
    "    -s   (15000) Minimum size of scaffold to output. \n"
    "\n"
    "    \n"
    "    -U   Include unscaffolded contigs (that meet criteria for unscaffolded contigs)\n"
    "    -M   Minimum size for BAC only unscaffolded contigs. \n"
    "\n"
    "    -Q   (1)    Quality trim for contigs.  \n"
    "\n"
    "    -X   (100)  Number of X's to pad between unordered sequences. \n"
    "    -N   (50)   Minimum number of Ns to pad between ordered seqs. \n"
    " \n"
    "    -G\tMaxGapSize to allow in output. Reports an error and writes output to \n"
    "\t      .FAIL file if gap greater than this in output.  Default is disabled. \n"
    "\n"
    "    -O  MaxOutputSize.  Reports an error and writes output to .FAIL file if \n"
    "        the total sequence size exceeds this ammount.  Default is disabled.\n"
    "\n"
    "    -D   Show debugging output (Contig and gap structure printed). \n"
    "\n";

const char *const kVersionHistory =
    " \n"
    "    Version History:  \n"
    "    ----------------\n"
    "    1.40   Fixed bug where GetTemplateInfo would just add templates on multiple \n"
    "           calls, resulting in an explosion in RAM and run time. \n"
    "    1.32   Fixed serious bug in code that finds shared contigs between templates. \n"
    "           This bug made most pairs seem template poor, resulting in some dropped contigs. \n"
    "    1.30   Fixed but in end trimming.  Added sanity checking.  Added status output.  \n"
    "    1.28   Fixed bug that prevented trimming of contigs with no links that \n"
    "           appear in the scaffold.  Question is, how can it be in the \n"
    "           scaffold without some links??\n"
    "    1.26   Added support for more complex evaluation. \n"
    "    1.24   Added support for writing quality out also. \n"
    "    1.22   Made coordinates 1 based.  Fixed scaffold size. \n"
    "    1.20   \n"
    "    1.00   Initial release. \n";

[[noreturn]] void Usage() {
  std::cout << kUsage << "\n    Version " << gVersion << "\n" << kVersionHistory;
  std::cout.flush();
  std::exit(1);
}

// Every number option means something from 0 up: a size, a count of fill
// characters or a quality. 0 has its own meaning for some (-G and -O: no
// sanity test; -N with -F: no N). A negative value cannot be given at all:
// the option scanner takes a word beginning with '-' for an option.
constexpr int kLeast = 0;

}  // namespace

void SetupOptions(int argc, char **argv) {
  EchoCommandLine(argc, argv);

  GetOption options(argc, argv, "Uqs:mSa:g:o:M:Q:N:X:p:FDhG:O:");
  bool outputGiven = false;
  // The value of a whole-number option, refused unless it is one from 0 up.
  auto number = [&options](const char *option) {
    return WholeOptionValue(option, options.NextArg(), kLeast, INT_MAX, RefuseOptionValue);
  };
  char letter;
  while ((letter = options.NextOption()) != '0') {
    switch (letter) {
      case 'U': OptIncludeCriteriaUnscaffolded = 1; break;
      case 'q': OptQualOut = 1; break;
      case 'm': OptMultiFileMode = 1; break;
      case 'S': OptSingleSequence = 1; break;
      case 'F': OptFixedN = 1; break;
      case 'D': OptDebug = 1; break;
      case 's': OptMinScaffoldSize = number("-s"); break;
      case 'a': OptAceFileName = options.NextArg(); break;
      case 'g': OptScaffoldFileName = options.NextArg(); break;
      case 'o':
        OptOutFileName = options.NextArg();
        outputGiven = true;
        break;
      case 'M': OptMinContigSize = number("-M"); break;
      case 'Q': OptQualityTrim = number("-Q"); break;
      case 'N': OptMinN = number("-N"); break;
      case 'X': OptNumX = number("-X"); break;
      case 'p': OptProjectName = options.NextArg(); break;
      case 'G': OptMaxGapSize = number("-G"); break;
      case 'O': OptMaxSeqSize = number("-O"); break;
      case '?':
        // A value letter without its value, or followed by a word beginning
        // with '-', is named; other malformed lines get the usage text alone.
        RefuseCommandLine(options.Problem(), Usage);
      default: Usage();
    }
  }
  // Every input is given with its letter: a word without one is refused.
  const std::string freeArgument = options.FreeArgumentProblem();
  if (!freeArgument.empty()) RefuseCommandLine(freeArgument, Usage);
  // Single-file mode writes to the -o name itself, so it cannot be empty
  // (with -m it is only the start of every name).
  if (!OptMultiFileMode && outputGiven && !CheckOutputNameNotEmpty(OptOutFileName, "-o"))
    std::exit(1);
  if (!OptMultiFileMode && OptOutFileName.empty()) Usage();
}
