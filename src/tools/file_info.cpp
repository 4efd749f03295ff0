/*
 * Works out what a file is from its first bytes and shows that with its other details in a window.
 * ShowFileInfo reads the head once, and both PictureTag and FileTypeText work on that same string.
 * A file that is not on line, or cannot be read, gives an empty head and so no tag. In quiet mode
 * it returns before the screen is touched.
 */
#include "tools/file_info.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/shell.h"
#include "dos/shell/shell_word.h"
#include "screen/draw.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/messages.h"
#include "screen/picture_info.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "screen/window.h"

namespace tools {
namespace {

constexpr std::size_t kHeadBytes = 55;
constexpr std::size_t kPictureHeadBytes = 400;
// The screen under the window (pages 2 and 3 hold the screen under help,
// 6 the one under the character chart).
constexpr int kSavePage = 5;

// The ending only decides how many bytes are read; whether the file is a picture is judged from
// its contents. Case does not matter.
bool IsPictureName(std::string_view name) {
  std::string n = screen::UpperCase(std::string(name));
  return n.ends_with(".GIF") || n.ends_with(".JPG") || n.ends_with(".JPEG");
}

// PictureData starts with an empty version, so a version filled in by PictureInfo is the sign of a
// recognised picture.
bool IsPicture(const screen::PictureData& d) {
  return !d.version.empty();
}

// Short heads need no length check by the caller. Position 0 wraps to a huge index and also gives
// 0.
unsigned Byte(std::string_view head, std::size_t pos) {  // 1-based, 0 past the end
  return pos - 1 < head.size() ? static_cast<unsigned char>(head[pos - 1]) : 0;
}

std::string ReadHead(screen::Ui& ui, std::string_view file, std::size_t bytes) {
  try {
    std::string host = ui.fs.FindHost(file);
    // A missing file and a directory both end as an empty head, the same as a failed read.
    if (host.empty() || ui.fs.IsDirectory(file)) return {};
    std::ifstream in(host, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    // Cuts the buffer to the bytes really read, so a 20-byte file gives a 20-byte head without
    // padding zeros. If the open failed, the count is 0 and the head is empty.
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return head;
  } catch (const dos::Error&) {
    return {};  // shown as an unknown type
  }
}

}  // namespace

std::string PictureTag(std::string_view head) {
  screen::PictureData d;
  screen::PictureInfo(head, d);
  return IsPicture(d) ? d.tag : std::string{};
}

// The tests run in order and the first match wins; an empty head falls through them all to "N/A".
std::string FileTypeText(std::string_view head) {
  screen::PictureData d;
  screen::PictureInfo(head, d);
  if (IsPicture(d)) return d.version + " - " + d.tag;
  // The fifth byte holds the version times ten: 20 becomes 2.0.
  if (head.starts_with("PK")) {
    return "PkWare's ZIP format v" + screen::FormatUsing("#.#", Byte(head, 5) / 10.0);
  }
  if (Byte(head, 1) == 0x1A && Byte(head, 2) == 0x08) return "PkWare's ARC format";
  // The size test keeps substr from throwing on a head shorter than its start position. The sixth
  // byte is the method, so "-lh" followed by "5" ends the text with "-lh5".
  if (head.size() >= 5 && head.substr(2, 3) == "-lh") {
    return "LHarc's LZH format -lh" + std::string(1, static_cast<char>(Byte(head, 6)));
  }
  // Searched for anywhere in the head, and before the "MZ" test, because a self-extracting archive
  // is itself an executable and would be reported as a plain one. Takes the 11 characters found
  // and up to 6 after them.
  if (auto at = head.find("LHarc's SFX"); at != std::string_view::npos) {
    return std::string(head.substr(at, 17));
  }
  if (head.starts_with("MZ")) return "Executable file";
  if (Byte(head, 1) == 96) return "ARJ archive format";
  if (head.starts_with("Ra")) return "RAR archive format";
  return "N/A";
}

std::string ShowFileInfo(screen::Ui& ui, std::string_view path, std::string_view name,
                         std::string_view size, int status, bool quiet) {
  const std::string file = std::string(path) + std::string(name);
  std::string head;
  // The file is opened only when on line; for any other status the head stays empty and the
  // returned tag is "".
  if (status == 0) {
    head = ReadHead(ui, file, IsPictureName(name) ? kPictureHeadBytes : kHeadBytes);
  }
  std::string tag = PictureTag(head);
  if (quiet) {
    if (!tag.empty()) screen::Beep(ui);
    return tag;
  }

  video::Video& v = ui.video();
  const int page = v.ActivePage();
  // The page must be saved before the window is drawn, since the copy at the end puts this picture
  // back.
  v.PCopy(page, kSavePage);
  std::string created = "N/A";
  if (status == 0) {
    ui.shell.Run("DUVARIR " + dos::ShellWord(file));
    std::string date, rest;
    screen::FileDateFromList(ui.fs, ui.clock(), name, date, rest);
    // Without a date, created keeps its "N/A". At most five characters of the rest are added after
    // the date.
    if (!date.empty())
      created = date + " φ "_cp.str() + rest.substr(0, std::min<std::size_t>(5, rest.size()));
  }
  static constexpr std::array<std::string_view, 3> kStatus = {"ONLINE", "OFFLINE", "XFERING"};
  // A status outside 0 to 2 leaves the text empty instead of indexing past the table.
  const std::string status_text =
      status >= 0 && status <= 2 ? std::string(kStatus[static_cast<std::size_t>(status)]) : "";

  double c = ui.state.ColourFlag;
  int k = ui.state.ColourFlag + 9;
  screen::DrawWindow(ui, 5, 5, 0, c, k);
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  screen::PutText(ui, p + 9, 34, "« FILE INFO »"_cp, 15, 0);
  // The labels are padded to 7 characters, so the colons line up in column 24 and the values take
  // columns 26 to 62.
  const std::array<std::pair<std::string_view, std::string>, 6> rows = {{
      {"   FILE", std::string(name)},
      {"   PATH", std::string(path)},
      {"   SIZE", std::string(size)},
      {"CREATED", created},
      {"   TYPE", status == 0 ? FileTypeText(head) : std::string("N/A")},
      {" STATUS", status_text},
  }};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = p + 10 + static_cast<int>(i);
    screen::PutText(ui, row, 17, std::string(rows[i].first) + ":", 14, bg);
    screen::PutText(ui, row, 26, screen::Fit(rows[i].second, 37), 15, bg);
  }
  screen::ShowMessage(ui, 9);
  v.PCopy(kSavePage, page);
  return tag;
}

}  // namespace tools
