/*
 * Reads a settings file as one run of items known by position alone, driven by two tables that
 * bind item numbers to fields. The head items come first, then FieldCount column and width pairs,
 * then a tail whose numbers depend on that count. Walker stores values as it goes and logs the
 * items in a ConfigReading; CheckRanges then judges the values together. ReadConfig stops at the
 * first bad item, while CheckConfig takes the same walk but gathers problems. DescribeConfig goes
 * through the same tables the other way, from settings to items.
 */
#include "startup/config.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "dos/error.h"
#include "dos/files.h"

namespace startup {
namespace {

// The one text that switches a yes/no item on; anything else is no.
constexpr const char* kYes = "Y";

using StrRef = std::string& (*)(Settings&);
using IntRef = std::int16_t& (*)(Settings&);
using FltRef = float& (*)(Settings&);
// A string item the settings hold typed (a bool, an enum).
using FromText = void (*)(Settings&, const std::string&);
using ToText = std::string (*)(const Settings&);

// An entry sets str, num, flt or the from_text/to_text pair and leaves the others null; that
// choice decides how ReadSpec stores the item and how DescribeConfig prints it. The lambdas
// capture nothing, so they convert to these plain function pointers.
struct ItemSpec {
  int number;
  const char* name;
  int group;
  ItemType type;
  StrRef str = nullptr;
  IntRef num = nullptr;
  FltRef flt = nullptr;
  FromText from_text = nullptr;
  ToText to_text = nullptr;
};

// The item's name is the spelling of the field. CheckRanges finds items up to 60 by number and
// name together, so renaming a Settings field means changing its string there too.
#define ZOLT_S(n, field, g)                                                              \
  ItemSpec {                                                                             \
    n, #field, g, ItemType::kString, [](Settings& s) -> std::string& { return s.field; } \
  }
// A yes/no item: only "Y" switches it on; written back as Y or N.
#define ZOLT_Y(n, field, g)                                                   \
  ItemSpec {                                                                  \
    n, #field, g, ItemType::kString, nullptr, nullptr, nullptr,               \
        [](Settings& s, const std::string& t) { s.field = t == kYes; },       \
        [](const Settings& s) -> std::string { return s.field ? kYes : "N"; } \
  }
#define ZOLT_I(n, field, g)                                  \
  ItemSpec {                                                 \
    n, #field, g, ItemType::kInteger, nullptr,               \
        [](Settings& s) -> std::int16_t& { return s.field; } \
  }

// Items 1..60 in file order.
const ItemSpec kHeadItems[] = {
    ZOLT_S(1, TitleName, 1),
    ZOLT_S(2, ProgramVersion, 1),
    ZOLT_S(3, CdromDrives, 1),
    ZOLT_S(4, ShrinkVersionStep, 1),
    ItemSpec{5, "SoundOn", 1, ItemType::kSingle, nullptr, nullptr,
             [](Settings& s) -> float& { return s.SoundOn; }},
    ZOLT_Y(6, DescColours, 1),
    ZOLT_Y(7, NoExitPrompt, 1),
    ZOLT_S(8, PictureViewer, 2),
    ZOLT_S(9, PictureViewerOptions, 2),
    ZOLT_S(10, ModPlayer, 2),
    ZOLT_S(11, ModPlayerOptions, 2),
    ZOLT_S(12, VocPlayer, 2),
    ZOLT_S(13, VocPlayerOptions, 2),
    ZOLT_S(14, DosShell, 2),
    ZOLT_S(15, TextEditor, 2),
    ZOLT_S(16, ViewerCommand16, 2),
    ZOLT_S(17, RipViewer, 2),
    ZOLT_S(18, DefaultViewer, 3),
    ZOLT_Y(19, MailSetting1, 3),
    ZOLT_S(20, MailSetting2, 3),
    ZOLT_S(21, CdromCopySetting, 3),
    ZOLT_S(22, ScannerDir, 3),
    ZOLT_S(23, ScannerCommand, 3),
    ZOLT_S(24, WorkDrive, 3),
    ItemSpec{25, "PictureInfoPlacement", 3, ItemType::kString, nullptr, nullptr, nullptr,
             [](Settings& s, const std::string& t) {
               // Anything but "2" counts as kAfterText, so a text such as "7" is described as "1"
               // afterwards.
               s.PictureInfoPlacement =
                   t == "2" ? PictureTagPlace::kRightEnd : PictureTagPlace::kAfterText;
             },
             [](const Settings& s) -> std::string {
               return s.PictureInfoPlacement == PictureTagPlace::kRightEnd ? "2" : "1";
             }},
    ZOLT_Y(26, TapeSets, 3),
    ZOLT_Y(27, BackupListing, 3),
    ZOLT_S(28, ListCommand, 3),
    ZOLT_S(29, JpegViewer, 3),
    ZOLT_I(30, NoWindowGrowth, 4),
    ZOLT_S(31, UploaderMark, 4),
    ZOLT_S(32, BbsHome, 4),
    ZOLT_I(33, ConfiguredRows, 4),
    ZOLT_Y(34, FastMove, 4),
    ZOLT_S(35, Reserved35, 4),
    ZOLT_I(36, BbsType, 4),
    ZOLT_S(37, Reserved37, 4),
    ZOLT_S(38, BbsName, 4),
    ZOLT_S(39, DefaultUploader, 4),
    ZOLT_S(40, NodeMonitorParam, 4),
    ZOLT_S(41, MailSetting3, 4),
    ZOLT_S(42, CallerLogPrefix, 4),
    ZOLT_S(43, TransferLog, 4),
    ZOLT_S(44, UsersFile, 4),
    ZOLT_S(45, MacroSetting, 4),
    ZOLT_S(46, NodeCount, 4),
    ZOLT_I(47, RecLengthPrefixed, 5),
    ZOLT_I(48, AreaRecLength, 5),
    ZOLT_I(49, AreaDirFilePos, 5),
    ZOLT_I(50, AreaDirFileLen, 5),
    ZOLT_I(51, AreaPathPos, 5),
    ZOLT_I(52, AreaPathLen, 5),
    ZOLT_I(53, AreaNamePos, 5),
    ZOLT_I(54, AreaNameLen, 5),
    ZOLT_I(55, AreaSortPos, 5),
    ZOLT_I(56, UserRecLength, 5),
    ZOLT_I(57, UserUploadsPos, 5),
    ZOLT_I(58, UserBytesPos, 5),
    ZOLT_I(59, ConfMax, 5),
    ZOLT_I(60, FieldCount, 5),
};

// Group 7; numbers follow from FieldCount (0 here, added when read).
const ItemSpec kTailItems[] = {
    ZOLT_S(0, FirstLineColour, 7),
    ZOLT_S(1, NextLineColour, 7),
    ZOLT_I(2, DescPaneColumn, 7),
    ZOLT_I(3, DescReserve, 7),
    ZOLT_S(4, ContMarker, 7),
    ItemSpec{5, "ViewHeader(0)", 7, ItemType::kString,
             [](Settings& s) -> std::string& { return s.ViewHeader[0]; }},
    ItemSpec{6, "ViewHeader(1)", 7, ItemType::kString,
             [](Settings& s) -> std::string& { return s.ViewHeader[1]; }},
    ZOLT_S(7, NameFormat, 7),
    ZOLT_S(8, DateFormatTemplate, 7),
    ZOLT_S(9, DescFormat, 7),
    ZOLT_S(10, SizeFormat, 7),
    ZOLT_S(11, LineFormat, 7),
    ZOLT_S(12, ConfFlags, 7),
};

#undef ZOLT_S
#undef ZOLT_Y
#undef ZOLT_I

// The result points into the caller's text, which must stay alive; a text of blanks and tabs
// becomes empty.
std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The walk over the table. Returns false when reading must stop.
class Walker {
 public:
  // Keeps references, so the source, settings, layout and reading must all outlive the Walker.
  Walker(const ItemSource& next, Settings& s, FieldLayout& l, bool all, ConfigReading& out)
      : next_(next), s_(s), l_(l), all_(all), out_(out) {}

