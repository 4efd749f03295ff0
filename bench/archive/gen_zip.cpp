// gen_zip MANY COUNT FILE: a ZIP of COUNT small members (names in
//                          directories, a few hundred bytes each)
// gen_zip BIG MEGABYTES FILE: a ZIP of about MEGABYTES of text-like data in
//                          4 MiB members, deflated
// From a fixed seed, so every run works on the same archives.
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Words(std::mt19937_64& rng, std::size_t bytes) {
  static const char* const kWords[] = {"file",      "area", "board", "upload", "sysop", "door",
                                       "zmodem",    "baud", "node",  "caller", "menu",  "bulletin",
                                       "shareware", "ansi", "modem", "echo"};
  std::uniform_int_distribution<int> pick(0, 15), digit(0, 9999);
  std::string s;
  s.reserve(bytes + 16);
  while (s.size() < bytes) {
    s += kWords[pick(rng)];
    s += (digit(rng) % 13 == 0) ? "\r\n" : " ";
    if (digit(rng) % 7 == 0) s += std::to_string(digit(rng));
  }
  s.resize(bytes);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "MANY") != 0 && std::strcmp(argv[1], "BIG") != 0)) {
    std::fputs("usage: gen_zip MANY COUNT FILE | gen_zip BIG MEGABYTES FILE\n", stderr);
    return 2;
  }
  const bool many = std::strcmp(argv[1], "MANY") == 0;
  const long n = std::atol(argv[2]);
  int err = 0;
  zip_t* z = zip_open(argv[3], ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) return 1;
  std::mt19937_64 rng(20261221);
  std::vector<std::string> data;  // kept until zip_close
  const long members = many ? n : (n + 3) / 4;
  data.reserve(static_cast<std::size_t>(members));
  for (long i = 0; i < members; ++i) {
    data.push_back(Words(rng, many ? 200 + static_cast<std::size_t>(i % 300) : (4u << 20)));
    char name[64];
    if (many) {
      std::snprintf(name, sizeof name, "DIR%03ld/F%05ld.TXT", i / 500, i);
    } else {
      std::snprintf(name, sizeof name, "PART%04ld.TXT", i);
    }
    zip_source_t* src = zip_source_buffer(z, data.back().data(), data.back().size(), 0);
    zip_int64_t idx = zip_file_add(z, name, src, 0);
    if (idx < 0) return 1;
    zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, many ? 9 : 1);
  }
  return zip_close(z) == 0 ? 0 : 1;
}
