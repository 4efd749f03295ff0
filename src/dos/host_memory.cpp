/*
 * Picks two figures by name from a meminfo text; a file that cannot be opened ends the loop at
 * once.
 */
#include "dos/host_memory.h"

#include <fstream>
#include <sstream>

namespace dos {

HostMemoryInfo ReadHostMemory(const std::string& meminfo) {
  HostMemoryInfo m;
  std::ifstream in(meminfo);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    std::int64_t kb = 0;
    if (!(words >> name >> kb)) continue;
    // 2 kB becomes 2048 bytes; swap stays in kB.
    if (name == "MemAvailable:") m.available_bytes = kb * 1024;
    if (name == "SwapFree:") m.swap_free_kb = kb;
  }
  return m;
}

}  // namespace dos
