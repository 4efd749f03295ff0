/*
 * Feeds byte reads to the key decoder and compares the resulting keys, joined as names, with
 * expected text. The table of terminal sequences and many of the smaller tests go through Decode,
 * which makes a fresh decoder, passes the reads in order and then settles held bytes. Tests about
 * the held state call Feed, Pending and Timeout themselves, since Decode hides it. The decoder
 * appends to the caller's vector, so keys from successive calls pile up there. The last test uses
 * seeded random bytes and checks the form of the keys, not their names.
 */
#include "video/decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "video/key_names.h"
#include "video/keys.h"

namespace video {
namespace {

using video_test::Names;

// Feeds each read, calling Timeout after a read that leaves bytes held
// (what the backend does when no more bytes come).
std::string Decode(const std::vector<std::string>& reads, DecoderOptions o = {}) {
  // A new decoder per call keeps held bytes, or a remembered CR, from leaking into the next check.
  KeyDecoder d(o);
  std::vector<std::string> out;
  for (const auto& r : reads) d.Feed(r, out);
  // Runs once, after the last read, so bytes held between two reads are joined to the next one:
  // "\x1b" then "x" gives {Alt+X}, not {Esc}x.
  if (d.Pending()) d.Timeout(out);
  return Names(out);
}

// The terminal field is just a label for failures and never reaches the decoder. Bytes is built
// from a plain literal and would end at a first NUL, so inputs with NUL have tests of their own
// with explicit lengths.
struct Case {
  const char* terminal;
  std::string bytes;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing parameter would print as a raw dump of the object.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.terminal << " ";
  // Unsigned, because a signed 0xc3 would be negative and print as ffffffc3 instead of c3.
  for (unsigned char ch : c.bytes) {
    if (ch < 0x20 || ch >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", ch);
      *os << buf;
    } else {
      *os << ch;
    }
  }
}

class VideoDecoderTable : public ::testing::TestWithParam<Case> {};

TEST_P(VideoDecoderTable, DecodesSequence) {
  const Case& c = GetParam();
  // The sequence arrives as one read, so a row that stops halfway, such as "\x1b[", is settled by
  // the timeout inside Decode.
  EXPECT_EQ(Decode({c.bytes}), c.expected) << c.terminal;
}

// An empty expectation means the bytes are consumed without giving a key. Where a hex digit
// follows an escape the literal is split, because "\x1ba" would be read as the single escape
// 0x1ba.
const Case kCases[] = {
    // xterm / VTE
    {"xterm", "\x1b[A", "{Up}"},
    {"xterm", "\x1b[B", "{Down}"},
    {"xterm", "\x1b[C", "{Right}"},
    {"xterm", "\x1b[D", "{Left}"},
    {"xterm", "\x1b[H", "{Home}"},
    {"xterm", "\x1b[F", "{End}"},
    {"xterm", "\x1bOP", "{F1}"},
    {"xterm", "\x1bOS", "{F4}"},
    {"xterm", "\x1b[15~", "{F5}"},
    {"xterm", "\x1b[21~", "{F10}"},
    {"xterm", "\x1b[15;2~", "{S+F5}"},
    {"xterm", "\x1b[1;2P", "{S+F1}"},
    {"xterm", "\x1b[2~", "{Ins}"},
    {"xterm", "\x1b[3~", "{Del}"},
    {"xterm", "\x1b[5~", "{PgUp}"},
    {"xterm", "\x1b[6~", "{PgDn}"},
    {"xterm", "\x1b[1;5D", "{C+Left}"},
    {"xterm", "\x1b[1;5C", "{C+Right}"},
    {"xterm", "\x1b[1;3A", "{Scan 152}"},  // Alt+Up
    {"xterm", "\x1b[1;2A", "{Up}"},        // Shift+Up is Up on the PC
    {"xterm", "\x1b[3;5~", "{Scan 147}"},  // Ctrl+Del
    {"xterm", "\x1b[17;5~", "{C+F6}"},
    {"xterm", "\x1b[20;3~", "{A+F9}"},
    {"xterm", "\x1b[23~", "{F11}"},
    {"xterm", "\x1b[Z", "{S+Tab}"},
    {"xterm", "\x1bOH", "{Home}"},
    {"xterm", "\x1bOF", "{End}"},
    {"xterm", "\x1bOA", "{Up}"},
    {"xterm", "\x1bO2P", "{S+F1}"},
    {"xterm", "\x1bOM", "{Enter}"},
    {"xterm", "\x1bOq", "1"},
    {"xterm", "\x1b[27;3;120~", "{Alt+X}"},  // modifyOtherKeys
    {"xterm", "\x1b[120;5u", "{Ctrl+X}"},    // CSI u
    {"xterm", "\x1b[<0;10;5M", ""},          // mouse report: ignored
    {"xterm", "\x1b[?1;2c", ""},             // device attributes: ignored
    // tmux
    {"tmux", "\x1b[1~", "{Home}"},
    {"tmux", "\x1b[4~", "{End}"},
    {"tmux", "\x1b[28;2~", "{S+F5}"},
    // rxvt
    {"rxvt", "\x1b[7~", "{Home}"},
    {"rxvt", "\x1b[8~", "{End}"},
    {"rxvt", "\x1b[11~", "{F1}"},
    {"rxvt", "\x1b[28~", "{S+F5}"},
    {"rxvt", "\x1b[34~", "{S+F10}"},
    {"rxvt", "\x1b[5^", "{C+PgUp}"},
    {"rxvt", "\x1b[2$", "{Ins}"},
    {"rxvt", "\x1bOd", "{C+Left}"},
    {"rxvt", "\x1b[a", "{Up}"},
    {"rxvt", "\x1b\x1b[A", "{Scan 152}"},  // Alt+Up
    // Linux console
    {"linux", "\x1b[[A", "{F1}"},
    {"linux", "\x1b[[E", "{F5}"},
    {"linux", "\x1b[1~", "{Home}"},
    {"linux", "\x1b[4~", "{End}"},
    // SyncTERM and ANSI-BBS clients
    {"syncterm", "\x1b[V", "{PgUp}"},
    {"syncterm", "\x1b[U", "{PgDn}"},
    {"syncterm", "\x1b[K", "{End}"},
    {"syncterm", "\x1b[@", "{Ins}"},
    {"syncterm", "\x1b[H", "{Home}"},
    // Alt letters and digits
    {"alt", "\x1bx", "{Alt+X}"},
    {"alt", "\x1bQ", "{Alt+Q}"},
    {"alt", "\x1bp", "{Alt+P}"},
    {"alt",
     "\x1b"
     "a",
     "{Alt+A}"},
    {"alt", "\x1bl", "{Alt+L}"},
    {"alt", "\x1bz", "{Alt+Z}"},
    {"alt", "\x1bm", "{Alt+M}"},
    {"alt",
     "\x1b"
     "1",
     "{Alt+1}"},
    {"alt", "\x1b\x7f", "{Scan 14}"},
    // ordinary keys
    {"plain", "\r", "{Enter}"},
    {"plain", "\x7f", "{Bksp}"},
    {"plain", "\x08", "{Bksp}"},
    {"plain", "\t", "{Tab}"},
    {"plain", "\x03\x13\x11\x1a", "{Ctrl+C}{Ctrl+S}{Ctrl+Q}{Ctrl+Z}"},
    {"plain", "aB", "aB"},
    {"plain", "\x1b\x1b", "{Esc}"},
    {"plain", "\x1b", "{Esc}"},
    {"plain", "\x1b[", "{Scan 26}"},  // Alt+[ after the timeout
    {"plain", "\x1bO", "{Alt+O}"},
    {"plain", "\x1b\x01", "{Esc}{Ctrl+A}"},
    {"plain", "\x1b[1;", ""},  // cut short: dropped
    {"plain", "x\x1b[Ay", "x{Up}y"},
};

INSTANTIATE_TEST_SUITE_P(Terminals, VideoDecoderTable, ::testing::ValuesIn(kCases));

TEST(VideoDecoder, SequenceSplitOverReads) {
  // The parameters 15 and 2 reach the decoder in separate reads, so a partial number has to
  // survive between calls to Feed.
  EXPECT_EQ(Decode({"\x1b", "[", "1", "5", ";2", "~"}), "{S+F5}");
  // The second read finishes {Up} and also starts the next sequence; its last ESC is held until
  // "OP" turns it into {F1}.
  EXPECT_EQ(Decode({"\x1b[", "A\x1b", "OP"}), "{Up}{F1}");
  EXPECT_EQ(Decode({"\x1b", "x"}), "{Alt+X}");
}

TEST(VideoDecoder, LoneEscWaitsForTimeout) {
  KeyDecoder d;
  std::vector<std::string> out;
  d.Feed("\x1b", out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.Pending());
  d.Timeout(out);
  EXPECT_EQ(Names(out), "{Esc}");
  EXPECT_FALSE(d.Pending());
  // After the timeout the ESC is used up, so this is a plain letter and not {Alt+A}. The vector
  // still holds the earlier {Esc}.
  d.Feed("a", out);
  EXPECT_EQ(Names(out), "{Esc}a");
}

TEST(VideoDecoder, EscInsideReadDecidesAtOnce) {
  KeyDecoder d;
  std::vector<std::string> out;
  // Two ESCs that end a read give one {Esc} with nothing held, while the table shows that the same
  // two followed by "[A" are Alt+Up.
  d.Feed("\x1b\x1b", out);
  EXPECT_FALSE(d.Pending());
  EXPECT_EQ(Names(out), "{Esc}");
}

TEST(VideoDecoder, Doorway) {
  DecoderOptions o{.remote = true, .doorway = true};
  // The explicit length keeps the leading NUL in the string. The byte after it is a scan code: ';'
  // is 0x3B, or 59, which is F1.
  EXPECT_EQ(Decode({std::string("\0;", 2)}, o), "{F1}");
  EXPECT_EQ(Decode({std::string("\0H\0P\0S", 6)}, o), "{Up}{Down}{Del}");
  // A NUL at the end of a read is held, so 'X' (0x58) completes the pair instead of becoming a
  // letter.
  EXPECT_EQ(Decode({std::string("\0", 1), "X"}, o), "{S+F5}");  // split
  EXPECT_EQ(Decode({std::string("\0-", 2)}, o), "{Alt+X}");
}

TEST(VideoDecoder, NulWithoutDoorwayIsCtrlAt) {
  // The same two bytes are separate keys here: NUL becomes the extended key with scan code 3 and
  // ';' stays an ordinary character.
  EXPECT_EQ(Decode({std::string("\0;", 2)}), "{Scan 3};");
}

TEST(VideoDecoder, RemoteEnterForms) {
  DecoderOptions o{.remote = true, .doorway = true};
  // The NUL after CR belongs to Enter and must be dropped before the doorway rule sees it, or
  // "\0b" would be taken as an extended key.
  EXPECT_EQ(Decode({std::string("a\r\0b", 4)}, o), "a{Enter}b");
  EXPECT_EQ(Decode({"a\r\nb"}, o), "a{Enter}b");
  // The LF in the second read is still swallowed, so the decoder remembers a CR across reads. The
  // last CR is a new Enter.
  EXPECT_EQ(Decode({"\r", "\n", "\r"}, o), "{Enter}{Enter}");
  EXPECT_EQ(Decode({"\r\r"}, o), "{Enter}{Enter}");
  EXPECT_EQ(Decode({"\n"}, o), "{Enter}");
  // Locally CR LF are two keys.
  EXPECT_EQ(Decode({"\r\n"}), "{Enter}{Ctrl+J}");
}

TEST(VideoDecoder, Utf8InputBecomesCp437) {
  DecoderOptions o{.utf8 = true};
  // C3 A9 is U+00E9, which CP437 stores as 0x82, or 130.
  EXPECT_EQ(Decode({"\xc3\xa9"}, o), "{Chr 130}");  // é
  EXPECT_EQ(Decode({"\xc3", "\xa9"}, o), "{Chr 130}");
  EXPECT_EQ(Decode({"\xe2\x82\xac"}, o), "");  // euro sign: no CP437 form
  // Without UTF-8 the bytes are CP437 already.
  EXPECT_EQ(Decode({"\x82"}), "{Chr 130}");
}

TEST(VideoDecoder, EscapeTimeout) {
  // With no text given, the flag chooses between 50 and 250. A number replaces either default, and
  // "0" counts as a number, while a word or an empty string falls back.
  EXPECT_EQ(EscapeTimeoutMs(false, nullptr), 50);
  EXPECT_EQ(EscapeTimeoutMs(true, nullptr), 250);
  EXPECT_EQ(EscapeTimeoutMs(false, "10"), 10);
  EXPECT_EQ(EscapeTimeoutMs(true, "0"), 0);
  EXPECT_EQ(EscapeTimeoutMs(false, "fast"), 50);
  EXPECT_EQ(EscapeTimeoutMs(false, ""), 50);
}

// Random bytes in random splits: never crashes, every key is a valid DOS
// key string, and no bytes stay held after the timeout.
TEST(VideoDecoder, RandomBytesGiveWellFormedKeys) {
  // The fixed seed repeats the same input on every run. Plain remainders are used because the
  // results of the standard distributions differ between libraries.
  std::mt19937 rng(12345);
  for (int round = 0; round < 2000; ++round) {
    // The three low bits of round step through the eight option sets, 250 rounds for each.
    DecoderOptions o{
        .remote = (round & 1) != 0, .doorway = (round & 2) != 0, .utf8 = (round & 4) != 0};
    KeyDecoder d(o);
    std::vector<std::string> out;
    int reads = 1 + static_cast<int>(rng() % 6);
    for (int r = 0; r < reads; ++r) {
      std::string bytes;
      // Zero is possible, so empty reads are covered too.
      int n = static_cast<int>(rng() % 12);
      for (int i = 0; i < n; ++i) {
        // Bias towards the bytes that start and shape sequences.
        static const char kHot[] = "\x1b[O;~0123456789ABCDHFPQRSZVUK@\r\n\x7f";
        // One byte in three is drawn from the full range, which also brings in NUL; the -1 leaves
        // out the terminator of kHot.
        bytes +=
            (rng() % 3 == 0) ? static_cast<char>(rng() % 256) : kHot[rng() % (sizeof kHot - 1)];
      }
      d.Feed(bytes, out);
    }
    // Called even when nothing is held, so Timeout must also cope with an idle decoder.
    d.Timeout(out);
    ASSERT_FALSE(d.Pending());
    for (const auto& k : out) {
      ASSERT_TRUE(k.size() == 1 || IsExtended(k)) << "key of " << k.size() << " bytes";
    }
  }
}

}  // namespace
}  // namespace video
