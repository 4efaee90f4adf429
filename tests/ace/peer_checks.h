// Cross-checks against Biopython's ACE reader, an independent parser.
#ifndef PEER_CHECKS_H
#define PEER_CHECKS_H

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

// The interpreter the build chose for the tests (one that imports Biopython
// when any candidate does).
inline const std::string &PeerPython() {
  static const std::string python = ACE_PYTHON;
  return python;
}

inline bool BiopythonInstalled() {
  std::string probe = PeerPython() + " -c 'import Bio.Sequencing.Ace' >/dev/null 2>&1";
  return !PeerPython().empty() && std::system(probe.c_str()) == 0;
}

// CI services set CI in the environment; there a missing peer fails the check
// instead of skipping it, so that CI cannot pass without having run it.
inline bool InContinuousIntegration() {
  const char *ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0' && std::strcmp(ci, "0") != 0 && std::strcmp(ci, "false") != 0;
}

#define REQUIRE_BIOPYTHON()                                                           \
  do {                                                                                \
    if (BiopythonInstalled()) break;                                                  \
    if (InContinuousIntegration())                                                    \
      FAIL() << "Biopython is not installed, and CI requires every peer check to run"; \
    GTEST_SKIP() << "Biopython is not installed";                                     \
  } while (0)

#endif
