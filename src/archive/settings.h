// What the archiver commands take from the site: the country date format
// (Vevorev.cfg line 24: 0 MM-DD-YY, 1 DD-MM-YY, 2 YY-MM-DD) and the limits
// that stop a decompression bomb (ZOLT.INI [archives]):
//
//   [archives]
//   max_total_mb = 4096   ; bytes one command may unpack, in MiB
//   max_member_mb = 2048  ; bytes one member may unpack to, in MiB
//   max_ratio = 1000      ; original / packed above this is refused ...
//   ratio_from_mb = 16    ; ... for members larger than this
#pragma once

#include <cstdint>
#include <string>

namespace archive {

struct Limits {
  std::uint64_t max_total = 4096ull << 20;
  std::uint64_t max_member = 2048ull << 20;
  double max_ratio = 1000;
  std::uint64_t ratio_from = 16ull << 20;
};

struct ArchiverSettings {
  int date_format = 0;
  Limits limits;
};

// Reads ZOLT.INI and VEVOREV.CFG (names in any case) in the host directory
// `home`; what is missing or malformed keeps its default.
ArchiverSettings LoadArchiverSettings(const std::string& home);

}  // namespace archive
