// The browser's own state while an area is open: cursor, page, view,
// expert move mode and the text search. Kept apart from the work index
// (entries, tags, TaggedBytes, Changed), which belongs to the listing layer.
#pragma once

#include "listing/move_target.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace browser {

// Where a key or a help request comes from (the help topic follows it).
inline constexpr int kContextBrowser = 91;
inline constexpr int kContextAreaScreen = 2;
inline constexpr int kContextOther = 1;

// The download directory's files as the file-check view last read them
// (DOS name -> size): one directory read serves every page until the view
// is drawn again after a command (Fresh = false).
struct DownloadDirFiles {
  bool Fresh = false;
  bool Failed = false;  // the directory could not be read
  std::string Dir;      // the AreaPathOfList it was read from
  std::unordered_map<std::string, std::int64_t> Sizes;
};

struct BrowserState {
  std::int64_t CursorEntry = 1;  // 1..EntryCount (1 when there are none)
  std::int64_t Page = -1;        // page shown, from 0; -1 forces a full redraw
  int CursorRow = 1;             // row of the cursor within the page, 1..ListRows
  int ViewMode = 0;              // 0 description view, 1 file-check view
  bool ExpertMove = false;
  // Expert move targets by entry number; area 0 = no target.
  listing::MoveTargets MoveTargets;
  std::string AreaPathOfList;  // download directory of the current area
  int LoopContext = kContextBrowser;
  // Text search ("Z", "F").
  bool SearchMode = false;
  std::vector<std::string> SearchWords;  // upper case, at most 10
  int SearchNeeded = 0;                  // words that must occur for a hit
  // The description editor is open: F5 and F6 leave PendingHotKey for it.
  bool EditorActive = false;
  DownloadDirFiles FileCheckFiles;
  // Drawing memory: the scroll thumb's row and the clock text last shown.
  int OldThumb = 0;
  std::string LastClock;
};

}  // namespace browser
