// A shell on a fresh temporary drive C: per test, with the console and
// the error messages captured and keys scripted.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "dos/clock.h"
#include "dos/paths.h"
#include "dos/shell/shell.h"

namespace shell_test {

// Gives each test a shell whose single drive, C:, is a fresh host directory, so Run takes DOS
// lines while the file helpers reach the same files by host name. SetUp wires three hooks: console
// text gathers in console_, error text in errors_, and key presses come from keys_. A test writes
// its files and keys first, calls Run, then compares what was gathered. A derived SetUp has to
// call this one before it touches shell_.
class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dos::DriveMap map;
    map.drives['C'] = root_;
    fs_ = std::make_unique<dos::Fs>(map, 'C', "\\");
    shell_ = std::make_unique<dos::Shell>(*fs_, clock_);
    auto& h = shell_->hooks();
    h.console_write = [this](std::string_view s) { console_.append(s); };
    h.error_write = [this](std::string_view s) { errors_.append(s); };
    // The request is counted before the queue is looked at, so one that finds no scripted key
    // still shows in keys_read_. It then gets -1 at once instead of blocking the test.
    h.console_key = [this]() {
      ++keys_read_;
      if (keys_.empty()) return -1;
      int k = keys_.front();
      keys_.pop_front();
      return k;
    };
  }

  std::string Host(const std::string& rel) const { return dir_ / rel; }
  void Write(const std::string& rel, const std::string& bytes) const { dir_.Write(rel, bytes); }
  void Script(const std::string& rel, const std::string& body, bool executable = true) const {
    Write(rel, "#!/bin/sh\n" + body);
    chmod(Host(rel).c_str(), executable ? 0755 : 0644);
  }
  std::string Read(const std::string& rel) const { return dir_.Read(rel); }
  bool Has(const std::string& rel) const { return dir_.Has(rel); }
  void Mkdir(const std::string& rel) const { dir_.Mkdir(rel); }
  void SetTime(const std::string& dos, int y, int mo, int d, int h, int mi, int s = 0) const {
    dos::DosDateTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    fs_->SetFileTime(dos, t);
  }
  int Run(const std::string& line) { return shell_->Run(line); }

  // Lines of a text without their CR LF.
  static std::vector<std::string> Lines(const std::string& text) {
    // A final line break adds no empty entry: "a\r\nb\r\n" gives a and b, and so does "a\r\nb". An
    // empty line in the middle is kept as an empty string.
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

  // Declared first so that it is removed last, after the shell and files.
  test_common::TempDir dir_{"zolt-sh"};
  std::string root_ = dir_.path();
  dos::VirtualClock clock_;
  // shell_ is built on *fs_ and clock_, so both stand above it and are destroyed after it.
  std::unique_ptr<dos::Fs> fs_;
  std::unique_ptr<dos::Shell> shell_;
  std::string console_;
  std::string errors_;
  std::deque<int> keys_;
  int keys_read_ = 0;
};

}  // namespace shell_test
