// Readable, stable names for parameterised cases (ctest lists them).
#pragma once

#include <string>
#include <string_view>

namespace commands_test {

// Letters and digits of a text, everything else as "_", never empty.
inline std::string CaseName(std::string_view text, std::size_t index) {
  std::string out;
  for (char c : text) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    out += alnum ? c : '_';
  }
  return out + "_" + std::to_string(index);
}

}  // namespace commands_test
