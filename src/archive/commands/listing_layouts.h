// The listings of the archiver personalities, in the fixed columns the
// upload lab and the archive viewer read (columns of the printed line,
// counted from 1):
//
//   PKUNZIP -v  1-8 original, 11-17 method, 18-24 packed, 25-29 ratio
//               ("%" at 29), 32-39 date, 42-46 time, 49-56 CRC-32,
//               58-61 attributes, 63- full name
//   ARJ l       1-12 name, 14-23 original, 25-34 packed, 36-40 ratio
//               (0.nnn), 42-49 date YY-MM-DD, 51-58 time, 60-67 CRC-32
//   LHA l       3-14 name, 17-24 original, 26-33 packed, 36-41 ratio
//               (nn.n%), 43-50 date YY-MM-DD, 52-59 time, 66-70 method,
//               72-75 CRC-16; with two or more members a totals line with
//               a date at 43, with one member none
//   PKUNPAK -v  1-12 name, 14-21 method, 23-31 packed, 34-42 original,
//               43-47 ratio, 51-58 date, 60-64 time, 71-74 CRC-16
//   PAK l       1-8 name, 10-12 extension, 14-22 original, 25-32 date,
//               34-38 time, 41-50 method, 53-56 ratio, 58-67 packed,
//               69-72 CRC-16
//   RAR l       2-13 name, 14-22 original, 23-31 packed, 33-37 ratio,
//               40-47 date, 49-53 time, 55-60 attributes, 62-69 CRC-32,
//               71-73 method, 75-77 version; the totals line is the one
//               before the last
//
// A header line and a line of dashes come first, then the members, then
// the totals line. Dates are in the country format, except ARJ and LHA
// (always YY-MM-DD). Where a name field has 12 places it holds the DOS
// 8.3 name the member extracts to; a member whose full name is longer, or
// lies in a directory, gets a line of its own with the full name before
// its member line (cut short where it could pass for a member line).
// A figure too wide for its field is shown in k, then in M.
#pragma once

#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/member_names.h"

namespace archive {

enum class Layout { kPkunzip, kArj, kLha, kPkunpak, kPak, kRar };

// The header line through the totals line.
std::vector<std::string> FormatListing(Layout layout, const Archive& archive, const DosNames& names,
                                       int date_format);

// The column where the layout's member lines carry their date (what the
// readers test to tell member lines from others).
int DateColumn(Layout layout);

}  // namespace archive
