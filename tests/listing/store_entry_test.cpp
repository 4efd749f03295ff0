// Storing fields of the current entry back into its FILES.ZLT record.
#include "listing/store_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "listing/entry.h"
#include "listing/listing_site.h"

namespace listing {
namespace {

using zolt_test::C;
using zolt_test::L;
using zolt_test::Text;

// Starts each test with two indexed entries and entry 1 as the current one. The index must be
// built first, since ReadEntry takes the record from FILES.ZLT.
class ListingStoreEntry : public zolt_test::ListingSite {
 protected:
  void SetUp() override {
    site.Put("DIR1", Text({L("ONE.ZIP", "100", "03-15-95", "First file"), C("its second line"),
                           L("TWO.ZIP", "2000", "03-16-95", "Second file")}));
    BuildIndex(fs, layout, wi);
    ReadEntry(fs, layout, wi, 1);
  }
  // The first line of record n as stored, trailing blanks removed.
  std::string Stored(std::int64_t n) {
    // Reads the record again from the file, so an edit that only reached wi.Current does not pass.
    // The trim removes the padding to 90 characters.
    return RightTrim(ReadEntryRecord(fs, layout, wi, n).FirstLine);
  }
};

TEST_F(ListingStoreEntry, FieldsGoToTheirColumns) {
  struct Case {
    int field;
    std::string text;
    std::string line;
  };
  // A name is cut to its 12 columns, and a colour code is stored as plain text. The description
  // starts at column 34, so 90 - 33 = 57 of the 70 characters fit.
  const Case cases[] = {
      {1, "NEWNAME.ARJ", L("NEWNAME.ARJ", "100", "03-15-95", "First file")},
      {1, "A-NAME-LONGER-THAN-12", L("A-NAME-LONGE", "100", "03-15-95", "First file")},
      {3, "12-31-99", L("ONE.ZIP", "100", "12-31-99", "First file")},
      {4, "@X0FNew", L("ONE.ZIP", "100", "03-15-95", "@X0FNew")},
      // The description runs to the end of the 90-character line.
      {4, std::string(70, 'd'), L("ONE.ZIP", "100", "03-15-95", std::string(57, 'd'))},
  };
  for (const Case& c : cases) {
    ReadEntry(fs, layout, wi, 1);
    wi.Current.EntryText[static_cast<std::size_t>(c.field)] = c.text;
    // Cleared so that the check below proves this very StoreField call set it.
    wi.Changed = false;
    StoreField(fs, layout, wi, c.field);
    EXPECT_EQ(Stored(1), c.line) << c.field << " " << c.text;
    EXPECT_TRUE(wi.Changed);
    // Put the line back for the next case.
    wi.Current.Record.FirstLine = L("ONE.ZIP", "100", "03-15-95", "First file");
    WriteEntryRecord(fs, layout, wi, 1, wi.Current.Record);
  }
  // Record 2 lies right behind record 1, so a write that ran over its end would show here.
  EXPECT_EQ(Stored(2), L("TWO.ZIP", "2000", "03-16-95", "Second file"));
}

TEST_F(ListingStoreEntry, FirstLineCarriesTheContinuationCount) {
  wi.Current.EntryText[4] = "Changed";
  // EntryText[4] is the description on the first line and continuations start at 5, so the count
  // is EntryLast - 4: 7 gives 3, and 4 gives 0.
  wi.Current.EntryLast = 7;  // three continuation lines
  StoreFirstLine(fs, layout, wi);
  EXPECT_EQ(ReadEntryRecord(fs, layout, wi, 1).ContCount, 3);
  EXPECT_EQ(Stored(1), L("ONE.ZIP", "100", "03-15-95", "Changed"));
  wi.Current.EntryLast = 4;
  StoreContinuationCount(fs, layout, wi);
  EXPECT_EQ(ReadEntryRecord(fs, layout, wi, 1).ContCount, 0);
}

TEST_F(ListingStoreEntry, ARecordOfAnotherAreaIsNeverWritten) {
  // The whole file is compared, so a record added at the end would be noticed as well as one
  // overwritten.
  const std::string files = Work("FILES.ZLT");
  wi.Current.RecordNumber = 3;  // beyond this area's entries
  wi.Current.EntryText[4] = "stray";
  wi.Changed = false;
  StoreField(fs, layout, wi, 4);
  StoreFirstLine(fs, layout, wi);
  EXPECT_EQ(Work("FILES.ZLT"), files);
  EXPECT_FALSE(wi.Changed);
}

}  // namespace
}  // namespace listing