  // Reads one item; false when reading stops.
  bool Read(int number, const std::string& name, int group, ItemType type, std::string* str,
            double* num) {
    // A read error or an early end stops the walk even when all_ is set: with one item missing,
    // the ones after it could no longer be told by their position.
    std::optional<std::string> text;
    try {
      text = next_();
    } catch (const dos::Error& e) {
      Stop("read error " + std::to_string(e.number()) + " at item " + std::to_string(number));
      return false;
    }
    if (!text) {
      Stop("the file ends before item " + std::to_string(number) + " (" + name + ")");
      return false;
    }
    ConfigItem item{number, name, type, group, *text, {}};
    if (type == ItemType::kString) {
      *str = *text;
    } else {
      item.problem = ParseConfigNumber(*text, type, *num);
    }
    // Logged with its problem, if it has one, so callers can look at items.back() to see whether
    // the value may be stored.
    out_.items.push_back(item);
    if (!item.problem.empty()) {
      // The first problem gives the reading its code and summary; later ones stay on their own
      // items.
      if (out_.error_code == 0) out_.error_code = kConfigUnreadable;
      if (out_.problem.empty())
        out_.problem = "item " + std::to_string(number) + ": " + item.problem;
      // A bad number has still been taken from the source, so the position is right and a full
      // check can go on. A plain read ends here.
      return all_;
    }
    return true;
  }

