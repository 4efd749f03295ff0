// Dozazidu, the lab's duplicate checker, as a built-in command:
//
//   DOZAZIDU checker file node [parameters]
//
// The upload's name is looked up in every area of every conference:
// through the area's .IDX when it is current (its header names the
// listing's length), through the listing's first lines otherwise. The
// upload's own area does not count by name (the entry is the upload). An
// archive is also compared by member CRCs with the other archives of its
// area: it is a duplicate when every member other than a description
// file is in one of them. A duplicate leaves CRCFAIL.<node> in the
// current directory, "DUPLICATE IN CONF c AREA a: NAME,1"; none leaves
// nothing.
#pragma once

#include <string>
#include <vector>

#include "dos/shell/shell.h"
#include "startup/app.h"

namespace lab {

struct DupeHit {
  int Conf = -1, Area = 0;
  std::string Name;  // the duplicate's name
  bool ByCrc = false;
};

// Finds the first duplicate of `file` (a DOS path); Conf -1 when none.
DupeHit FindDuplicate(startup::App& app, dos::Shell& shell, const std::string& file,
                      const std::string& node);

// Counts the entries named `name` (case-blind) in one listing, using the
// .IDX when it is current.
int CountNameInListing(const dos::Fs& fs, const std::string& listing, const std::string& name);

void RegisterDozazidu(dos::Shell& shell, startup::App& app);

}  // namespace lab
