// Opening the input files of the ACE model.
#ifndef ACEREADSTREAM_H
#define ACEREADSTREAM_H

#include <istream>
#include <memory>
#include <string>

// Opens `name` for reading; null when it cannot be opened. Gzip-compressed
// files are read through the gzip stream, whose damaged or truncated data
// leaves the stream bad (see GetLine). Other files are read as plain files
// through a large buffer, which is what the gzip stream would deliver for
// them, only faster. With `byName`, only names containing ".gz" are taken
// as possibly compressed; otherwise the file's first bytes decide.
std::unique_ptr<std::istream> OpenAceInput(const std::string &name, bool byName);

#endif
