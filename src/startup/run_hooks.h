// Entry points of the run modes, filled in by the program's top so that
// start-up never includes the layers above it. An empty hook behaves as
// its entry does when there is nothing to do.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace startup {

struct App;

// How an interactive run ended: the sysop quit (the exit path follows), or
// asked for the setup program (the program is replaced by it).
enum class RunEnd { kQuit, kSetup };

struct RunHooks {
  // Runs a DOS command line through the command shell ("ZSETUP ?ZOLT").
  std::function<void(App&, const std::string& command_line)> RunCommand;

  // Log report path: the log module's entry with the report text
  // (CommandLine + " "), the mode ("T", "F" or "LIST") and the current
  // conference and area. Empty: returns at once, as for an unknown letter.
  std::function<void(App&, const std::string& text, const std::string& mode, double conf,
                     double area)>
      LogReport;

  // Batch maintenance of one selected conference: look it up (skip it when
  // its area list path is empty), load its areas, mark them with
  // BatchAreaFlags and run the area loop with BatchMode set. Empty: the
  // loop finds no area.
  std::function<void(App&, int conf)> BatchConference;

  // Interactive start. ReuseWorkIndexes offers the indexes of an
  // interrupted run and, when it took them, runs the browser and the
  // screens after it and returns how the run ended (nullopt: not taken);
  // SelectMainBoardArea picks an area of conference 0 directly (a BBS
  // without conferences); SelectConference runs the conference screen.
  // Each returns when the sysop leaves. Empty: the run ends (kQuit).
  std::function<std::optional<RunEnd>(App&)> ReuseWorkIndexes;
  std::function<RunEnd(App&)> SelectMainBoardArea;
  std::function<RunEnd(App&)> SelectConference;

  // Handlers of the trapped function keys F1, F3, F4, F5, F6, F7, F9 and
  // F10 (index = key number; 2 and 8 are never trapped).
  std::array<std::function<void()>, 11> FunctionKeys;

  // Entries of the current listing, for the fatal error screen.
  std::function<double(App&)> LoadedRecords;
};

}  // namespace startup
