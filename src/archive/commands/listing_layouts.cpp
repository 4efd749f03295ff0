/*
 * Builds the text lines of an archive listing in the style of each archiver. A layout is a table
 * of columns, and FormatListing walks it once for every listed member and once more for the
 * totals. Each cell is turned into text by MemberText or FigureText and placed by At, so a layout
 * is changed by editing its table. The same table tells DateColumn where the date stands, which
 * also keeps long name lines from looking like member lines.
 */
#include "archive/commands/listing_layouts.h"

#include <cstdio>

#include "archive/dos_time.h"

namespace archive {

namespace {

// Puts text at a 1-based column, padding with blanks.
void At(std::string& line, int col, const std::string& text) {
  // Text already at the column is overwritten, not pushed along, and the line grows when the new
  // text runs past its end. A cell that is too wide is therefore cut by the next column.
  auto c = static_cast<std::size_t>(col - 1);
  if (line.size() < c) line.resize(c, ' ');
  line.replace(c, std::min(text.size(), line.size() - c), text);
}

// Pads on the left but never cuts: a longer text comes back whole and may run into the next
// column.
std::string Right(const std::string& s, std::size_t w) {
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

// Cuts or pads to exactly `w` places, unlike Right.
std::string Left(const std::string& s, std::size_t w) {
  std::string out = s.substr(0, w);
  out.resize(w, ' ');
  return out;
}

// A figure in `w` places: digits, else kilobytes, else megabytes.
std::string Fit(std::uint64_t v, std::size_t w) {
  // For 123456789 in 8 places the nine digits do not fit, so 123456789 / 1024 gives " 120563k".
  // Both divisions round down, and the megabyte form is returned even if it is still too wide.
  std::string s = std::to_string(v);
  if (s.size() <= w) return Right(s, w);
  s = std::to_string(v / 1024) + "k";
  if (s.size() <= w) return Right(s, w);
  return Right(std::to_string(v / 1048576) + "M", w);
}

// `digits` is a minimum filled with zeros; a larger value prints more, so callers mask a 16-bit
// CRC first.
std::string Hex(std::uint32_t v, int digits, bool upper) {
  char buf[16];
  std::snprintf(buf, sizeof buf, upper ? "%0*X" : "%0*x", digits, v);
  return buf;
}

// Share saved, as PKZIP and PKARC print it.
int Saved(std::uint64_t size, std::uint64_t packed) {
  // Covers the division by zero and keeps a member that grew from showing a negative share.
  if (size == 0 || packed >= size) return 0;
  // Adding size / 2 rounds the packed share to the nearest percent before it is subtracted: 333 of
  // 1000 bytes gives (33300 + 500) / 1000 = 33, so 67 is shown.
  return static_cast<int>(100 - (packed * 100 + size / 2) / size);
}

std::string PackedShare(std::uint64_t size, std::uint64_t packed, int decimals) {
  // An empty member counts as 0. The caps below keep the text within its column when packing made
  // the data much larger: at most "9.999" or "999.0%".
  double r = size == 0 ? 0 : static_cast<double>(packed) / static_cast<double>(size);
  char buf[32];
  if (decimals == 3) {
    if (r > 9.999) r = 9.999;
    std::snprintf(buf, sizeof buf, "%.3f", r);
  } else {
    if (r > 9.99) r = 9.99;
    std::snprintf(buf, sizeof buf, "%.1f%%", r * 100);
  }
  return buf;
}

// Shows the low 16 bits of whatever CRC the member has, so a CRC-32 of 1234ABCD appears as ABCD. A
// member without a CRC shows 0.
std::uint16_t Crc16Shown(const Member& m) {
  return static_cast<std::uint16_t>(m.crc_kind == CrcKind::kNone ? 0 : m.crc & 0xFFFF);
}

// A 16-bit CRC is masked and appears with leading zeros in an 8-digit column.
std::uint32_t Crc32Shown(const Member& m) {
  return m.crc_kind == CrcKind::kCrc32 ? m.crc : m.crc_kind == CrcKind::kCrc16 ? m.crc & 0xFFFF : 0;
}

// The bits are those of the DOS attribute byte: 01 read-only, 02 hidden, 04 system, 20 archive.
// The "w" stands until the read-only bit turns it into "r".
std::string ZipAttributes(const Member& m) {
  std::string a = "--w-";
  if (m.dos_attrib & 0x02) a[0] = 'h';
  if (m.dos_attrib & 0x04) a[1] = 's';
  if (m.dos_attrib & 0x01) a[2] = 'r';
  if (m.dos_attrib & 0x20) a[3] = 'a';
  return a;
}

std::string RarAttributes(const Member& m) {
  std::string a = "......";
  if (m.dos_attrib & 0x20) a[5] = 'A';
  if (m.dos_attrib & 0x01) a[4] = 'R';
  if (m.dos_attrib & 0x02) a[3] = 'H';
  if (m.dos_attrib & 0x04) a[2] = 'S';
  return a;
}

// Sums over the members actually listed; the totals line takes its ratio from these sums, not from
// an average of the members' ratios.
struct Totals {
  std::uint64_t size = 0, packed = 0;
  std::size_t count = 0;
  // 0x21 is 1 January 1980, the first DOS date (month 1 << 5 | day 1). The year sits in the top
  // bits, so comparing the plain numbers compares the dates.
  std::uint16_t newest = 0x21;
  void Add(const Member& m) {
    size += m.size;
    packed += m.packed;
    ++count;
    if (m.dos_date > newest) newest = m.dos_date;
  }
};

// Tests whether a line has a digit or ":" at the date column and a date separator two places
// later, as in "95-". Shorter lines cannot match.
bool LooksLikeMember(const std::string& line, int date_col) {
  auto c = static_cast<std::size_t>(date_col - 1);
  if (line.size() < c + 3) return false;
  char d = line[c];
  char sep = line[c + 2];
  return d >= '0' && d <= ':' && (sep == '-' || sep == '/');
}

// The full name on a line of its own, when the 12 places do not show it.
void NameLine(std::vector<std::string>& out, const Member& m, const std::string& shown, int indent,
              int date_col) {
  // Only the comparison uses the ASCII upper-case copy; the line itself shows the name as stored.
  // "readme.txt" shown as "README.TXT" thus needs no extra line, while a long name or one with a
  // directory does.
  std::string upper = m.name;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  if (upper == shown) return;
  std::string line = std::string(static_cast<std::size_t>(indent), ' ') + m.name;
  // A name can by chance have something like "95-" at the date column. Cutting the line just
  // before that column makes sure it cannot be taken for a member line.
  if (LooksLikeMember(line, date_col)) line.resize(static_cast<std::size_t>(date_col - 1));
  out.push_back(line);
}

// What a column of a layout shows. The figures (original, packed and the
// ratios) stand on the totals line too, in the same columns.
enum class Show {
  kName,         // the 8.3 name, left-aligned in `width`
  kPakName,      // PAK: the name without its extension
  kPakExt,       // PAK: the extension without the dot
  kFullName,     // PKUNZIP: the full name, "/" after a directory
  kOriginal,     // sizes: in `width` places (k, then M when too wide)
  kPacked,       //
  kSaved,        // share saved: `width` digits and "%"
  kShare3,       // packed share as 0.nnn
  kShare1,       // packed share as nn.n%, right-aligned in `width`
  kRarRatio,     // packed share in whole percent, `width` digits and "%"
  kDate,         // the country date format
  kYmdDate,      // always YY-MM-DD
  kTime,         // HH:MM
  kTimeSeconds,  // HH:MM:SS
  kCrc32Lower,   // `width` hex digits
  kCrc32,        //
  kCrc16,        //
  kMethod,       // left-aligned in `width`
  kZipAttr,
  kArjAttr,
  kLhaAttr,
  kRarAttr,
  kRarMethod,
  kRarVersion,
};

// `col` is 1-based. `width` stays 0 for columns whose text has its own fixed or free length; for
// the percent columns with a "%" added, the sign takes one more place.
struct Column {
  int col;
  Show show;
  std::size_t width = 0;
};

// Describes a whole listing. The member lines and the totals line share `columns`, so moving a
// figure moves its total as well; the header and rule texts have to be adjusted by hand to match.
struct LayoutTable {
  std::vector<std::string> head;  // the header and its dashes
  // The indent of a member's line of its own with the full name; -1: no
  // such line, and directories are listed too (PKUNZIP).
  int name_indent;
  std::vector<Column> columns;
  std::string totals_rule;       // the dashes before the totals
  std::size_t min_totals_count;  // fewer members: no totals (LHA: 2)
  bool totals_date;              // the newest date on the totals (LHA)
  int count_col;
  std::string (*count_text)(std::size_t count);
  bool closing_rule;  // the totals rule again after the totals (RAR)
};

std::string Count(std::size_t n) {
  return std::to_string(n);
}

// The tables are built on the first call and live until the program ends, so callers may keep the
// reference.
const LayoutTable& TableOf(Layout layout) {
  static const std::string kRarDashes(79, '-');
  // The full name has no width limit and therefore has to be the last column. Its totals line puts
  // the member count in the same place, right-aligned in 7.
  static const LayoutTable kPkunzip{
      {" Length  Method   Size  Ratio   Date    Time    CRC-32  Attr  Name",
       " ------  ------   ----  -----   ----    ----   -------- ----  ----"},
      -1,
      {{1, Show::kOriginal, 8},
       {11, Show::kMethod, 7},
       {18, Show::kPacked, 7},
       {25, Show::kSaved, 4},
       {32, Show::kDate},
       {42, Show::kTime},
       {49, Show::kCrc32Lower, 8},
       {58, Show::kZipAttr},
       {63, Show::kFullName}},
      " ------          ------  ---                                  -------",
      0,
      false,
      63,
      [](std::size_t n) { return Right(Count(n), 7); },
      false};
  // The name indent of 0 turns on the separate line for long names and leaves directories out.
  // Dates are YY-MM-DD whatever the country setting.
  static const LayoutTable kArj{
      {"Filename       Original Compressed Ratio DateTime modified CRC-32   AttrBTPMGVX",
       "------------ ---------- ---------- ----- ----------------- -------- -----------"},
      0,
      {{1, Show::kName, 12},
       {14, Show::kOriginal, 10},
       {25, Show::kPacked, 10},
       {36, Show::kShare3},
       {42, Show::kYmdDate},
       {51, Show::kTimeSeconds},
       {60, Show::kCrc32, 8},
       {69, Show::kArjAttr}},
      "------------ ---------- ---------- -----",
      0,
      false,
      1,
      [](std::size_t n) { return Right(Count(n), 6) + " files"; },
      false};
  // A single member gets no totals here, since at least 2 are needed. With two, the count is
  // padded to 12 places under the names, as "     2 files", and the newest date follows the
  // figures.
  static const LayoutTable kLha{
      {"  Name          Original    Packed  Ratio   Date     Time    Attr Type  CRC",
       "--------------  --------  -------- ------ -------- -------- ---- ----- ----"},
      2,
      {{3, Show::kName, 12},
       {17, Show::kOriginal, 8},
       {26, Show::kPacked, 8},
       {36, Show::kShare1, 6},
       {43, Show::kYmdDate},
       {52, Show::kTimeSeconds},
       {61, Show::kLhaAttr},
       {66, Show::kMethod, 5},
       {72, Show::kCrc16, 4}},
      "--------------  --------  -------- ------ -------- --------",
      2,
      true,
      3,
      [](std::size_t n) { return Right(Count(n) + " files", 12); },
      false};
  // Packed comes before original here, the reverse of the other layouts; the order of the figures
  // follows from `col`, not from FigureText.
  static const LayoutTable kPkunpak{
      {"Filename     Method      Packed    Original  SF    Date     Time        CRC",
       "------------ -------- ---------  --------- ----   -------- -----      ----"},
      0,
      {{1, Show::kName, 12},
       {14, Show::kMethod, 8},
       {23, Show::kPacked, 9},
       {34, Show::kOriginal, 9},
       {43, Show::kSaved, 4},
       {51, Show::kDate},
       {60, Show::kTime},
       {71, Show::kCrc16, 4}},
      "------------          ---------  --------- ----",
      0,
      false,
      1,
      [](std::size_t n) { return "Total " + Count(n); },
      false};
  // Name and extension are separate columns at 1 and 10, which leaves a blank where the dot would
  // be. The totals say "Total" without a count.
  static const LayoutTable kPak{
      {"Name          Length    Date      Time    Storage       SF   Size now  CRC",
       "--------  ---------  --------  -----   ----------   ----  ---------- ----"},
      0,
      {{1, Show::kPakName, 8},
       {10, Show::kPakExt, 3},
       {14, Show::kOriginal, 9},
       {25, Show::kDate},
       {34, Show::kTime},
       {41, Show::kMethod, 10},
       {53, Show::kSaved, 3},
       {58, Show::kPacked, 10},
       {69, Show::kCrc16, 4}},
      "--------  ---------                          ----  ----------",
      0,
      false,
      1,
      [](std::size_t) { return std::string("Total"); },
      false};
  // Names start at column 2, so the extra name line is indented by 1 to match. The ratio is the
  // packed share, not the share saved: 250 of 1000 bytes shows 25%.
  static const LayoutTable kRar{
      {" Name             Size   Packed Ratio  Date   Time     Attr      CRC   Meth Ver",
       kRarDashes},
      1,
      {{2, Show::kName, 12},
       {14, Show::kOriginal, 9},
       {23, Show::kPacked, 9},
       {33, Show::kRarRatio, 4},
       {40, Show::kDate},
       {49, Show::kTime},
       {55, Show::kRarAttr},
       {62, Show::kCrc32, 8},
       {71, Show::kRarMethod, 3},
       {75, Show::kRarVersion}},
      kRarDashes,
      0,
      false,
      2,
      [](std::size_t n) { return Right(Count(n), 4); },
      true};
  switch (layout) {
    case Layout::kPkunzip:
      return kPkunzip;
    case Layout::kArj:
      return kArj;
    case Layout::kLha:
      return kLha;
    case Layout::kPkunpak:
      return kPkunpak;
    case Layout::kPak:
      return kPak;
    case Layout::kRar:
      return kRar;
  }
  // Reached only by a value outside the enum, which then gets the PKUNZIP table.
  return kPkunzip;
}

// The columns that appear on the totals line. A new ratio or size column has to be named here as
// well as in FigureText, or it stays blank.
bool IsFigure(Show s) {
  return s == Show::kOriginal || s == Show::kPacked || s == Show::kSaved || s == Show::kShare3 ||
         s == Show::kShare1 || s == Show::kRarRatio;
}

bool IsDate(Show s) {
  return s == Show::kDate || s == Show::kYmdDate;
}

// A figure column for sizes that belong to one member or to the totals.
std::string FigureText(const Column& c, std::uint64_t size, std::uint64_t packed) {
  switch (c.show) {
    case Show::kOriginal:
      return Fit(size, c.width);
    case Show::kPacked:
      return Fit(packed, c.width);
    case Show::kSaved:
      return Right(std::to_string(Saved(size, packed)), c.width) + "%";
    case Show::kShare3:
      return PackedShare(size, packed, 3);
    case Show::kShare1:
      return Right(PackedShare(size, packed, 1), c.width);
    case Show::kRarRatio: {
      // Rounded to the nearest percent and held at 999, so a member that grew a great deal still
      // fits its column; an empty one shows 0.
      int r = size == 0 ? 0 : static_cast<int>((packed * 100 + size / 2) / size);
      return Right(std::to_string(r > 999 ? 999 : r), c.width) + "%";
    }
    default:
      return {};
  }
}

std::string DateText(const Column& c, std::uint16_t dos_date, int date_format) {
  // Date format 2 is year-month-day; a fixed column passes it in place of the caller's format.
  return DosDateText(dos_date, c.show == Show::kYmdDate ? 2 : date_format);
}

std::string MemberText(const Column& c, const Member& m, const std::string& flat, int date_format) {
  // Figures and dates go through the same helpers as the totals line, so both are formatted alike.
  if (IsFigure(c.show)) return FigureText(c, m.size, m.packed);
  if (IsDate(c.show)) return DateText(c, m.dos_date, date_format);
  // Without a dot this is npos: the PAK name column then takes the whole name and the extension
  // column is blank. "READ.ME" gives "READ    " and "ME ".
  std::size_t dot = flat.find('.');
  switch (c.show) {
    case Show::kName:
      return Left(flat, c.width);
    case Show::kPakName:
      return Left(flat.substr(0, dot), c.width);
    case Show::kPakExt:
      return Left(dot == std::string::npos ? "" : flat.substr(dot + 1), c.width);
    case Show::kFullName:
      // Directories end in "/" (a ZIP stores it with the name already).
      return m.name + (m.is_dir && (m.name.empty() || m.name.back() != '/') ? "/" : "");
    case Show::kTime:
      return DosTimeText(m.dos_time, false);
    case Show::kTimeSeconds:
      return DosTimeText(m.dos_time, true);
    case Show::kCrc32Lower:
      return Hex(Crc32Shown(m), static_cast<int>(c.width), false);
    case Show::kCrc32:
      return Hex(Crc32Shown(m), static_cast<int>(c.width), true);
    case Show::kCrc16:
      return Hex(Crc16Shown(m), static_cast<int>(c.width), true);
    case Show::kMethod:
      return Left(m.method, c.width);
    case Show::kZipAttr:
      return ZipAttributes(m);
    case Show::kArjAttr:
      return std::string(m.dos_attrib & 0x01 ? "A--R" : "A--W") + " B";
    case Show::kLhaAttr:
      return m.dos_attrib & 0x01 ? "a--r" : "a--w";
    case Show::kRarAttr:
      return RarAttributes(m);
    case Show::kRarMethod:
      // Only two method texts exist: stored members show m0 and all others m3, whatever level
      // packed them.
      return Left(m.method_code == 0 || m.method == "None" || m.method == "Stored" ? "m0" : "m3",
                  c.width);
    case Show::kRarVersion:
      return "2.9";
    default:
      return {};
  }
}

}  // namespace

// Gives the 1-based column of the first date in the layout, for code that has to recognise member
// lines; 1 if a layout has no date.
int DateColumn(Layout layout) {
  for (const Column& c : TableOf(layout).columns) {
    if (IsDate(c.show)) return c.col;
  }
  return 1;
}

std::vector<std::string> FormatListing(Layout layout, const Archive& archive, const DosNames& names,
                                       int date_format) {
  const LayoutTable& table = TableOf(layout);
  std::vector<std::string> out = table.head;
  const auto& members = archive.members();
  Totals t;
  int dc = DateColumn(layout);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Member& m = members[i];
    // `names.flat` runs parallel to the members, directories included, so it needs an entry for
    // each one. PKUNZIP does not read it.
    const std::string& flat = table.name_indent < 0 ? m.name : names.flat[i];
    if (table.name_indent >= 0) {
      // Skipped before t.Add, so directories enter neither the count nor the sums of these
      // layouts.
      if (m.is_dir) continue;
      // The long name goes out before its member line, so the two lines must stay in this order.
      NameLine(out, m, flat, table.name_indent, dc);
    }
    std::string l;
    for (const Column& c : table.columns) At(l, c.col, MemberText(c, m, flat, date_format));
    out.push_back(l);
    t.Add(m);
  }
  // Counts listed members only. With a minimum of 0 even an empty archive gets its totals line.
  if (t.count < table.min_totals_count) return out;
  out.push_back(table.totals_rule);
  std::string l;
  // The count is placed first, so a figure whose column it reaches would overwrite it.
  At(l, table.count_col, table.count_text(t.count));
  for (const Column& c : table.columns) {
    if (IsFigure(c.show)) At(l, c.col, FigureText(c, t.size, t.packed));
    if (table.totals_date && IsDate(c.show)) At(l, c.col, DateText(c, t.newest, date_format));
  }
  out.push_back(l);
  if (table.closing_rule) out.push_back(table.totals_rule);
  return out;
}

}  // namespace archive
