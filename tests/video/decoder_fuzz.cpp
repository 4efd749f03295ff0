// libFuzzer target for the key decoder: the first byte picks the options,
// the rest is split into reads at 0xFF bytes. Every key must be one byte or
// an extended pair, and nothing may stay held after the timeout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "video/decoder.h"
#include "video/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  video::DecoderOptions o{
      .remote = (data[0] & 1) != 0, .doorway = (data[0] & 2) != 0, .utf8 = (data[0] & 4) != 0};
  video::KeyDecoder d(o);
  std::vector<std::string> out;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  while (!rest.empty()) {
    std::size_t cut = rest.find('\xff');
    d.Feed(rest.substr(0, cut), out);
    if ((data[0] & 8) != 0 && d.Pending()) d.Timeout(out);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  d.Timeout(out);
  if (d.Pending()) std::abort();
  for (const auto& k : out)
    if (!(k.size() == 1 || video::IsExtended(k))) std::abort();
  return 0;
}
