// The directory viewer: a DOS directory as DIR lists it, with the archive
// viewer's scrolling and tagging, acting on the files: copy, move, delete,
// view by type, run, edit, list, virus-scan, change directory, shell, and
// the HS/Link file list (hslink_list.h).
//
// Copy and move never lose a file: a move within one drive renames; any
// other transfer copies through an atomic write, compares the copy's size
// with the source's, and only then deletes the source. A file that exists
// in the target directory is never overwritten.
#pragma once

#include <string>

#include "screen/ui.h"
#include "viewers/archive_viewer.h"

namespace viewers {

// The parsed form of a DIR line as the viewer stores it (tag + DIR line).
struct DirLine {
  std::string name;  // "GAME.ZIP", "." or "..", empty on other lines
  bool directory = false;
  double size = 0;
};
DirLine ParseDirLine(const std::string& stored);

// Mode 2 of the viewers on in.path ("" = the current directory).
void RunDirectoryViewer(screen::Ui& ui, const ViewerInputs& in);

}  // namespace viewers
