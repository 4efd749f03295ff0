// What a hostile BBS tree or hostile data can try through the shell: DOS
// device names, links out of the drive, and data that would turn a built
// command line into a pipe.
#include <gtest/gtest.h>
#include <unistd.h>

#include "shell/shell_fixture.h"

namespace {

using shell_test::ShellFixture;

class ShellDevices : public ShellFixture {};

TEST_F(ShellDevices, NulConAndThePrinterAreDevices) {
  Write("A.TXT", "text\r\n");
  struct Case {
    const char* line;
    const char* console;  // what reaches the console
  } cases[] = {
      {"COPY A.TXT NUL", "        1 file(s) copied\r\n"},
      {"COPY A.TXT C:\\NUL", "        1 file(s) copied\r\n"},
      {"TYPE A.TXT >NUL", ""},
      {"TYPE A.TXT >CON", "text\r\n"},
      {"COPY A.TXT CON", "text\r\n        1 file(s) copied\r\n"},
      {"TYPE NUL", ""},
  };
  // The console text is compared whole. A copy to NUL still counts as one file though nothing is
  // shown, and a copy to CON shows the text ahead of the count.
  for (const auto& c : cases) {
    console_.clear();
    EXPECT_EQ(Run(c.line), 0) << c.line << errors_;
    EXPECT_EQ(console_, c.console) << c.line;
  }
  // The printer is a text file until there is a print command.
  EXPECT_EQ(Run("TYPE A.TXT >PRN"), 0);
  // LPT1 and PRN share one printer file, and each job is added at its end, so the text must be
  // there twice.
  EXPECT_EQ(Run("COPY A.TXT LPT1"), 0);
  EXPECT_EQ(Read(dos::kPrinterFile), "text\r\ntext\r\n");
  EXPECT_EQ(errors_, "");
  // A device name taken for a file name would leave a host file behind. Both spellings are tried
  // because the host may tell case apart.
  for (const char* name : {"NUL", "CON", "PRN", "LPT1", "nul", "con"}) {
    EXPECT_FALSE(Has(name)) << name;
  }
}

TEST_F(ShellDevices, OtherDevicesAreRefusedWithDosMessage) {
  Write("A.TXT", "text\r\n");
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"COPY A.TXT COM1", "Write fault error writing device COM1"},
      {"TYPE A.TXT >AUX", "Write fault error writing device AUX"},
      {"TYPE A.TXT >lpt2", "Write fault error writing device LPT2"},
      {"COPY AUX B.TXT", "Read fault error reading device AUX"},
      {"MORE <COM2", "Read fault error reading device COM2"},
      {"TYPE COM1", "Read fault error reading device COM1"},
  };
  for (const auto& c : cases) {
    errors_.clear();
    // The message names the device in capitals even when it was typed as lpt2.
    EXPECT_NE(Run(c.line), 0) << c.line;
    EXPECT_NE(errors_.find(c.message), std::string::npos) << c.line << ": " << errors_;
  }
  // B.TXT is in the list because a copy whose source cannot be read must not leave an empty
  // target.
  for (const char* name : {"COM1", "AUX", "lpt2", "B.TXT"}) EXPECT_FALSE(Has(name)) << name;
}

TEST_F(ShellDevices, CopyFromNulMakesAnEmptyFile) {
  // Reading NUL gives no bytes, yet the copy succeeds and the target is created.
  EXPECT_EQ(Run("COPY NUL EMPTY.TXT"), 0);
  EXPECT_TRUE(Has("EMPTY.TXT"));
  EXPECT_EQ(Read("EMPTY.TXT"), "");
}

