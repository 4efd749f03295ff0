// Val: the number at the start of a text, as BASIC's VAL reads it. The one
// reading of numbers from text in the program: configuration items, record
// fields, listing sizes and dates, what the sysop types.
//
//   " 1 2"  -> 12     blanks, tabs and line feeds are ignored anywhere
//   "-5x"   -> -5     a sign, digits, one point; trailing text ends it
//   "1.5e2" -> 150    an exponent E or D with an optional sign
//   "&H10"  -> 16     &H hex, &O (or & alone) octal; 8000-FFFF read as the
//   "&HFFFF"-> -1     16-bit signed integers they are
//   "abc"   -> 0      no digits: 0
//   "1E999" -> inf    out of a double's range: +-infinity (the item reader
//                     turns that into the overflow error)
#pragma once

#include <string_view>

namespace dos {

double Val(std::string_view text);

}  // namespace dos
