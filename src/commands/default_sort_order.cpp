/*
 * Turns the type-dependent settings into one sort order; a result outside kFirstOrder..kLastOrder
 * is replaced by 1, so callers get a usable order.
 */
#include "commands/default_sort_order.h"

#include "commands/sort_keys.h"

namespace commands {

int DefaultSortOrder(int bbs_type, int sort_type, int order) {
  switch (bbs_type) {
    case 1:
      order = sort_type;
      break;
    case 2:
      order = 1;
      break;
    case 3:
      order = sort_type == 0 ? 2 : 1;
      break;
    default:
      break;
  }
  return order < kFirstOrder || order > kLastOrder ? 1 : order;
}

}  // namespace commands
