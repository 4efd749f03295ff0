// Real archives and pictures for the sample site: ZIPs through libzip, ARJ
// through the host `arj`, and small GIF and JPEG files with real headers
// written byte by byte.
#pragma once

#include <string>
#include <vector>

namespace zolt::demo {

// Local time stamp of an archive member or file (DOS resolution).
struct Stamp {
  int year = 1996, month = 1, day = 1, hour = 12, minute = 0;
};

Stamp StampOfDay(long days_since_epoch, int hour = 12, int minute = 0);

struct Member {
  std::string name;  // may hold "/" for a member in a directory
  std::string data;
  Stamp time;
};

// Writes a new ZIP (deflated members, optional archive comment); throws
// std::runtime_error when libzip fails.
void WriteZip(const std::string& host_path, const std::vector<Member>& members,
              const std::string& comment = "");

// Runs the host `arj a` in a scratch directory beside the archive (argument
// vector, no shell). Returns false when arj is not installed or fails; then
// no archive is left behind.
bool WriteArj(const std::string& host_path, const std::vector<Member>& members);

// The same with another Debian archiver: `command` is its argument vector
// up to the archive ({"lha", "a"}, {"arc", "a"}, {"7z", "a", "-bd"}).
bool WriteWithTool(const std::vector<std::string>& command, const std::string& host_path,
                   const std::vector<Member>& members);

// Damages a ZIP the way an interrupted transfer does: the end of its
// central directory is gone (for the ZIP repair window).
void CutCentralDirectory(const std::string& host_path);

// GIF89a with the given logical screen size and a 16-colour table.
std::string GifBytes(int width, int height);

// Baseline JFIF JPEG, one grey component of the given size.
std::string JpegBytes(int width, int height);

// The standard antivirus test file, put together from pieces so that no
// file of the source tree holds it.
std::string EicarBytes();

// Sets the host file's modification time (local time).
void SetFileTime(const std::string& host_path, const Stamp& t);

}  // namespace zolt::demo
