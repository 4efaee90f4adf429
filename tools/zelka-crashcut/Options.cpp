// Command-line settings of zelka-crashcut and their usage text.
#include "Options.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "AceFile.h"
#include "GetOption.h"
#include "OptionNumber.h"
#include "OutputPaths.h"

// Paths filled from -a, -q, -o, -r, -g and -p; each stays empty when its letter is not given, and
// SetupOptions does not insist that -a, -q or -o be present.
std::string AceIn;
std::string QualIn;
std::string AceOut;
std::string TrimmedReadsOut;
std::string GraphFile;
std::string ProblemFile;
// Set by -M, which accepts a whole number from 0 to INT_MAX; 50000 when -M is absent.
int OptMinMiddle = 50000;
int gBugFlag = 0;

// Read by the tail finders of the assembly model; this program never calls
// them, so -w and -c change nothing in its output.
int trimWindow = 20;
// Set by -c through TrimHeightValue, so the -c value lands here rather than in a setting of its
// own.
float trimHeight = 1.5f;

namespace {

// Printed on standard output by Usage, both for a refused command line and for -g given together
// with -p.
const char *const kUsage =
    "\n"
    "\n"
    "      zelka-crashcut  -a AceIn  -q ReadQualityIn -o AceOut {options}\n"
    "\n"
    "   Splits the contigs of an assembly where they are misjoined and writes\n"
    "   the whole assembly to a new ace file.\n"
    "\n"
    "   Default (template crash) mode: a moving average of the template coverage\n"
    "   over trimWindow bases is taken in from each end of a contig, and the\n"
    "   contig is cut at the first place where it exceeds trimHeight.  Reads on\n"
    "   the crash boundaries go to the left or the right piece when a matched\n"
    "   mate anchors them there.  (This mode is switched off at present.)\n"
    "\n"
    "   With -p a totally different set of more\n"
    "   subtle split rules is used: each checkpoint of the problem file is looked\n"
    "   at in the template coverage, read coverage and template span of its\n"
    "   contig, and the contig is cut where those drop to zero.\n"
    "\n"
    "      -a AceFile\n"
    "      -q Read qualities (for new consensus computation).\n"
    "      -o Ace output file name.\n"
    "      ----------------------------------------------------------------\n"
    "      -r TrimmedReadListOut\n"
    "      -w trimWindow  (for default template crash mode, i.e. not used with -p)\n"
    "      -c trimCoverage (for default templat crash mode, i.e. not used with -p)\n"
    "      -g graph output which includes Rep_node: specifiers.\n"
    "         Only the contigs named on Rep_node: lines are looked at.\n"
    "         Can not be given together with -p.\n"
    "         (for default template crash mode)\n"
    "      -p Problem file.  Two header lines, then one checkpoint per line:\n"
    "         contig name, kind (left, right or force), start, end.\n"
    "         Close left and right checkpoints of a contig are merged.\n"
    "         Only the contigs named in the problem file are cut.\n"
    "         Can not be given together with -g.\n"
    "      -M Minimum size of zero template coverage contig to keep after splitting.\n"
    "\n"
    "   Version History\n"
    "   ---------------\n"
    "   Version 1.42  Added manual force split of contigs.  A problem file line\n"
    "                 such as\n"
    "                    Contig1162\tforce\t3129\t4987\n"
    "                 splits Contig1162 between 3129 and 4987.\n"
    "   Version 1.40  Added -M, the minimum size of a piece without template\n"
    "                 coverage that is kept.\n"
    "   Version 1.30  Close left and right checkpoints are merged into one.\n"
    "   Version 1.20  Added the problem file (-p) and its split rules.\n"
    "   Version 1.11  Added the rep-node graph file (-g).\n"
    "\n";

// Every refusal that shows the usage text ends here, with exit status 1 once the text is flushed.
[[noreturn]] void Usage() {
  std::cout << kUsage;
  std::cout.flush();
  std::exit(1);
}

}  // namespace

// Fills the globals above from argv after echoing the command line. A bad option, a word without a
// letter, an empty output name or -g with -p ends the run with status 1, so code after this call
// sees only accepted settings.
void SetupOptions(int argc, char **argv) {
  EchoCommandLine(argc, argv);

  // -h takes no argument and has no case below, so it reaches the default branch and is handled
  // like any unknown option.
  GetOption options(argc, argv, "a:q:o:r:w:c:g:p:M:h");
  char letter;
  // NextOption returns the character '0', not a null character, once no option is left.
  while ((letter = options.NextOption()) != '0') {
    switch (letter) {
      case 'a': AceIn = options.NextArg(); break;
      case 'q': QualIn = options.NextArg(); break;
      case 'o':
        AceOut = options.NextArg();
        // An empty -o or -r name is refused as soon as it is read, before any later option is
        // looked at.
        if (!CheckOutputNameNotEmpty(AceOut, "-o")) std::exit(1);
        break;
      case 'r':
        TrimmedReadsOut = options.NextArg();
        if (!CheckOutputNameNotEmpty(TrimmedReadsOut, "-r")) std::exit(1);
        break;
      case 'w': trimWindow = TrimWindowValue(options.NextArg()); break;
      case 'c': trimHeight = TrimHeightValue(options.NextArg()); break;
      case 'g': GraphFile = options.NextArg(); break;
      case 'p': ProblemFile = options.NextArg(); break;
      case 'M':
        // A value outside 0 to INT_MAX, or one that is not a whole number, goes to
        // RefuseOptionValue.
        OptMinMiddle = WholeOptionValue("-M", options.NextArg(), 0, INT_MAX, RefuseOptionValue);
        break;
      default: RefuseCommandLine(options.Problem(), Usage);
    }
  }
  // Every input is given with its letter: a word without one is refused.
  const std::string freeArgument = options.FreeArgumentProblem();
  if (!freeArgument.empty()) RefuseCommandLine(freeArgument, Usage);
  // Checked after the loop, so -g and -p are refused together whichever order they were given in.
  if (!GraphFile.empty() && !ProblemFile.empty()) {
    // Standard output is flushed first so that what it already holds comes out before the message
    // on standard error.
    std::cout.flush();
    std::cerr << " Can't specify both a graph file and a problem file. " << std::endl;
    Usage();
  }
}
