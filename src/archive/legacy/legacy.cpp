#include "archive/legacy/legacy.h"

#include <algorithm>
#include <cctype>

#include "archive/legacy/crc.h"
#include "archive/legacy/methods.h"
#include "archive/legacy/read_file.h"

namespace archive::legacy {
namespace {

bool EndsInPakTrailer(ByteView f) {
  return f.size() >= 2 && f[f.size() - 2] == 0xFE && f[f.size() - 1] == 0x00;
}

std::string LowerExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// Runs the decoder for the member's method; nullopt when there is none.
std::optional<Decoded> Decode(Format format, const Member& m, ByteView raw, std::size_t size) {
  if (format == Format::kZip) {
    switch (m.method_id) {
      case 0:
        break;
      case 1:
        return Unshrink(raw, size);
      case 2:
      case 3:
      case 4:
      case 5:
        return Unreduce(raw, size, m.method_id - 1);
      case 6:
        return Explode(raw, size, (m.flags & 2) != 0, (m.flags & 4) != 0);
      default:
        return std::nullopt;
    }
  } else if (format == Format::kLha) {
    if (m.method_id == 1) return DecodeLh1(raw, size);
    if (m.method_id != 0) return std::nullopt;
  } else {
    switch (m.method_id) {
      case 1:
      case 2:
        break;
      case 3:
        return Unpack(raw, size);
      case 4:
        return Unsqueeze(raw, size);
      case 5:
        return Uncrunch(raw, size, CrunchVariant::kOldNoRle);
      case 6:
        return Uncrunch(raw, size, CrunchVariant::kOld);
      case 7:
        return Uncrunch(raw, size, CrunchVariant::kNewHash);
      case 8:
        return UncrunchLzw(raw, size);
      case 9:
        return Unsquash(raw, size);
      default:
        return std::nullopt;
    }
  }
  // Stored: the packed data is the member.
  if (raw.size() < size) return Truncated();
  return Decoded{Bytes(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(size)), {}, {}};
}

Extracted Check(Format format, const Member& m, Decoded d) {
  if (!d.ok()) return {Status::kDataError, d.error, {}};
  bool good = format == Format::kZip ? Crc32(d.bytes) == m.crc : Crc16(d.bytes) == m.crc;
  if (!good) return {Status::kCrcError, "CRC error: " + m.name, {}};
  return {Status::kOk, {}, std::move(d.bytes)};
}

bool ReadListing(ByteView file, const std::filesystem::path& path, Listing& l) {
  std::optional<Format> f = DetectFormat(file, path);
  if (!f) {
    l.status = Status::kNotArchive;
    l.error = "not a ZIP, ARC, PAK or LHA archive";
    return false;
  }
  l.format = *f;
  bool ok = false;
  switch (*f) {
    case Format::kZip:
      ok = ReadZipMembers(file, l.members, l.error);
      break;
    case Format::kArc:
    case Format::kPak:
      ok = ReadArcMembers(file, l.members, l.error);
      break;
    case Format::kLha:
      ok = ReadLhaMembers(file, l.members, l.error);
      break;
  }
  if (!ok) l.status = Status::kDamaged;
  return ok;
}

}  // namespace

const char* StatusText(Status status) {
  switch (status) {
    case Status::kOk:
      return "OK";
    case Status::kIoError:
      return "cannot read file";
    case Status::kNotArchive:
      return "not an archive";
    case Status::kDamaged:
      return "damaged archive";
    case Status::kNoSuchMember:
      return "no such member";
    case Status::kUnsupportedMethod:
      return "unsupported method";
    case Status::kTooLarge:
      return "member too large";
    case Status::kDataError:
      return "data error";
    case Status::kCrcError:
      return "CRC error";
  }
  return "?";
}

std::optional<Format> DetectFormat(ByteView f, const std::filesystem::path& path) {
  if (f.size() >= 4 && f[0] == 'P' && f[1] == 'K' &&
      ((f[2] == 3 && f[3] == 4) || (f[2] == 5 && f[3] == 6)))
    return Format::kZip;
  if (f.size() >= 2 && f[0] == 0x1A && f[1] <= 20)
    return LowerExtension(path) == ".pak" || EndsInPakTrailer(f) ? Format::kPak : Format::kArc;
  if (f.size() >= 7 && f[2] == '-' && f[3] == 'l' && (f[4] == 'h' || f[4] == 'z') && f[6] == '-')
    return Format::kLha;
  return std::nullopt;
}

bool Supports(Format format, int method_id) {
  switch (format) {
    case Format::kZip:
      return method_id >= 0 && method_id <= 6;
    case Format::kArc:
    case Format::kPak:
      return method_id >= 1 && method_id <= 9;
    case Format::kLha:
      return method_id == 0 || method_id == 1;
  }
  return false;
}

Listing ListMembers(const std::filesystem::path& path) {
  Listing l;
  Bytes file;
  if (!ReadWholeFile(path, file, l.error)) {
    l.status = Status::kIoError;
    return l;
  }
  ReadListing(file, path, l);
  return l;
}

LoadedArchive LoadArchive(const std::filesystem::path& path) {
  LoadedArchive a;
  if (!ReadWholeFile(path, a.image, a.listing.error)) {
    a.listing.status = Status::kIoError;
    return a;
  }
  ReadListing(a.image, path, a.listing);
  return a;
}

Extracted ExtractMember(const std::filesystem::path& path, std::size_t index,
                        std::uint64_t max_size) {
  Listing l;
  Bytes file;
  if (!ReadWholeFile(path, file, l.error)) return {Status::kIoError, l.error, {}};
  ReadListing(file, path, l);
  if (index >= l.members.size()) {
    if (l.status != Status::kOk) return {l.status, l.error, {}};
    return {Status::kNoSuchMember, "no member " + std::to_string(index), {}};
  }
  return ExtractMember(file, l.format, l.members[index], max_size);
}

Extracted ExtractMember(ByteView file, Format format, const Member& m, std::uint64_t max_size) {
  if (m.encrypted) return {Status::kUnsupportedMethod, "encrypted: " + m.name, {}};
  if (m.directory) return {Status::kOk, {}, {}};
  if (m.link && format == Format::kLha)  // the target is in the header
    return {Status::kOk, {}, Bytes(m.link_target.begin(), m.link_target.end())};
  if (!Supports(format, m.method_id))
    return {Status::kUnsupportedMethod, "unsupported method " + m.method + ": " + m.name, {}};
  if (m.size > max_size) return {Status::kTooLarge, "member too large: " + m.name, {}};
  if (m.data_offset > file.size() || m.packed_size > file.size() - m.data_offset)
    return {Status::kDamaged, "member data runs past the end: " + m.name, {}};
  ByteView raw = file.subspan(m.data_offset, m.packed_size);
  std::optional<Decoded> d = Decode(format, m, raw, m.size);
  if (!d) return {Status::kUnsupportedMethod, "unsupported method " + m.method + ": " + m.name, {}};
  return Check(format, m, std::move(*d));
}

Extracted DecodeZipData(int method, std::uint16_t flags, ByteView raw, std::uint64_t size,
                        std::uint32_t crc32) {
  Member m;
  m.method_id = method;
  m.flags = flags;
  m.size = size;
  m.crc = crc32;
  m.packed_size = raw.size();
  m.encrypted = (flags & 1) != 0;
  m.method = "method " + std::to_string(method);
  m.name = "member";
  return ExtractMember(raw, Format::kZip, m, size);
}

}  // namespace archive::legacy
