// legacy_bench_gen SAMPLE INDEX COUNT OUT: writes an archive in SAMPLE's
// format holding member INDEX of SAMPLE COUNT times (same name, same
// packed bytes), so a whole-process timing is spent decoding rather than
// starting up. ZIP members get a fresh central directory (and no data
// descriptor); ARC/PAK and LHA members are their header and data repeated,
// then the end marker.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "archive/legacy/legacy.h"
#include "archive/legacy/read_file.h"

using archive::legacy::Bytes;

namespace {

void Put(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Set(Bytes& b, std::size_t at, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s SAMPLE INDEX COUNT OUT\n", argv[0]);
    return 2;
  }
  std::size_t index = std::strtoul(argv[2], nullptr, 10);
  std::size_t count = std::strtoul(argv[3], nullptr, 10);
  archive::legacy::Listing l = archive::legacy::ListMembers(argv[1]);
  Bytes image;
  std::string error;
  if (l.status != archive::legacy::Status::kOk || index >= l.members.size() ||
      !archive::legacy::ReadWholeFile(argv[1], image, error)) {
    std::fprintf(stderr, "cannot read member %zu of %s\n", index, argv[1]);
    return 1;
  }
  const archive::legacy::Member& m = l.members[index];
  Bytes record(image.begin() + static_cast<std::ptrdiff_t>(m.header_offset),
               image.begin() + static_cast<std::ptrdiff_t>(m.data_offset + m.packed_size));
  Bytes out;
  if (l.format == archive::legacy::Format::kZip) {
    if (count > 65535) count = 65535;
    // The sizes and CRC go into the local header itself.
    Set(record, 6, (record[6] | (record[7] << 8)) & ~0x0008u, 2);
    Set(record, 14, m.crc, 4);
    Set(record, 18, static_cast<std::uint32_t>(m.packed_size), 4);
    Set(record, 22, static_cast<std::uint32_t>(m.size), 4);
    std::size_t name_len = record[26] | (record[27] << 8);
    Bytes central;
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t offset = static_cast<std::uint32_t>(out.size());
      out.insert(out.end(), record.begin(), record.end());
      Put(central, 0x02014b50, 4);
      Put(central, 0x0014, 2);
      central.insert(central.end(), record.begin() + 4, record.begin() + 28);
      Put(central, 0, 2);  // extra
      Put(central, 0, 2);  // comment
      Put(central, 0, 2);  // disk
      Put(central, 0, 2);  // internal attributes
      Put(central, 0, 4);  // external attributes
      Put(central, offset, 4);
      central.insert(central.end(), record.begin() + 30, record.begin() + 30 + name_len);
    }
    std::uint32_t cd = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    Put(out, 0x06054b50, 4);
    Put(out, 0, 4);
    Put(out, static_cast<std::uint32_t>(count), 2);
    Put(out, static_cast<std::uint32_t>(count), 2);
    Put(out, static_cast<std::uint32_t>(central.size()), 4);
    Put(out, cd, 4);
    Put(out, 0, 2);
  } else {
    for (std::size_t i = 0; i < count; ++i) out.insert(out.end(), record.begin(), record.end());
    if (l.format == archive::legacy::Format::kLha) {
      out.push_back(0);
    } else {
      out.insert(out.end(), {0x1A, 0x00});
    }
  }
  std::ofstream f(argv[4], std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return f ? 0 : 1;
}
