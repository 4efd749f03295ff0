// The order an area is sorted in by default, from the BBS's sort type.
#pragma once

namespace commands {

// BbsType 1: the sort type itself; 2: 1; 3: 2 for sort type 0, else 1;
// 4: `order` as it was. A result outside 1..5 becomes 1.
int DefaultSortOrder(int bbs_type, int sort_type, int order);

}  // namespace commands
