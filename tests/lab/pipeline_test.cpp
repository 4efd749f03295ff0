// Archives through the whole pipeline, each built in the test with the
// real `zip` and `arj`, through the archiver built-ins and the site's
// scripts (ClamAV): the verdict, the result files and the members the
// archive holds afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <set>

#include "lab/lab_site.h"
#include "lab/lab_test_tools.h"

namespace {

namespace fs = std::filesystem;
using lab_test::LabSite;

// The byte 0xFB is the check mark in the DOS code page 437. The blank after it also ends the hex
// escape, which would otherwise swallow a following hex digit such as F.
const std::string kPassed = "\xfb FILE PASSED";

bool Contains(const std::string& hay, const std::string& needle) {
  return hay.find(needle) != std::string::npos;
}

// The members of a ZIP as `unzip -Z1` names them.
std::set<std::string> Members(const std::string& zip) {
  // A set, so the order of members in the archive does not matter. If unzip fails, the result is
  // empty and differs from the non-empty sets the tests expect. The path is put between single
  // quotes in a shell command and so must not contain one.
  std::set<std::string> out;
  const std::string list = zip + ".members";
  std::string cmd = "unzip -Z1 '" + zip + "' >'" + list + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) return out;
  std::ifstream in(list);
  for (std::string l; std::getline(in, l);) out.insert(l);
  fs::remove(list);
  return out;
}

std::string Crc(const std::string& s) {
  // Eight upper-case digits with leading zeros, plus the closing null byte, which makes nine. This
  // is the form of the CRC: lines in ZAP.LST.
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08lX",
                crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
  return buf;
}

class Pipeline : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running. The index into cfg is the line number
  // in the site's configuration.
  void SetUp() override {
    for (const char* t : {"clamscan", "zip", "unzip"}) {
      if (!lab_test::OnPath(t)) GTEST_SKIP() << t << " not installed";
    }
    site.cfg[5] = "ZAP.LST";
    site.cfg[23] = "ADTEXT.LST";
    site.cfg[52] = "PROTECT.LST";
    site.cfg[19] = "ARJ";
    // The list mixes name patterns with CRC: lines. README.TXT fits its *.TXT line as well, so
    // that member stays only because PROTECT.LST names README.*.
    site.dir.Write("ZAP.LST", "BBSAD*.TXT\r\nCRC:" + Crc(kCrcAd) + "\r\nCRC:00000000\r\n*.TXT\r\n");
    site.dir.Write("ADTEXT.LST", "NIGHT OWL BBS\r\n");
    site.dir.Write("PROTECT.LST", "README.*\r\n");
  }
  // Builds C:\UP\<name> from the given members with `zip` (members dated
  // `days_old` days before the lab's today).
  // `stored`: no compression, so that a test can damage a member's data.
  void Zip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files,
           const std::string& date = "1996-03-17 12:00", bool stored = false) {
    // The date is an absolute time for `touch -d`; the default is three days before the lab's
    // clock. Sources get a directory of their own per archive, and zip runs inside it so that
    // members are stored without a path. The ASSERT lines leave only this helper, not the test
    // that called it.
    const std::string src = site.dir.Mkdir("SRC_" + name);
    std::vector<std::string> args = {"zip", "-q", "-X"};
    if (stored) args.push_back("-0");
    args.push_back(site.dir / ("UP/" + name));
    for (const auto& [n, data] : files) {
      site.dir.Write("SRC_" + name + "/" + n, data);
      // The file must be written and then touched before zip runs, because zip copies the
      // modification time into the archive, and the age check reads it there.
      args.push_back(n);
      // The lab's clock says 1996-03-20.
      ASSERT_EQ(lab_test::Run({"touch", "-d", date, n}, src), 0);
    }
    ASSERT_EQ(lab_test::Run(args, src), 0);
  }
  // Used twice, for the CRC line in ZAP.LST and as the data of CRCAD.DAT, so that both change
  // together.
  static inline const std::string kCrcAd = "Visit the Crc Board!\r\n";
  LabSite site;
};

