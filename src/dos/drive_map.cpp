// The drive map: ZOLT.INI [drives] in the home directory, then ZOLT_DRIVES.
//
//   [drives]            ; comments start with ';' or '#'
//   C=/srv/bbs          ; "C:=..." is accepted too; letters in any case
//   D=cdrom             ; relative to the home directory
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "dos/host_fs.h"
#include "dos/paths.h"

namespace dos {

namespace {

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// "C=/srv/bbs" -> ('C', host dir); nullopt for anything else.
std::optional<std::pair<char, std::string>> ParseEntry(std::string_view entry,
                                                       const std::string& home) {
  std::size_t eq = entry.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::string key = Trim(entry.substr(0, eq));
  std::string value = Trim(entry.substr(eq + 1));
  if (key.size() == 2 && key[1] == ':') key.pop_back();
  if (key.size() != 1 || !std::isalpha(static_cast<unsigned char>(key[0])) || value.empty()) {
    return std::nullopt;
  }
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  if (value[0] != '/') value = host::Join(home, value);
  return std::make_pair(letter, host::CleanHostDir(value));
}

// The settings file may be named in any case on the host.
std::string IniPath(const std::string& home) {
  if (auto name = host::LookupName(home, "ZOLT.INI")) return host::Join(home, *name);
  return {};
}

}  // namespace

DriveMap DriveMap::Load(const std::string& home_dir) {
  DriveMap m;
  std::string home = host::CleanHostDir(home_dir);

  if (std::string ini = IniPath(home); !ini.empty()) {
    std::ifstream in(ini, std::ios::binary);
    std::string line;
    bool in_drives = false;
    while (std::getline(in, line)) {
      std::string t = Trim(line);
      if (t.empty() || t[0] == ';' || t[0] == '#') continue;
      if (t.front() == '[') {
        std::size_t close = t.find(']');
        std::string section = Trim(t.substr(1, close == std::string::npos ? t.npos : close - 1));
        in_drives = host::EqualNoCase(section, "drives");
        continue;
      }
      if (!in_drives) continue;
      if (auto e = ParseEntry(t, home)) m.drives[e->first] = e->second;
    }
  }

  if (const char* env = std::getenv("ZOLT_DRIVES")) {
    std::string_view rest = env;
    while (!rest.empty()) {
      std::size_t semi = rest.find(';');
      std::string_view entry = rest.substr(0, semi);
      if (auto e = ParseEntry(entry, home)) m.drives[e->first] = e->second;
      if (semi == std::string_view::npos) break;
      rest.remove_prefix(semi + 1);
    }
  }

  if (!m.drives.count('C')) m.drives['C'] = home;
  return m;
}

}  // namespace dos
