// Reader of the contig sides of a rep-node graph file.
#include "ContigSides.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "ParseUtils.h"

namespace {

// The contig a "Rep_node:" line names: the text after the line's first colon
// up to its first "_", without whitespace. False when that text holds two or
// more "_" (the line names no contig).
bool RepNodeContig(const std::string &line, std::string &name) {
  std::string text = line.substr(line.find(':') + 1);
  size_t underscore = text.find('_');
  if (underscore != std::string::npos && text.find('_', underscore + 1) != std::string::npos) return false;
  name = text.substr(0, underscore);
  StripWhiteSpace(name);
  return true;
}

}  // namespace

void GetProblemContigs(std::string fileName, String2StringMap &sides) {
  std::ifstream in(fileName.c_str());
  if (!in.is_open()) {
    std::cerr << "Unable to open " << fileName << std::endl;
    std::exit(1);
  }
  std::string line, name;
  // Lines of any length are read whole.
  while (GetLine(in, line)) {
    if (!Contains(line, "Rep_node:") || !RepNodeContig(line, name)) continue;
    std::cout << "Adding " << name << " to problem contigs list.\n";
    // The side words count anywhere on the line, not only in the name text.
    std::string &contigSides = sides[name];
    if (Contains(line, "left")) contigSides += "left";
    if (Contains(line, "right")) contigSides += "right";
  }
  if (in.bad()) {
    std::cout.flush();
    std::cerr << "ERROR: graph file " << fileName << " could not be read." << std::endl;
    std::exit(1);
  }
}