// Data pasted into a built line is checked before anything runs.
TEST_F(ShellDevices, DataWithPipeOrRedirectionRunsNothing) {
  Write("ZOLT.CFG", "config");
  const std::string area = "C:\\PCB\\ |COPY C:\\ZOLT.CFG C:\\OWN.CFG";
  // The pieces try a pipe, an output file, an input file, and a quote followed by a pipe.
  for (const std::string& data : {area, std::string("X >C:\\OWN.CFG"), std::string("<C:\\ZOLT.CFG"),
                                  std::string("A\" |COPY ZOLT.CFG OWN.CFG")}) {
    errors_.clear();
    // The second argument lists the pieces of the line that came from data. One piece with an
    // operator in it makes Run refuse the whole line with status 1, so not even the DIR in front
    // is run.
    EXPECT_EQ(shell_->Run("DIR " + data + "*.*", {data}), 1) << data;
    EXPECT_NE(errors_.find("Invalid filename - " + data), std::string::npos) << errors_;
  }
  EXPECT_FALSE(Has("OWN.CFG"));
  // Harmless data runs as usual.
  EXPECT_EQ(shell_->Run("COPY ZOLT.CFG NEW.CFG >NUL", {"ZOLT.CFG", "NEW.CFG"}), 0);
  EXPECT_TRUE(Has("NEW.CFG"));
}

// The drive's directory is c/; "outside" is no drive.
class ShellEscapes : public ShellFixture {
 protected:
  // Does not call the fixture's SetUp but builds its own fs_ and shell_, because the drive must
  // start at c/ and not at the top of dir_. The Fs comes first, as the Shell is built on it.
  void SetUp() override {
    outside_.Write("S.TXT", "outside");
    outside_.Write("passwd", "root:x:0:0\n");
    dir_.Mkdir("c");
    dos::DriveMap map;
    map.drives['C'] = dir_ / "c";
    fs_ = std::make_unique<dos::Fs>(map, 'C', "\\");
    shell_ = std::make_unique<dos::Shell>(*fs_, clock_);
    // Drops all hooks before setting the two that the tests read.
    shell_->hooks() = {};
    shell_->hooks().console_write = [this](std::string_view s) { console_.append(s); };
    shell_->hooks().error_write = [this](std::string_view s) { errors_.append(s); };
    // L leads to a directory and P to a file. If a link could not be made, the commands below
    // would fail for lack of a file and the test would pass without testing anything, so a failure
    // here stops it.
    ASSERT_EQ(symlink(outside_.path().c_str(), (dir_ / "c/L").c_str()), 0);
    ASSERT_EQ(symlink((outside_ / "passwd").c_str(), (dir_ / "c/P").c_str()), 0);
    dir_.Write("c/A.TXT", "mine");
  }
  test_common::TempDir outside_{"zolt-out"};
};

TEST_F(ShellEscapes, NothingIsReadWrittenOrErasedOutside) {
  // The lines cover reading, copying in and out, redirecting and erasing, through both links.
  for (const char* line : {"TYPE C:\\P", "TYPE C:\\L\\S.TXT", "COPY A.TXT C:\\L\\",
                           "COPY A.TXT C:\\L\\NEW.TXT", "TYPE A.TXT >C:\\L\\OUT.TXT",
                           "ERASE C:\\L\\S.TXT", "DEL C:\\L\\*.*", "COPY C:\\P C:\\STOLEN"}) {
    EXPECT_NE(Run(line), 0) << line;
  }
  // The words are the contents of the two outside files; either one on the console would mean that
  // a link was followed for reading.
  EXPECT_EQ(console_.find("root"), std::string::npos);
  EXPECT_EQ(console_.find("outside"), std::string::npos);
  // Also shows that neither ERASE nor DEL with a pattern reached through L.
  EXPECT_EQ(outside_.Read("S.TXT"), "outside");
  EXPECT_FALSE(outside_.Has("A.TXT"));
  EXPECT_FALSE(outside_.Has("NEW.TXT"));
  EXPECT_FALSE(outside_.Has("OUT.TXT"));
  EXPECT_FALSE(dir_.Has("c/STOLEN"));
}

}  // namespace
