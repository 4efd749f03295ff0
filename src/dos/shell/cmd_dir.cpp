// DIR [path][pattern] [/A[[:]attrs]] [/O[[:]order]] [/B]
//
// The DOS listing layout, which the directory viewer reads by columns:
//
//    Volume in drive C is BBS
//    Directory of C:\FILES
//
//   .            <DIR>         03-15-95  10:02p
//   ..           <DIR>         03-15-95  10:02p
//   GAME     ZIP        12,345 03-15-95  10:02p
//   ^1-8 name ^10-12 ext
//               ^13-26 size, right-aligned ("<DIR>" at 14-18)
//                              ^28-35 date MM-DD-YY  ^38-43 time
//           1 file(s)         12,345 bytes
//                         1,234,567 bytes free
//
// /O letters: N name, E extension, D date, S size, G directories first,
// "-" in front reverses one; "/O" alone is "/OGN". /A shows every entry
// (nothing is hidden on this system); /AD and /A-D keep only directories
// or only files, /AR and /A-R read-only ones or the others.
#include <algorithm>
#include <cstdio>

#include "dos/error.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace dos {

namespace {

// One step of the /O order. Keys apply in the order they were typed, a later one deciding only the
// ties the earlier ones leave.
struct SortKey {
  char field;  // N E D S G
  bool reverse;
};

// Conditions that Passes joins with AND. A zero field restricts nothing, so a default filter lets
// every entry through.
struct AttrFilter {
  int dir = 0;        // 1 only directories, -1 only files, 0 both
  int read_only = 0;  // 1 only read-only, -1 only writable
  int archive = 0;
  bool hidden_only = false;  // /AH or /AS: nothing is hidden or system here
};

// Splits at the first dot, so "A.B.C" gives "A" and "B.C". The dot entries are tested first
// because ".." would otherwise become an empty name with the extension ".".
std::pair<std::string, std::string> SplitName(std::string_view name) {
  if (name == "." || name == "..") return {std::string(name), ""};
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {std::string(name), ""};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

// The remainders hold each field to two digits: 1995 prints as 95 and 2000 as 00.
std::string DateText(const DosDateTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", t.month % 100, t.day % 100, t.year % 100);
  return buf;
}

// Hour 0 prints as 12 with "a", hour 12 as 12 with "p", and 22:02 as "10:02p".
std::string TimeText(const DosDateTime& t) {
  int h = t.hour % 12;
  if (h == 0) h = 12;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2d:%02d%c", h, t.minute % 60, t.hour < 12 ? 'a' : 'p');
  return buf;
}

// Both branches must add exactly 14 characters after the 12 of name and extension, or the date
// would leave column 28.
std::string EntryLine(const DirEntry& e) {
  auto [base, ext] = SplitName(e.name);
  std::string line = LeftAlign(base, 8) + " " + LeftAlign(ext, 3);
  if (e.is_dir) {
    line += " <DIR>        ";
  } else {
    std::string size = WithCommas(e.size);
    // 99,999,999,999 just fills the 14 columns; from 100,000,000,000 on the commas are dropped,
    // which leaves 12 digits.
    if (size.size() > 14) size = std::to_string(e.size);  // keep the columns
    line += RightAlign(size, 14);
  }
  line += ' ';
  line += DateText(e.time);
  line += "  ";
  line += TimeText(e.time);
  return line;
}

// DOS compares the 8-character name and the 3-character extension fields.
int CompareName(const DirEntry& a, const DirEntry& b) {
  auto [an, ae] = SplitName(a.name);
  auto [bn, be] = SplitName(b.name);
  int c = LeftAlign(an, 8).compare(LeftAlign(bn, 8));
  if (c != 0) return c;
  return LeftAlign(ae, 3).compare(LeftAlign(be, 3));
}

int CompareExt(const DirEntry& a, const DirEntry& b) {
  auto ae = SplitName(a.name).second;
  auto be = SplitName(b.name).second;
  return LeftAlign(ae, 3).compare(LeftAlign(be, 3));
}

// Packs the fields into one number, most significant first. Each multiplier exceeds the largest
// value of the field added after it (13 for months, 32 for days), so a lower field cannot spill
// into a higher one. The result needs long long: a year in the 1990s already gives about 72
// billion.
int CompareTime(const DirEntry& a, const DirEntry& b) {
  auto key = [](const DosDateTime& t) {
    return ((((static_cast<long long>(t.year) * 13 + t.month) * 32 + t.day) * 24 + t.hour) * 60 +
            t.minute) *
               60 +
           t.second;
  };
  long long ka = key(a.time), kb = key(b.time);
  return ka < kb ? -1 : ka > kb ? 1 : 0;
}

// Negative puts a first. Under 'G' a directory counts as smaller than a file, which places
// directories on top unless the key is reversed.
int CompareBy(char field, const DirEntry& a, const DirEntry& b) {
  switch (field) {
    case 'N':
      return CompareName(a, b);
    case 'E':
      return CompareExt(a, b);
    case 'D':
      return CompareTime(a, b);
    case 'S':
      return a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
    case 'G':
      return a.is_dir == b.is_dir ? 0 : a.is_dir ? -1 : 1;
  }
  return 0;
}

// Appends to keys, so the caller clears them beforehand. A "-" affects only the next letter: "-SN"
// sorts by size descending, then by name ascending.
bool ParseOrder(std::string_view text, std::vector<SortKey>& keys) {
  if (!text.empty() && text[0] == ':') text.remove_prefix(1);
  if (text.empty()) {
    keys = {{'G', false}, {'N', false}};
    return true;
  }
  bool reverse = false;
  for (char c : text) {
    if (c == '-') {
      reverse = true;
      continue;
    }
    // Only letters that CompareBy handles get stored; another character rejects the whole switch.
    if (std::string_view("NEDSG").find(c) == std::string_view::npos) return false;
    keys.push_back({c, reverse});
    reverse = false;
  }
  return true;
}

// Works like ParseOrder with signs: "-DR" sets dir to -1 and read_only to 1, which keeps read-only
// files. Empty text leaves the filter unrestricted, and "-H" or "-S" changes nothing since no
// entry is hidden.
bool ParseAttrs(std::string_view text, AttrFilter& f) {
  if (!text.empty() && text[0] == ':') text.remove_prefix(1);
  int sign = 1;
  for (char c : text) {
    switch (c) {
      case '-':
        sign = -1;
        // Goes on with the loop, past the reset below, so that the sign survives until the next
        // letter.
        continue;
      case 'D':
        f.dir = sign;
        break;
      case 'R':
        f.read_only = sign;
        break;
      case 'A':
        f.archive = sign;
        break;
      case 'H':
      case 'S':
        if (sign > 0) f.hidden_only = true;
        break;
      default:
        return false;
    }
    sign = 1;
  }
  return true;
}

bool Passes(const AttrFilter& f, const DirEntry& e) {
  if (f.hidden_only) return false;
  if (f.dir == 1 && !e.is_dir) return false;
  if (f.dir == -1 && e.is_dir) return false;
  if (f.read_only == 1 && !e.read_only) return false;
  if (f.read_only == -1 && e.read_only) return false;
  if (f.archive == 1 && !e.archive) return false;
  if (f.archive == -1 && e.archive) return false;
  return true;
}

std::string VolumeLine(char drive, const DiskSpace& space) {
  return space.label.empty() ? std::string(" Volume in drive ") + drive + " has no label"
                             : std::string(" Volume in drive ") + drive + " is " + space.label;
}

}  // namespace

// Parses the switches, settles the pattern and its directory, then collects, filters and sorts the
// entries before printing. Returns 1 for bad arguments, a missing directory or an empty listing.
int CmdDir(CommandContext& ctx) {
  SplitArgs a = SplitSwitches(ctx.args);
  std::vector<SortKey> order;
  AttrFilter filter;
  bool bare = false;
  for (const auto& s : a.switches) {
    if (s.rfind("/O", 0) == 0) {
      // A repeated /O replaces the earlier one instead of adding keys to it; /A below starts
      // afresh in the same way.
      order.clear();
      if (!ParseOrder(std::string_view(s).substr(2), order)) {
        WriteLine(ctx.err, "Invalid switch - " + s);
        return 1;
      }
    } else if (s.rfind("/A", 0) == 0) {
      filter = AttrFilter{};
      if (!ParseAttrs(std::string_view(s).substr(2), filter)) {
        WriteLine(ctx.err, "Invalid switch - " + s);
        return 1;
      }
    } else if (s == "/B") {
      bare = true;
    } else {
      WriteLine(ctx.err, "Invalid switch - " + s);
      return 1;
    }
  }
  if (a.operands.size() > 1) {
    WriteLine(ctx.err, "Too many parameters - " + a.operands[1]);
    return 1;
  }
  Fs& fs = ctx.fs;
  std::string arg = a.operands.empty() ? "" : a.operands[0];
  std::string pattern = FilePattern(fs, arg);
  DosPathParts parts = SplitDosPath(pattern);
  // The existence test comes last so that a file really named GAME, without an extension, is
  // listed itself.
  if (!HasWildcards(parts.name) && parts.name.find('.') == std::string::npos &&
      !fs.Exists(pattern)) {
    parts.name += ".*";  // "DIR GAME" lists GAME.*
    pattern = parts.dir + parts.name;
  }
  // A pattern without a directory part means the current directory, and the full path also
  // supplies the drive letter for the volume and free space lines.
  std::string dir_full = fs.FullPath(parts.dir.empty() ? "." : parts.dir);
  dir_full = TrimTrailingSeparator(dir_full);
  char drive = dir_full.empty()
                   ? fs.CurrentDrive()
                   : static_cast<char>(std::toupper(static_cast<unsigned char>(dir_full[0])));
  if (!fs.IsDirectory(dir_full)) {
    if (!bare) {
      DiskSpace space = fs.GetDiskSpace(drive);
      WriteLine(ctx.out, VolumeLine(drive, space));
      WriteLine(ctx.out, "");
    }
    WriteLine(ctx.err, "Path not found");
    return 1;
  }

  std::vector<DirEntry> entries;
  for (auto& e : fs.Find(pattern, true)) {
    if (Passes(filter, e)) entries.push_back(std::move(e));
  }
  if (!order.empty()) {
    // Entries that tie on every key keep the order in which Find returned them. Reversal flips the
    // test on c and leaves ties alone, so equal entries compare false both ways, as the sort
    // requires.
    std::stable_sort(entries.begin(), entries.end(), [&](const DirEntry& x, const DirEntry& y) {
      for (const auto& k : order) {
        int c = CompareBy(k.field, x, y);
        if (c != 0) return k.reverse ? c > 0 : c < 0;
      }
      return false;
    });
  }
  // "." and ".." head every listing of a subdirectory, whatever the order.
  bool root = dir_full.size() <= 3;
  // A narrower pattern such as "*.ZIP" gets no dot entries.
  bool all = parts.name == "*.*" || parts.name == "*";
  DirEntry dot{".", "", 0, {}, true};
  if (!root && all && !bare && filter.dir >= 0 && Passes(filter, dot)) {
    DirEntry dotdot{"..", "", 0, {}, true};
    // If only the parent's time cannot be read, ".." borrows the directory's own; a failure here
    // never stops the listing.
    try {
      dot.time = fs.GetFileTime(dir_full);
      dotdot.time = fs.GetFileTime(fs.FullPath(dir_full + "\\.."));
    } catch (const Error&) {
      dotdot.time = dot.time;
    }
    entries.insert(entries.begin(), {dot, dotdot});
  }

  // The bare form leaves before the disk space query and prints nothing at all when no entry
  // matched.
  if (bare) {
    for (const auto& e : entries) WriteLine(ctx.out, e.name);
    return entries.empty() ? 1 : 0;
  }
  DiskSpace space = fs.GetDiskSpace(drive);
  WriteLine(ctx.out, VolumeLine(drive, space));
  WriteLine(ctx.out, " Directory of " + dir_full);
  WriteLine(ctx.out, "");
  if (entries.empty()) {
    WriteLine(ctx.out, "File not found");
    return 1;
  }
  // Directories, the dot entries included, stay out of both totals.
  std::int64_t files = 0, bytes = 0;
  for (const auto& e : entries) {
    WriteLine(ctx.out, EntryLine(e));
    if (!e.is_dir) {
      ++files;
      bytes += e.size;
    }
  }
  // 9 + 8 + 15 characters put the end of the byte total at column 32, the width used for the free
  // space below, so the two figures line up.
  WriteLine(ctx.out, RightAlign(std::to_string(files), 9) + " file(s)" +
                         RightAlign(WithCommas(bytes), 15) + " bytes");
  WriteLine(ctx.out, RightAlign(WithCommas(space.free_bytes), 32) + " bytes free");
  return 0;
}

}  // namespace dos
