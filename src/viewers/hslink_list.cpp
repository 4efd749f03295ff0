/*
 * Adds the paths collected in the temporary list to a list file the user names, then offers the
 * same files for sending. The paths are read into memory before the first prompt, so both the
 * write and the ZMODEM offer work from that one copy. Esc skips the write and the offer, but the
 * temporary file is deleted either way.
 */
#include "viewers/hslink_list.h"

#include <vector>

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "screen/edit_field.h"
#include "screen/file_helpers.h"
#include "screen/sound.h"
#include "screen/window.h"
#include "video/keys.h"
#include "viewers/zmodem_send.h"

namespace viewers {

namespace {

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A missing file or a read error gives an empty list, so the dialog still opens.
std::vector<std::string> ListedFiles(screen::Ui& ui) {
  std::vector<std::string> out;
  try {
    if (!ui.fs.Exists(kHsLinkListFile)) return out;
    for (auto& l : dos::ReadAllLines(ui.fs, kHsLinkListFile)) {
      l = Trim(l);
      if (!l.empty()) out.push_back(l);
    }
  } catch (const dos::Error&) {
  }
  return out;
}

}  // namespace

void ShowHsLinkListDialog(screen::Ui& ui, std::string& name) {
  const int r = ui.state.PromptRowOffset;
  const std::vector<std::string> files = ListedFiles(ui);
  bool left = false;  // Esc: nothing more, not even the door's download
  while (true) {
    screen::OpenPromptWindow(ui, 4);
    screen::PrintAt(ui, r + 10, 30, "« HS\\LINK FILELIST »"_cp, 15, 0);
    screen::PrintAt(ui, r + 12, 22, "Add Tagged to Filelist Named: ", 14, ui.state.ColourFlag);
    screen::PrintAt(ui, r + 13, 22, ">", 14, ui.state.ColourFlag);
    screen::Field f;
    f.column = 23;
    f.row = r + 13;
    f.max_length = 35;
    f.text = name;
    screen::EditField(ui, f);
    std::string answer = Trim(f.text);
    if (f.result == screen::kFieldEsc) {
      left = true;
      break;
    }
    // An empty name writes no list, but left stays false, so the files can still be sent.
    if (answer.empty()) break;
    // A name ending in a backslash or colon is a directory or drive, so the prompt returns with
    // the last accepted name.
    if (answer.back() == '\\' || answer.back() == ':') {
      screen::Beep(ui);
      continue;
    }
    name = answer;
    auto mode = dos::TextWriter::Mode::kCreate;
    if (ui.fs.Exists(answer)) {
      screen::PrintAt(ui, r + 14, 22, "File Exists: (A)ppend or (O)verwrite", 14,
                      ui.state.ColourFlag);
      std::string k = video::UpperKey(ui.console.WaitKey());
      if (k == "\x1b") {
        left = true;
        break;
      }
      // Any key other than A or Esc leaves kCreate in force, so the list is overwritten.
      if (k == "A") mode = dos::TextWriter::Mode::kAppend;
    }
    try {
      dos::TextWriter w(ui.fs, answer, mode);
      for (const auto& l : files) w.WriteLine(l);
      w.Close();
    } catch (const dos::Error&) {
      screen::Beep(ui);
    }
    break;
  }
  if (!left) OfferZmodemSend(ui, files);
  screen::DeleteFile(ui, kHsLinkListFile);
  screen::Tone(ui, 960.0 * ui.state.SoundOn, 1);
}

}  // namespace viewers
