// A drive C: in a fresh temporary directory with the archiver commands in
// its shell; archives are made there by the real Debian tools or copied
// from the shared test archives under 8.3 names.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "archive/commands/personalities.h"
#include "archive/host_tool.h"
#include "common/temp_dir.h"
#include "dos/clock.h"
#include "dos/paths.h"
#include "dos/shell/shell.h"

namespace archive_test {

// The shared public test archives (see their README): ZOLT_ARCHIVES, else
// "shared/archives" beside the source tree or one level further up (a
// worktree of the source).
inline std::string SharedArchive(const std::string& name) {
  if (const char* env = std::getenv("ZOLT_ARCHIVES"); env && *env)
    return std::string(env) + "/" + name;
  const char* src_env = std::getenv("ZOLT_SRC");
  std::string src = src_env && *src_env ? src_env : ZOLT_SRC_DIR;
  for (const char* up : {"/../shared/archives/", "/../../shared/archives/"}) {
    std::string p = src + up + name;
    if (std::filesystem::exists(p)) return p;
  }
  return src + "/../shared/archives/" + name;
}

class ArchiveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dos::DriveMap map;
    map.drives['C'] = dir_.path();
    fs_ = std::make_unique<dos::Fs>(map, 'C', "\\");
    shell_ = std::make_unique<dos::Shell>(*fs_, clock_);
    shell_->hooks().console_write = [this](std::string_view s) { console_.append(s); };
    shell_->hooks().error_write = [this](std::string_view s) { errors_.append(s); };
    archive::RegisterCommands(*shell_, dir_.path());
  }

  std::string Host(const std::string& rel) const { return dir_ / rel; }
  void Write(const std::string& rel, const std::string& bytes) const { dir_.Write(rel, bytes); }
  std::string Read(const std::string& rel) const {
    std::ifstream in(Host(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Has(const std::string& rel) const { return std::filesystem::exists(Host(rel)); }

  // Copies a shared archive to drive C: under `dos_name`.
  void CopyShared(const std::string& shared, const std::string& dos_name) const {
    std::filesystem::copy_file(SharedArchive(shared), Host(dos_name),
                               std::filesystem::copy_options::overwrite_existing);
    ::chmod(Host(dos_name).c_str(), 0644);
  }

  // Runs a Debian tool in the drive's directory; false when it is missing
  // or fails (the test then skips).
  bool Tool(const char* program, const std::vector<std::string>& args) const {
    archive::ToolName t{program, program};
    if (!archive::HaveTool(t)) return false;
    return archive::RunTool(t, args, nullptr, dir_.path()).status == 0;
  }

  // Runs a DOS line; returns its status; console_ and errors_ collect.
  int Run(const std::string& line) { return shell_->Run(line); }

  // The lines a command writes to a file ("... >OUT.TXT").
  std::vector<std::string> Listing(const std::string& command) {
    Run(command + " >LIST.OUT");
    return Lines(Read("LIST.OUT"));
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t nl = text.find('\n', pos);
      std::size_t end = nl == std::string::npos ? text.size() : nl;
      std::string line = text.substr(pos, end - pos);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back(line);
      pos = nl == std::string::npos ? text.size() : nl + 1;
    }
    return out;
  }

  // Every file under the drive, relative, for "nothing written outside".
  std::vector<std::string> Tree() const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir_.path()))
      out.push_back(std::filesystem::relative(e.path(), dir_.path()).string());
    std::sort(out.begin(), out.end());
    return out;
  }

  test_common::TempDir dir_{"zolt-arc"};
  dos::VirtualClock clock_;
  std::unique_ptr<dos::Fs> fs_;
  std::unique_ptr<dos::Shell> shell_;
  std::string console_, errors_;
};

}  // namespace archive_test
