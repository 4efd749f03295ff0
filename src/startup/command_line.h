// The command line: run-mode words, switches and conference/area lists.
// Every keyword test is a substring test on the upper-cased command tail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace startup {

// The command tail as the program keeps it: leading blanks removed, a-z
// turned to capitals (other bytes unchanged).
std::string MakeCommandLine(std::string_view tail);
// The tail DOS would give for an argument vector: the words joined by blanks.
std::string JoinArguments(int argc, const char* const* argv, int first = 1);

bool HasWord(std::string_view command_line, std::string_view word);

// The switches of the command line that forbid parts of the program.
struct Switches {
  bool NoShell = false;         // NOSHELL or -NS: no DOS shell, no outside programs
  bool NoDelete = false;        // NODEL or -ND: no deletions
  bool NoConfigChange = false;  // NOCFG or -NC: no configuration changes
  bool operator==(const Switches&) const = default;
};
Switches MakeSwitchFlags(std::string_view command_line);

// What a command-line switch protects: the guard of a command in the key
// tables of the browser and the hub screens. A guarded key whose switch is
// on shows message box 7 instead of running.
enum class Guard { kNone, kNoShell, kNoDelete, kNoConfig };
inline bool Forbidden(const Switches& flags, Guard guard) {
  switch (guard) {
    case Guard::kNone:
      return false;
    case Guard::kNoShell:
      return flags.NoShell;
    case Guard::kNoDelete:
      return flags.NoDelete;
    case Guard::kNoConfig:
      return flags.NoConfigChange;
  }
  return false;
}

enum class RunMode { kInteractive, kBatch, kReport };

// The log report mode: "T" (TIMESDL), "F" (STATS) or "LIST", tested in
// this order; empty when none is on the command line.
std::string ReportModeOf(std::string_view command_line);
// Report words win over SORT/SHRINK.
RunMode RunModeOf(std::string_view command_line);

// How the command line selects one conference.
enum class ConfPick {
  kNo,
  kYes,
  kPartial,  // only the areas listed in parentheses
};

// A conference selection: one pick per conference 0..ConfMax.
struct ConfSelectionResult {
  std::vector<ConfPick> ConfSelection;
  // Area list text of each "P" conference (indexed by conference number).
  std::vector<std::string> AreaLists;
  std::string StartConf;  // first selected conference as text, "" for none
};

// Applies the selection grammar to the text after the first blank of
// command_line + " " (every conference when nothing follows).
ConfSelectionResult BuildConfSelection(std::string_view command_line, int conf_max);

// The pick of conference c; kNo outside the selection.
ConfPick PickOf(const ConfSelectionResult& selection, int c);

// The picks as ConfFlags letters: "Y", "N" and "P", one per conference.
std::string ConfPickLetters(const std::vector<ConfPick>& picks);

// The area flags ("Y"/"N", index 0 = area 1) of a parenthesised list for a
// conference of area_count areas: single numbers and ranges, 1..area_count.
std::string AreaFlagsFromList(std::string_view list, int area_count);

// The areas that batch maintenance marks in conference `conf`: only the
// upload area with UPLOAD on the command line (none when the conference
// has no upload area), the listed areas of a "P" conference, else all.
std::string BatchAreaFlags(std::string_view command_line, const ConfSelectionResult& selection,
                           int conf, int area_count, int upload_area);

}  // namespace startup