  bool ReadSpec(const ItemSpec& spec, int number) {
    // Typed items such as the yes/no ones have no string field: their text lands in dummy and
    // from_text converts it below. Plain strings are written straight into Settings by Read.
    std::string dummy;
    double value = 0;
    bool ok =
        Read(number, spec.name, spec.group, spec.type, spec.str ? &spec.str(s_) : &dummy, &value);
    // If Read stopped before logging this item, back() is the item before it, and the number shows
    // that. A number that cannot be read leaves the setting at its old value.
    if (!out_.items.empty() && out_.items.back().number == number &&
        out_.items.back().problem.empty()) {
      // Neither cast can overflow: ParseConfigNumber has rounded integers and held them to 16
      // bits, and singles are at most 3.4e38 in size, just below the largest float.
      if (spec.num) spec.num(s_) = static_cast<std::int16_t>(value);
      if (spec.flt) spec.flt(s_) = static_cast<float>(value);
      if (spec.from_text) spec.from_text(s_, dummy);
    }
    return ok;
  }

  // Marks a problem on the last item read (the check goes on).
  void Flag(int code, const std::string& problem) {
    if (!out_.items.empty()) {
      auto& p = out_.items.back().problem;
      p += p.empty() ? problem : "; " + problem;
    }
    if (out_.error_code == 0) out_.error_code = code;
    if (out_.problem.empty()) out_.problem = problem;
  }

  void Stop(const std::string& why) {
    // Being unreadable outranks a version mismatch, so a file of another release that also breaks
    // off is reported as unreadable. The reason for stopping replaces any earlier summary.
    if (out_.error_code == 0 || out_.error_code == kConfigVersion)
      out_.error_code = kConfigUnreadable;
    out_.problem = why;
    out_.stopped = why;
  }

  // True means that the last item was reached, not that the values are good: a full check may have
  // logged problems on the way.
  bool Run() {
    for (const ItemSpec& spec : kHeadItems) {
      if (!ReadSpec(spec, spec.number)) return false;
      // The version is item 2 but is judged after item 7, so the first group is already stored
      // when a plain read gives up here. substr stops at the end of a short or empty version,
      // which then simply fails to match.
      if (spec.number == 7 &&
          s_.ProgramVersion.substr(0, kConfigVersionPrefix.size()) != kConfigVersionPrefix) {
        // Flag item 2 itself.
        for (auto& it : out_.items) {
          if (it.number == 2) {
            // Assigning loses nothing, as item 2 is a string and Read finds no problem in strings.
            it.problem = "written for another release (must begin with \"1.05 \")";
          }
        }
        if (out_.error_code == 0) {
          out_.error_code = kConfigVersion;
          out_.problem = "ZOLT.CFG was written for another release";
        }
        if (!all_) return false;
      }
    }
    int count = s_.FieldCount;
    if (count > kMaxField) {
      // FieldCount is the last item read, so the problem lands on it. Even a full check stops
      // here, because the loop below would index the layout beyond kMaxField.
      Flag(kConfigUnreadable, "more column pairs than " + std::to_string(kMaxField));
      out_.stopped = "FieldCount above " + std::to_string(kMaxField);
      return false;
    }
    // The file alternates column and width. Both items of a pair carry the number 60 + i and
    // differ in name alone; the layout slots are used from 1.
    for (int i = 1; i <= count; ++i) {
      std::string dummy;
      double col = 0;
      double width = 0;
      std::string n = std::to_string(i);
      if (!Read(60 + i, "FieldColumn(" + n + ")", 6, ItemType::kInteger, &dummy, &col))
        return false;
      if (out_.items.back().problem.empty()) l_.FieldColumn[i] = static_cast<std::int16_t>(col);
      if (!Read(60 + i, "FieldWidth(" + n + ")", 6, ItemType::kInteger, &dummy, &width))
        return false;
      if (out_.items.back().problem.empty()) l_.FieldWidth[i] = static_cast<std::int16_t>(width);
    }
    // A pair uses up one number: with FieldCount = 8 the pairs are 61 to 68, the tail starts at 69
    // and DescReserve is 72. A negative count reads no pairs and starts the tail at 61.
    int base = 61 + (count > 0 ? count : 0);
    for (const ItemSpec& spec : kTailItems) {
      if (!ReadSpec(spec, base + spec.number)) return false;
    }
    return true;
  }

