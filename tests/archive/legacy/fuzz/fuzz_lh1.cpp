// libFuzzer target: LHarc -lh1-.
#include <cstddef>
#include <cstdint>

#include "archive/legacy/methods.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  legacy_fuzz::Input in;
  if (!legacy_fuzz::Split(d, n, in)) return 0;
  // DecodeLh1 takes no parameter, so inputs differing only in the upper seven bits of byte 2
  // decode alike.
  legacy_fuzz::Check(archive::legacy::DecodeLh1(in.data, in.size), in.size);
  return 0;
}
