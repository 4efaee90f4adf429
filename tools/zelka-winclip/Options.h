// Command-line options of zelka-winclip: globals read by every unit of the program.
#pragma once

#include <string>

extern std::string OptOrigSuffix;    // -O: suffix of the unscreened sequence file
extern std::string OptScreenSuffix;  // -S: suffix of the screened sequence file
extern std::string OptQualSuffix;    // -Q: suffix of the quality file
extern int OptOkQual;                // -p: quality a window's edge base must reach
extern int OptOkLen;                 // -l: minimum length of a kept range
extern int OptWindow;                // -w: window length of the quality and vector clips
extern int OptPreVector;             // -P: positions from the read start searched for vector
extern double OptErrRate;            // -e: largest summed error probability of a window
extern bool OptEdgeQual;             // -k/+k: edge base needs OptOkQual (else 1)
extern bool OptHardMask;             // -x/+x: rejected bases become N instead of lower case
extern char OptScreenType;           // -s: keep rule v, q, s or both
extern bool OptPassedFile;           // -f/+f: write the passed sequence file
extern bool OptPassedQual;           // -q/+q: write the passed quality file
extern bool OptOmitNone;             // -o/+o: write every read, passed or not
extern bool OptTrim;                 // -t/+t: write only the kept range
extern std::string OptVectorFile;    // -V: FASTA file of vector sequences
extern std::string OptDebug;         // -d: debug letters

// Sets the defaults and scans the leading options; returns the index of the first base name.
// Exits with status 0 after -h and with status 1 after an option it cannot accept.
int SetupOptions(int argc, char** argv);
void PrintOptions(const char* label);
void PrintHelp();

// True when the debug letter is active (named in OptDebug, or OptDebug holds "+").
bool debugOn(char letter);
