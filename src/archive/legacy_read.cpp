// The own decoders of archive/legacy for the DOS-era methods, first in the
// fallback order for the methods they know (ZIP shrink, reduce, implode;
// ARC/PAK packed to distilled; LHA -lh1-): they decode what no Debian tool
// gets right and check the CRC themselves.
#include "archive/backends.h"
#include "archive/legacy/legacy.h"

namespace archive {

namespace {

std::string Fold(std::string s) {
  for (char& c : s) {
    if (c == '\\') c = '/';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return s;
}

}  // namespace

std::optional<ReadResult> ReadWithLegacy(const std::string& host_path, Format format,
                                         std::size_t index, const Member& m, Sink& sink) {
  if (format != Format::kZip && format != Format::kArc && format != Format::kPak &&
      format != Format::kLha)
    return std::nullopt;
  // The decoders work on the member in memory: large ones go to the tools.
  if (m.size > (512u << 20)) return std::nullopt;
  legacy::LoadedArchive a = legacy::LoadArchive(host_path);
  const auto& members = a.listing.members;
  // The same member in their listing: at the same place, else by name.
  const legacy::Member* found = nullptr;
  const std::string want = Fold(m.name);
  if (index < members.size() && Fold(members[index].name) == want) found = &members[index];
  for (std::size_t i = 0; !found && i < members.size(); ++i) {
    if (Fold(members[i].name) == want) found = &members[i];
  }
  if (!found || found->link || found->directory) return std::nullopt;
  if (!legacy::Supports(a.listing.format, found->method_id)) return std::nullopt;
  legacy::Extracted x = legacy::ExtractMember(a.image, a.listing.format, *found);
  switch (x.status) {
    case legacy::Status::kOk:
      sink.Write(std::string_view(reinterpret_cast<const char*>(x.bytes.data()), x.bytes.size()));
      return ReadResult{};
    case legacy::Status::kCrcError:
      return ReadResult{ReadStatus::kCrcError, x.error};
    case legacy::Status::kDataError:
      return ReadResult{ReadStatus::kBadData, x.error};
    default:
      return std::nullopt;  // the tools may still know it
  }
}

}  // namespace archive
