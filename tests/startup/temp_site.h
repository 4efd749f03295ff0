// A fresh temporary directory per test, mapped as drive C:, with helpers to
// write the start-up files into it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dos/paths.h"

namespace startup_test {

class TempSite {
 public:
  TempSite() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zolt-startup-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) std::abort();
    dir_ = buf.data();
  }
  ~TempSite() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempSite(const TempSite&) = delete;
  TempSite& operator=(const TempSite&) = delete;

  const std::string& dir() const { return dir_; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(Path(name), std::ios::binary);
    out << bytes;
  }
  void WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
    std::string all;
    for (const auto& l : lines) all += l + "\r\n";
    Write(name, all);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // C: is the directory; the current directory is its root.
  dos::Fs MakeFs() const {
    dos::DriveMap map;
    map.drives['C'] = dir_;
    return dos::Fs(map, 'C', "\\");
  }

 private:
  std::string dir_;
};

// Vevorev.cfg lines 1..65 with working values; `line34`/`line24`/`line22`
// replace those lines.
inline std::vector<std::string> LabLines(const std::string& line34 = "20",
                                         const std::string& line24 = "0",
                                         const std::string& line22 = "N") {
  std::vector<std::string> l(65, "");
  l[21] = line22;
  l[23] = line24;
  l[33] = line34;
  l[14] = "Uploaded by: ";
  return l;
}

}  // namespace startup_test
