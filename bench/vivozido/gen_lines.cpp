// gen_lines COUNT WIDTH FILE: COUNT random lines of WIDTH printable
// characters with CR LF, from a fixed seed so every run sorts the same data.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: gen_lines COUNT WIDTH FILE\n", stderr);
    return 2;
  }
  long count = std::atol(argv[1]);
  int width = std::atoi(argv[2]);
  std::FILE* f = std::fopen(argv[3], "wb");
  if (!f || count < 0 || width < 0) {
    std::perror(argv[3]);
    return 1;
  }
  std::mt19937_64 rng(20261221);
  std::uniform_int_distribution<int> printable(32, 126);
  std::string out;
  out.reserve(static_cast<std::size_t>(count) * (static_cast<std::size_t>(width) + 2));
  for (long i = 0; i < count; ++i) {
    for (int c = 0; c < width; ++c) out.push_back(static_cast<char>(printable(rng)));
    out += "\r\n";
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  ok = std::fclose(f) == 0 && ok;
  return ok ? 0 : 1;
}
