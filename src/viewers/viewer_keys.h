// The browser keys that open the viewers: V (the cursor file) and U
// (uncompress each tagged file) in the archive viewer, R the directory
// viewer on the download directory, Backspace the HS/Link file list; and
// the viewer's inputs taken from the program's configuration.
#pragma once

#include <string>

#include "browser/command_table.h"
#include "startup/app.h"
#include "viewers/archive_viewer.h"

namespace viewers {

// The configured programs and lists (ZOLT.CFG, Vevorev.cfg lines 5, 52, 60,
// 62) and the free space of the archive's drive.
ViewerInputs ViewerInputsOf(startup::App& app, const std::string& path, const std::string& file,
                            int mode);

// V, U, R and Backspace in the browser's table.
void RegisterViewerKeys(browser::CommandTable& table);

}  // namespace viewers
