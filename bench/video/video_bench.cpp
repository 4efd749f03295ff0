// Renderer cost on an 80 x 50 screen: a full redraw and a one-row change,
// time per frame and bytes written, in both charsets and both flavours.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "video/renderer.h"
#include "video/video.h"

namespace {

using Clock = std::chrono::steady_clock;

void Fill(video::Video& v, std::mt19937& rng) {
  for (int r = 1; r <= v.Rows(); ++r)
    for (int c = 1; c <= video::kColumns; ++c)
      v.Put(r, c,
            video::Cell{static_cast<std::uint8_t>(32 + rng() % 224),
                        static_cast<std::uint8_t>(rng() % 256)});
}

void Measure(const char* name, video::RenderOptions o) {
  video::Video v(50);
  std::mt19937 rng(7);
  video::Renderer r(o);
  constexpr int kFrames = 300;
  std::size_t bytes = 0;
  double full_us = 0;
  for (int i = 0; i < kFrames; ++i) {
    Fill(v, rng);  // a new screen of random glyphs and colours each time
    auto t0 = Clock::now();
    bytes += r.Frame(v, true).size();
    full_us += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  }
  std::size_t row_bytes = 0;
  double row_us = 0;
  for (int i = 0; i < kFrames; ++i) {
    v.Locate(30, 1);
    v.Colour(i % 16, (i / 16) % 8);
    v.PrintNoNewline(std::string(80, static_cast<char>('A' + i % 26)));
    auto t0 = Clock::now();
    row_bytes += r.Frame(v, false).size();
    row_us += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  }
  std::printf("%-14s full frame %7.1f us %6zu bytes | one row %6.1f us %5zu bytes\n", name,
              full_us / kFrames, bytes / kFrames, row_us / kFrames, row_bytes / kFrames);
}

}  // namespace

int main() {
  using video::Charset;
  using video::Flavour;
  Measure("local utf8", {Charset::kUtf8, Flavour::kLocal, false, false});
  Measure("local ascii", {Charset::kAscii, Flavour::kLocal, false, false});
  Measure("remote cp437", {Charset::kCp437, Flavour::kRemote, false, false});
  return 0;
}