TEST_F(Pipeline, CleanZipPassesWithItsDiz) {
  Zip("GOOD.ZIP",
      {{"FILE_ID.DIZ", "Good tool v1.0\r\nDoes good things\r\n"}, {"GOOD.EXE", "MZ program"}});
  auto o = site.Run("GOOD.ZIP", "P", "jane roe");
  EXPECT_TRUE(Contains(o.page, kPassed)) << o.page;
  // The description comes from the archive's own FILE_ID.DIZ, since no PREVDESC.KRX was written.
  // The uploader's name gets its capitals on the way to RESULTS.KRX.
  EXPECT_EQ(site.Read("UPDESC.KRX"), "Good tool v1.0\r\nDoes good things\r\n");
  EXPECT_EQ(site.Read("RESULTS.KRX"), "Uploaded by: Jane Roe\r\n");
  EXPECT_FALSE(site.Has("ZOLTFAIL.TXT"));
  EXPECT_EQ(Members(site.dir / "UP/GOOD.ZIP"), (std::set<std::string>{"FILE_ID.DIZ", "GOOD.EXE"}));
}

TEST_F(Pipeline, AdsGoByNameCrcAndTextProtectedMembersStay) {
  // Each ad can be caught in one way only: CRCAD.DAT and NIGHT.NFO have names that no pattern
  // covers, so they depend on their CRC and on the phrase from ADTEXT.LST.
  Zip("ADS.ZIP", {{"FILE_ID.DIZ", "Tool with ads\r\n"},
                  {"TOOL.EXE", "MZ program"},
                  {"BBSAD1.TXT", "Call us\r\n"},
                  {"CRCAD.DAT", kCrcAd},
                  {"NIGHT.NFO", "Greetings from NIGHT OWL BBS\r\n"},
                  {"README.TXT", "Read me: protected\r\n"}});
  auto o = site.Run("ADS.ZIP");
  EXPECT_TRUE(Contains(o.page, kPassed)) << o.page;
  const std::string log = site.Read("KRAXLOG.0");
  // The log fills names with dots to 15 characters: 10 and five dots here, 9 and six dots for the
  // two below.
  EXPECT_TRUE(Contains(log, "BBSAD1.TXT..... (file found)")) << log;
  EXPECT_TRUE(Contains(log, "CRCAD.DAT...... (CRC match)")) << log;
  EXPECT_TRUE(Contains(log, "NIGHT.NFO...... (text match)")) << log;
  EXPECT_TRUE(Contains(log, "Deleting 3 files, one moment... (Done)")) << log;
  EXPECT_EQ(Members(site.dir / "UP/ADS.ZIP"),
            (std::set<std::string>{"FILE_ID.DIZ", "TOOL.EXE", "README.TXT"}));
}

TEST_F(Pipeline, OldArchiveFailsTheAgeRule) {
  // Members of 1993-06-10 are 1014 days old on the lab's 1996-03-20, which is over the 730 days
  // the banner names.
  Zip("OLD.ZIP", {{"FILE_ID.DIZ", "Old\r\n"}, {"OLD.EXE", "MZ"}}, "1993-06-10 12:00");
  auto o = site.Run("OLD.ZIP");
  EXPECT_TRUE(Contains(o.page, "FILE FAILED")) << o.page;
  EXPECT_TRUE(Contains(site.Read("ZOLTFAIL.TXT"), "\xfe OLDER THAN 730 DAYS"));
  EXPECT_TRUE(Contains(site.Read("UPDESC.KRX"), "FAILED VEVOREV"));
}

TEST_F(Pipeline, EicarAndEicarInAnEmbeddedZipFail) {
  // The inner archive is built in UP like an upload, then moved out, so that only NEST.ZIP is left
  // there. Its bytes become a member, which the lab has to unpack before the scan can find
  // anything.
  Zip("INNER.ZIP", {{"EICAR.COM", zolt::demo::EicarBytes()}});
  fs::rename(site.dir / "UP/INNER.ZIP", site.dir / "INNER.ZIP");
  Zip("NEST.ZIP", {{"FILE_ID.DIZ", "Nested\r\n"}, {"INNER.ZIP", site.Read("INNER.ZIP")}});
  auto o = site.Run("NEST.ZIP");
  EXPECT_TRUE(Contains(o.page, "FILE FAILED")) << o.page;
  const std::string log = site.Read("KRAXLOG.0");
  EXPECT_TRUE(Contains(log, "Detected Embedded: INNER.ZIP")) << log;
  EXPECT_TRUE(Contains(log, "Found ZOLT.Sample.EICAR-Test virus")) << log;
  EXPECT_TRUE(Contains(site.Read("ZOLTFAIL.TXT"), "SCAN: VIRUS FOUND!"));
  // The upload itself is untouched by the scan.
  EXPECT_EQ(Members(site.dir / "UP/NEST.ZIP"), (std::set<std::string>{"FILE_ID.DIZ", "INNER.ZIP"}));
}

