// zelka-graphgroup: reads an overlap graph and groups its reads into bins, one
// pass per frontier-size limit, writing a bin report and a bin membership file
// per pass.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ext/stdio_filebuf.h>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "Binning.h"
#include "DirectoryInput.h"
#include "Graph.h"
#include "InputWithOption.h"
#include "Options.h"
#include "OutOfMemory.h"
#include "OutputPaths.h"
#include "StandardOutput.h"

namespace {

// Nodes reserved up front at most; -n only hints at the graph size.
const int kMaxReservedNodes = 1 << 22;

// Numbered files named from -p and -s are left in place: they may be the
// user's own files (read chunks, say) rather than bins of an earlier run, so
// the report line always says that none were removed.
void rmOldBins() { std::cout << "Removed 0 old bins.\n"; }

void reserveNodes() {
  const size_t wanted = static_cast<size_t>(std::min(OptNodes, kMaxReservedNodes));
  try {
    nodes.reserve(wanted);
    nMap.reserve(wanted);
  } catch (const std::bad_alloc &) {
    // Only a hint: the containers grow as needed.
  }
}

// A graph file named on the command line.
struct GraphArgument {
  std::string name;
  // The unrecognized option that ended the option scan: read when it names a
  // file, passed over when it does not.
  bool mayBeMissing;
};

// The graph files named as arguments, in command-line order: the free arguments
// before the unrecognized option that ended the option scan, that option, and
// every argument after it. With -f only that option may be among them (the
// option scan refuses the others), and -f takes precedence.
std::vector<GraphArgument> graphArguments(int argc, char **argv, int firstUnscanned,
                                          const std::vector<int> &freeArguments) {
  std::vector<GraphArgument> arguments;
  for (int i : freeArguments) arguments.push_back({argv[i], false});
  for (int i = firstUnscanned; i < argc; ++i) arguments.push_back({argv[i], i == firstUnscanned});
  return arguments;
}

// Reads one graph stream and returns its number of overlaps; `name` is the
// graph file's name, "-" for standard input (as zcat takes it, so that the
// advice below reads as a command); `what` and `input` name the input in the
// messages ("graph file NAME" and NAME for a file, "standard input" for it).
long long readGraphStream(std::istream &in, const std::string &name, const std::string &what,
                          const std::string &input) {
  const GraphReading reading = readGraphFile(in);
  switch (reading.result) {
    case GraphRead::kRead:
      return reading.overlaps;
    case GraphRead::kFailed:
      std::cerr << "ERROR: cannot read " << what << "\n";
      break;
    case GraphRead::kCompressed:
      std::cerr << "ERROR: graph file " << name << " is gzip-compressed; decompress it first (zcat "
                << name << " | zelka-graphgroup \u2026).\n";
      break;
    case GraphRead::kZeroByte:
    case GraphRead::kMalformed:
      std::cerr << "ERROR: " << input << reading.problem << "\n";
      break;
  }
  myExit(1);
}

// Reads one graph file and returns its number of overlaps, -1 when it names no
// file and `mayBeMissing`. A file that cannot be opened is an error otherwise,
// named with `givenBy` ("-f", "argument"). A directory opens like a file and
// fails only when read, so it is refused at the open, as a file that cannot
// be opened. The file is opened once: a FIFO cannot be opened again.
long long readGraphNamed(const std::string &name, const char *givenBy, bool mayBeMissing) {
  int fd;
  do fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);  // a FIFO's open waits for a writer
  while (fd < 0 && errno == EINTR);
  int openError = fd < 0 ? errno : 0;  // why the open failed, before any output can change it
  if (fd >= 0 && IsDirectoryFd(fd)) {
    ::close(fd);
    openError = EISDIR;
  }
  if (debugging("2"))
    std::cout << "26: graph file " << name << " stream state " << (openError == 0) << "\n";
  if (openError != 0) {
    if (mayBeMissing) return -1;
    std::cerr << "ERROR: cannot open graph file " << InputWithOption(name, givenBy)
              << ErrorReason(openError) << "\n";
    myExit(1);
  }
  __gnu_cxx::stdio_filebuf<char> file(fd, std::ios::in);  // closes the file when done
  std::istream in(&file);
  return readGraphStream(in, name, "graph file " + name, name);
}

// "A", "the graph of A and B", "the graph of A, B and C".
std::string graphNamed(const std::vector<std::string> &names) {
  if (names.size() == 1) return names.front();
  std::string joined = "the graph of " + names.front();
  for (size_t i = 1; i < names.size(); ++i)
    joined += (i + 1 == names.size() ? " and " : ", ") + names[i];
  return joined;
}

// The graph comes from -f, else from the graph files named as arguments, else
// from standard input. A graph without a single overlap would only put every
// read in a bin of its own: a file of another kind (a list of read names, say;
// the reader refuses a FASTA file by its records) or an empty one given by
// mistake, so it is refused.
void readGraph(const std::vector<GraphArgument> &arguments) {
  long long overlaps = 0;
  std::vector<std::string> read;  // the inputs read, as the message names them
  if (!OptGraphFileName.empty()) {
    overlaps = readGraphNamed(OptGraphFileName, "-f", false);
    read.push_back(OptGraphFileName);
  } else if (!arguments.empty()) {
    for (const GraphArgument &argument : arguments) {
      const long long found = readGraphNamed(argument.name, "argument", argument.mayBeMissing);
      if (found < 0) continue;
      overlaps += found;
      read.push_back(argument.name);
    }
    if (read.empty()) read.push_back(arguments.front().name);  // only a missing option
  } else {
    if (IsDirectoryFd(STDIN_FILENO)) {
      std::cerr << "ERROR: cannot read standard input" << ErrorReason(EISDIR) << "\n";
      myExit(1);
    }
    overlaps = readGraphStream(std::cin, "-", "standard input", "standard input");
    read.push_back("standard input");
  }
  if (overlaps == 0) {
    std::cerr << "ERROR: " << graphNamed(read) << " holds no overlap: nothing to bin.\n";
    myExit(1);
  }
}

