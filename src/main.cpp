// zolt: builds the platform and runs the program.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("ZOLT 1.05");
    return 0;
  }
  std::fputs("zolt: the program layers are not built yet\n", stderr);
  return 1;
}
