/*
 * Provides a sample layout and spreads field 4's column and width over the later description
 * lines.
 */
#include "listing/layout.h"

namespace listing {

void CopyDescriptionFields(ListingLayout& layout) {
  // With 20 lines this fills fields 5 to 24.
  for (int i = 5; i <= layout.MaxDescLines + 4 && i <= kMaxField; ++i) {
    layout.FieldColumn[i] = layout.FieldColumn[4];
    layout.FieldWidth[i] = layout.FieldWidth[4];
  }
}

ListingLayout ExampleLayout() {
  ListingLayout l;
  l.FieldCount = 4;
  l.FieldColumn[1] = 1;
  l.FieldWidth[1] = 12;
  l.FieldColumn[2] = 14;
  l.FieldWidth[2] = 8;
  l.FieldColumn[3] = 24;
  l.FieldWidth[3] = 8;
  l.FieldColumn[4] = 34;
  l.FieldWidth[4] = 45;
  CopyDescriptionFields(l);
  return l;
}

}  // namespace listing
