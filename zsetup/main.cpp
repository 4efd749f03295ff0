// zsetup: the companion setup program of zolt.
#include <cstdio>

int main() {
  std::puts("usage: zsetup ?ZOLT [topic] | zsetup check [DIR] | zsetup init DIR | zsetup demo DIR");
  return 0;
}
