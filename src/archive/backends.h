// The backends behind OpenArchive, one file each, and what they share.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/crc.h"
#include "archive/host_tool.h"

namespace archive {

// libzip (zip_archive.cpp). `create`: a missing file is a new archive.
std::unique_ptr<Archive> OpenZip(const std::string& host_path, bool create);
// libarchive with the host tools behind it: RAR, LHA, 7z, CAB.
std::unique_ptr<Archive> OpenLibarchive(const std::string& host_path, Format format, bool create);
// ARJ headers read here; data through the host tools.
std::unique_ptr<Archive> OpenArj(const std::string& host_path, bool create);
// ARC and PAK headers read here; data through the host tools.
std::unique_ptr<Archive> OpenArc(const std::string& host_path, Format format, bool create);

// A sink that passes bytes on and keeps the CRC of what passed.
class CrcSink final : public Sink {
 public:
  CrcSink(Sink& next, bool crc16) : next_(next) { state_.want16 = crc16; }
  void Write(std::string_view bytes) override {
    state_.Add(bytes);
    next_.Write(bytes);
  }
  void Restart() override {
    bool w = state_.want16;
    state_ = {};
    state_.want16 = w;
    next_.Restart();
  }
  bool Matches(const Member& m) const {
    if (m.crc_kind == CrcKind::kCrc16) return state_.crc16 == m.crc;
    if (m.crc_kind == CrcKind::kCrc32) return state_.crc32 == m.crc;
    return true;
  }
  std::uint64_t bytes() const { return state_.bytes; }
  std::uint32_t crc32() const { return state_.crc32; }
  std::uint16_t crc16() const { return state_.crc16; }

 private:
  Sink& next_;
  CrcState state_;
};

// One host tool that may decode a member to its standard output.
struct ToolAttempt {
  ToolName tool;
  std::vector<std::string> args;
};

// Tries the tools in order (those installed), each writing the member to
// stdout, and checks the CRC. A tool that fails or gives a wrong CRC hands
// over to the next; a CRC mismatch that no tool got past is kCrcError, a
// member no tool could decode is kUnsupported (naming a missing tool's
// package when none was installed).
ReadResult ReadThroughTools(const Member& m, const std::vector<ToolAttempt>& attempts, Sink& sink);

// The own decoders (archive/legacy) on one member, for the methods they
// know; nullopt hands the member on to the host tools. The result's CRC
// was checked by the decoder.
std::optional<ReadResult> ReadWithLegacy(const std::string& host_path, Format format,
                                         std::size_t index, const Member& m, Sink& sink);

// Replaces `target` by `replacement` (a host file, perhaps on another file
// system): copied to a temporary beside the target, synced, renamed over.
void ReplaceFile(const std::string& target, const std::string& replacement);

// Copies the files to add into `dir` under their archive names (so a host
// tool stores just those names), keeping their modification times.
std::vector<std::string> StageFiles(const std::vector<AddItem>& items, const std::string& dir);

}  // namespace archive
