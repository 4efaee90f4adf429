// The contig sides to trim, read from a rep-node graph file: each
// "Rep_node:" line names a contig and may carry the words "left" and "right".
#ifndef ENDCLIP_CONTIGSIDES_H
#define ENDCLIP_CONTIGSIDES_H

#include <string>

#include "CLibraryAdditions.h"

// Adds to `sides` every contig named on a "Rep_node:" line of the file, with
// "left" and then "right" appended to its sides when the line holds those
// words, and prints one "Adding" line per such line. Ends the program with
// status 1 when the file cannot be opened or read.
void GetProblemContigs(std::string fileName, String2StringMap &sides);

#endif
