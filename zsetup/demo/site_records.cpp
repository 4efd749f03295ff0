#include "demo/site_records.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace zolt::demo {

std::string MbfDouble(double v) {
  std::string out(8, '\0');
  if (v == 0) return out;
  int exp2 = 0;
  double f = std::frexp(std::fabs(v), &exp2);  // |v| = f * 2^exp2, 0.5 <= f < 1
  int e = exp2 + 128;
  if (e < 1 || e > 255) throw std::range_error("value outside the MBF range");
  // 55 mantissa bits after the hidden one; a double's 52 fit exactly.
  auto m = static_cast<std::uint64_t>(std::ldexp(f * 2 - 1, 55));
  for (int i = 0; i < 7; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((m >> (8 * i)) & 0xFF);
  if (v < 0) out[6] = static_cast<char>(static_cast<unsigned char>(out[6]) | 0x80);
  out[7] = static_cast<char>(e);
  return out;
}

std::string UserRecord(const ZoltCfg& cfg, const UserDef& u) {
  auto len = static_cast<std::size_t>(cfg.UserRecLength);
  std::string rec(len, ' ');
  std::string name = u.name;
  if (name.size() > 25) throw std::invalid_argument("user name too long: " + name);
  name.resize(25, ' ');
  rec.replace(0, 25, name);
  auto put16 = [&](int pos, int v) {
    auto at = static_cast<std::size_t>(pos - 1);
    rec[at] = static_cast<char>(v & 0xFF);
    rec[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  put16(cfg.UserUploadsPos, u.uploads);
  put16(cfg.UserUploadsPos + 2, u.downloads);
  rec.replace(static_cast<std::size_t>(cfg.UserBytesPos - 9), 8, MbfDouble(u.downloaded_bytes));
  rec.replace(static_cast<std::size_t>(cfg.UserBytesPos - 1), 8, MbfDouble(u.uploaded_bytes));
  if (rec.size() != len) throw std::invalid_argument("user fields do not fit the record");
  return rec;
}

std::string TransferLine(const TransferDef& t) {
  return std::string(t.upload ? "(U)" : "(D)") + "," + t.user + "," + t.date + "," + t.time + "," +
         t.file + "," + std::to_string(t.node) + "," + std::to_string(t.conference) + "," +
         std::to_string(t.cps);
}

}  // namespace zolt::demo
