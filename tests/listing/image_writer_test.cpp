// The listing written from an image in sorted order, whatever number of
// entries is held in memory at a time: cut into windows of one entry, of a
// few hundred bytes, or not cut at all, the listing and the .IDX are the
// same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "listing/area_image.h"
#include "listing/idx.h"
#include "listing/listing_site.h"
#include "listing/work_index.h"
#include "listing/writer.h"

namespace listing {
namespace {

using zolt_test::C;
using zolt_test::L;

// Entries of every kind the writer copies or re-cuts: plain continuation
// lines (copied whole), none, a line without its marker, a blank-ended line,
// too many lines for MaxDescLines, an over-long description, and a header.
std::string Listing(int entries) {
  std::string out = "Files of the test area\r\n\r\n";
  std::uint32_t x = 12345;
  const auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  };
  for (int i = 0; i < entries; ++i) {
    const std::string name = "F" + std::to_string(next() % 100000) + ".ZIP";
    const std::string date = next() % 2 ? "03-15-95" : "11-02-96";
    out += L(name, std::to_string(next() % 99999), date, "Entry " + std::to_string(i)) + "\r\n";
    switch (next() % 7) {
      case 0:
        break;
      case 1:
        out += C("one more line") + "\r\n";
        break;
      case 2:
        out += std::string(33, '-') + " no marker here\r\n";
        break;
      case 3:
        out += C("trailing blanks   ") + "\r\n";
        break;
      case 4:
        for (int k = 0; k < 9; ++k) out += C("line " + std::to_string(k)) + "\r\n";
        break;
      case 5:
        out += C(std::string(80, 'x')) + "\r\n";
        break;
      default:
        out += C("first") + "\r\n" + C("second") + "\r\n";
        break;
    }
  }
  return out;
}

class ImageWriter : public zolt_test::ListingSite {
 protected:
  // The listing and .IDX written with `window` bytes of entries at a time,
  // in the order given by `shuffle` (a permutation of the entries).
  std::pair<std::string, std::string> Write(const std::string& text, std::size_t window,
                                            bool scramble = true) {
    site.Put("DIR1", text);
    MappedFile map(fs.HostPath("C:\\DIR1"));
    AreaImage image;
    ScanEntries(layout, map.text(), 0, false, image);
    std::vector<std::uint32_t> order(image.Entries.size());
    std::iota(order.begin(), order.end(), 0u);
    // A fixed scramble: every window takes entries from all over the listing.
    for (std::size_t i = order.size(); scramble && i > 1; --i) {
      std::swap(order[i - 1], order[(i * 7919) % i]);
    }
    WriteListingFromImage(fs, layout, clock, "C:\\DIR1", ImageText{map.text(), &map}, image, order,
                          static_cast<std::int64_t>(text.size()), {}, window);
    return {site.Get("DIR1"), site.Get("DIR1.IDX")};
  }
};

TEST_F(ImageWriter, WindowsOfAnySizeWriteTheSameBytes) {
  layout.BackupListing = false;
  struct Case {
    int entries;
    std::vector<std::size_t> windows;
  };
  // 66,000 entries are formatted on several threads.
  for (const Case& c : {Case{300, {1, 150, 777, 20000}}, Case{66000, {1 << 20}}}) {
    const std::string text = Listing(c.entries);
    const auto whole = Write(text, std::numeric_limits<std::size_t>::max());
    ASSERT_GT(whole.first.size(), text.size() / 2);
    EXPECT_EQ(whole.second.size(), (static_cast<std::size_t>(c.entries) + 1) * kIdxRecordLength);
    for (std::size_t window : c.windows) {
      const auto cut = Write(text, window);
      EXPECT_TRUE(cut.first == whole.first) << c.entries << " entries, window " << window;
      EXPECT_TRUE(cut.second == whole.second) << c.entries << " entries, window " << window;
    }
  }
}

// In the listing's own order the image path writes what the work indexes
// write, lines longer than the longest line (taken in pieces) included.
TEST_F(ImageWriter, WritesWhatTheWorkIndexesWrite) {
  layout.BackupListing = false;
  const std::string long_text(40000, 'y');
  std::string text = Listing(40);
  text += L("LONG.ZIP", "1", "03-15-95", "Long " + long_text) + "\r\n";
  text += C(long_text) + "\r\n" + C("after it") + "\r\n";
  text += std::string(70000, 'z') + "\r\n";
  text += Listing(5).substr(26);  // without the header
  const auto image = Write(text, kWriteWindow, false);

  site.Put("DIR1", text);
  BuildIndex(fs, layout, wi);
  wi.Changed = true;
  WriteListing(fs, layout, clock, wi, 27);
  EXPECT_TRUE(image.first == site.Get("DIR1"));
  EXPECT_TRUE(image.second == site.Get("DIR1.IDX"));
  EXPECT_EQ(wi.EntryCount, 46);
}

}  // namespace
}  // namespace listing
