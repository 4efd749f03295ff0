/*
 * Fills an ArchiverSettings from two optional files in the home directory. Each is looked up
 * without regard to case, and every value starts from its default in the struct. Nothing is
 * reported to the caller: a missing file or a rejected value just leaves the setting as it was.
 */
#include "archive/settings.h"

#include <dirent.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace archive {

namespace {

// Also removes the "\r" that stays on DOS lines, since the files are read in binary mode.
std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The cast to unsigned char is needed because tolower is undefined for other negative values.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The host name of `name` in `dir`, matched without case.
std::string FindName(const std::string& dir, const std::string& name) {
  std::string path;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      if (Lower(e->d_name) == Lower(name)) {
        path = dir + "/" + e->d_name;
        break;
      }
    }
    ::closedir(d);
  }
  return path;
}

// Text after the number is ignored, so "16 MiB" gives 16. On failure `out` is untouched.
bool PositiveNumber(const std::string& text, double& out) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || v <= 0) return false;
  out = v;
  return true;
}

}  // namespace

ArchiverSettings LoadArchiverSettings(const std::string& home) {
  ArchiverSettings s;
  if (std::string ini = FindName(home, "ZOLT.INI"); !ini.empty()) {
    std::ifstream in(ini, std::ios::binary);
    std::string line;
    // Keys count only after an [archives] line and until the next section.
    bool ours = false;
    while (std::getline(in, line)) {
      std::string t = Trim(line);
      if (t.empty() || t[0] == ';' || t[0] == '#') continue;
      if (t[0] == '[') {
        ours = Lower(Trim(t.substr(1, t.find(']') - 1))) == "archives";
        continue;
      }
      std::size_t eq = t.find('=');
      if (!ours || eq == std::string::npos) continue;
      std::string key = Lower(Trim(t.substr(0, eq)));
      std::string value = Trim(t.substr(eq + 1));
      if (std::size_t semi = value.find(';'); semi != std::string::npos)
        value = Trim(value.substr(0, semi));
      double v = 0;
      if (!PositiveNumber(value, v)) continue;
      // Fractions work: 0.5 becomes 524288 bytes. If a key is repeated, the last accepted value
      // wins.
      auto mib = [](double x) { return static_cast<std::uint64_t>(x * 1048576.0); };
      if (key == "max_total_mb") s.limits.max_total = mib(v);
      if (key == "max_member_mb") s.limits.max_member = mib(v);
      if (key == "max_ratio") s.limits.max_ratio = v;
      if (key == "ratio_from_mb") s.limits.ratio_from = mib(v);
    }
  }
  if (std::string cfg = FindName(home, "VEVOREV.CFG"); !cfg.empty()) {
    std::ifstream in(cfg, std::ios::binary);
    std::string line;
    for (int n = 1; n <= 24 && std::getline(in, line); ++n) {
      // The format is found by line number alone, so blank lines count; a shorter file leaves the
      // default.
      if (n == 24) {
        int v = std::atoi(Trim(line).c_str());
        if (v >= 0 && v <= 2) s.date_format = v;
      }
    }
  }
  return s;
}

}  // namespace archive
