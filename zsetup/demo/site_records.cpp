/*
 * Turns a user definition into one fixed-length binary record and a transfer definition into one
 * comma-separated log line.
 */
#include "demo/site_records.h"

#include <stdexcept>

#include "dos/binary.h"

namespace zolt::demo {

std::string UserRecord(const ZoltCfg& cfg, const UserDef& u) {
  auto len = static_cast<std::size_t>(cfg.UserRecLength);
  std::string rec(len, ' ');
  std::string name = u.name;
  if (name.size() > 25) throw std::invalid_argument("user name too long: " + name);
  name.resize(25, ' ');
  rec.replace(0, 25, name);
  // pos counts from 1, and both bytes must lie inside the record, as the indexing does not check.
  // The low byte goes first: 300 (0x012C) is stored as 2C 01.
  auto put16 = [&](int pos, int v) {
    auto at = static_cast<std::size_t>(pos - 1);
    rec[at] = static_cast<char>(v & 0xFF);
    rec[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  put16(cfg.UserUploadsPos, u.uploads);
  put16(cfg.UserUploadsPos + 2, u.downloads);
  // With UserBytesPos 60, downloaded bytes take indexes 51-58 and uploaded bytes 59-66.
  rec.replace(static_cast<std::size_t>(cfg.UserBytesPos - 9), 8,
              dos::DoubleToMbfDouble(u.downloaded_bytes));
  rec.replace(static_cast<std::size_t>(cfg.UserBytesPos - 1), 8,
              dos::DoubleToMbfDouble(u.uploaded_bytes));
  // replace() lengthens the string when a field runs past its end, so a changed size reveals a
  // layout that does not fit.
  if (rec.size() != len) throw std::invalid_argument("user fields do not fit the record");
  return rec;
}

std::string TransferLine(const TransferDef& t) {
  return std::string(t.upload ? "(U)" : "(D)") + "," + t.user + "," + t.date + "," + t.time + "," +
         t.file + "," + std::to_string(t.node) + "," + std::to_string(t.conference) + "," +
         std::to_string(t.cps);
}

}  // namespace zolt::demo
