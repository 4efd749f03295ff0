// Dates in the BBS's logs come in two forms, MM-DD-YY and MM-DD-YYYY (with
// "-" or "/"); reports compare them as keys with the year first.
#pragma once

#include <string>
#include <string_view>

namespace reports {

// "YYYYMMDD" of a date at the start of `text` in either form, "" when the
// text holds no such date. Two-digit years below 80 are 20xx.
std::string DateKeyOf(std::string_view text);

// The same date written the other way (MM-DD-YY <-> MM-DD-YYYY), keeping
// its separators; "" when `date` is neither form.
std::string OtherDateForm(std::string_view date);

// The ordering key of a date: its last two characters + its first six
// ("12-31-99" -> "9912-31-").
std::string ShortDateKey(std::string_view date);

}  // namespace reports
