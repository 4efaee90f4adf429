// Command-line settings of zelka-graphgroup: option globals, the option scan,
// the help text and the debug switch.
#ifndef ZELKA_GRAPHGROUP_OPTIONS_H
#define ZELKA_GRAPHGROUP_OPTIONS_H

#include <string>
#include <vector>

extern std::string OptGraphFileName;  // -f: graph file; empty => standard input or positional files
extern std::string OptOutPrefix;      // -p
extern std::string OptOutSuffix;      // -s
extern int OptAllSinks;               // +A
extern int OptIgnore;                 // -i
extern double OptCoverage;            // -c
extern int OptFrontierSizeLimit;      // -l
extern int OptMaxFrontierSizeLimit;   // -L
extern int OptMaxEdges;               // -r
extern int OptKillRpt;                // -k
extern int OptSinkRelative;           // +S
extern int OptLRends;                 // +E
extern int OptNodes;                  // -n
extern int OptBinMin;                 // -m
extern int OptBinMax;                 // -x
extern int OptBinDist;                // -e, -1 = no hop limit
extern int OptSpanWeight;             // +w
extern std::string OptDebug;          // -d

// Frontier limit of the binning pass that is running.
extern int queueSizeSelection;

// Sets every default, applies the arguments and derives the dependent limits.
// Returns argc after a complete scan, else the index of the unrecognized option.
// `freeArguments` receives the indexes of the arguments before that one that are
// neither options nor their values (graph files). Refuses -f together with
// graph files named as arguments.
int SetupOptions(int argc, char **argv, std::vector<int> &freeArguments);
void PrintHelp();
void PrintOptions();
[[noreturn]] void myExit(int status);
// True when the debug letters hold "+" or any character of `letters`.
bool debugging(const char *letters);

#endif
