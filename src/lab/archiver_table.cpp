/*
 * Holds the constant archiver rows and looks them up by their Type field, not by position, since
 * the rows are not in type order (ARC, type 4, stands second). The other two functions derive
 * command text from a row or a flag.
 */
#include "lab/archiver_table.h"

#include <array>

namespace lab {

namespace {

// clang-format off
const std::array<ArchiverRow, 6> kRows = {{
    {1, "ZIP", "PkWare's PKZIP v", 31, 62, 80, 24, 5, 1, 8, 48, 9,
     "PKUNZIP", "PKZIP", "@", "-v", "-t", "-o", "-d -k", "-u"},
    {4, "ARC", "PkWare's PKARC", 51, 1, 12, 43, 5, 34, 9, 71, 4,
     "PKUNPAK", "PKPAK", "@", "-v", "-t", "-er", "-d", "-u"},
    {2, "ARJ", "Standard ARJ format", 42, 1, 12, 36, 5, 14, 10, 60, 8,
     "ARJ", "ARJ", "!", "l /y", "t", "e /y", "d /s1", "a"},
    {3, "LHARC", "Standard LHA type ", 43, 3, 12, 36, 6, 17, 8, 72, 4,
     "LHA", "LHA", "@", "l /m", "t", "e /m /n2", "d /m /n2", "a /m /n2"},
    {5, "PAK", "NoGate's PAK format", 25, 1, 12, 53, 4, 14, 9, 69, 4,
     "PAK", "PAK", "@", "l", "t /wa", "e /wa", "d", "a"},
    {6, "RAR", "Standard RAR format", 40, 2, 12, 33, 5, 14, 9, 62, 8,
     "RAR", "RAR", "@", "l", "t", "e -y", "d -tk -y", "a -ep -tk -y"},
}};
// clang-format on

}  // namespace

const ArchiverRow& ReadArchiverRow(int type) {
  // Static because the caller gets a reference, which must outlive the call.
  static const ArchiverRow kNone{};
  for (const auto& r : kRows) {
    if (r.Type == type) return r;
  }
  return kNone;
}

// Affects the ZIP and ARC rows; ARJ, for example, keeps its "a".
std::string CommentOption(const ArchiverRow& row) {
  return row.AddOption == "-u" ? "-a" : row.AddOption;
}

std::string ZipPacker(bool tilde) {
  return tilde ? "PKZIP -~ " : "PKZIP ";
}

}  // namespace lab
