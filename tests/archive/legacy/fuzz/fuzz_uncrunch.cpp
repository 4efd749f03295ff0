// libFuzzer target: ARC methods 5-7; the parameter picks the variant.
#include <cstddef>
#include <cstdint>

#include "archive/legacy/methods.h"
#include "fuzz_common.h"

// Feeds each input that Split accepts to Uncrunch, with param % 3 choosing one of three variants,
// then hands the result and the packed size to Check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  legacy_fuzz::Input in;
  if (!legacy_fuzz::Split(d, n, in)) return 0;
  legacy_fuzz::Check(
      archive::legacy::Uncrunch(in.data, in.size,
                                static_cast<archive::legacy::CrunchVariant>(in.param % 3)),
      in.size);
  return 0;
}
