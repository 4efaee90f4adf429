// Input streams for ACE and read-quality files.
#include "AceReadStream.h"

#include <fstream>

#include "FileUtils.h"

namespace {

// A plain input file with a buffer large enough that the line reader does
// not spend its time refilling it.
class PlainInput : public std::ifstream {
 public:
  explicit PlainInput(const std::string &name) : mBuffer(1 << 20) {
    rdbuf()->pubsetbuf(mBuffer.data(), (std::streamsize)mBuffer.size());
    open(name.c_str(), std::ios::in | std::ios::binary);
  }

 private:
  std::vector<char> mBuffer;
};

bool StartsLikeGzip(const std::string &name) {
  std::ifstream in(name.c_str(), std::ios::binary);
  char magic[2] = {0, 0};
  in.read(magic, 2);
  return in.gcount() == 2 && (unsigned char)magic[0] == 0x1f && (unsigned char)magic[1] == 0x8b;
}

}  // namespace

std::unique_ptr<std::istream> OpenAceInput(const std::string &name, bool byName) {
  bool compressed = byName ? name.find(".gz") != std::string::npos : StartsLikeGzip(name);
  if (compressed) {
    std::unique_ptr<idlxstream> in(new idlxstream);
    // The name is taken as given, without idlxstream's ".gz" variants.
    in->igzstream::open(name.c_str());
    if (!in->rdbuf()->is_open()) return nullptr;
    return in;
  }
  std::unique_ptr<PlainInput> in(new PlainInput(name));
  if (!in->is_open()) return nullptr;
  return in;
}
