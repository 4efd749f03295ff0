/*
 * Builds the lines and the command arguments with which an external sorter orders the entries.
 * Each line holds a key field of fixed width followed by the entry's record number, so the sorted
 * lines can be turned back into entry numbers with DecodeRecordNumber. SortCommand carries the
 * widths that writer and reader share, so one and the same command must serve for both. The Append
 * functions write into a caller's buffer, while SortKey and KeyLine return separate strings.
 */
#include "commands/sort_keys.h"

#include <algorithm>
#include <cstdio>

#include "screen/text_case.h"

namespace commands {
namespace {

std::string_view Left(std::string_view s, std::size_t n) {
  return s.substr(0, std::min(n, s.size()));
}
std::string_view Right(std::string_view s, std::size_t n) {
  return s.size() <= n ? s : s.substr(s.size() - n);
}

}  // namespace

// Two characters are enough up to kNarrowRecordLimit; above it the count's own decimal digits are
// used, so 12345 entries would take 5.
int RecordDigits(std::int64_t entry_count) {
  if (entry_count <= kNarrowRecordLimit) return 2;
  int digits = 0;
  for (std::int64_t v = entry_count; v > 0; v /= 10) ++digits;
  return digits;
}

SortCommand MakeSortCommand(int order, std::int64_t entry_count) {
  SortCommand c;
  // An order outside the valid range falls back to 1, by name ascending.
  c.order = order < kFirstOrder || order > kLastOrder ? 1 : order;
  switch (c.order) {
    case 1:
    case 3:
      c.key_width = 14;
      break;
    case 2:
    case 4:
      c.key_width = 21;
      break;
    default:
      c.key_width = 46;
      break;
  }
  // For order 4 columns 1 to 7 hold the date and sort descending, while the name behind it sorts
  // ascending, so files of one day stay in alphabetical order.
  c.switches = c.order == 3 ? "1-12:d -q" : c.order == 4 ? "1-7:d 8-20:a -q" : " -q";
  c.record_digits = RecordDigits(entry_count);
  // The sorter is told the key-line width plus one (w + 1 in the classic form).
  char number[24];
  std::snprintf(number, sizeof number, " %d ", c.LineWidth() + 1);
  c.arguments.assign(number).append(c.switches);
  return c;
}

// The two-character form is base 100 with 48 added: 1234 splits into 12 and 34 and becomes the
// codes 60 and 82. With more digits it is plain decimal, 123 in 5 digits being 00123.
std::string EncodeRecordNumber(std::int64_t n, int digits) {
  if (digits == 2) {
    const std::int64_t h = n / 100;
    const std::int64_t l = n - 100 * h;
    return {static_cast<char>(48 + h), static_cast<char>(48 + l)};
  }
  // Zero-padded decimal, written from the last digit.
  std::string s(static_cast<std::size_t>(digits), '0');
  for (std::size_t i = s.size(); i > 0 && n > 0; --i, n /= 10) {
    s[i - 1] = static_cast<char>('0' + n % 10);
  }
  return s;
}

// Reverses EncodeRecordNumber at the 1-based record column. A line that is too short or holds a
// character outside the encoding gives -1.
std::int64_t DecodeRecordNumber(std::string_view line, const SortCommand& cmd) {
  const auto at = static_cast<std::size_t>(cmd.RecordColumn() - 1);
  const auto digits = static_cast<std::size_t>(cmd.record_digits);
  if (line.size() < at + digits) return -1;
  if (digits == 2) {
    // The second character can reach 48 + 99 = 147, which a signed char would turn negative, hence
    // the cast.
    const int h = static_cast<unsigned char>(line[at]) - 48;
    const int l = static_cast<unsigned char>(line[at + 1]) - 48;
    if (h < 0 || l < 0 || l > 99) return -1;
    return static_cast<std::int64_t>(h) * 100 + l;
  }
  std::int64_t n = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const char ch = line[at + i];
    if (ch < '0' || ch > '9') return -1;
    n = n * 10 + (ch - '0');
  }
  return n;
}

std::string SortKey(int order, std::string_view name, std::string_view date,
                    std::string_view description) {
  switch (order) {
    case 2:
    case 4: {
      // Puts the year in front so that plain text order is date order: 03-15-94 becomes 9403-15,
      // followed by the name.
      std::string k(Right(date, 2));
      k += Left(date, 5);
      k += name;
      return k;
    }
    case 5: {
      std::string k(description);
      k += "  ";
      k += name;
      return k;
    }
    default:
      return screen::UpperCase(std::string(name));
  }
}

std::string KeyLine(const SortCommand& cmd, std::string_view key, std::int64_t n) {
  // Cutting or padding to the key field puts the record number in the same column on each line.
  std::string line(Left(key, static_cast<std::size_t>(cmd.KeyField())));
  line.resize(static_cast<std::size_t>(cmd.KeyField()), ' ');
  line += EncodeRecordNumber(n, cmd.record_digits);
  return line;
}

// Lays out the same pieces in the same order as SortKey, but directly in out. A change to one has
// to be made in the other, or the two ways of building a line give different orders.
void AppendKeyField(std::string& out, const SortCommand& cmd, std::string_view name,
                    std::string_view date, std::string_view description) {
  // One resize to the whole field, blank; the key pieces go over the blanks,
  // cut at the key field.
  const auto field = static_cast<std::size_t>(cmd.KeyField());
  const std::size_t start = out.size();
  out.resize(start + field, ' ');
  // Valid until out is resized again, so nothing may be appended while the pieces are being put.
  char* line = out.data() + start;
  std::size_t used = 0;
  const auto put = [&](std::string_view piece) {
    // Limits each piece to the room left; once the field is full, later pieces add nothing and
    // used stays at the field width.
    const std::size_t m = std::min(piece.size(), field - used);
    std::copy_n(piece.data(), m, line + used);
    used += m;
  };
  switch (cmd.order) {
    case 2:
    case 4:
      put(Right(date, 2));
      put(Left(date, 5));
      put(name);
      break;
    case 5:
      put(description);
      put("  ");
      put(name);
      break;
    default:
      put(name);
      for (std::size_t i = 0; i < used; ++i) {
        if (line[i] >= 'a' && line[i] <= 'z') line[i] = static_cast<char>(line[i] - 'a' + 'A');
      }
      break;
  }
}

// Must use the same encoding as EncodeRecordNumber, since DecodeRecordNumber reads both. The two
// extra characters are the CR and LF that end the line, which KeyLine does not add.
void AppendRecordNumber(std::string& out, const SortCommand& cmd, std::int64_t n) {
  const auto digits = static_cast<std::size_t>(cmd.record_digits);
  const std::size_t start = out.size();
  out.resize(start + digits + 2);
  char* number = out.data() + start;
  if (digits == 2) {
    const std::int64_t h = n / 100;
    number[0] = static_cast<char>(48 + h);
    number[1] = static_cast<char>(48 + (n - 100 * h));
  } else {
    std::fill_n(number, digits, '0');
    for (std::size_t i = digits; i > 0 && n > 0; --i, n /= 10) {
      number[i - 1] = static_cast<char>('0' + n % 10);
    }
  }
  number[digits] = '\r';
  number[digits + 1] = '\n';
}

// The key field has to go first, because the number is simply appended at the end of out.
void AppendKeyLine(std::string& out, const SortCommand& cmd, std::string_view name,
                   std::string_view date, std::string_view description, std::int64_t n) {
  AppendKeyField(out, cmd, name, date, description);
  AppendRecordNumber(out, cmd, n);
}

}  // namespace commands
