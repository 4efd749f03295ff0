// libFuzzer target: ZIP reduce; the parameter picks the factor 1-4.
#include <cstddef>
#include <cstdint>

#include "archive/legacy/methods.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  legacy_fuzz::Input in;
  if (!legacy_fuzz::Split(d, n, in)) return 0;
  legacy_fuzz::Check(archive::legacy::Unreduce(in.data, in.size, 1 + in.param % 4), in.size);
  return 0;
}
