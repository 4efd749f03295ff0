// The configuration failure path of the real zolt binary: a copy of zolt in
// a directory of its own (so that the zsetup beside the build's zolt is not
// found) and a stand-in zsetup on PATH that records how it was called.
#include "startup/setup_chain.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config_items.h"
#include "startup/main_sequence.h"
#include "temp_site.h"

namespace startup {
namespace {

using startup_test::GoodConfigItems;
using startup_test::JoinItems;
using startup_test::LabLines;
using startup_test::TempSite;

namespace fs = std::filesystem;

// A status of -1 means that no exit code was obtained: popen failed, or the shell itself was ended
// by a signal.
struct RunResult {
  int status = -1;
  std::string out;
};

// Runs a command line through /bin/sh (the test's own fixed text).
RunResult Shell(const std::string& command) {
  RunResult r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  // Reads to the end before pclose, in pieces of up to 4096 bytes, so that long output is
  // collected whole and the child never writes to a pipe closed too early.
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = pclose(p);
  // pclose returns a wait status, not an exit code, and WEXITSTATUS has a meaning only after a
  // normal exit.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

class StartupSetupChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("ZOLT_BIN");
    // A fatal failure here also skips the test body; going on would build a std::string from a
    // null pointer.
    ASSERT_NE(bin, nullptr);
    fs::create_directories(tools.Path("bin"));
    fs::create_directories(tools.Path("path"));
    // copy_file carries the permission bits over, so the copy can be run.
    fs::copy_file(std::string(bin) + "/zolt", tools.Path("bin/zolt"));
    // No ZOLT.CFG is written here, so a test that adds none runs into the configuration failure.
    site.WriteLines("VEVOREV.CFG", LabLines());
  }

  // The record's path is put in now, while $#, $*, the reason and pwd are worked out when the
  // script runs. Its exit status 7 is what the caller looks for.
  void StandInSetup() {
    std::string script = tools.Path("path/zsetup");
    std::string record = tools.Path("record");
    tools.Write("path/zsetup",
                "#!/bin/sh\necho \"args=$# $* reason=$ZOLT_SETUP_REASON pwd=$(pwd)\" > " + record +
                    "\nexit 7\n");
    chmod(script.c_str(), 0755);
  }

  RunResult RunZolt() {
    return Shell("cd '" + site.dir() + "' && PATH='" + tools.Path("path") + ":/usr/bin:/bin' '" +
                 tools.Path("bin/zolt") + "' REMOTE </dev/null 2>&1");
  }

  TempSite tools;
  TempSite site;
};

TEST_F(StartupSetupChainTest, ConfigurationFailureExecsSetupWithTheReason) {
  struct Case {
    const char* what;
    int item;  // 0: no ZOLT.CFG
    const char* value;
    const char* reason;
    const char* message;
  } cases[] = {
      // Each run waits the program's real second; the other codes are
      // covered on the headless program.
      {"another release", 2, "1.0", "-1", "ZOLT UPDATED!...LOADING SETUP"},
  };
  StandInSetup();
  for (const auto& c : cases) {
    // Removes the preceding case's file, so that a case with item 0 really runs without one.
    std::remove(site.Path("ZOLT.CFG").c_str());
    if (c.item > 0) {
      auto items = GoodConfigItems();
      // Items count from 1 and the vector from 0: item 2 is items[1].
      items[static_cast<std::size_t>(c.item - 1)] = c.value;
      site.Write("ZOLT.CFG", JoinItems(items));
    }
    std::remove(tools.Path("record").c_str());
    RunResult r = RunZolt();
    EXPECT_EQ(r.status, 7) << c.what << "\n" << r.out;  // the stand-in's status
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find("FATAL ERROR!"), std::string::npos) << c.what;
    std::string record = tools.Read("record");
    // The two blanks after args=0 are the ones around an empty $*.
    EXPECT_EQ(record, "args=0  reason=" + std::string(c.reason) + " pwd=" + site.dir() + "\n")
        << c.what;
  }
}

TEST_F(StartupSetupChainTest, WithoutSetupProgramTheStatusSaysSo) {
  // StandInSetup was not called, so the first PATH directory is empty.
  RunResult r = RunZolt();
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("cannot find zsetup"), std::string::npos) << r.out;
}

TEST(StartupFindProgramTest, BesideFirstThenPath) {
  TempSite a, b;
  a.Write("zsetup", "#!/bin/sh\n");
  b.Write("zsetup", "#!/bin/sh\n");
  chmod(a.Path("zsetup").c_str(), 0755);
  chmod(b.Path("zsetup").c_str(), 0755);
  EXPECT_EQ(FindProgram("zsetup", a.dir(), b.dir()), a.Path("zsetup"));
  // The first directory does not exist and /x has no such program, so the search goes on to the
  // next PATH entry.
  EXPECT_EQ(FindProgram("zsetup", "/nonexistent", "/x:" + b.dir()), b.Path("zsetup"));
  // Not executable, relative and empty PATH entries are not taken.
  chmod(b.Path("zsetup").c_str(), 0644);
  EXPECT_EQ(FindProgram("zsetup", "", b.dir()), "");
  EXPECT_EQ(FindProgram("zsetup", "", ":.:relative"), "");
}

TEST_F(StartupSetupChainTest, HelpAndVersionComeBeforeAnythingElse) {
  // With this file gone, a program that read its configuration first would complain, which the
  // last check looks for.
  std::remove(site.Path("VEVOREV.CFG").c_str());
  std::string zolt = "cd '" + site.dir() + "' && '" + tools.Path("bin/zolt") + "' ";
  RunResult v = Shell(zolt + "--version </dev/null 2>&1");
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out, "ZOLT 1.05\n");
  RunResult h = Shell(zolt + "--help </dev/null 2>&1");
  EXPECT_EQ(h.status, 0);
  for (const char* part : {"SORT", "TIMESDL", "NOSHELL, -NS", "ZOLT.INI", "ZOLT_DRIVES", "NO_COLOR",
                           "Exit status:", "ZOLT_SETUP_REASON"}) {
    EXPECT_NE(h.out.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(h.out.find("ERROR READING VEVOREV.CFG"), std::string::npos);  // nothing read
}

TEST_F(StartupSetupChainTest, DirectoryOutsideTheDrivesIsRefused) {
  // C: is mapped to the program's directory only, so the current directory, site, has no drive
  // letter.
  RunResult r = Shell("cd '" + site.dir() + "' && ZOLT_DRIVES='C=" + tools.Path("bin") + "' '" +
                      tools.Path("bin/zolt") + "' REMOTE </dev/null 2>&1");
  EXPECT_EQ(r.status, kExitRefused);
  EXPECT_NE(r.out.find("drive map"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace startup
