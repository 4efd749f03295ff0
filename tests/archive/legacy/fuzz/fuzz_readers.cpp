// libFuzzer target: the ZIP, ARC/PAK and LHA header readers and the
// facade over a whole archive image (the parameter picks the format).
// Every listed member's data must lie inside the image, and extracting it
// must end with a status, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "archive/legacy/containers.h"
#include "archive/legacy/legacy.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  using namespace archive::legacy;
  legacy_fuzz::Input in;
  if (!legacy_fuzz::Split(d, n, in)) return 0;
  std::vector<Member> members;
  std::string error;
  Format format = Format::kZip;
  bool ok = false;
  switch (in.param % 3) {
    case 0:
      ok = ReadZipMembers(in.data, members, error);
      break;
    case 1:
      ok = ReadArcMembers(in.data, members, error), format = Format::kArc;
      break;
    default:
      ok = ReadLhaMembers(in.data, members, error), format = Format::kLha;
      break;
  }
  if (!ok && error.empty()) std::abort();
  for (const Member& m : members) {
    if (m.data_offset > in.data.size() || m.packed_size > in.data.size() - m.data_offset)
      std::abort();
    Extracted x = ExtractMember(in.data, format, m, 1 << 20);
    if (x.status == Status::kOk && !m.directory && !m.link && x.bytes.size() != m.size)
      std::abort();
  }
  return 0;
}
