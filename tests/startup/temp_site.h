// A fresh temporary directory per test, mapped as drive C:, with helpers to
// write the start-up files into it.
#pragma once

#include <string>
#include <vector>

#include "common/drive_c.h"
#include "common/temp_dir.h"
#include "dos/paths.h"

namespace startup_test {

class TempSite {
 public:
  const std::string& dir() const { return dir_.path(); }
  std::string Path(const std::string& name) const { return dir_ / name; }

  void Write(const std::string& name, const std::string& bytes) const { dir_.Write(name, bytes); }
  void WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
    std::string all;
    for (const auto& l : lines) all += l + "\r\n";
    Write(name, all);
  }
  std::string Read(const std::string& name) const { return dir_.Read(name); }

  // C: is the directory; the current directory is its root.
  dos::Fs MakeFs() const { return test_common::DriveC(dir()); }

 private:
  test_common::TempDir dir_{"zolt-startup"};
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
