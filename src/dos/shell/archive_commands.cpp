/*
 * Picks an archive's test command by comparing the name's last four characters, folded to upper
 * case, with a fixed list of extensions.
 */
#include "dos/shell/archive_commands.h"

namespace dos {

std::string ArchiveTestCommand(std::string_view name) {
  // Without the length check, size() - 4 would wrap around for "A.B".
  if (name.find('.') == std::string_view::npos || name.size() < 4) return {};
  std::string ext(name.substr(name.size() - 4));
  for (char& c : ext) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  if (ext == ".ZIP") return "PKUNZIP -t";
  if (ext == ".ARJ") return "ARJ t";
  if (ext == ".LZH" || ext == ".LHA") return "LHA t";
  if (ext == ".ARC") return "PKUNPAK -t";
  if (ext == ".PAK") return "PAK t";
  if (ext == ".RAR") return "RAR t";
  return {};
}

}  // namespace dos
