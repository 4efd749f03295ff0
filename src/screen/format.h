// Formatted print (the classic PRINT USING) and the classic number-to-text
// form (STR$). Every template the program prints through goes here, so a
// field overflows, rounds and pads the same way on every screen and report.
//
// Templates: "\   \" string field of n + 2 characters (cut or padded), "!"
// first character, "&" whole string; a number field is a run of "#" with
// an optional "." (fixed decimals), "," left of the point (thousands
// separators, each "," counts as a digit position), a leading or trailing
// "+" (sign), a trailing "-" (minus only), a leading "**" (asterisk fill) or
// "$$" (dollar sign). "_" prints the next character literally; every other
// character prints unchanged. A number wider than its field is printed in
// full after a "%". Values beyond the fields reuse the template from the
// start, as the classic does.
#pragma once

#include "dos/val.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace screen {

// One value handed to a template: a number or a (CP437) string.
using UsingValue = std::variant<double, std::string>;

// Formats the values through the template. A string given to a number
// field or a number to a string field is dos::Error 13 (type mismatch); a
// template without any field that is given values is dos::Error 5.
std::string FormatUsing(std::string_view tmpl, const std::vector<UsingValue>& values);

// The common one-value forms.
std::string FormatUsing(std::string_view tmpl, double value);
std::string FormatUsing(std::string_view tmpl, std::string_view text);
// Integers of every width go through the double form.
template <typename T>
requires std::is_integral_v<T> std::string FormatUsing(std::string_view tmpl, T value) {
  return FormatUsing(tmpl, static_cast<double>(value));
}

// STR$ of a number held in double precision: a leading blank for a
// non-negative value ("-" otherwise), no trailing ".0", no leading zero
// before the point (" .5"), up to 16 significant digits; a value of 1E16 or
// more (or too small for 16 fixed digits) is written with a "D" exponent,
// " 1D+16", " 1.5D-20", as the classic prints a double.
std::string NumberText(double value);
// NumberText without its shortcut for whole numbers: the reference the
// shortcut is held against.
std::string NumberTextGeneral(double value);

// NumberText without the sign blank (LTRIM$(STR$(x))).
std::string NumberTextTrimmed(double value);

// The same VAL as dos::Val (dos/val.h), under the name older callers use.
inline double NumberValue(std::string_view text) {
  return dos::Val(text);
}

}  // namespace screen
