// The key file of a listing sort (SORT.TXT) and the sorter's command line.
//
// One key line per entry, CR LF ended:
//   GAME.ZIP    <R         order 1: key in w - 2 columns, then the record number
//   ^1      ^12 ^13-14
// The record number n of the work index is two characters, code 48 + n / 100
// and code 48 + n % 100, in columns w - 1 and w. Two characters reach only
// to 20,799 (h at most 207 keeps the byte below 256); an index with more
// entries gets the wide form instead: n in decimal, zero-padded to the
// digits of the entry count, from column w - 1. Both forms keep the record
// number after the key, so every sorted column range means the same.
//
// Orders and their keys (w = key width):
//   1 name ascending   UCASE$(name)                     w 14  " -q"
//   2 date ascending   YY + MM-DD + name                w 21  " -q"
//   3 name descending  as 1                             w 14  "1-12:d -q"
//   4 date descending  as 2                             w 21  "1-7:d 8-20:a -q"
//   5 description      first description line + 2 blanks + name   w 46  " -q"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace commands {

inline constexpr int kFirstOrder = 1;
inline constexpr int kLastOrder = 5;
// The highest record number the two-character form can hold.
inline constexpr std::int64_t kNarrowRecordLimit = 207 * 100 + 99;

// What PrepareSortCommand derives from an order.
struct SortCommand {
  int order = 1;
  int key_width = 14;     // w: key field + the two-character record number
  std::string switches;   // " -q", "1-12:d -q", "1-7:d 8-20:a -q"
  int record_digits = 2;  // 2: the two-character form; more: decimal digits
  std::string arguments;  // " 15  -q": blank, line width + 1, blank, switches
  // 1-based column of the record number (w - 1).
  int RecordColumn() const { return key_width - 1; }
  // Characters of the key text (w - 2).
  int KeyField() const { return key_width - 2; }
  int LineWidth() const { return KeyField() + (record_digits == 2 ? 2 : record_digits); }
};

// Width and switches of an order (1..5; anything else is taken as 1), and
// the record-number form for `entry_count` entries.
SortCommand MakeSortCommand(int order, std::int64_t entry_count);

// Record-number digits for an index of `entry_count` entries: 2 (the
// two-character form) up to kNarrowRecordLimit, else the decimal digits.
int RecordDigits(std::int64_t entry_count);

// The record-number characters of n in the form of `digits`.
std::string EncodeRecordNumber(std::int64_t n, int digits);
// Reads a record number back from a sorted key line; -1 when the line is
// too short or the characters are not a record number of that form.
std::int64_t DecodeRecordNumber(std::string_view line, const SortCommand& cmd);

// The key of an order from the fields of an entry (EntryText 1, 3 and 4,
// trailing blanks removed), before it is cut to the key field.
std::string SortKey(int order, std::string_view name, std::string_view date,
                    std::string_view description);

// One whole key line without its CR LF: the key cut or padded to the key
// field, then the record number.
std::string KeyLine(const SortCommand& cmd, std::string_view key, std::int64_t n);

// The key line of an entry's fields (as SortKey takes them) with its CR LF,
// appended to `out` without building the key on its own (the key pass of a
// large listing).
void AppendKeyLine(std::string& out, const SortCommand& cmd, std::string_view name,
                   std::string_view date, std::string_view description, std::int64_t n);
// Its two parts: the key cut or padded to the key field, and the record
// number with the CR LF.
void AppendKeyField(std::string& out, const SortCommand& cmd, std::string_view name,
                    std::string_view date, std::string_view description);
void AppendRecordNumber(std::string& out, const SortCommand& cmd, std::int64_t n);

}  // namespace commands
