// libFuzzer target for the parsers of archiver output: lsar's JSON
// listing, and the viewer's reading of a listing (the first byte picks the
// archiver row, the rest are lines). Names from either must be usable by
// the 8.3 naming, whose names must be unique.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "archive/lsar_listing.h"
#include "archive/member_names.h"
#include "viewers/viewer_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 0x80) {
    std::vector<archive::Member> members;
    for (auto& e : archive::ParseLsarJson(text)) members.push_back(e.member);
    archive::DosNames names = archive::MakeDosNames(members);
    std::set<std::string> seen(names.flat.begin(), names.flat.end());
    if (seen.size() != names.flat.size()) std::abort();
    for (const auto& m : members) archive::NameProblem(m);
    return 0;
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    lines.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  viewers::ArchiverRow row = viewers::ArchiverRowOf(1 + data[0] % 6, false);
  viewers::ViewerListing l = viewers::BuildListing(lines, row);
  if (l.lines.size() > viewers::kMaxViewerLines) std::abort();
  for (int i = 0; i < static_cast<int>(l.lines.size()); ++i) {
    if (viewers::IsMemberLine(l, i, row)) {
      viewers::MemberNameOf(l.lines[static_cast<std::size_t>(i)], row);
      viewers::CrcOf(l.lines[static_cast<std::size_t>(i)], row);
    }
  }
  return 0;
}
