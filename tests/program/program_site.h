// The whole program on the demo BBS, headless: the sample site of
// `zsetup demo` in a fresh directory (drive C: through its ZOLT.INI), and
// sessions on it: the step console on a virtual clock, the shell with the
// outside commands, one App and Program wired as zolt wires them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

#include "archive/commands/personalities.h"
#include "common/temp_dir.h"
#include "demo/demo_site.h"
#include "dos/clock.h"
#include "dos/paths.h"
#include "dos/shell/shell.h"
#include "outside/commands.h"
#include "program/program.h"
#include "program/step_console.h"
#include "screen/screen_state.h"
#include "screen/ui.h"
#include "startup/app.h"
#include "startup/main_sequence.h"

namespace program_test {

// 2026-12-21: the demo's dates count back from it.
inline constexpr long kDemoToday = 20808;

class DemoSite {
 public:
  DemoSite() {
    zolt::demo::DemoOptions options;
    options.today = kDemoToday;
    options.use_arj = false;
    std::ostringstream log;
    zolt::demo::BuildDemoSite(home_, options, log);
  }
  const std::string& home() const { return home_; }
  // A host file of the site by its path below the home (C:\).
  std::string Host(const std::string& rel) const { return home_ + "/" + rel; }
  std::string Read(const std::string& rel) const {
    std::ifstream in(Host(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(Host(rel)); }

 private:
  test_common::TempDir dir_{"zolt-program"};
  std::string home_ = dir_.path() + "/BBS";
};

// The drive map zolt would load in the site's home (its ZOLT.INI); a
// ZOLT_DRIVES of the environment that maps C: elsewhere stops the test
// before it can touch another directory.
inline dos::DriveMap SiteDrives(const DemoSite& site) {
  dos::DriveMap map = dos::DriveMap::Load(site.home());
  if (map.drives['C'] != site.home())
    throw std::runtime_error("drive C: is not the demo site: " + map.drives['C']);
  return map;
}

// One run of the program on a site, as zolt builds it.
struct Session {
  dos::VirtualClock clock;
  StepConsole console;
  dos::Fs fs;
  dos::Shell shell{fs, clock};
  screen::ScreenState state;
  screen::Ui ui{console, fs, shell, state};
  startup::App app{ui};
  program::Program prog{app};

  // remote: the console of a door (zolt REMOTE); colour: a colour display.
  explicit Session(const DemoSite& site, bool remote = false, bool colour = true)
      : console(clock, 25, colour, remote), fs(SiteDrives(site), 'C', "\\") {
    outside::RegisterCommands(shell);
    archive::RegisterCommands(shell, site.home());
    program::WireProgram(prog);
    app.hooks.RunCommand = [this](startup::App&, const std::string& line) { shell.Run(line); };
  }

  startup::MainOutcome RunMain(const std::string& tail = "") { return startup::Main(app, tail); }
};

}  // namespace program_test
