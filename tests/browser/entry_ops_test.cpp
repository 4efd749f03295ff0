// Placing the picture tag in a description line.
#include "browser/entry_ops.h"

#include <gtest/gtest.h>

namespace browser_test {
namespace {

// Runs a table of description lines through PlacePictureTag, which either puts the tag one blank
// behind the text or flush at the right end of the width. An older bracketed tag is cut off
// together with what follows it.
TEST(BrowserPictureTag, Placement) {
  struct Case {
    std::string line;
    startup::PictureTagPlace placement;
    std::size_t width;
    std::string result;
  };
  const std::string tag = "[640x480x256]";  // 13 characters
  constexpr auto kAfter = startup::PictureTagPlace::kAfterText;
  constexpr auto kRight = startup::PictureTagPlace::kRightEnd;
  // The text gives way, never the tag: width 45 less a blank and 13 characters leaves 31 for the
  // text, and width 30 at the right end leaves 17.
  const Case cases[] = {
      {"Nice picture", kAfter, 45, "Nice picture [640x480x256]"},
      {"Nice picture [320x200x16] more", kAfter, 45, "Nice picture [640x480x256]"},
      {"A very long description that fills the line!", kAfter, 45,
       "A very long description that fi [640x480x256]"},
      {"Nice picture", kRight, 30, "Nice picture     [640x480x256]"},
      {"A longer text than the room is", kRight, 30, "A longer text tha[640x480x256]"},
      {"", kAfter, 45, " [640x480x256]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(browser::PlacePictureTag(c.line, tag, c.placement, c.width), c.result)
        << c.line << " / " << static_cast<int>(c.placement);
  }
}

}  // namespace
}  // namespace browser_test
