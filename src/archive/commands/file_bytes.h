// Whole-file reads and atomic replacement for the commands that rewrite a
// file themselves (PKZIPFIX, STRIPAV, GIFLITE).
#pragma once

#include <string>
#include <string_view>

namespace archive {

std::string ReadHostFile(const std::string& host_path);  // std::system_error
// Writes a temporary beside the file, syncs it and renames it over.
void WriteHostFileAtomic(const std::string& host_path, std::string_view bytes);

}  // namespace archive
