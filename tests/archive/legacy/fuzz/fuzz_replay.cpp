// Runs a fuzz target without libFuzzer (compilers other than clang): the
// packed data of the sample members named on the command line, then, for
// a bounded time, deterministic mutations of them (cuts, bit flips,
// overwritten runs, other stated sizes) and small random inputs.
//   fuzz_replay_X ARCHIVES_DIR SECONDS [SAMPLE:INDEX:PARAM ...]
// SAMPLE:INDEX:PARAM seeds the member's raw data with its stated size;
// INDEX -1 seeds the whole archive image.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "archive/legacy/legacy.h"
#include "archive/legacy/read_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n);

namespace {

using archive::legacy::Bytes;

Bytes Frame(std::size_t size, int param, const std::uint8_t* data, std::size_t n) {
  Bytes b{static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
          static_cast<std::uint8_t>(((size >> 16) & 1) | (param << 1))};
  b.insert(b.end(), data, data + n);
  return b;
}

bool LoadSeed(const std::string& dir, const std::string& spec, Bytes& out) {
  std::size_t a = spec.find(':');
  std::size_t b = spec.find(':', a + 1);
  if (a == std::string::npos || b == std::string::npos) return false;
  std::string file = dir + "/" + spec.substr(0, a);
  int index = std::stoi(spec.substr(a + 1, b - a - 1));
  int param = std::stoi(spec.substr(b + 1));
  Bytes image;
  std::string error;
  if (!archive::legacy::ReadWholeFile(file, image, error)) return false;
  if (index < 0) {
    out = Frame(0, param, image.data(), image.size());
    return true;
  }
  archive::legacy::Listing l = archive::legacy::ListMembers(file);
  if (index >= static_cast<int>(l.members.size())) return false;
  const auto& m = l.members[index];
  out = Frame(m.size, param, image.data() + m.data_offset, m.packed_size);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s ARCHIVES_DIR SECONDS [SAMPLE:INDEX:PARAM ...]\n", argv[0]);
    return 2;
  }
  std::vector<Bytes> seeds;
  for (int i = 3; i < argc; ++i) {
    Bytes s;
    if (!LoadSeed(argv[1], argv[i], s)) {
      std::fprintf(stderr, "cannot load seed %s\n", argv[i]);
      return 2;
    }
    seeds.push_back(std::move(s));
  }
  for (const Bytes& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());

  std::mt19937 rng(12345);
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::stod(argv[2]));
  long runs = 0;
  while (std::chrono::steady_clock::now() < until) {
    Bytes b;
    if (seeds.empty() || rng() % 8 == 0) {
      b.resize(3 + rng() % 200);
      for (auto& c : b) c = static_cast<std::uint8_t>(rng());
    } else {
      b = seeds[rng() % seeds.size()];
      if (b.size() < 5) continue;
      switch (rng() % 4) {
        case 0:
          b.resize(3 + rng() % (b.size() - 2));
          break;
        case 1:
          for (int k = 1 + rng() % 8; k > 0; --k) b[3 + rng() % (b.size() - 3)] ^= 1 << (rng() % 8);
          break;
        case 2: {
          std::size_t at = 3 + rng() % (b.size() - 3);
          for (std::size_t k = 0; k < 16 && at + k < b.size(); ++k)
            b[at + k] = static_cast<std::uint8_t>(rng());
          break;
        }
        default:
          b[0] = static_cast<std::uint8_t>(rng());
          b[1] = static_cast<std::uint8_t>(rng());
          break;
      }
    }
    LLVMFuzzerTestOneInput(b.data(), b.size());
    ++runs;
  }
  std::printf("%ld inputs after %zu seeds: no fault\n", runs, seeds.size());
  return 0;
}
