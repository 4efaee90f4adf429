// What a C++ test does when something it compares against is not on this
// machine: a peer tool (peer_checks.h) or the real-data directory. Locally
// the test is skipped with one line that says what is missing; under CI it
// fails, so that a machine without them cannot pass for one that ran them.
// The Python checks do the same through tests/peers.py.
#ifndef TEST_ENVIRONMENT_H
#define TEST_ENVIRONMENT_H

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

// CI services set CI in the environment.
inline bool InContinuousIntegration() {
  const char *ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0' && std::strcmp(ci, "0") != 0 && std::strcmp(ci, "false") != 0;
}

// The real-data directory the build was configured with (the CMake setting
// ZELKA_SHARED_DATA): files written by other tools, never copied into the
// project.
inline const std::string &SharedDataDirectory() {
  static const std::string directory = ZELKA_SHARED_DATA;
  return directory;
}

inline bool SharedDataPresent() {
  struct stat status;
  return ::stat(SharedDataDirectory().c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

inline std::string SharedDataMissing() {
  return "real-data directory " + SharedDataDirectory() +
         " is missing (set ZELKA_SHARED_DATA to point elsewhere)";
}

// At the start of a test that reads the real data.
#define REQUIRE_SHARED_DATA()                                                          \
  do {                                                                                 \
    if (SharedDataPresent()) break;                                                    \
    if (InContinuousIntegration())                                                     \
      FAIL() << SharedDataMissing() << ", and CI requires every real-data test to run"; \
    GTEST_SKIP() << SharedDataMissing();                                               \
  } while (0)

#endif
