// The archive layer's entry to the decoders for DOS-era methods that no
// library reads right: ZIP shrink, reduce 1-4 and implode; ARC/PAK
// packed, squeezed, crunched (methods 5-8) and squashed; LHA -lh1-. Also
// the stored members of ARC, PAK and LHA, which have no library reader.
//
//   LoadedArchive a = LoadArchive(path);      // or ListMembers(path) alone
//   for (const Member& m : a.listing.members)
//     if (Supports(a.listing.format, m.method_id))
//       Extracted x = ExtractMember(a.image, a.listing.format, m);
//
// or, member by member from the path:
//   Listing l = ListMembers(path);            // ZIP, ARC, PAK, LHA/LZH
//   for (i ...) if (Supports(l.format, l.members[i].method_id)) {
//     Extracted x = ExtractMember(path, i);   // checked against the CRC
//     if (x.status == Status::kUnsupportedMethod) ... hand on to libarchive
//   }
//
// Or, for a ZIP member whose raw data came from libzip
// (zip_fopen_index(..., ZIP_FL_COMPRESSED)):
//   Extracted x = DecodeZipData(method, flags, raw, size, crc32);
//
// A member with link set is a symbolic link: its "data" is the
// target (ZIP stores it as the member's data, LHA in the header), for the
// caller to show or refuse, never to write as a file. A directory
// extracts as no bytes.
//
// ExtractMember reports a method it has no decoder for as
// kUnsupportedMethod, never as a CRC error; kCrcError means the data
// decoded but is not what the archive says it holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive/legacy/containers.h"
#include "archive/legacy/decoded.h"

namespace archive::legacy {

enum class Status {
  kOk,
  kIoError,            // the file cannot be read
  kNotArchive,         // no format this reader knows
  kDamaged,            // the headers are damaged (members before it still listed)
  kNoSuchMember,       // index out of range
  kUnsupportedMethod,  // no decoder here for the member's method, or encrypted
  kTooLarge,           // the stated size is over the caller's limit
  kDataError,          // the packed data is truncated or invalid
  kCrcError,           // decoded, but the CRC differs from the stored one
};

// "OK", "unsupported method", "CRC error", ... for messages and logs.
const char* StatusText(Status status);

struct Listing {
  Status status = Status::kOk;
  std::string error;  // details for any status but kOk
  Format format = Format::kZip;
  std::vector<Member> members;
};

struct Extracted {
  Status status = Status::kOk;
  std::string error;
  Bytes bytes;  // the member's data when status is kOk
};

// The format by the first bytes: "PK\3\4" or "PK\5\6" ZIP, 0x1A ARC (PAK
// when the file's extension is .PAK or it ends in PAK's 0xFE trailer),
// "-lh?-"/"-lz?-" at offset 2 LHA.
std::optional<Format> DetectFormat(ByteView file, const std::filesystem::path& path);

// True when ExtractMember can decode method_id of that format (Member's
// method_id: the ZIP method, ARC/PAK method byte, or N of LHA -lhN-).
bool Supports(Format format, int method_id);

Listing ListMembers(const std::filesystem::path& path);

// An archive read once, for testing or extracting many members without
// reading it again for each (ExtractMember(path, i) reads the whole file).
struct LoadedArchive {
  Bytes image;
  Listing listing;
};
LoadedArchive LoadArchive(const std::filesystem::path& path);

// Decodes member index and checks its CRC. A member whose stated size is
// over max_size is refused before anything is decoded.
Extracted ExtractMember(const std::filesystem::path& path, std::size_t index,
                        std::uint64_t max_size = std::uint64_t{1} << 32);

// The same for a member already listed and read into memory.
Extracted ExtractMember(ByteView file, Format format, const Member& member,
                        std::uint64_t max_size = std::uint64_t{1} << 32);

// A ZIP member's raw data (method, general purpose flags, stated size and
// CRC-32 from its header) decoded and checked.
Extracted DecodeZipData(int method, std::uint16_t flags, ByteView raw, std::uint64_t size,
                        std::uint32_t crc32);

}  // namespace archive::legacy
