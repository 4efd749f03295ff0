// libFuzzer target for the archive header readers: the first byte picks
// ARJ, ARC/PAK, the ZIP repair, the authenticity stripping or the format
// detection; the rest is the file. Every member of a listing must lie
// inside the file, and a repaired ZIP must have a central directory that
// can be walked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archive/raw_headers.h"
#include "archive/signature.h"
#include "archive/zip_repair.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 5) {
    case 0:
    case 1: {
      archive::RawListing l =
          data[0] % 5 == 0 ? archive::ParseArjHeaders(file) : archive::ParseArcHeaders(file, true);
      for (const auto& m : l.members) {
        if (m.data_offset > file.size() || m.member.packed > file.size() - m.data_offset)
          std::abort();
      }
      break;
    }
    case 2: {
      // The rebuilt central directory must be one a reader can walk.
      archive::ZipRepair r = archive::RepairZip(file);
      if (!archive::StripAuthenticity(r.fixed).error.empty()) std::abort();
      break;
    }
    case 3: {
      archive::StripResult s = archive::StripAuthenticity(file);
      if (s.changed && s.output.size() >= file.size()) std::abort();
      break;
    }
    default:
      archive::DetectFormat(file, file.size() > 64 ? file.substr(file.size() - 64) : file);
      break;
  }
  return 0;
}
