// One interface over every archive format: open by signature, list, read
// (test and extract are built on it), delete, add, comment.
//
// `Archive` owns an open archive file and its member list, read once at
// open. Reading a member streams its bytes to a sink and ends with a
// status; backends fall back in a fixed order (libzip or libarchive first,
// then the host tools) and a member none of them decodes is kUnsupported,
// never a CRC error. Writes that a format cannot do throw `Refused` and
// change nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "archive/member.h"

namespace archive {

// Where a member's bytes go. Restart() drops what was written so far (a
// backend that fails half way hands the member to the next one).
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Write(std::string_view bytes) = 0;  // may throw to stop the read
  virtual void Restart() = 0;
};

struct ReadResult {
  ReadStatus status = ReadStatus::kOk;
  std::string detail;  // what a backend said, for messages
};

// The file is not an archive of a known format, or is damaged beyond
// listing.
class BadArchive : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An operation the format cannot do here (writing RAR, PAK or CAB).
class Refused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file to add: its host path and the name it gets in the archive.
struct AddItem {
  std::string host_path;
  std::string name;  // CP437, "/" separated
};

class Archive {
 public:
  virtual ~Archive() = default;
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  Format format() const { return format_; }
  const std::string& host_path() const { return host_path_; }
  const std::vector<Member>& members() const { return members_; }
  const std::string& comment() const { return comment_; }

  // Decodes member `index` into `sink`, checking its stored CRC. A
  // directory or a link is kRefused without reading.
  ReadResult Read(std::size_t index, Sink& sink);

  // Removes members (indexes into members()). The archive is rewritten
  // beside itself and renamed over, so a failure leaves it as it was.
  virtual void Delete(const std::vector<std::size_t>& indexes);
  // Adds or replaces members.
  virtual void Add(const std::vector<AddItem>& items);
  virtual void SetComment(std::string_view text);

 protected:
  Archive(Format format, std::string host_path)
      : format_(format), host_path_(std::move(host_path)) {}

  // The backend's decoding; `verified` is set when the backend checked the
  // CRC itself (then Read does not compute it again).
  virtual ReadResult ReadMember(std::size_t index, Sink& sink, bool& verified) = 0;

  std::vector<Member> members_;
  std::string comment_;

 private:
  Format format_;
  std::string host_path_;
};

// Opens an existing archive by its signature. Throws BadArchive, or
// ToolMissing (host_tool.h) when only a missing tool could read it.
std::unique_ptr<Archive> OpenArchive(const std::string& host_path);

// For adding: the existing archive, or an empty one of `format` when the
// file does not exist yet (made by the first Add).
std::unique_ptr<Archive> OpenForUpdate(const std::string& host_path, Format format);

}  // namespace archive
