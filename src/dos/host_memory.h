// The host's memory figures, which stand in for DOS's free memory: the
// one reader of /proc/meminfo.
#pragma once

#include <cstdint>
#include <string>

namespace dos {

struct HostMemoryInfo {
  std::int64_t available_bytes = 0;  // MemAvailable
  std::int64_t swap_free_kb = 0;     // SwapFree
};

// Reads the figures of a meminfo file ("MemAvailable:  123456 kB" lines);
// a missing file or line leaves its figure 0.
HostMemoryInfo ReadHostMemory(const std::string& meminfo = "/proc/meminfo");

}  // namespace dos
