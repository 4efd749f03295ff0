// The three entries the batch tests sort (unsorted as the areas hold them,
// and in the orders by name and by date), and an area of a fixture site
// holding them unsorted.
#pragma once

#include <vector>

#include "commands/batch_expect.h"
#include "fixtures/site.h"

namespace commands_test {

inline const Entry kB{"B.ZIP", "02-01-95", "bee", {"bee two"}};
inline const Entry kA{"A.ZIP", "03-01-95", "ay", {}};
inline const Entry kC{"C.ZIP", "01-01-95", "sea", {"sea two", "sea three"}};
inline const std::vector<Entry> kUnsorted{kB, kA, kC};
inline const std::vector<Entry> kByName{kA, kB, kC};
inline const std::vector<Entry> kByDate{kC, kB, kA};

// An area of the unsorted entries with this sort byte.
inline zolt::fixtures::FixtureArea UnsortedArea(int sort) {
  zolt::fixtures::FixtureArea a;
  a.name = "Area";
  a.listing = ListingText(kUnsorted);
  a.sort = sort;
  return a;
}

}  // namespace commands_test
