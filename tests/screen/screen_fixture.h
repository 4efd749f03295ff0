// A headless screen for the library tests: virtual clock, scripted keys, a
// C: drive in a fresh temporary directory, a shell and the screen state.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/drive_c.h"
#include "common/temp_dir.h"
#include "dos/clock.h"
#include "dos/cp437.h"
#include "dos/paths.h"
#include "dos/shell/shell.h"
#include "screen/screen_state.h"
#include "screen/ui.h"
#include "video/headless.h"
#include "video/video.h"

namespace screen::testing {

using TempDir = test_common::TempDir;

// Everything a screen routine needs, usable on its own in parameterised tests.
struct ScreenRig {
  explicit ScreenRig(int rows = 25, bool colour = true, bool remote = false)
      : console(clock, rows, colour, remote) {
    state.ColourFlag = colour ? 1 : 0;
    state.RemoteMode = remote ? 1 : 0;
    state.SetRows(rows);
    state.BarColour = colour ? 2 : 7;
  }

  // Writes a host file (bytes as given) under the C: drive.
  void WriteHostFile(const std::string& name, const std::string& bytes) { dir.Write(name, bytes); }
  std::string ReadHostFile(const std::string& name) { return dir.Read(name); }
  bool HostExists(const std::string& name) { return dir.Has(name); }

  // Registers a built-in that records its command lines instead of running.
  void Record(const std::string& name) {
    shell.Register(name, [this, name](dos::CommandContext& c) {
      std::string line = name;
      for (const auto& a : c.args) line += " " + a;
      commands.push_back(line);
      return 0;
    });
  }

  // Screen text (UTF-8) and attributes of the visual page.
  std::string TextAt(int row, int col, int n) { return console.TextAt(row, col, n); }
  int AttrAt(int row, int col) { return console.AttrAt(row, col); }
  // Fills the whole active page with one character in 7 on 0.
  void Fill(char ch) {
    auto& v = console.video();
    for (int r = 1; r <= v.Rows(); ++r)
      for (int c = 1; c <= video::kColumns; ++c)
        v.Put(r, c, video::Cell{static_cast<std::uint8_t>(ch), 0x07});
  }

  dos::VirtualClock clock;
  video::HeadlessConsole console;
  TempDir dir;
  dos::Fs fs = test_common::DriveC(dir.path());
  dos::Shell shell{fs, clock};
  ScreenState state;
  Ui ui{console, fs, shell, state};
  std::vector<std::string> commands;
};

class ScreenTest : public ::testing::Test, public ScreenRig {
 protected:
  explicit ScreenTest(int rows = 25, bool colour = true, bool remote = false)
      : ScreenRig(rows, colour, remote) {}
};

inline constexpr std::uint8_t Attr(int fg, int bg) {
  return video::MakeAttr(fg, bg);
}

}  // namespace screen::testing