TEST_F(Pipeline, DamagedZipFailsItsTest) {
  // Stored, the 4000 equal bytes appear in the file as they are; compressed, the search for "xxxx"
  // could find nothing. Changing one byte in place keeps sizes and offsets intact, so the archive
  // still opens and only the data check fails.
  Zip("BAD.ZIP", {{"FILE_ID.DIZ", "Bad\r\n"}, {"DATA.BIN", std::string(4000, 'x')}},
      "1996-03-17 12:00", true);
  std::string bytes = site.Read("UP/BAD.ZIP");
  ASSERT_NE(bytes.find("xxxx"), std::string::npos);
  bytes[bytes.find("xxxx")] = 'y';  // a stored member's data: its CRC no longer holds
  site.dir.Write("UP/BAD.ZIP", bytes);
  auto o = site.Run("BAD.ZIP");
  EXPECT_TRUE(Contains(o.page, "FILE FAILED")) << o.page;
  EXPECT_TRUE(Contains(site.Read("ZOLTFAIL.TXT"), "CRC ERRORS FOUND!"));
}

TEST_F(Pipeline, ArjIsRepackedToZip) {
  // Only this test needs arj, so it is asked for here and the others run without it.
  if (!lab_test::OnPath("arj")) GTEST_SKIP() << "arj not installed";
  const std::string src = site.dir.Mkdir("SRC_ARJ");
  site.dir.Write("SRC_ARJ/FILE_ID.DIZ", "Disk tool\r\n");
  site.dir.Write("SRC_ARJ/TOOL.DOC", "Manual\r\n");
  ASSERT_EQ(
      lab_test::Run({"arj", "a", "-y", site.dir / "UP/TOOL.ARJ", "FILE_ID.DIZ", "TOOL.DOC"}, src),
      0);
  auto o = site.Run("TOOL.ARJ");
  EXPECT_TRUE(Contains(o.page, kPassed)) << o.page;
  // The new name is handed back in the arguments, because the caller's own name for the upload no
  // longer exists after the repacking.
  EXPECT_EQ(o.args.NewName, "TOOL.ZIP");
  EXPECT_FALSE(site.Has("UP/TOOL.ARJ"));
  EXPECT_EQ(Members(site.dir / "UP/TOOL.ZIP"), (std::set<std::string>{"FILE_ID.DIZ", "TOOL.DOC"}));
  EXPECT_EQ(site.Read("UPDESC.KRX"), "Disk tool\r\n");
}

// A lab killed at each point where it changes the archive leaves the
// original or the complete result, never a part of either.
TEST_F(Pipeline, KilledWhileChangingTheArchive) {
  // The two sets differ only in BBSAD1.TXT, which ZAP.LST removes. README.TXT is in both because
  // it is protected.
  const std::set<std::string> before = {"FILE_ID.DIZ", "TOOL.EXE", "BBSAD1.TXT", "README.TXT"};
  const std::set<std::string> after = {"FILE_ID.DIZ", "TOOL.EXE", "README.TXT"};
  for (const char* point : {"step 3", "replace", "description", "final"}) {
    SCOPED_TRACE(point);
    // zip adds to an archive that already exists, so the one from the previous round has to go
    // first. The site itself is kept, and each later round therefore starts with whatever the
    // killed lab left behind.
    fs::remove(site.dir / "UP/KILL.ZIP");
    Zip("KILL.ZIP", {{"FILE_ID.DIZ", "Kill test\r\n"},
                     {"TOOL.EXE", "MZ program"},
                     {"BBSAD1.TXT", "Call us\r\n"},
                     {"README.TXT", "Read me\r\n"}});
    fs::remove_all(site.dir / "SRC_KILL.ZIP");
    // The lab runs in a child, so the kill ends only that process. SIGKILL cannot be caught: no
    // destructor or cleanup runs, as in a power cut.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      lab::LabHooks hooks;
      hooks.At = [&](std::string_view at) {
        if (at == point) raise(SIGKILL);
      };
      site.Run("KILL.ZIP", "P", "", hooks);
      // Reached only if the hook never fired. _exit ends the child at once, so that it does not
      // carry on as a second copy of the test program, and the normal exit makes the WIFSIGNALED
      // check below fail.
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "never reached";
    const auto members = Members(site.dir / "UP/KILL.ZIP");
    EXPECT_TRUE(members == before || members == after) << members.size();
    // The member list alone would not show damaged data, so unzip also tests each member's CRC.
    EXPECT_EQ(lab_test::Run({"unzip", "-tqq", site.dir / "UP/KILL.ZIP"}, site.dir.path()), 0);
  }
}

}  // namespace
