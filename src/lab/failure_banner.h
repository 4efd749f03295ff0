// The failure banner: five lines of art; each failure reason is appended
// to the next line ("■ " + reason, "α " + reason for a virus name).
// ZOLTFAIL.TXT holds the five lines right-trimmed.
#pragma once

#include <array>
#include <string>

namespace lab {

struct FailureBanner {
  std::array<std::string, 6> Lines;  // [1..5]
  int BannerLine = 2;                // last used line

  FailureBanner();
  // Raises BannerLine and appends marker + reason to that line (lines
  // past 5 are not kept).
  void Add(const std::string& marker, const std::string& reason);
  bool HasReasons() const { return BannerLine > 2; }
  void Reset() { BannerLine = 2; }
};

std::string BannerMarker();  // "■ "
std::string VirusMarker();   // "α "

}  // namespace lab
