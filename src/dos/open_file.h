// Opening host files for the file services with DOS error numbers.
// Internal to src/dos.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "dos/paths.h"

namespace dos::host {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens an existing file for reading: Error(53) when missing, 76 when a
// directory on the way is missing, 75 for a directory.
FilePtr OpenForInput(const Fs& fs, std::string_view dos_path, std::string* host_path = nullptr);

// Throws Error(75) when the host file exists and is DOS read-only.
void RefuseReadOnly(const std::string& host_path, std::string_view dos_path);

// Writes all of `bytes` to fd (retrying short writes); errno on failure,
// 0 on success.
int WriteAll(int fd, std::string_view bytes);

}  // namespace dos::host
