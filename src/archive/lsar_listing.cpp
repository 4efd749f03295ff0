/*
 * Turns the JSON report of lsar -ja into archive members. ListWithLsar runs the tool and collects
 * its output, then ParseLsarJson maps each object of the lsarContents array to one entry. A
 * missing tool, a failed run and unreadable JSON all end in an empty list, not an exception, so
 * callers must treat empty as no listing.
 */
#include "archive/lsar_listing.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "archive/dos_time.h"
#include "archive/host_tool.h"
#include "dos/cp437.h"

namespace archive {

namespace {

using Json = nlohmann::json;

// Absent or non-numeric values read as 0 and negatives are raised to 0, so a 0 result does not
// show that the key was there; Has answers that.
std::uint64_t Number(const Json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return 0;
  if (it->is_number_unsigned()) return it->get<std::uint64_t>();
  if (it->is_number_integer()) {
    auto v = it->get<std::int64_t>();
    return v < 0 ? 0 : static_cast<std::uint64_t>(v);
  }
  double d = it->get<double>();
  return d < 0 ? 0 : static_cast<std::uint64_t>(d);
}

bool Has(const Json& o, const char* key) {
  return o.contains(key) && (*o.find(key)).is_number();
}

// "2010-11-03 19:49:32 +0000" -> local DOS time.
DosStamp ParseTime(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, off = 0;
  char sign = '+';
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d %c%d", &y, &mo, &d, &h, &mi, &s, &sign, &off) <
      6)
    return {};
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  std::time_t t = ::timegm(&tm);
  // The zone is a decimal hhmm: +0130 scans as 130, giving 1 * 3600 + 30 * 60 = 5400 seconds,
  // subtracted to reach UTC. Text without a zone keeps off at 0 and counts as UTC.
  long offset = (off / 100) * 3600L + (off % 100) * 60L;
  t -= sign == '-' ? -offset : offset;
  return DosStampOf(t);
}

}  // namespace

std::vector<LsarEntry> ParseLsarJson(std::string_view json) {
  std::vector<LsarEntry> out;
  // The false argument turns parse exceptions off; bad input comes back as a discarded value.
  Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return out;
  auto contents = doc.find("lsarContents");
  if (contents == doc.end() || !contents->is_array()) return out;
  for (const auto& e : *contents) {
    if (!e.is_object()) continue;
    LsarEntry le;
    le.index = static_cast<int>(Number(e, "XADIndex"));
    Member& m = le.member;
    auto name = e.find("XADFileName");
    if (name != e.end() && name->is_string()) m.name = dos::Utf8ToCp437(name->get<std::string>());
    for (char& c : m.name) {
      if (c == '\\') c = '/';
    }
    m.size = Number(e, "XADFileSize");
    m.packed = Number(e, "XADCompressedSize");
    auto method = e.find("XADCompressionName");
    if (method != e.end() && method->is_string()) m.method = method->get<std::string>();
    if (Has(e, "ARCMethod")) m.method_code = static_cast<int>(Number(e, "ARCMethod"));
    // The first key present wins, and Has lets a stored CRC of 0 count as a real one.
    for (const char* key : {"RARCRC32", "RAR5CRC32", "7zCRC32", "ZipCRC32", "ARJCRC32", "CRC32"}) {
      if (Has(e, key)) {
        m.crc = static_cast<std::uint32_t>(Number(e, key));
        m.crc_kind = CrcKind::kCrc32;
        break;
      }
    }
    // Consulted only while no CRC-32 was found, so a 16-bit value never replaces one.
    for (const char* key : {"LHACRC16", "ARCCRC16"}) {
      if (m.crc_kind == CrcKind::kNone && Has(e, key)) {
        m.crc = static_cast<std::uint32_t>(Number(e, key) & 0xFFFF);
        m.crc_kind = CrcKind::kCrc16;
      }
    }
    auto date = e.find("XADLastModificationDate");
    if (date != e.end() && date->is_string()) {
      DosStamp s = ParseTime(date->get<std::string>());
      m.dos_date = s.date;
      m.dos_time = s.time;
    }
    if (Has(e, "XADDOSFileAttributes"))
      m.dos_attrib = static_cast<std::uint8_t>(Number(e, "XADDOSFileAttributes") & 0x3F);
    m.is_dir = Number(e, "XADIsDirectory") != 0;
    m.is_special = Number(e, "XADIsLink") != 0 || Number(e, "XADIsHardLink") != 0 ||
                   Number(e, "XADIsCharacterDevice") != 0 || Number(e, "XADIsBlockDevice") != 0 ||
                   Number(e, "XADIsFIFO") != 0 || e.contains("XADLinkDestination");
    m.encrypted = Number(e, "XADIsEncrypted") != 0;
    // Backslashes are already slashes here, so either trailing separator marks a directory.
    if (!m.name.empty() && m.name.back() == '/') {
      m.is_dir = true;
      m.name.pop_back();
    }
    out.push_back(std::move(le));
  }
  return out;
}

std::vector<LsarEntry> ListWithLsar(const std::string& host_path) {
  if (!HaveTool(kLsar)) return {};
  std::string text;
  ToolResult r = RunTool(kLsar, {"-ja", "--", host_path}, [&](std::string_view b) {
    // The size is tested before appending, so the text can pass 64 MiB by one block before the run
    // is stopped and its list dropped.
    if (text.size() > (64u << 20)) return false;
    text.append(b);
    return true;
  });
  if (r.status != 0 || r.stopped) return {};
  return ParseLsarJson(text);
}

}  // namespace archive
