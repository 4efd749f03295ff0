// Reading ZOLT.CFG into Settings and the field layout.
//
// The item table (number, name, type, group) is the one description of the
// file: ReadConfig walks it to fill the settings, and the setup program's
// check walks the same table to explain each item, so they cannot disagree.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/paths.h"
#include "startup/settings.h"

namespace startup {

// Error codes of the configuration failure path.
inline constexpr int kConfigMissing = 15;     // ZOLT.CFG cannot be opened
inline constexpr int kConfigUnreadable = -2;  // an item cannot be read
inline constexpr int kConfigVersion = -1;     // written for another release

// The release this program reads; field 2 must begin with it.
inline constexpr std::string_view kConfigVersionPrefix = "1.05 ";

enum class ItemType { kString, kInteger, kSingle };
std::string_view ItemTypeName(ItemType t);  // "S", "I", "F"

// One item as read, for the check table.
struct ConfigItem {
  int number = 0;    // item number; both halves of a column pair share one
  std::string name;  // "TitleName", "FieldColumn(1)", "(reserved)"...
  ItemType type = ItemType::kString;
  int group = 1;        // 1..7
  std::string text;     // the item as read
  std::string problem;  // empty when the item is fine
};

struct ConfigReading {
  int error_code = 0;  // 0, 15, -2 or -1
  std::vector<ConfigItem> items;
  std::string problem;  // why reading stopped (end of file, ...); empty when whole
  std::string stopped;  // why reading stopped before the last item; empty when it did not
  int extra_items = 0;  // items after the last one (counted by the check only)
};

// Gives the next item of the file, std::nullopt at the end of the file.
// May throw dos::Error for a read failure.
using ItemSource = std::function<std::optional<std::string>()>;

// Walks the item table over `next`. The program's reading (`check_all`
// false) stops at the first problem with its code, and after group 1 when
// the version is wrong; the check (`check_all` true) goes on after a bad
// value and after a wrong version, and stops only at the end of the file.
ConfigReading ReadConfigItems(const ItemSource& next, Settings& settings, FieldLayout& layout,
                              bool check_all);

// ReadConfig: opens ZOLT.CFG in the current directory and reads it.
// Returns 0, kConfigMissing, kConfigUnreadable or kConfigVersion, and in
// `problem` what is wrong ("item 64: FieldWidth(4) must be ..."). A
// number the program cannot work with (a field width of 0, BbsType 7 ...)
// is refused like an unreadable item.
int ReadConfig(const dos::Fs& fs, Settings& settings, FieldLayout& layout,
               std::string* problem = nullptr);
// The same reading for a check, with every item (no Settings kept).
ConfigReading CheckConfig(const dos::Fs& fs, std::string_view dos_path, Settings& settings,
                          FieldLayout& layout);

// The items of a configuration in file order with their values as text
// (numbers as decimal numbers), for writing a ZOLT.CFG.
std::vector<ConfigItem> DescribeConfig(const Settings& settings, const FieldLayout& layout);

// An item as the setup program writes it on its line: a string is quoted
// only when the item reader would not give it back unchanged otherwise.
std::string ConfigItemText(const ConfigItem& item);

// A number item as the program reads it: blanks around it ignored, empty
// is 0; anything else that is not a decimal number is a problem (returned
// as its text). Integers are rounded to the nearest and must fit 16 bits.
std::string ParseConfigNumber(std::string_view text, ItemType type, double& value);

}  // namespace startup
