// Cross-checks against Biopython's ACE reader, an independent parser.
#ifndef PEER_CHECKS_H
#define PEER_CHECKS_H

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "test_environment.h"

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

// Locally a missing peer skips the check; under CI it fails it.
#define REQUIRE_BIOPYTHON()                                                           \
  do {                                                                                \
    if (BiopythonInstalled()) break;                                                  \
    if (InContinuousIntegration())                                                    \
      FAIL() << "Biopython is not installed, and CI requires every peer check to run"; \
    GTEST_SKIP() << "Biopython is not installed";                                     \
  } while (0)

#endif
