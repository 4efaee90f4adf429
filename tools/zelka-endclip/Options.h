// Command-line settings of zelka-endclip. They hold their defaults before
// main runs and are changed only by SetupOptions.
#ifndef ENDCLIP_OPTIONS_H
#define ENDCLIP_OPTIONS_H

#include <string>

extern std::string AceIn;            // -a: input ACE file
extern std::string ReadQualIn;       // -q: read-quality file of the ACE file's reads
extern std::string AceOut;           // -o: output ACE file
extern std::string TrimmedReadsOut;  // -r: accepted with a warning; nothing is written to it
extern std::string GraphFile;        // -g: rep-node graph file naming contig sides
extern int MinKeepSize;              // -M: shortest trimmed contig or cut-off piece kept
// -w and -c set trimWindow and trimHeight (AceFile.h), read by the tail finders.

// Echoes the command line to standard output, then scans it into the
// settings above. Prints the usage text and exits with status 1 on -h, an
// unknown letter, a malformed command line (after the scanner's message on
// standard error when a value letter caused it) or a word given without an
// option letter ("ERROR: unexpected argument 'X': every input is given with
// its option letter."). A number outside its option's range (-w 1 or more,
// -c 0 or more, -M 0 or more) and an empty name given to -o or -r end the
// run with their message on standard error ("ERROR: empty output file name
// (-o).") and status 1.
void SetupOptions(int argc, char **argv);

#endif
