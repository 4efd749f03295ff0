// KRAXLOG.0, the lab's log: one run line per run, then one line per
// message ("            HH:MM:SS - text"). A log above 150000 bytes is
// renamed to OLDLOG.0 (replacing an older one) before a new one starts.
// Lines are appended under a lock, one write each, so that two nodes'
// runs never interleave within a line.
#pragma once

#include <string>

#include "dos/clock.h"
#include "dos/paths.h"

namespace lab {

class LabLog {
 public:
  // `prefix` is Vevorev.cfg line 61 used as given ("" = current directory).
  LabLog(const dos::Fs& fs, const dos::Clock& clock, std::string prefix, std::string node = "0");

  bool active() const { return active_; }
  void SetActive(bool on) { active_ = on; }

  // "MM-DD-YY - VEVOREV v0.71 Processing FILE (Local)"; opens (and, when
  // large, rotates) the log first.
  void RunLine(const std::string& file);
  // 12 blanks, the time, " - ", the text.
  void Line(const std::string& text);

  std::string LogPath() const { return prefix_ + "KRAXLOG." + node_; }
  std::string OldPath() const { return prefix_ + "OLDLOG." + node_; }

 private:
  void Open();
  void Append(const std::string& line);

  const dos::Fs& fs_;
  const dos::Clock& clock_;
  std::string prefix_, node_;
  bool active_ = false;
  bool opened_ = false;
};

}  // namespace lab
