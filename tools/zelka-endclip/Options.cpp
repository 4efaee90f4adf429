// Command-line settings of zelka-endclip and their usage text.
#include "Options.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "AceFile.h"
#include "GetOption.h"
#include "OptionNumber.h"
#include "OutputPaths.h"

std::string AceIn;
std::string ReadQualIn;
std::string AceOut;
std::string TrimmedReadsOut;
std::string GraphFile;
int MinKeepSize = 2000;

// Window length and threshold of the tail finders, which find where the
// template coverage of a contig end rises.
int trimWindow = 20;
float trimHeight = 1.5f;

namespace {

const char *const kUsage =
    "\n"
    "      zelka-endclip  -a AceIn -q ReadQualities  -o AceOut {options} \n"
    "\n"
    "      -a AceFile\n"
    "      -q Read qualities (for new consensus computation). \n"
    "      -o Ace output file name. \n"
    "\n"
    "      ----------------\n"
    "\n"
    "      -r TrimmedReadListOut \n"
    "      -w trimWindow \n"
    "      -c trimCoverage\n"
    "      -g graph output which includes Rep_node: specifiers.  When given \n"
    "         only nodes listed in the Rep_node: list will be trimmed, others will \n"
    "         be left alone.   Unlike previous versions, starting with version 1.1 \n"
    "         'node' is taken to be just one side of a contig.  So if Contig63_right \n"
    "         is the only rep node, only the right half of Contig63 will be trimmed. \n"
    "\n"
    "      -M Minimum size of trimmed contig to keep.  If either (or both) of \n"
    "         contig and trim portion of contig are smaller than this, they are dropped. \n"
    "\n"
    "      A moving average of the template coverage is computed starting at the ends\n"
    "      and going inward.  The window size for this moving average is given by trimWindow, \n"
    "      and is expressed in base pairs.   The trim cutoff is specified as the first place\n"
    "      where the moving average of the template coverage is greater than trimHeight. \n"
    "\n"
    "\n"
    "      Version 1.16\n"
    "      This version should produce Consed readable files.  It includes synthetic BS \n"
    "      line generation. \n"
    "\n"
    "      \n";

[[noreturn]] void Usage() {
  std::cout << kUsage;
  std::cout.flush();
  std::exit(1);
}

}  // namespace

void SetupOptions(int argc, char **argv) {
  EchoCommandLine(argc, argv);

  GetOption options(argc, argv, "q:a:o:r:w:c:g:M:h");
  char letter;
  while ((letter = options.NextOption()) != '0') {
    switch (letter) {
      case 'a': AceIn = options.NextArg(); break;
      case 'q': ReadQualIn = options.NextArg(); break;
      case 'o':
        AceOut = options.NextArg();
        if (!CheckOutputNameNotEmpty(AceOut, "-o")) std::exit(1);
        break;
      case 'r':
        // Ignored below, but an empty name is refused like every empty output name.
        TrimmedReadsOut = options.NextArg();
        if (!CheckOutputNameNotEmpty(TrimmedReadsOut, "-r")) std::exit(1);
        break;
      case 'w': trimWindow = TrimWindowValue(options.NextArg()); break;
      case 'c': trimHeight = TrimHeightValue(options.NextArg()); break;
      case 'g': GraphFile = options.NextArg(); break;
      case 'M':
        MinKeepSize = WholeOptionValue("-M", options.NextArg(), 0, INT_MAX, RefuseOptionValue);
        break;
      default: RefuseCommandLine(options.Problem(), Usage);
    }
  }
  // Every input is given with its letter: a word without one is refused.
  const std::string freeArgument = options.FreeArgumentProblem();
  if (!freeArgument.empty()) RefuseCommandLine(freeArgument, Usage);
  // -r is in the usage and still accepted, but no mode of this program
  // trims reads, so no list is written.
  if (!TrimmedReadsOut.empty())
    std::cerr << "WARNING: zelka-endclip writes no read list; -r " << TrimmedReadsOut
              << " is ignored." << std::endl;
}
