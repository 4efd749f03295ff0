// Keys as readable names, joined, for comparisons that print well.
#pragma once

#include <string>
#include <vector>

#include "video/keys.h"

namespace video_test {

inline std::string Names(const std::vector<std::string>& keys) {
  std::string s;
  for (const auto& k : keys) s += video::KeyName(k);
  return s;
}

}  // namespace video_test
