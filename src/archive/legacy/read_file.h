// Reads a whole archive into memory. The old formats are walked header by
// header from the front (ZIP from its central directory at the end), and
// the archives a BBS holds are small; a copy also cannot change under the
// reader the way a mapping of a file being uploaded could.
#pragma once

#include <filesystem>
#include <string>

#include "archive/legacy/decoded.h"

namespace archive::legacy {

// False with error set when the file cannot be read or is not a regular file.
bool ReadWholeFile(const std::filesystem::path& path, Bytes& out, std::string& error);

}  // namespace archive::legacy
