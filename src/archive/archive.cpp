/*
 * Gives the archive backends a common front: opening picks a backend from the file's signature,
 * and reading makes the format-independent checks before the backend decodes. Read turns away
 * directories, links and encrypted members, then puts a CrcSink between the backend and the
 * caller's sink. The write operations here are defaults that throw Refused, so a backend that can
 * write has to override them.
 */
#include "archive/archive.h"

#include <sys/stat.h>

#include "archive/backends.h"
#include "archive/signature.h"

namespace archive {

ReadResult Archive::Read(std::size_t index, Sink& sink) {
  if (index >= members_.size()) return {ReadStatus::kRefused, "no such member"};
  const Member& m = members_[index];
  if (m.is_dir) return {ReadStatus::kRefused, "directory"};
  if (m.is_special) return {ReadStatus::kRefused, "link or device"};
  if (m.encrypted) return {ReadStatus::kEncrypted, "encrypted"};
  CrcSink crc(sink, m.crc_kind == CrcKind::kCrc16);
  bool verified = false;
  ReadResult r = ReadMember(index, crc, verified);
  // The CRC is compared only after a decode that reported success, so a backend's own failure
  // status passes through unchanged. By then the bytes have already reached the caller's sink.
  if (r.status == ReadStatus::kOk && !verified && !crc.Matches(m))
    return {ReadStatus::kCrcError, "CRC"};
  return r;
}

namespace {

[[noreturn]] void RefuseWrite(Format f) {
  if (f == Format::kRar)
    throw Refused("RAR archives cannot be written with free software; the archive was not changed");
  throw Refused(std::string(FormatName(f)) +
                " archives cannot be written here; the archive was not changed");
}

}  // namespace

void Archive::Delete(const std::vector<std::size_t>&) {
  RefuseWrite(format_);
}
void Archive::Add(const std::vector<AddItem>&) {
  RefuseWrite(format_);
}
void Archive::SetComment(std::string_view) {
  RefuseWrite(format_);
}

namespace {

std::unique_ptr<Archive> OpenFormat(const std::string& host_path, Format format, bool create) {
  switch (format) {
    case Format::kZip:
      return OpenZip(host_path, create);
    case Format::kArj:
      return OpenArj(host_path, create);
    case Format::kArc:
    case Format::kPak:
      return OpenArc(host_path, format, create);
    case Format::kRar:
    case Format::kLha:
    case Format::k7z:
    case Format::kCab:
      return OpenLibarchive(host_path, format, create);
    case Format::kUnknown:
      break;
  }
  throw BadArchive("not an archive of a known format");
}

}  // namespace

std::unique_ptr<Archive> OpenArchive(const std::string& host_path) {
  struct stat st {};
  if (::stat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    throw BadArchive("archive not found");
  Format f = DetectFileFormat(host_path);
  if (f == Format::kUnknown) throw BadArchive("not an archive of a known format");
  return OpenFormat(host_path, f, false);
}

std::unique_ptr<Archive> OpenForUpdate(const std::string& host_path, Format format) {
  struct stat st {};
  if (::stat(host_path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) throw BadArchive("not a file");
    // An empty file counts as no archive yet and falls through to creation in the requested
    // format. A file with content is opened by its signature, whatever format says.
    if (st.st_size > 0) return OpenArchive(host_path);
  }
  return OpenFormat(host_path, format, true);
}

}  // namespace archive
