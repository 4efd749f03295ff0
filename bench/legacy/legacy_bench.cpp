// legacy_bench ARCHIVE: reads the archive once, decodes and CRC-checks
// every member, prints "N passed, M failed"; exit status 1 when any
// failed. The whole-process counterpart of `unzip -tqq`, `nomarch -t` and
// `lhasa t`.
#include <cstdio>
#include <string>

#include "archive/legacy/legacy.h"
#include "archive/legacy/read_file.h"

int main(int argc, char** argv) {
  using namespace archive::legacy;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ARCHIVE\n", argv[0]);
    return 2;
  }
  LoadedArchive a = LoadArchive(argv[1]);
  if (a.listing.status != Status::kOk) {
    std::fprintf(stderr, "%s: %s\n", argv[1], a.listing.error.c_str());
    return 1;
  }
  std::size_t passed = 0;
  std::size_t failed = 0;
  for (const Member& m : a.listing.members) {
    Extracted x = ExtractMember(a.image, a.listing.format, m);
    if (x.status == Status::kOk) {
      ++passed;
    } else {
      ++failed;
    }
  }
  std::printf("%zu passed, %zu failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
