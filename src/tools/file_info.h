// ShowFileInfo: the "« FILE INFO »" window (name, path, size, date, type,
// status of one file) and, in quiet mode, a picture's information tag.
#pragma once

#include <string>
#include <string_view>

#include "screen/ui.h"

namespace tools {

// The file type of a file's first bytes ("PkWare's ZIP format v2.0",
// "Executable file", "N/A" ...); GIF and JPEG give the picture's version
// and its tag, "GIF v.89a - [640x480x256]".
std::string FileTypeText(std::string_view head);

// The information tag of a picture ("[640x480x256]"), "" for any other file.
std::string PictureTag(std::string_view head);

// status 0 on line, 1 off line, 2 being transferred. Quiet: no window, only
// the picture tag of a file on line is returned (with a tone). Otherwise
// the window waits for a key; the screen under it is put back afterwards.
// Returns the picture tag ("" when the file is no picture or not on line).
std::string ShowFileInfo(screen::Ui& ui, std::string_view path, std::string_view name,
                         std::string_view size, int status, bool quiet);

}  // namespace tools
