// One member of an archive as every backend reports it.
//
// Names are CP437 bytes with "/" between directories, exactly as stored
// (a "\" of a DOS archiver is turned into "/"); nothing here is validated:
// extraction checks a name before it goes near the disk. Dates and times
// are the DOS packed form (local time), the way the archivers print them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace archive {

enum class Format { kUnknown, kZip, kArj, kLha, kArc, kPak, kRar, k7z, kCab };

// What the member's stored check value is.
enum class CrcKind { kNone, kCrc16, kCrc32 };

struct Member {
  std::string name;               // CP437, "/" separated
  std::uint64_t size = 0;         // original bytes
  std::uint64_t packed = 0;       // bytes in the archive
  std::string method;             // short method name for listings ("Deflate", "-lh5-")
  int method_code = -1;           // the format's own method number, -1 when unknown
  std::uint16_t dos_date = 0x21;  // 1980-01-01
  std::uint16_t dos_time = 0;
  std::uint32_t crc = 0;
  CrcKind crc_kind = CrcKind::kNone;
  std::uint8_t dos_attrib = 0x20;  // archive bit
  bool is_dir = false;
  bool is_special = false;  // symlink, hard link, device, FIFO: never extracted
  bool encrypted = false;
};

// How reading one member ended.
enum class ReadStatus {
  kOk,
  kCrcError,     // decoded, but the data does not match the stored check
  kUnsupported,  // no backend decodes this method
  kEncrypted,    // needs a password
  kBadData,      // the archive is damaged at this member
  kRefused,      // a link, device, directory or a name extraction refuses
};

const char* FormatName(Format f);  // "ZIP", "ARJ", "LHA", ...

}  // namespace archive
