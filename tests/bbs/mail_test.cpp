// ZAVOVUZI, the mail hand-over: the record of ZAVOVUZI.LOG becomes an RFC
// 5322 message in the mailbox and, when configured, on a command's input.
#include "bbs/mail.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/drive_c.h"
#include "common/temp_dir.h"
#include "dos/clock.h"
#include "dos/files.h"
#include "dos/shell/shell.h"

namespace {

// The shell is built from the file system and the clock, so both are declared before it.
struct Site {
  test_common::TempDir dir;
  dos::Fs fs = test_common::DriveC(dir.path());
  dos::VirtualClock clock;
  dos::Shell shell{fs, clock};
  std::string errors, output;

  // The hooks collect what the command prints, which lets a test demand an empty error text or
  // look for a message.
  Site() {
    dir.Mkdir("PCB");
    bbs::RegisterMailCommand(shell);
    shell.hooks().error_write = [this](std::string_view t) { errors += t; };
    shell.hooks().console_write = [this](std::string_view t) { output += t; };
  }
  // The true selects the hand-over file, which holds one record and is replaced by the next call.
  void Record(const std::string& uploader, const std::string& file = "GAME.ZIP") {
    bbs::ActionRecord r{file, "2000", "03-15-95", uploader, "CREDIT NUKED x 2", "pirated", "1.05"};
    bbs::WriteActionRecord(fs, r, true, "");
  }
  std::string Read(const std::string& rel) {
    std::string host = dir / rel;
    return dos::ReadAllBytes(fs, fs.DosPathOf(host));
  }
};

TEST(Mail, DeliversTheRecordToTheDefaultMailbox) {
  Site s;
  s.Record("JANE SMITH");
  // The command line is the same one the credit questions issue. Without a configuration file the
  // message goes to MAILBOX in the given directory, with localhost as the domain.
  s.shell.Run("ZAVOVUZI /M C:\\PCB\\ N1");
  EXPECT_EQ(s.errors, "");
  const std::string box = s.Read("PCB/MAILBOX");
  EXPECT_TRUE(box.starts_with("From sysop@localhost ")) << box;
  EXPECT_NE(box.find("\nTo: \"JANE SMITH\" <jane.smith@localhost>\n"), std::string::npos) << box;
  EXPECT_NE(box.find("\nSubject: CREDIT NUKED x 2: GAME.ZIP\n"), std::string::npos);
  EXPECT_NE(box.find("\nDate: "), std::string::npos);
  EXPECT_NE(box.find("\nMessage-ID: <zolt."), std::string::npos);
  EXPECT_NE(box.find("Reason: PIRATED"), std::string::npos);
  // A blank line closes the entry, as the mbox format needs before the next "From " line.
  EXPECT_TRUE(box.ends_with("\n\n"));

  // A second hand-over appends; the conference screen's form works too.
  s.Record("BOB JONES");
  // The number follows the directory directly here; the mail must still land in the same mailbox,
  // behind the first message, which stays unchanged.
  s.shell.Run("ZAVOVUZI /M C:\\PCB\\2");
  const std::string two = s.Read("PCB/MAILBOX");
  EXPECT_TRUE(two.starts_with(box));
  EXPECT_NE(two.find("<bob.jones@localhost>", box.size()), std::string::npos);
}

// Both failures name their cause and must not create a mailbox: first no hand-over file at all,
// then one with three of the eight lines.
TEST(Mail, MissingOrBrokenRecordSendsNothing) {
  Site s;
  s.shell.Run("ZAVOVUZI /M C:\\PCB\\ N1");
  EXPECT_NE(s.errors.find("ZAVOVUZI.LOG not found, nothing sent"), std::string::npos) << s.errors;
  s.errors.clear();
  s.dir.Write("ZAVOVUZI.LOG", std::string(50, '\x1f') + "\r\nGAME.ZIP\r\n2000 BYTES\r\n");
  s.shell.Run("ZAVOVUZI /M C:\\PCB\\ N1");
  EXPECT_NE(s.errors.find("no complete record, nothing sent"), std::string::npos) << s.errors;
  struct stat st {};
  EXPECT_NE(stat((s.dir / "PCB/MAILBOX").c_str(), &st), 0);
}

TEST(Mail, ConfiguredCommandGetsTheMessageWithArgv) {
  Site s;
  // A delivery command that keeps its input and arguments; the file name
  // holds a blank and a ";" that a shell would have taken apart.
  const std::string script = s.dir.Write("deliver.sh",
                                         "#!/bin/sh\n"
                                         "printf '%s|' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"
                                         "cat > \"$(dirname \"$0\")/msg.txt\"\n");
  // The script is started as a program of its own, so it needs the execute permission.
  chmod(script.c_str(), 0755);
  // The file is read when the command runs, so it has to be written before that. It sets the
  // mailbox, the command with its arguments, the sender and the domain.
  s.dir.Write("ZOLT.INI",
              "[drives]\r\nC=" + s.dir.path() +
                  "\r\n[mail]\r\nmailbox = C:\\BOX\r\ncommand = " + script +
                  " -t -oi\r\nfrom = sysop@harbor.example\r\ndomain = harbor.example\r\n"
                  "name = Harbor \"Light\" BBS\r\n");
  s.Record("O'NEIL; rm -rf x", "A.ZIP");
  s.shell.Run("ZAVOVUZI /M C:\\PCB\\ N1");
  EXPECT_EQ(s.errors, "");
  // The script ends each argument with a bar, so this shows exactly two arguments and nothing
  // taken from the record.
  EXPECT_EQ(s.Read("args.txt"), "-t|-oi|");
  const std::string msg = s.Read("msg.txt");
  // Quotes inside the sender's name are escaped with a backslash, because the name itself stands
  // in quotes.
  EXPECT_TRUE(msg.starts_with("From: \"Harbor \\\"Light\\\" BBS\" <sysop@harbor.example>\n"))
      << msg;
  // The display name keeps its characters, while the address is lowered, loses the apostrophe and
  // semicolon, and has dots for blanks.
  EXPECT_NE(msg.find("To: \"O'NEIL; rm -rf x\" <oneil.rm.-rf.x@harbor.example>"), std::string::npos)
      << msg;
  // The mailbox receives the same message as the command, plus the closing blank line.
  EXPECT_TRUE(s.Read("BOX").ends_with(msg + "\n"));
}

// A body line starting with "From " would look like a new message in the mailbox, so it gets a
// ">". Lines already quoted get one more, which keeps the two distinguishable.
TEST(Mail, MboxQuotesFromLinesInTheBody) {
  const std::string entry = bbs::MboxEntry("Subject: x\n\nFrom here\n>From there\nok\n", "a@b", 0);
  EXPECT_NE(entry.find("\n>From here\n>>From there\nok\n\n"), std::string::npos) << entry;
  EXPECT_EQ(bbs::MailLocalPart("  Jane  Smith "), "jane.smith");
  // Neither byte can be used in the address, so the fixed name "user" takes the place of an empty
  // one.
  EXPECT_EQ(bbs::MailLocalPart("\x8e\x99"), "user");
}

}  // namespace
