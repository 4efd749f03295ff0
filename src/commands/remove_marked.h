// RemoveMarkedEntries: the pass over the entries marked for removal (tag
// -1) that the delete, nuke and move commands share: the uploader's credit
// (nuke banner, user file, the downloaders' credit given back), the
// DELETED / OFF-LINE markers, and the entries kept or dropped.
//
// Files are erased last: the listing is written first (keeping the work
// files), so that a file is never gone while the listing on disk still
// offers it without its marker.
#pragma once

#include <chrono>
#include <functional>

#include "browser/command_table.h"
#include "commands/uploader.h"

namespace commands {

struct RemoveOptions {
  int erase = 0;          // 1 erase the files
  int remove_desc = 0;    // 1 the entries leave the listing
  int remove_credit = 0;  // 1 the uploaders lose their credit
  int nuke = 0;           // 1 NUKE (the markers and the banner)
  int zero_byte = 0;      // 1 an empty file in place of each erased one
  // How long a user record a BBS node holds is waited for before the
  // change is reported and skipped.
  std::chrono::milliseconds lock_wait = std::chrono::seconds(5);
};

struct RemoveReport {
  int dropped = 0;
  int erased = 0;
  int credited = 0;  // user records changed
  int locked = 0;    // user records a node held: not changed
};

// Test hook: called before each file is erased (a throw stops there).
using EraseHook = std::function<void(const std::string& dos_path)>;

RemoveReport RemoveMarkedEntries(browser::Browser& b, const RemoveOptions& o,
                                 SameForAll* same = nullptr, const EraseHook& before_erase = {});

}  // namespace commands
