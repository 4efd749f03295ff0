#include "viewers/zmodem_send.h"

#include <cstdint>

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/shell/command_line.h"
#include "dos/shell/shell.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/wait.h"
#include "screen/window.h"

namespace viewers {

namespace {

constexpr int kNoProgram = 127;  // the shell's status for a program it cannot find
// After sz: the receiver's closing header (ZFIN, a hex header of type 08)
// may come again when sz's "OO" got lost in a race of the receiver's own;
// it is answered with "OO" until the line has been quiet for a second and
// a half (fifteen seconds at most), and nothing of it is taken as a key.
constexpr std::int64_t kQuietMs = 1500, kDiscardLimitMs = 15000;
constexpr const char* kReceiverFin =
    "\x18"
    "B08";
constexpr const char* kOverAndOut = "OO";

bool IsRegularFile(screen::Ui& ui, const std::string& path) {
  try {
    return ui.fs.Exists(path) && !ui.fs.IsDirectory(path);
  } catch (const dos::Error&) {
    return false;
  }
}

}  // namespace

ZmodemSend SendByZmodem(screen::Ui& ui, const std::vector<std::string>& dos_paths) {
  ZmodemSend result;
  std::string line = "sz -q -b";
  for (const auto& p : dos_paths) {
    if (p.empty()) continue;
    // One argument a file: a path that would split into words or turn into
    // a pipe or redirection is no file to send.
    if (p.find(' ') != std::string::npos || dos::HasCommandSyntax(p) || !IsRegularFile(ui, p)) {
      ++result.missing;
      continue;
    }
    line += " " + p;
    ++result.files;
  }
  if (result.files == 0) return result;
  result.status = ui.shell.Run(line);
  if (result.status != kNoProgram)
    ui.console.DiscardInput(kQuietMs, kDiscardLimitMs, kReceiverFin, kOverAndOut);
  return result;
}

void OfferZmodemSend(screen::Ui& ui, const std::vector<std::string>& dos_paths) {
  if (ui.state.RemoteMode == 0 || dos_paths.empty()) return;
  const int r = ui.state.PromptRowOffset;
  screen::OpenPromptWindow(ui, 4);
  screen::PrintAt(ui, r + 10, 31, "« ZMODEM DOWNLOAD »"_cp, 15, 0);
  const std::string question =
      "Send " + std::to_string(dos_paths.size()) + " File(s) to you now (y/N)";
  const bool yes =
      screen::AskYesNo(ui, question, 40 - static_cast<int>(question.size()) / 2 - 4, r + 12).yes;
  if (!yes) return;
  ZmodemSend sent = SendByZmodem(ui, dos_paths);
  std::string text;
  if (sent.files == 0) {
    text = "No File(s) Found to Send!";
  } else if (sent.status == kNoProgram) {
    text = "ZMODEM (sz) Not Installed!";
  } else if (sent.status != 0) {
    text = "« ZMODEM Transfer Aborted »"_cp.str();
  } else {
    text = "« "_cp.str() + std::to_string(sent.files) + " File(s) Sent »"_cp.str();
  }
  screen::OpenPromptWindow(ui, 4);
  screen::PrintAt(ui, r + 12, 40 - static_cast<int>(text.size()) / 2, text, 15,
                  ui.state.ColourFlag);
  if (sent.missing > 0) {
    const std::string note = std::to_string(sent.missing) + " listed file(s) not found";
    screen::PrintAt(ui, r + 13, 40 - static_cast<int>(note.size()) / 2, note, 14,
                    ui.state.ColourFlag);
  }
  if (sent.files == 0 || sent.status != 0) screen::Beep(ui);
  screen::WaitSeconds(ui, 2);
}

}  // namespace viewers
