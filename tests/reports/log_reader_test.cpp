// The log reader on the logs BBSes really leave: every line-end form, a
// last line without its end, NULs and other binary bytes, runaway lines,
// and reading on from a remembered offset.
#include "reports/log_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/headless_site.h"
#include "dos/error.h"

namespace {

// Writes raw bytes to a log on a temporary drive C: and checks the lines LogReader returns. The
// parameterized cases compare the complete list of lines; separate tests cover an overlong line,
// seeks and a log that is not there. The drive is rooted in the TempDir, so that directory has to
// outlive the reader.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class LogReaderTest : public ::testing::TestWithParam<Case> {};

std::vector<std::string> ReadAll(const dos::Fs& fs, const std::string& path) {
  reports::LogReader r(fs, path);
  std::vector<std::string> out;
  std::string line;
  while (r.ReadLine(line)) out.push_back(line);
  return out;
}

TEST_P(LogReaderTest, ReadsLines) {
  test_common::TempDir dir;
  dir.Write("LOG", GetParam().bytes);
  dos::Fs fs = test_common::DriveC(dir.path());
  EXPECT_EQ(ReadAll(fs, "C:\\LOG"), GetParam().lines);
}

// In "mixed", CR LF is one line end and the LF after it a second, hence the empty line between a
// and b. "binary" passes the lengths 8 and 5 because a string made from a bare literal would stop
// at the NUL after x.
INSTANTIATE_TEST_SUITE_P(
    Forms, LogReaderTest,
    ::testing::Values(Case{"crlf", "a\r\nb\r\n", {"a", "b"}}, Case{"lf", "a\nb\n", {"a", "b"}},
                      Case{"cr", "a\rb\r", {"a", "b"}},
                      Case{"mixed", "a\r\n\nb\rc", {"a", "", "b", "c"}},
                      Case{"cut_short", "(D),JOE,12-01-26,10:0", {"(D),JOE,12-01-26,10:0"}},
                      Case{"binary",
                           std::string("x\0\x1a\xff"
                                       "y\r\nz",
                                       8),
                           {std::string("x\0\x1a\xff"
                                        "y",
                                        5),
                            "z"}},
                      Case{"cp437", "\x80\x81\xfe\r\n", {"\x80\x81\xfe"}}, Case{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogReader, RunawayLineKeepsItsStartAndTheNextLine) {
  test_common::TempDir dir;
  const std::string huge(200'000, 'x');
  dir.Write("LOG", huge + "\r\nnext\r\n");
  dos::Fs fs = test_common::DriveC(dir.path());
  const auto lines = ReadAll(fs, "C:\\LOG");
  ASSERT_EQ(lines.size(), 2u);
  // The line is cut at kMaxLine and its tail dropped; a tail handed out as further lines would
  // break the count of 2.
  EXPECT_EQ(lines[0], std::string(reports::LogReader::kMaxLine, 'x'));
  EXPECT_EQ(lines[1], "next");
}

TEST(LogReader, SeekToARememberedOffsetAcrossBuffers) {
  test_common::TempDir dir;
  std::string text;
  std::vector<std::int64_t> offsets;
  for (int i = 0; i < 20000; ++i) {
    offsets.push_back(static_cast<std::int64_t>(text.size()));
    text += "line " + std::to_string(i) + "\r\n";
  }
  dir.Write("LOG", text);
  dos::Fs fs = test_common::DriveC(dir.path());
  reports::LogReader r(fs, "C:\\LOG");
  EXPECT_EQ(r.Size(), static_cast<std::int64_t>(text.size()));
  std::string line;
  // Goes to the last line, back, far ahead, on to the offset just reached, and to the start.
  for (int i : {19999, 3, 12345, 12346, 0}) {
    r.Seek(offsets[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "line " + std::to_string(i));
    EXPECT_EQ(r.Tell(), i + 1 < 20000 ? offsets[static_cast<std::size_t>(i) + 1] : r.Size());
  }
  r.Seek(r.Size());
  EXPECT_FALSE(r.ReadLine(line));
}

TEST(LogReader, MissingLogIsError53) {
  test_common::TempDir dir;
  dos::Fs fs = test_common::DriveC(dir.path());
  try {
    reports::LogReader r(fs, "C:\\NOLOG");
    // Reached only if the constructor did not throw: the error must come on opening, before a
    // read.
    FAIL();
  } catch (const dos::Error& e) {
    EXPECT_EQ(e.number(), 53);
  }
}

}  // namespace