// `error`: the system's error number that creating the file met.
[[noreturn]] void failCreating(const std::string &name, int error) {
  std::cerr << "ERROR: cannot create bin file " << name << ErrorReason(error) << "\n";
  myExit(1);
}

// The bin files of every pass: one result, which takes its names once the
// last pass is written.
OutputGroup binFiles;

// Creates an output file with permissions rw-rw-r-- before the file-creation
// mask; it takes its name when the run's bin files are committed.
void openOutput(OutputFile &out, const std::string &name) {
  if (!out.open(name)) failCreating(name, out.error());
}

void closeOutput(OutputFile &out, const std::string &name) {
  if (!out.finish(binFiles)) {
    std::cerr << "ERROR: cannot write bin file " << name << ErrorReason(out.error()) << "\n";
    myExit(1);
  }
  out.clear();
}

// The membership and report file names of the pass with frontier-size limit `limit`.
struct PassNames {
  std::string membership, report;
};
PassNames passNames(long long limit) {
  std::string tail;
  if (OptFrontierSizeLimit != OptMaxFrontierSizeLimit) tail = ".l" + std::to_string(limit);
  return {OptOutPrefix + OptOutSuffix + tail, OptOutPrefix + OptOutSuffix + "log" + tail};
}

// Before the graph is read: no bin file of any pass is a graph file of the
// run (or standard input, when the graph is read from it), none is an
// existing file that could only be written in place, no two are one file,
// and every pass's files can be created.
void checkOutputs(const std::vector<GraphArgument> &arguments) {
  InputSet inputs;
  if (!OptGraphFileName.empty()) {
    inputs.Add(OptGraphFileName);
  } else if (!arguments.empty()) {
    for (const GraphArgument &argument : arguments) inputs.Add(argument.name);
  } else {
    inputs.AddStandardInput();
  }
  std::vector<std::string> outputs;
  for (long long limit = OptFrontierSizeLimit; limit <= OptMaxFrontierSizeLimit; ++limit) {
    const PassNames names = passNames(limit);
    // The membership file of a single pass is named by -p and -s alone.
    if (!CheckOutputNameNotEmpty(names.membership, "-p and -s")) myExit(1);
    if (!CheckOutputAgainstInputs(names.report, inputs) ||
        !CheckOutputAgainstInputs(names.membership, inputs) ||
        !CheckOutputReplaceable(names.report) || !CheckOutputReplaceable(names.membership))
      myExit(1);
    outputs.push_back(names.report);
    outputs.push_back(names.membership);
  }
  if (!CheckOutputsDistinct(outputs)) myExit(1);
  for (long long limit = OptFrontierSizeLimit; limit <= OptMaxFrontierSizeLimit; ++limit) {
    const PassNames names = passNames(limit);
    if (!CanCreateOutput(names.report)) failCreating(names.report, errno);
    if (!CanCreateOutput(names.membership)) failCreating(names.membership, errno);
  }
}

void runPass() {
  const PassNames names = passNames(queueSizeSelection);
  const std::string &name = names.membership;
  const std::string &reportName = names.report;
  if (debugging("5")) std::cout << "26: New name: " << name << "\n";
  openOutput(binRpt, reportName);
  openOutput(binAll, name);

  std::cout << "Making bins..." << std::flush;
  if (debugging("5")) std::cout << "26: point A\n";
  if (OptAllSinks)
    binAllSinks();
  else
    bin_bfs();
  if (debugging("5")) std::cout << "26: point B\n";
  closeOutput(binRpt, reportName);
  closeOutput(binAll, name);
  std::cout << "done.\n";
  resetBins();
}

}  // namespace

int Run(int argc, char **argv) {
  std::ios::sync_with_stdio(false);
  std::vector<int> freeArguments;
  const int firstUnscanned = SetupOptions(argc, argv, freeArguments);
  const std::vector<GraphArgument> arguments =
      graphArguments(argc, argv, firstUnscanned, freeArguments);
  rmOldBins();
  checkOutputs(arguments);
  reserveNodes();

  std::cout << "Reading " << OptGraphFileName << "..." << std::flush;
  SetTask("reading the graph");
  readGraph(arguments);
  std::cout << "done.\n";
  SetTask("making bins");

  if (debugging("5"))
    std::cout << "26: OptFrontierSizeLimit = " << OptFrontierSizeLimit
              << "\n26: max limit = " << OptMaxFrontierSizeLimit << "\n";
  // A wide counter, so that a last limit of INT_MAX cannot overflow it.
  for (long long limit = OptFrontierSizeLimit; limit <= OptMaxFrontierSizeLimit; ++limit) {
    queueSizeSelection = static_cast<int>(limit);
    if (debugging("5")) std::cout << "26: queueSizeSelection = " << queueSizeSelection << "\n";
    runPass();
  }
  RequireStandardOutput();
  if (!binFiles.Commit()) {
    std::cerr << "ERROR: cannot write bin file " << binFiles.Failure() << "\n";
    myExit(1);
  }
  myExit(0);
}

int main(int argc, char **argv) {
  return StandardOutputStatus(RunReportingOutOfMemory([&] { return Run(argc, argv); }));
}