 private:
  const ItemSource& next_;
  Settings& s_;
  FieldLayout& l_;
  bool all_;
  ConfigReading& out_;
};

// The values the program can work with. Out of range, an item would
// crash or corrupt the work (a slot width of 0 or less, a record of no
// length), so reading refuses it here, once, with the item named; the
// setup program's check reports the same through this walk.
// A listing entry's first line holds at most this many characters.
constexpr int kMaxFirstLine = 90;

// Works on stored values after the walk, because some limits depend on other items: AreaRecLength
// on BbsType, a width on its column, DescReserve on the width of field 4.
void CheckRanges(const Settings& s, const FieldLayout& l, ConfigReading& out) {
  auto flag = [&out](int number, const std::string& name, const std::string& why) {
    const std::string problem = name + " " + why;
    for (auto& it : out.items) {
      if (it.number == number && (it.name == name || number > 60)) {
        it.problem += it.problem.empty() ? problem : "; " + problem;
        break;
      }
    }
    if (out.error_code == 0) out.error_code = kConfigUnreadable;
    if (out.problem.empty()) out.problem = "item " + std::to_string(number) + ": " + problem;
  };
  // Both lo and hi are allowed values.
  auto range = [&](int number, const char* name, int value, int lo, int hi) {
    if (value < lo || value > hi) {
      flag(number, name,
           "must be " + std::to_string(lo) + " to " + std::to_string(hi) + " (it is " +
               std::to_string(value) + ")");
    }
  };
  if (s.ConfiguredRows != 25 && s.ConfiguredRows != 43 && s.ConfiguredRows != 50) {
    flag(33, "ConfiguredRows",
         "must be 25, 43 or 50 (it is " + std::to_string(s.ConfiguredRows) + ")");
  }
  range(36, "BbsType", s.BbsType, 1, 4);
  // Types 1-3 read fixed records; type 4 reads text lines and needs none.
  range(48, "AreaRecLength", s.AreaRecLength, s.BbsType >= 1 && s.BbsType <= 3 ? 1 : 0, 32767);
  range(49, "AreaDirFilePos", s.AreaDirFilePos, 0, 32767);
  range(50, "AreaDirFileLen", s.AreaDirFileLen, 0, 32767);
  range(51, "AreaPathPos", s.AreaPathPos, 0, 32767);
  range(52, "AreaPathLen", s.AreaPathLen, 0, 32767);
  range(53, "AreaNamePos", s.AreaNamePos, 0, 32767);
  range(54, "AreaNameLen", s.AreaNameLen, 0, 32767);
  range(55, "AreaSortPos", s.AreaSortPos, 0, 32767);
  range(56, "UserRecLength", s.UserRecLength, 0, 32767);
  range(57, "UserUploadsPos", s.UserUploadsPos, 0, 32767);
  range(58, "UserBytesPos", s.UserBytesPos, 0, 32767);
  // At 32766 the number of conferences, 0 to ConfMax and so one more, still fits 16 bits.
  range(59, "ConfMax", s.ConfMax, 0, 32766);
  // At least 4, as the limit of DescReserve below is taken from field 4.
  range(60, "FieldCount", s.FieldCount, 4, kMaxField);
  // A listing's first line is at most kMaxFirstLine characters: every
  // field lies in it and is at least one column wide.
  const int count = std::min<int>(std::max<int>(s.FieldCount, 0), kMaxField);
  // The count is clamped first because a full check gets here even with a FieldCount that was just
  // flagged, and the indexes must stay inside the layout.
  for (int i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::string n = std::to_string(i);
    const int column = l.FieldColumn[k];
    const int width = l.FieldWidth[k];
    if (column < 1 || column > kMaxFirstLine) {
      flag(60 + i, "FieldColumn(" + n + ")",
           "must be 1 to " + std::to_string(kMaxFirstLine) + " (it is " + std::to_string(column) +
               ")");
    } else if (width < 1 || column + width - 1 > kMaxFirstLine) {
      // Judged only under a good column, since the limit follows from it: at column 81 a width of
      // 10 ends at 81 + 10 - 1 = 90 and fits, while 11 does not.
      flag(60 + i, "FieldWidth(" + n + ")",
           "must be 1 to " + std::to_string(kMaxFirstLine - column + 1) + " at column " +
               std::to_string(column) + " (it is " + std::to_string(width) + ")");
    }
  }
  const int desc_width = count >= 4 ? l.FieldWidth[4] : 0;
  // The reserve must leave at least one column of field 4: a width of 45 allows 0 to 44. Without a
  // field 4 only 0 passes.
  range(61 + count + 3, "DescReserve", s.DescReserve, 0, std::max(0, desc_width - 1));
}

ConfigReading ReadFile(const dos::Fs& fs, std::string_view path, Settings& settings,
                       FieldLayout& layout, bool check_all) {
  std::unique_ptr<dos::ItemReader> reader;
  try {
    reader = std::make_unique<dos::ItemReader>(fs, path);
  } catch (const dos::Error& e) {
    // Any dos::Error on opening is reported as a missing file, with the DOS number kept in the
    // text alone. Settings and layout are still untouched.
    ConfigReading r;
    r.error_code = kConfigMissing;
    r.problem = "cannot open " + std::string(path) + " (error " + std::to_string(e.number()) + ")";
    return r;
  }
  ItemSource next = [&reader]() -> std::optional<std::string> {
    try {
      return reader->ReadString();
    } catch (const dos::Error& e) {
      // Running out of items becomes an empty optional, which Walker reports as a file that ends
      // too early. Other errors pass through and are caught in Walker::Read, which adds the item
      // number.
      if (e.number() == dos::kInputPastEnd) return std::nullopt;
      throw;
    }
  };
  return ReadConfigItems(next, settings, layout, check_all);
}

}  // namespace

std::string_view ItemTypeName(ItemType t) {
  switch (t) {
    case ItemType::kString:
      return "S";
    case ItemType::kInteger:
      return "I";
    case ItemType::kSingle:
      return "F";
  }
  return "?";
}

// Returns an empty string on success, else the problem. value is cleared first, so a refused text
// leaves 0 in it.
std::string ParseConfigNumber(std::string_view text, ItemType type, double& value) {
  std::string_view t = Trim(text);
  value = 0;
  // A blank item is a valid 0, not a problem.
  if (t.empty()) return {};
  std::size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  // Digits on both sides of the point are counted together, so ".5" and "5." pass while "." or a
  // lone sign is refused.
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits > 0 && i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    // Looks ahead with j and moves i only when exponent digits follow. "1E" therefore leaves i on
    // the E and fails the test that the whole text was used.
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t exp_digits = 0;
    while (j < t.size() && IsDigit(t[j])) ++j, ++exp_digits;
    if (exp_digits > 0) i = j;
  }
  if (digits == 0 || i != t.size()) return "text where a number is due";
  // strtod does not know the D exponent, so it is turned into E in a copy: "1.5D2" becomes
  // "1.5E2", which is 150.
  std::string s(t);
  for (char& c : s)
    if (c == 'D' || c == 'd') c = 'E';
  double v = std::strtod(s.c_str(), nullptr);
  if (type == ItemType::kInteger) {
    // Rounding comes before the range test: 32767.4 passes as 32767, while 32767.5 becomes 32768
    // and is refused.
    v = std::nearbyint(v);
    if (v < -32768 || v > 32767) return "number out of the 16-bit range";
  } else if (!std::isfinite(v) || std::fabs(v) > 3.4e38) {
    return "number out of range";
  }
  value = v;
  return {};
}

