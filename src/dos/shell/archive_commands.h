// The DOS archiver command lines the program builds for an archive, by the
// archive's extension. The archive layer's personalities accept exactly
// these forms.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// The test command for a name by its last four characters (upper-cased):
// "PKUNZIP -t", "ARJ t", "LHA t", "PKUNPAK -t", "PAK t", "RAR t"; "" for
// any other name.
std::string ArchiveTestCommand(std::string_view name);

}  // namespace dos
