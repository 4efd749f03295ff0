// Small text helpers of the commands: CD-ROM standard file names and the
// disk number of a "Disk 1/3" text.
#pragma once

#include <string>
#include <string_view>

#include "dos/paths.h"

namespace screen {

// The CD-ROM standard form of a name: digits, A-Z, "_" and "." stay, "-"
// becomes "_", a-z are upper-cased, everything else is dropped.
std::string CdromName(std::string_view name);

// SanitizeFileName: when the standard form differs, path + old name is
// renamed to path + new name (a failed rename is ignored) and name becomes
// the new one. Returns whether the name changed.
bool SanitizeFileName(const dos::Fs& fs, std::string_view path, std::string& name);

// BumpDiskNumber: the disk number before the first "/", "\" or " OF " of
// the text raised by one ("Disk 1/3" -> "Disk 2/3", "9/12" -> "10/12").
// Texts of 3 characters or less are left alone.
void BumpDiskNumber(std::string& text);

}  // namespace screen
