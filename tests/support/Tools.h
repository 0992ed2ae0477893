#pragma once
// The outside programs some tests run (metafile players, Ghostscript, the desktop tools).
// scripts/setup installs each of them, so a missing one is a failure of the machine's setup;
// a test skips only where the tool's Debian package cannot be installed at all.
//
//   PLEXA_REQUIRE_TOOL(gs, "gs", "ghostscript");   // gs: the path of the program
//   QProcess::execute(gs, ...);

#include <gtest/gtest.h>

#include <QString>

struct TToolLookup {
  QString path;       // empty when the program is not on the PATH
  bool installable;   // its package has an installation candidate on this machine
};

TToolLookup findTool(const char* program, const char* package);

#define PLEXA_REQUIRE_TOOL(var, tool, pkg)                                                    \
  const TToolLookup var##Lookup = findTool(tool, pkg);                                        \
  if (var##Lookup.path.isEmpty()) {                                                            \
    if (var##Lookup.installable) FAIL() << tool << " is missing: scripts/setup installs " << pkg; \
    GTEST_SKIP() << tool << " cannot be installed here (no package " << pkg << ")";            \
  }                                                                                            \
  const QString var = var##Lookup.path
