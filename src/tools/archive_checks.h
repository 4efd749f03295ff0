// TestArchive and FixZip: the archive test and the ZIP repair the viewers
// offer on a file, each run on a cleared screen through the shell.
#pragma once

#include <string>
#include <string_view>

#include "screen/ui.h"

namespace tools {

// The test command of a name is dos::ArchiveTestCommand.

// Runs the test on path + name, then "« Press Enter »" and waits for a
// key. Returns false (and does nothing) for a name of no archive type.
bool TestArchive(screen::Ui& ui, std::string_view path, std::string_view name);

// For a .ZIP name: "pkzipfix path+name", then the repaired PKFIXED.ZIP (in
// the current directory) is copied over the file and deleted. Returns
// false (and does nothing) for another name.
bool FixZip(screen::Ui& ui, std::string_view path, std::string_view name);

}  // namespace tools
