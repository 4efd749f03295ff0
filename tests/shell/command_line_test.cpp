/*
 * Checks how ParseCommandLine splits a DOS line into pipeline stages, each with its words, its
 * optional input and output files and an append flag. One table pairs lines with the stages they
 * must give, and a single parameterised test compares them field by field. A second table holds
 * lines that must be refused with an error text. The tests only parse and never run a command, so
 * they need no shell and no files.
 */
#include "dos/shell/command_line.h"

#include <gtest/gtest.h>

namespace {

using dos::ParseCommandLine;

// The table fills this by position, so the order of the fields matters and a new one belongs at
// the end. Fields left out keep their defaults: a row that stops after the words expects no
// redirection.
struct StageWant {
  std::vector<std::string> words;
  std::string out = "-";  // "-" = no output redirection
  bool append = false;
  std::string in = "-";
};

struct ParseCase {
  const char* line;
  std::vector<StageWant> stages;
};

class ShellParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ShellParse, SplitsWordsAndRedirections) {
  const ParseCase& c = GetParam();
  dos::ParsedLine p = ParseCommandLine(c.line);
  ASSERT_EQ(p.error, "") << c.line;
  // This has to be an ASSERT, since the loop below indexes the parsed stages by the expected count
  // and would run past the end if fewer came back.
  ASSERT_EQ(p.stages.size(), c.stages.size()) << c.line;
  for (std::size_t i = 0; i < c.stages.size(); ++i) {
    const auto& got = p.stages[i];
    const auto& want = c.stages[i];
    EXPECT_EQ(got.words, want.words) << c.line;
    // A missing redirection is turned into "-" for the comparison, so no row can use a file really
    // named "-".
    EXPECT_EQ(got.out.value_or("-"), want.out) << c.line;
    EXPECT_EQ(got.append, want.append) << c.line;
    EXPECT_EQ(got.in.value_or("-"), want.in) << c.line;
  }
}

// Blanks around | and > are optional, and of two output files the last wins. Quotes keep blanks
// and operators inside a word, a doubled quote inside them gives one quote, and an unclosed one
// runs to the end of the line. An empty pair still counts as a word.
INSTANTIATE_TEST_SUITE_P(
    ShellLines, ShellParse,
    ::testing::Values(ParseCase{"COPY A B >NUL", {{{"COPY", "A", "B"}, "NUL"}}},
                      ParseCase{"PKUNZIP -v C:\\FILES\\X.ZIP >filelist.0",
                                {{{"PKUNZIP", "-v", "C:\\FILES\\X.ZIP"}, "filelist.0"}}},
                      ParseCase{"DIR C:\\X\\*.* /A /OGN >zipdir.txt",
                                {{{"DIR", "C:\\X\\*.*", "/A", "/OGN"}, "zipdir.txt"}}},
                      ParseCase{"type C:\\X\\A.TXT |more",
                                {{{"type", "C:\\X\\A.TXT"}}, {{"more"}}}},
                      ParseCase{"type A.TXT|MORE", {{{"type", "A.TXT"}}, {{"MORE"}}}},
                      ParseCase{"type A.TXT | more", {{{"type", "A.TXT"}}, {{"more"}}}},
                      ParseCase{"LOG x >>LOG.TXT", {{{"LOG", "x"}, "LOG.TXT", true}}},
                      ParseCase{"sort <in.txt >out.txt", {{{"sort"}, "out.txt", false, "in.txt"}}},
                      ParseCase{"a>b", {{{"a"}, "b"}}}, ParseCase{"a > b", {{{"a"}, "b"}}},
                      ParseCase{"a >one >two", {{{"a"}, "two"}}},
                      ParseCase{"  DUVARIR   TOUCH  F  03 15 1995  ",
                                {{{"DUVARIR", "TOUCH", "F", "03", "15", "1995"}}}},
                      ParseCase{"a\tb", {{{"a", "b"}}}},
                      ParseCase{"echo \"a b\" c", {{{"echo", "a b", "c"}}}},
                      ParseCase{"x \"a>b|c<d\"", {{{"x", "a>b|c<d"}}}},
                      ParseCase{"x \"say \"\"hi\"\"\"", {{{"x", "say \"hi\""}}}},
                      ParseCase{"x \"\"", {{{"x", ""}}}},
                      ParseCase{"x pre\"mid dle\"post", {{{"x", "premid dlepost"}}}},
                      ParseCase{"x \"open to the end", {{{"x", "open to the end"}}}},
                      ParseCase{"x >\"a b.txt\"", {{{"x"}, "a b.txt"}}},
                      ParseCase{"x a;b&c$d(e)'f'", {{{"x", "a;b&c$d(e)'f'"}}}},
                      ParseCase{">made.txt", {{{}, "made.txt"}}},
                      ParseCase{"a | b | c", {{{"a"}}, {{"b"}}, {{"c"}}}}));

class ShellParseError : public ::testing::TestWithParam<const char*> {};

TEST_P(ShellParseError, IsRefused) {
  dos::ParsedLine p = ParseCommandLine(GetParam());
  EXPECT_EQ(p.error, "Syntax error") << GetParam();
}

// Each redirection needs a file name and each pipe a command on both sides. A redirection without
// a command is accepted alone, as in the table above, but not as part of a pipe.
INSTANTIATE_TEST_SUITE_P(ShellLines, ShellParseError,
                         ::testing::Values("| more", "a |", "a >", "a <", "a >> ", "a > | b",
                                           "a || b", ">x | more"));

// A blank line is no error, so callers must expect an empty stage list even when error is empty.
TEST(ShellParse, BlankLineHasNoStages) {
  EXPECT_TRUE(ParseCommandLine("").stages.empty());
  EXPECT_TRUE(ParseCommandLine("   \t ").stages.empty());
  EXPECT_EQ(ParseCommandLine("  ").error, "");
}

TEST(ShellParse, NulDevice) {
  EXPECT_TRUE(dos::IsNulDevice("NUL"));
  EXPECT_TRUE(dos::IsNulDevice("nul"));
  EXPECT_TRUE(dos::IsNulDevice("NUL:"));
  EXPECT_FALSE(dos::IsNulDevice("NULL"));
  // Only the bare name with an optional colon counts; a path or a longer name is a file.
  EXPECT_FALSE(dos::IsNulDevice("C:\\NUL.TXT"));
}

}  // namespace