ConfigReading ReadConfigItems(const ItemSource& next, Settings& settings, FieldLayout& layout,
                              bool check_all) {
  ConfigReading out;
  Walker w(next, settings, layout, check_all, out);
  // After an early stop the settings not reached keep what the caller passed in, and a full check
  // tests those values as well.
  const bool whole = w.Run();
  // Ranges are judged on a whole file (or, for the check, on what it has).
  if ((whole && out.error_code == 0) || check_all) CheckRanges(settings, layout, out);
  // Items left after the last known one are counted, up to 1000, which also bounds a source that
  // never ends. A read error here just ends the count, as all the needed items are in.
  if (whole && check_all) {
    try {
      while (out.extra_items < 1000 && next()) ++out.extra_items;
    } catch (const dos::Error&) {
    }
  }
  return out;
}

namespace {
// Seven significant digits print any 16-bit integer in full and drop trailing zeros, so 1 gives
// "1" and 0.5 gives "0.5".
std::string NumberItem(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}
}  // namespace

// The items come out in the order in which Walker::Run takes them, so the two must change
// together.
std::vector<ConfigItem> DescribeConfig(const Settings& settings, const FieldLayout& layout) {
  Settings s = settings;  // the accessors take a mutable Settings
  std::vector<ConfigItem> items;
  auto add = [&](const ItemSpec& spec, int number) {
    ConfigItem it{number, spec.name, spec.type, spec.group, {}, {}};
    if (spec.str) it.text = spec.str(s);
    if (spec.num) it.text = NumberItem(spec.num(s));
    if (spec.flt) it.text = NumberItem(spec.flt(s));
    if (spec.to_text) it.text = spec.to_text(s);
    items.push_back(it);
  };
  for (const ItemSpec& spec : kHeadItems) add(spec, spec.number);
  // Clamped so that the layout is not indexed outside its slots; the tail is numbered from this
  // clamped count too.
  int count = std::min<int>(std::max<int>(s.FieldCount, 0), kMaxField);
  for (int i = 1; i <= count; ++i) {
    std::string n = std::to_string(i);
    auto k = static_cast<std::size_t>(i);
    items.push_back({60 + i,
                     "FieldColumn(" + n + ")",
                     ItemType::kInteger,
                     6,
                     NumberItem(layout.FieldColumn[k]),
                     {}});
    items.push_back({60 + i,
                     "FieldWidth(" + n + ")",
                     ItemType::kInteger,
                     6,
                     NumberItem(layout.FieldWidth[k]),
                     {}});
  }
  for (const ItemSpec& spec : kTailItems) add(spec, 61 + count + spec.number);
  return items;
}

std::string ConfigItemText(const ConfigItem& item) {
  const std::string& t = item.text;
  if (item.type != ItemType::kString) return t;
  // A comma, a blank at either end or a leading quote calls for quotes, so "A, B" is quoted and "A
  // B" is not. front() and back() need a character, hence the test for an empty text, which goes
  // out bare.
  bool quote = t.find(',') != std::string::npos ||
               (!t.empty() && (t.front() == ' ' || t.back() == ' ' || t.front() == '"'));
  return quote ? "\"" + t + "\"" : t;
}

// A failed read may already have overwritten part of settings and layout, so the caller cannot
// count on the old values. problem may be null when the text is not wanted.
int ReadConfig(const dos::Fs& fs, Settings& settings, FieldLayout& layout, std::string* problem) {
  ConfigReading r = ReadFile(fs, "ZOLT.CFG", settings, layout, false);
  if (problem) *problem = r.problem;
  return r.error_code;
}

ConfigReading CheckConfig(const dos::Fs& fs, std::string_view dos_path, Settings& settings,
                          FieldLayout& layout) {
  // The values read go into the caller's settings and layout here as well; pass separate objects
  // to check a file without changing those in use.
  return ReadFile(fs, dos_path, settings, layout, true);
}

}  // namespace startup
