/*
 * Checks file access through the DOS file system: text lines, comma-separated items, fixed-length
 * records, whole-file helpers and writers that replace a file in one step. The tests put files on
 * the host under c/, work on them by their DOS names, and then look at the host again for
 * contents, permissions and leftover temporaries. Failures are compared by DOS error number;
 * faults come from a hook on the file system or from a file size limit on the process. A last test
 * reads host memory figures.
 */
#include "dos/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <stdexcept>

#include "common/file_size_limit.h"
#include "dos/host_memory.h"
#include "dos/temp_dir.h"
#include "dos/test_util.h"

namespace {

using dos_test::ErrorOf;
using dos_test::HostNames;
using dos_test::MakeMap;
using dos_test::TempDir;

class DosFiles : public ::testing::Test {
 protected:
  // Each call overwrites the same host file, then reads it back through drive C:.
  std::vector<std::string> Lines(const std::string& bytes) {
    t.Write("c/T.TXT", bytes);
    return dos::ReadAllLines(fs, "T.TXT");
  }

  // Declared before map and fs because members are built in this order, and each of those uses the
  // one before it.
  TempDir t;
  dos::DriveMap map = MakeMap(t);
  dos::Fs fs{map, 'C', "\\"};
};

using V = std::vector<std::string>;

TEST_F(DosFiles, TextLineEnds) {
  struct Case {
    const char* bytes;
    V lines;
  } cases[] = {
      {"", {}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\rB\r", {"A", "B"}},
      {"A\nB\n", {"A", "B"}},
      {"A\r\nB", {"A", "B"}},
      {"A\n\rB", {"A", "", "B"}},  // LF then CR: two line ends
      {"\r\n\r\n", {"", ""}},
      {"A\r\r\nB", {"A", "", "B"}},
      {"A\r\nB\x1A\r\nHIDDEN\r\n", {"A", "B"}},  // Ctrl+Z ends the file
      {"\x1A", {}},
      {"A\tB  \r\n", {"A\tB  "}},
  };
  // CR LF is one line end, and a CR or LF by itself is one too, so "A\r\r\nB" holds an empty line
  // between A and B. A line end at the very end adds no further line, and a last line without one
  // still counts.
  for (const auto& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.bytes;
}

TEST_F(DosFiles, TextEofIsTrueWhenNoBytesRemain) {
  t.Write("c/T.TXT", "ONE\r\nTWO\r\n");
  dos::TextReader r(fs, "t.txt");
  EXPECT_EQ(r.Size(), 10);
  EXPECT_FALSE(r.Eof());
  EXPECT_EQ(r.ReadLineOrThrow(), "ONE");
  EXPECT_FALSE(r.Eof());
  EXPECT_EQ(r.ReadLineOrThrow(), "TWO");
  // True right after the last line, before any read has failed, so a loop that tests Eof first
  // does not run once too often.
  EXPECT_TRUE(r.Eof());
  EXPECT_EQ(ErrorOf([&] { r.ReadLineOrThrow(); }), 62);
  std::string line = "x";
  // At the end ReadLine returns false where ReadLineOrThrow raises error 62.
  EXPECT_FALSE(r.ReadLine(line));
}

TEST_F(DosFiles, TextMissingFile) {
  EXPECT_EQ(ErrorOf([&] { dos::TextReader r(fs, "NONE.TXT"); }), 53);
  // A missing directory on the way is 76, a missing file 53, and a directory opened as a file 75.
  EXPECT_EQ(ErrorOf([&] { dos::ReadAllLines(fs, "C:\\NODIR\\NONE.TXT"); }), 76);
  t.Mkdir("c/SUB");
  EXPECT_EQ(ErrorOf([&] { dos::TextReader r(fs, "SUB"); }), 75);
}

TEST_F(DosFiles, TextWriterWritesCrLfAndAppends) {
  {
    dos::TextWriter w(fs, "out.txt");
    w.WriteLine("ONE");
    w.Write("TW");
    w.WriteLine("O");
    w.Close();
  }
  EXPECT_EQ(t.Read("c/out.txt"), "ONE\r\nTWO\r\n");
  {
    dos::TextWriter w(fs, "OUT.TXT", dos::TextWriter::Mode::kAppend);
    // No Close here: the end of the scope has to write out the text before the host file is read.
    w.WriteLine("THREE");
  }
  EXPECT_EQ(t.Read("c/out.txt"), "ONE\r\nTWO\r\nTHREE\r\n");
  {
    dos::TextWriter w(fs, "OUT.TXT");  // create empties it
    w.WriteLine("NEW");
  }
  EXPECT_EQ(t.Read("c/out.txt"), "NEW\r\n");
}

TEST_F(DosFiles, TextAppendAfterCtrlZStaysReadable) {
  t.Write("c/LOG.TXT", "OLD\r\n\x1A");
  {
    dos::TextWriter w(fs, "LOG.TXT", dos::TextWriter::Mode::kAppend);
    w.WriteLine("NEW");
  }
  // NEW is found only if the old Ctrl+Z no longer stands before it, as reading stops at that byte.
  EXPECT_EQ(dos::ReadAllLines(fs, "LOG.TXT"), (V{"OLD", "NEW"}));
}

TEST_F(DosFiles, TextWriterRefusesReadOnlyFile) {
  t.Write("c/RO.TXT", "keep");
  fs.SetReadOnly("RO.TXT", true);
  // The refusal comes on opening, before the file could be emptied.
  EXPECT_EQ(ErrorOf([&] { dos::TextWriter w(fs, "RO.TXT"); }), 75);
  EXPECT_EQ(t.Read("c/RO.TXT"), "keep");
}

using ItemInput = DosFiles;

// Reads items of `bytes` by a script: 's' string, 'n' number, 'l' line.
struct ItemCase {
  const char* bytes;
  // Each letter makes one read and so one entry in expected.
  const char* script;
  V expected;  // numbers as printed by std::to_string
};

TEST_F(ItemInput, InputRules) {
  ItemCase cases[] = {
      {"A,B\r\nC\r\n", "sss", {"A", "B", "C"}},
      {"  lead,  \"quoted, with comma\"  ,tail  \r\n",
       "sss",
       {"lead", "quoted, with comma", "tail"}},
      {"\"q\"junk,next\r\n", "ss", {"q", "next"}},
      {"\"q\" junk\r\nnext\r\n", "ss", {"q", "next"}},
      {"\"unclosed\r\nnext\r\n", "ss", {"unclosed", "next"}},
      {"1,,3\r\n", "nnn", {"1.000000", "0.000000", "3.000000"}},
      {"\r\n7\r\n", "nn", {"0.000000", "7.000000"}},  // an empty line is an empty item
      {" -12.5 , 1E3, 2D2 ,&HFF,&HFFFF, 12abc, abc\r\n",
       "nnnnnnn",
       {"-12.500000", "1000.000000", "200.000000", "255.000000", "-1.000000", "12.000000",
        "0.000000"}},
      {"A\rB\rC", "sss", {"A", "B", "C"}},  // CR-only lines
      {"A\nB\nC", "sss", {"A", "B", "C"}},  // LF-only lines
      {"x,y\r\nwhole, line\r\nz\r\n", "ssl", {"x", "y", "whole, line"}},
      {"x,y z\r\nw\r\n", "sls", {"x", "y z", "w"}},  // LINE INPUT takes the rest
      {"x\r\nwhole, line\r\nz", "sls", {"x", "whole, line", "z"}},
      {"a,\x1A"
       "b\r\n",
       "s",
       {"a"}},
      {"\"\"\r\n", "s", {""}},
  };
  // The reads of a case share one reader, so each case also shows where a read leaves off. Text
  // after a closing quote is dropped up to the comma or line end, and an unclosed quote ends with
  // its line. Numbers take the leading part that parses, so 12abc is 12 and abc is 0; &HFFFF is a
  // signed 16-bit value, hence -1.
  for (const auto& c : cases) {
    t.Write("c/I.CFG", c.bytes);
    dos::ItemReader r(fs, "I.CFG");
    V got;
    for (const char* s = c.script; *s; ++s) {
      if (*s == 's') got.push_back(r.ReadString());
      if (*s == 'n') got.push_back(std::to_string(r.ReadNumber()));
      if (*s == 'l') got.push_back(r.ReadLine());
    }
    EXPECT_EQ(got, c.expected) << c.bytes;
  }
}

TEST_F(ItemInput, EndOfFileIsError62) {
  t.Write("c/I.CFG", "A,B\r\n");
  dos::ItemReader r(fs, "I.CFG");
  EXPECT_FALSE(r.Eof());
  EXPECT_EQ(r.ReadString(), "A");
  EXPECT_EQ(r.ReadString(), "B");
  // The line end after B was taken together with the item, so nothing is left to read.
  EXPECT_TRUE(r.Eof());
  EXPECT_EQ(ErrorOf([&] { r.ReadString(); }), 62);
  EXPECT_EQ(ErrorOf([&] { r.ReadNumber(); }), 62);
  EXPECT_EQ(ErrorOf([&] { r.ReadLine(); }), 62);

  t.Write("c/E.CFG", "");
  dos::ItemReader empty(fs, "E.CFG");
  EXPECT_TRUE(empty.Eof());
  EXPECT_EQ(ErrorOf([&] { empty.ReadString(); }), 62);
  EXPECT_EQ(ErrorOf([&] { dos::ItemReader m(fs, "NONE.CFG"); }), 53);
}

TEST_F(DosFiles, RecordFileIsOneBased) {
  {
    dos::RecordFile f(fs, "REC.DAT", 4);
    // Opening in the default mode creates the missing file, with no records yet.
    EXPECT_EQ(f.Count(), 0);
    f.Put(1, "ABCD");
    f.Put(2, "EF");        // padded with NUL
    f.Put(4, "GHIJKLMN");  // cut to the record length; record 3 is a hole
    EXPECT_EQ(f.Count(), 4);
    EXPECT_EQ(f.Get(1), "ABCD");
    EXPECT_EQ(f.Get(2), std::string("EF\0\0", 4));
    EXPECT_EQ(f.Get(3), std::string(4, '\0'));
    EXPECT_EQ(f.Get(4), "GHIJ");
    // Reading past the end gives a record of NUL bytes, not an error; only record numbers below 1
    // are refused.
    EXPECT_EQ(f.Get(9), std::string(4, '\0'));  // past the end
    EXPECT_EQ(ErrorOf([&] { f.Get(0); }), 63);
    EXPECT_EQ(ErrorOf([&] { f.Put(0, "x"); }), 63);
    f.Flush();
  }
  // Record n starts at byte (n - 1) * 4, so record 4 covers bytes 12 to 15 and the file has 16.
  EXPECT_EQ(t.Read("c/REC.DAT"), std::string("ABCDEF\0\0\0\0\0\0GHIJ", 16));
  t.Write("c/PART.DAT", "ABCDEF");  // a cut-off last record
  dos::RecordFile ro(fs, "PART.DAT", 4, dos::RecordFile::Mode::kReadOnly);
  // Six bytes hold one whole record of four. Count leaves out the other two bytes, but Get still
  // returns them, padded.
  EXPECT_EQ(ro.Count(), 1);
  EXPECT_EQ(ro.Get(2), std::string("EF\0\0", 4));
  EXPECT_EQ(ErrorOf([&] { ro.Put(1, "x"); }), 54);
  EXPECT_EQ(
      ErrorOf([&] { dos::RecordFile m(fs, "NONE.DAT", 4, dos::RecordFile::Mode::kReadOnly); }), 53);
  EXPECT_EQ(ErrorOf([&] { dos::RecordFile z(fs, "Z.DAT", 0); }), 59);
  fs.SetReadOnly("PART.DAT", true);
  // The default mode also writes, so a read-only file fails on opening.
  EXPECT_EQ(ErrorOf([&] { dos::RecordFile rw(fs, "PART.DAT", 4); }), 75);
}

TEST_F(DosFiles, AtomicReplaceCommitsWhole) {
  t.Write("c/DIR1", "old listing\r\n");
  // A mode that a newly created file would hardly get by itself, so the check below shows it was
  // carried over.
  chmod((t / "c/DIR1").c_str(), 0640);
  {
    dos::AtomicWriter w(fs, "dir1");
    w.WriteLine("new listing");
    w.Write("more");
    EXPECT_EQ(t.Read("c/DIR1"), "old listing\r\n");  // untouched until Commit
    w.Commit();
    // Commit ends the writer: later writes and a second Commit raise error 52.
    EXPECT_EQ(ErrorOf([&] { w.Write("late"); }), 52);
    EXPECT_EQ(ErrorOf([&] { w.Commit(); }), 52);
  }
  EXPECT_EQ(t.Read("c/DIR1"), "new listing\r\nmore");
  struct stat st {};
  stat((t / "c/DIR1").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // keeps its permissions
  // The file keeps its host spelling DIR1 though it was opened as dir1, and no temporary is left
  // beside it.
  EXPECT_EQ(HostNames(t / "c"), (V{"DIR1"}));
}

TEST_F(DosFiles, AtomicReplaceFaultLeavesTheOldFileAndNoTemp) {
  t.Write("c/DIR1", "old listing\r\n");
  // The hook gets the count of bytes written and throws from 5 on; the test writes ten. It throws
  // something other than a dos::Error, so the cleanup may not depend on the exception's type.
  fs.SetWriteFault([](std::int64_t written) {
    if (written >= 5) throw std::runtime_error("crash");
  });
  EXPECT_THROW(
      {
        dos::AtomicWriter w(fs, "DIR1");
        w.Write("12345");
        EXPECT_EQ(fs.Find("*.*").size(), 1u);  // the temporary is not a DOS name
        w.Write("67890");
        w.Commit();
      },
      std::runtime_error);
  EXPECT_EQ(t.Read("c/DIR1"), "old listing\r\n");
  // Leaving the block by the exception destroys the writer, which has to remove its temporary.
  EXPECT_EQ(HostNames(t / "c"), (V{"DIR1"}));
}

TEST_F(DosFiles, AWriteFaultBelongsToItsFileSystem) {
  fs.SetWriteFault([](std::int64_t) { throw dos::Error(dos::kDiskFull, "injected"); });
  // Same map and same directory as fs, so only the object itself can make the difference.
  dos::Fs other{map, 'C', "\\"};
  dos::WriteAllBytes(other, "B.TXT", "written");  // another file system: no fault
  EXPECT_EQ(t.Read("c/B.TXT"), "written");
  EXPECT_EQ(ErrorOf([&] { dos::WriteAllBytes(fs, "A.TXT", "x"); }), dos::kDiskFull);
  EXPECT_FALSE(std::filesystem::exists(t / "c/A.TXT"));
}

TEST_F(DosFiles, AtomicWriterWithoutCommitCreatesNothing) {
  {
    dos::AtomicWriter w(fs, "NEW.IDX");
    w.Write("data");
  }
  // HostNames also lists names that begin with a dot, so a leftover temporary would show here.
  EXPECT_TRUE(HostNames(t / "c").empty());
}

TEST_F(DosFiles, AtomicWriterRefusesReadOnlyTarget) {
  t.Write("c/RO.LST", "keep");
  fs.SetReadOnly("RO.LST", true);
  // A host rename over a read-only file can succeed, since it needs write access to the directory
  // and not to the file. The refusal therefore takes a check of its own.
  EXPECT_EQ(ErrorOf([&] { dos::WriteAllBytes(fs, "RO.LST", "x"); }), 75);
  EXPECT_EQ(t.Read("c/RO.LST"), "keep");
}

TEST_F(DosFiles, WholeFileHelpers) {
  // The length is given because the text holds a NUL, where a plain literal would end. Ctrl+Z must
  // not end the data here as it does for text lines.
  std::string bytes("bin\0\x1A\r\n", 7);
  dos::WriteAllBytes(fs, "B.DAT", bytes);
  EXPECT_EQ(dos::ReadAllBytes(fs, "b.dat"), bytes);
  EXPECT_EQ(ErrorOf([&] { dos::ReadAllBytes(fs, "NONE.DAT"); }), 53);

  // A time long past, so that a copied time cannot be mistaken for the moment of copying.
  fs.SetFileTime("B.DAT", {1994, 7, 4, 10, 20, 30});
  fs.MkDir("SUB");
  dos::CopyFile(fs, "B.DAT", "SUB\\copy.dat");
  EXPECT_EQ(t.Read("c/SUB/copy.dat"), bytes);
  dos::DosDateTime tm = fs.GetFileTime("SUB\\COPY.DAT");
  EXPECT_EQ(tm.year, 1994);
  EXPECT_EQ(tm.minute, 20);
  // Two spellings of one file: emptying the target before reading the source would lose the data.
  dos::CopyFile(fs, "B.DAT", "b.dat");  // onto itself: nothing lost
  EXPECT_EQ(t.Read("c/B.DAT"), bytes);
  EXPECT_EQ(ErrorOf([&] { dos::CopyFile(fs, "NONE.DAT", "X.DAT"); }), 53);
  // A missing source must not leave an empty target behind.
  EXPECT_FALSE(t.Has("c/X.DAT"));
}

using test_common::FileSizeLimit;

// Devices are no files: a text file on /dev/full cannot even be opened, so
// the full disk comes from a file size limit (EFBIG is a full disk, too).
TEST_F(DosFiles, TextWriterOnAFullDiskIsError61) {
  dos::DriveMap m;
  m.drives['Z'] = "/dev";
  dos::Fs dev(m, 'Z', "\\");
  EXPECT_EQ(ErrorOf([&] { dos::TextWriter w(dev, "Z:\\FULL"); }), 75);
  // Declared before the writer, so it is destroyed after it and the limit still holds while the
  // writer closes.
  FileSizeLimit limit(100);
  dos::TextWriter w(fs, "FULL.TXT");
  w.WriteLine(std::string(200, 'x'));
  // The 202 bytes pass the limit of 100, but WriteLine does not fail; the error comes out when
  // Close writes the text to disk.
  EXPECT_EQ(ErrorOf([&] { w.Close(); }), 61);
}

TEST_F(DosFiles, StaleTemporariesGoWhenTheFileIsNextWritten) {
  t.Write("c/DIR1", "old\r\n");
  // A temporary is named after its file: a dot, the name, .tmp and six characters. The name with
  // seven characters after .tmp does not fit and has to stay.
  t.Write("c/.DIR1.tmpAB12CD", "left by a killed run");
  t.Write("c/.DIR1.tmpZZZZZZ", "and another");
  t.Write("c/.DIR2.tmpAB12CD", "another file's: not this writer's business");
  t.Write("c/.DIR1.tmpAB12CDE", "not a name of ours");
  {
    // A writer still at work keeps its temporary.
    dos::AtomicWriter live(fs, "DIR1");
    live.Write("live");
    // A second writer on the same file: the two stale temporaries are gone by the count below, but
    // the one still in use must survive.
    dos::WriteAllBytes(fs, "DIR1", "new\r\n");
    EXPECT_EQ(HostNames(t / "c").size(), 4u);  // DIR1, DIR2's, the odd name, live's
    // The last Commit wins, so "live" replaces the "new" written meanwhile.
    live.Commit();
  }
  EXPECT_EQ(t.Read("c/DIR1"), "live");
  EXPECT_EQ(HostNames(t / "c"), (V{".DIR1.tmpAB12CDE", ".DIR2.tmpAB12CD", "DIR1"}));
}

TEST_F(DosFiles, AtomicReplaceOnAFullDiskKeepsTheOldFile) {
  t.Write("c/DIR1", "old listing\r\n");
  int error = 0;
  {
    // The limit ends with this block, before the checks below. The two writes come to 1200 bytes,
    // over the 1000 allowed.
    FileSizeLimit limit(1000);
    error = ErrorOf([&] {
      dos::AtomicWriter w(fs, "DIR1");
      w.Write(std::string(600, 'x'));
      w.Write(std::string(600, 'y'));
      w.Commit();
    });
  }
  EXPECT_EQ(error, 61);
  EXPECT_EQ(t.Read("c/DIR1"), "old listing\r\n");
  EXPECT_EQ(HostNames(t / "c"), (V{"DIR1"}));
}

}  // namespace

namespace {

TEST(DosHostMemory, ReadsAvailableMemoryAndFreeSwap) {
  TempDir t;
  t.Write("meminfo",
          "MemTotal:       16000000 kB\nMemFree:          100 kB\nMemAvailable:    2048 kB\n"
          "SwapTotal:       4096 kB\nSwapFree:         1000 kB\n");
  const dos::HostMemoryInfo m = dos::ReadHostMemory(t / "meminfo");
  // Available memory is converted to bytes, 2048 kB being 2097152, while free swap stays in kB.
  EXPECT_EQ(m.available_bytes, 2048 * 1024);
  EXPECT_EQ(m.swap_free_kb, 1000);
  const dos::HostMemoryInfo none = dos::ReadHostMemory(t / "missing");
  // A file that cannot be read gives zeros, not an error.
  EXPECT_EQ(none.available_bytes, 0);
  EXPECT_EQ(none.swap_free_kb, 0);
  EXPECT_GT(dos::ReadHostMemory().available_bytes, 0);  // the real one
}

}  // namespace
