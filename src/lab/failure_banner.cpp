/*
 * Fills the banner with its fixed art and hangs each failure reason on the next line down.
 */
#include "lab/failure_banner.h"

#include "dos/cp437.h"

namespace lab {

FailureBanner::FailureBanner() {
  Lines[1] = "┌───▄▒▓██▄─────── ─·· ·"_cp.str();
  Lines[2] = "│  ░▀████▀█   FAILED VEVOREV v0.71..."_cp.str();
  Lines[3] = "│  ▀▄▄▀▀▄▄▀   "_cp.str();
  Lines[4] = "│    ▀▀▀▀     "_cp.str();
  Lines[5] = "└──── ▀▀ ──── ─·· · ·"_cp.str();
}

void FailureBanner::Add(const std::string& marker, const std::string& reason) {
  ++BannerLine;
  if (BannerLine >= 1 && BannerLine <= 5)
    Lines[static_cast<std::size_t>(BannerLine)] += marker + reason;
}

std::string BannerMarker() {
  return "■ "_cp.str();
}
std::string VirusMarker() {
  return "α "_cp.str();
}

}  // namespace lab
