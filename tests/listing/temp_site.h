// A fresh host directory mapped as drive C: for one test, removed after.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/drive_c.h"
#include "common/temp_dir.h"
#include "dos/paths.h"

namespace zolt_test {

class TempSite {
 public:
  const std::string& root() const { return dir_.path(); }
  std::string Host(const std::string& rel) const { return dir_ / rel; }

  // The Fs works on root(), so this object must outlive it; a fixture declares the site before the
  // Fs.
  dos::Fs MakeFs() const { return test_common::DriveC(root()); }

  void Put(const std::string& rel, const std::string& bytes) const { dir_.Write(rel, bytes); }
  void MkDir(const std::string& rel) const { dir_.Mkdir(rel); }
  // Adds behind the present bytes, as the BBS does with new uploads.
  void Append(const std::string& rel, const std::string& bytes) const {
    std::ofstream out(Host(rel), std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Get(const std::string& rel) const { return dir_.Read(rel); }
  // Takes a full host path, for files on another mounted disk. Old content is replaced.
  static void PutHost(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // A file that cannot be opened reads as an empty string.
  static std::string GetHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Has(const std::string& rel) const { return dir_.Has(rel); }

 private:
  test_common::TempDir dir_{"zoltF"};
};

}  // namespace zolt_test
