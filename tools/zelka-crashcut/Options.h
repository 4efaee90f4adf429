// Command-line settings of zelka-crashcut. They hold their defaults before
// main runs and are changed only by SetupOptions.
#ifndef CRASHCUT_OPTIONS_H
#define CRASHCUT_OPTIONS_H

#include <string>

extern std::string AceIn;            // -a: input ACE file
extern std::string QualIn;           // -q: read-quality file (none when empty)
extern std::string AceOut;           // -o: output ACE file
extern std::string TrimmedReadsOut;  // -r: trimmed-read list (always empty)
extern std::string GraphFile;        // -g: rep-node graph file
extern std::string ProblemFile;      // -p: problem file of checkpoints
extern int OptMinMiddle;             // -M: shortest piece without template coverage kept
extern int gBugFlag;

// Echoes the command line to standard output, then scans it into the
// settings above (and trimWindow/trimHeight). Prints the usage text and exits
// with status 1 on -h, an unknown letter, a malformed command line (after
// the scanner's message on standard error when a value letter caused it), a
// word given without an option letter ("ERROR: unexpected argument 'X':
// every input is given with its option letter."), or -g given together with
// -p. A number outside its option's range (-w 1 or more, -c 0 or more, -M
// 0 or more) and an empty name given to -o or -r end the run with their
// message on standard error ("ERROR: empty output file name (-o).") and
// status 1.
void SetupOptions(int argc, char **argv);

#endif
