// Entry points of the run modes, filled in by the program's top so that
// start-up never includes the layers above it. An empty hook behaves as
// its entry does when there is nothing to do.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace startup {

struct App;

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
  // interrupted run and returns true when it took them and ran the
  // browser; SelectMainBoardArea picks an area of conference 0 directly
  // (a BBS without conferences); SelectConference runs the conference
  // screen. Each returns when the sysop leaves.
  std::function<bool(App&)> ReuseWorkIndexes;
  std::function<void(App&)> SelectMainBoardArea;
  std::function<void(App&)> SelectConference;

  // Handlers of the trapped function keys F1, F3, F4, F5, F6, F7, F9 and
  // F10 (index = key number; 2 and 8 are never trapped).
  std::array<std::function<void()>, 11> FunctionKeys;

  // Entries of the current listing, for the fatal error screen.
  std::function<double(App&)> LoadedRecords;
};

}  // namespace startup
