/*
 * Checks the search for an uploaded file's name in the listings of other areas. A fixture site
 * with two conferences is mounted as drive C:, the command is run through the DOS shell, and the
 * outcome is read from the CRCFAIL.0 file it leaves or does not leave. The last test calls the
 * counting function directly to compare its two sources, the listing text and the index beside it.
 */
#include "lab/dozazidu.h"

#include <gtest/gtest.h>

#include "dos/clock.h"
#include "dos/files.h"
#include "dos/shell/shell.h"
#include "fixtures/site.h"
#include "startup/config.h"
#include "video/headless.h"

namespace {

using zolt::fixtures::FixtureArea;
using zolt::fixtures::FixtureConf;
using zolt::fixtures::Lines;
using zolt::fixtures::Site;
using zolt::fixtures::SiteSpec;

// Pads the name to 12 columns so that the size and date land in the same columns for every entry;
// a longer name would be cut.
std::string First(const std::string& name) {
  std::string l = name;
  l.resize(12, ' ');
  return l + "     1000  03-15-95  A file";
}

// The member order matters: each object holds on to ones declared above it, and fs needs the root
// directory of site, so site must be built first.
struct DupeSite {
  Site site;
  dos::VirtualClock clock;
  video::HeadlessConsole console{clock};
  dos::Fs fs;
  dos::Shell shell{fs, clock};
  screen::ScreenState state;
  screen::Ui ui{console, fs, shell, state};
  startup::App app{ui};

  explicit DupeSite(SiteSpec spec)
      : site(std::move(spec)), fs(dos::DriveMap{{{'C', site.root()}}}, 'C', "\\") {
    // The settings and layout are loaded before the command is registered, so app is filled by the
    // time the shell can start it.
    startup::ReadConfig(fs, app.settings, app.layout);
    lab::RegisterDozazidu(shell, app);
  }
};

// NEWGAME.ZIP stands both in the upload area of conference 0, which counts as its area 2, and in
// the second area of conference 1. The header and continuation lines are there as text that is no
// file entry.
SiteSpec TwoConferences() {
  SiteSpec spec;
  FixtureConf c0;
  c0.areas = {FixtureArea{"Games", Lines({First("TETRIX.ZIP"), First("CHESS.ZIP")}), {}}};
  c0.upload = FixtureArea{"Uploads", Lines({First("NEWGAME.ZIP")}), {{"NEWGAME.ZIP", "x"}}};
  FixtureConf c1;
  c1.areas = {FixtureArea{"Misc", Lines({"Header line", First("readme.txt")}), {}},
              FixtureArea{"More", Lines({First("NEWGAME.ZIP"), "   | continuation"}), {}}};
  spec.confs = {c0, c1};
  return spec;
}

TEST(Dozazidu, FindsTheNameInAnotherConferencesArea) {
  DupeSite s(TwoConferences());
  const std::string upload = s.site.DownloadDir(0, 2) + "NEWGAME.ZIP";
  s.shell.Run("C:\\Dozazidu ZDCS " + upload + " 0 -x");
  // Conferences are numbered from 0 and areas from 1, so confs[1].areas[1] is reported as
  // conference 1, area 2.
  EXPECT_EQ(s.site.ReadFile("C:\\CRCFAIL.0"), "DUPLICATE IN CONF 1 AREA 2: NEWGAME.ZIP,1\r\n");
}

TEST(Dozazidu, ItsOwnAreaDoesNotCountAndNoDuplicateLeavesNothing) {
  SiteSpec spec = TwoConferences();
  // Removes the only foreign entry. The upload area still lists the name, so a missing result file
  // shows that this entry was not counted.
  spec.confs[1].areas[1].listing = Lines({First("OTHER.ZIP")});
  DupeSite s(std::move(spec));
  s.site.ReadFile("C:\\ZOLT.CFG");
  const std::string upload = s.site.DownloadDir(0, 2) + "NEWGAME.ZIP";
  s.shell.Run("DOZAZIDU ZDCS " + upload + " 0");
  EXPECT_FALSE(s.fs.Exists("C:\\CRCFAIL.0"));
}

TEST(Dozazidu, CountsThroughACurrentIndexAndTheListingOtherwise) {
  DupeSite s(TwoConferences());
  const std::string listing = s.site.ListingPath(1, 1);
  EXPECT_EQ(lab::CountNameInListing(s.fs, listing, "README.TXT"), 1);
  EXPECT_EQ(lab::CountNameInListing(s.fs, listing, "README"), 0);
  // A current .IDX is read instead of the listing: it says what it holds.
  const std::string text = s.site.ReadFile(listing);
  // The index starts with 16 bytes, the first four being the listing's length with the low byte
  // first: a length of 300 is stored as 2C 01 00 00.
  std::string idx(16, '\0');
  const auto len = static_cast<std::uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) idx[static_cast<std::size_t>(i)] = static_cast<char>(len >> (8 * i));
  // Each record is 16 bytes, an 11-character name without its dot (8 + 3, blank padded) and five
  // more bytes.
  idx += std::string("GAME    ZIP") + std::string(5, '\0');
  idx += std::string("GAME    ZIP") + std::string(5, '\0');
  dos::WriteAllBytes(s.fs, listing.substr(0, listing.rfind('.')) + ".IDX", idx);
  EXPECT_EQ(lab::CountNameInListing(s.fs, listing, "game.zip"), 2);
  EXPECT_EQ(lab::CountNameInListing(s.fs, listing, "README.TXT"), 0);
  // A stale one (another length) is not trusted.
  idx[0] = static_cast<char>(idx[0] + 1);
  dos::WriteAllBytes(s.fs, listing.substr(0, listing.rfind('.')) + ".IDX", idx);
  EXPECT_EQ(lab::CountNameInListing(s.fs, listing, "README.TXT"), 1);
}

}  // namespace
