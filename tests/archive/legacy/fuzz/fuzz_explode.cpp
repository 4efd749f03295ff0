// libFuzzer target: ZIP implode; the parameter's low bits are the 8K and literal-tree flags.
#include <cstddef>
#include <cstdint>

#include "archive/legacy/methods.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  legacy_fuzz::Input in;
  if (!legacy_fuzz::Split(d, n, in)) return 0;
  legacy_fuzz::Check(
      archive::legacy::Explode(in.data, in.size, (in.param & 1) != 0, (in.param & 2) != 0),
      in.size);
  return 0;
}
