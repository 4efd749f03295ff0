// The whole program on the demo BBS, headless: the sample site of
// `zsetup demo` in a fresh directory (drive C: through its ZOLT.INI), the
// step console on a virtual clock, the shell with the outside commands,
// and one App and Program wired as zolt wires them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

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

inline std::string WriteDemo(const test_common::TempDir& dir) {
  const std::string home = dir.path() + "/BBS";
  zolt::demo::DemoOptions options;
  options.today = kDemoToday;
  options.use_arj = false;
  std::ostringstream log;
  zolt::demo::BuildDemoSite(home, options, log);
  return home;
}

struct ProgramSite {
  test_common::TempDir dir{"zolt-program"};
  std::string home = WriteDemo(dir);
  dos::VirtualClock clock;
  StepConsole console{clock};
  dos::Fs fs{dos::DriveMap::Load(home), 'C', "\\"};
  dos::Shell shell{fs, clock};
  screen::ScreenState state;
  screen::Ui ui{console, fs, shell, state};
  startup::App app{ui};
  program::Program prog{app};

  ProgramSite() {
    outside::RegisterCommands(shell);
    program::WireProgram(prog);
    app.hooks.RunCommand = [this](startup::App&, const std::string& line) { shell.Run(line); };
  }

  startup::MainOutcome RunMain(const std::string& tail = "") { return startup::Main(app, tail); }

  // A host file of the site by its path below the home (C:\).
  std::string Host(const std::string& rel) const { return home + "/" + rel; }
  std::string Read(const std::string& rel) const {
    std::ifstream in(Host(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(Host(rel)); }
};

}  // namespace program_test
