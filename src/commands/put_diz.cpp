/*
 * Picks the archiver commands by the extension after the last dot, then works in a fixed order:
 * take the old FILE_ID.DIZ out, write the new text, date it, add it. An unknown extension, a name
 * without a dot or a missing archive returns before any file is written or command run, with ran
 * still false. The entry supplies the text, the shell does the packing, and the exit status of the
 * add travels back in PutDizResult.
 */
#include "commands/put_diz.h"

#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/shell.h"
#include "screen/file_helpers.h"
#include "screen/sound.h"
#include "screen/window.h"

namespace commands {

DizCommands DizCommandsOf(std::string_view name, bool tilde_zip) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(name.substr(dot));
  for (char& c : ext) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (ext == ".ZIP" || ext == ".VIR") return {tilde_zip ? "PKZIP -~" : "PKZIP", "PKUNZIP -o"};
  if (ext == ".ARJ") return {"ARJ a", "ARJ e -y"};
  if (ext == ".LZH") return {"LHA a /m", "LHA e /m"};
  if (ext == ".RAR") return {"RAR a -ep -y", ""};
  if (ext == ".ARC") return {"PKPAK -a", ""};
  if (ext == ".PAK") return {"PAK -a /wa", ""};
  return {};
}

PutDizResult PutDizIntoArchive(screen::Ui& ui, const listing::CurrentEntry& entry,
                               const PutDizArgs& args) {
  PutDizResult result;
  const std::string& name = entry.EntryText[1];
  const std::string archive = std::string(args.download_path) + name;
  const DizCommands cmds = DizCommandsOf(name, args.tilde_zip);
  if (name.find('.') == std::string::npos || cmds.add.empty() ||
      screen::FileMissing(ui.fs, archive) != 0) {
    return result;
  }
  bool extracted = false;
  if (!cmds.extract.empty()) {
    // A FILE_ID.DIZ left over in the current directory would pass the Exists test below as if the
    // archive had supplied it, so it goes first.
    screen::DeleteFile(ui, "FILE_ID.DIZ");
    ui.shell.Run(cmds.extract + " " + archive + " FILE_ID.DIZ >NUL", {archive});
    extracted = ui.fs.Exists("FILE_ID.DIZ");
  }
  {
    dos::TextWriter out(ui.fs, args.target);
    for (int i = 4; i <= args.last && i < static_cast<int>(entry.EntryText.size()); ++i) {
      out.WriteLine(entry.EntryText[static_cast<std::size_t>(i)]);
    }
    // Closed before any command runs, because DUVARIR and the archiver get the file by name and
    // need its whole text on disk.
    out.Close();
  }
  if (extracted) {
    ui.shell.Run("DUVARIR FILE_ID.DIZ " + std::string(args.target), {args.target});
    screen::DeleteFile(ui, "FILE_ID.DIZ");
  }
  result.add_command = cmds.add + " " + archive + " " + std::string(args.target);
  result.status = ui.shell.Run(result.add_command + " >NUL", {archive, args.target});
  result.ran = true;
  // The text file goes whether or not the add worked; the status is already kept in the result.
  screen::DeleteFile(ui, args.target);
  if (result.status != 0) {
    // The listing keeps the description; say that the archive does not.
    const bool rar = cmds.add.starts_with("RAR");
    std::string line =
        rar ? " cannot add to RAR: " + name + " " : " FILE_ID.DIZ NOT ADDED: " + name + " ";
    screen::PrintAt(ui, ui.state.PromptRowOffset + 16, 20, line, 31, 4);
    screen::Beep(ui);
    ui.clock().Sleep(1000);
  }
  return result;
}

}  // namespace commands
