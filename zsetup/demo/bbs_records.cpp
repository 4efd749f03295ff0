/*
 * Turns conference and area definitions into the fixed byte layouts described by a ZoltCfg. The
 * record and line builders start from blanks or a prefix and lay each text over them through
 * PutField, which picks the count-byte, NUL-ended or blank-padded form. A text too long for its
 * form throws std::invalid_argument instead of being cut.
 */
#include "demo/bbs_records.h"

#include <algorithm>
#include <stdexcept>

namespace zolt::demo {

namespace {

std::string Pad(std::string s, std::size_t width, char fill = ' ') {
  // resize would also cut a longer text, hence the length checks before the calls.
  s.resize(width, fill);
  return s;
}

// Places one text field at 1-based `pos` into `rec` by the record rules.
void PutField(std::string& rec, const ZoltCfg& cfg, int pos, int len, const std::string& text) {
  if (pos <= 0) return;
  auto at = static_cast<std::size_t>(pos - 1);
  std::string field;
  if (cfg.RecLengthPrefixed == 1) {
    if (text.size() > 255) throw std::invalid_argument("field too long: " + text);
    field = std::string(1, static_cast<char>(text.size())) + text;
  } else if (cfg.BbsType == 3) {
    // The NUL needs a byte of its own, so a field of 10 holds at most 9 characters.
    if (text.size() >= static_cast<std::size_t>(len)) {
      throw std::invalid_argument("field too long: " + text);
    }
    field = Pad(text + '\0', static_cast<std::size_t>(len), '\0');
  } else {
    if (text.size() > static_cast<std::size_t>(len)) {
      throw std::invalid_argument("field too long: " + text);
    }
    field = Pad(text, static_cast<std::size_t>(len));
  }
  // Grows the record when the field ends past it, which AreaRecord then sees as a wrong length.
  if (rec.size() < at + field.size()) rec.resize(at + field.size(), ' ');
  rec.replace(at, field.size(), field);
}

}  // namespace

std::string ConfsDatRecord(const std::string& name, const std::string& list_path) {
  if (name.size() > 35 || list_path.size() > 65) {
    throw std::invalid_argument("Confs.dat field too long");
  }
  return Pad(name, 35) + Pad(list_path, 65);
}

std::string AreaRecord(const ZoltCfg& cfg, const AreaDef& a) {
  std::string rec(static_cast<std::size_t>(cfg.AreaRecLength), ' ');
  PutField(rec, cfg, cfg.AreaDirFilePos, cfg.AreaDirFileLen, a.dir_file);
  PutField(rec, cfg, cfg.AreaPathPos, cfg.AreaPathLen, a.path);
  PutField(rec, cfg, cfg.AreaNamePos, cfg.AreaNameLen, a.name);
  if (cfg.AreaSortPos > 0) {
    rec[static_cast<std::size_t>(cfg.AreaSortPos - 1)] = static_cast<char>(a.sort);
  }
  if (rec.size() != static_cast<std::size_t>(cfg.AreaRecLength)) {
    throw std::invalid_argument("area fields do not fit the record length");
  }
  return rec;
}

std::string BlankAreaRecord(const ZoltCfg& cfg) {
  // Full record length, so that the records after it keep their numbers.
  return std::string(static_cast<std::size_t>(cfg.AreaRecLength), ' ');
}

std::string Type4AreaLine(const ZoltCfg& cfg, int number, const AreaDef& a) {
  std::string num = std::to_string(number);
  // The prefix is 14 bytes, so number 12 gets five blanks and ends in column 21; the min keeps a
  // longer number from wrapping the unsigned subtraction.
  std::string line =
      "CONF_FILEPATH " + std::string(7 - std::min<std::size_t>(7, num.size()), ' ') + num;
  PutField(line, cfg, cfg.AreaDirFilePos, cfg.AreaDirFileLen, a.dir_file);
  PutField(line, cfg, cfg.AreaPathPos, cfg.AreaPathLen, a.path);
  PutField(line, cfg, cfg.AreaNamePos, cfg.AreaNameLen, a.name);
  // Trailing blanks carry nothing on a text line.
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace zolt::demo
