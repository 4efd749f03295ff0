/*
 * Connects browser keys to the viewers. The handlers for V, U and Backspace take the file name
 * from the loaded index entry and join it straight to AreaPathOfList, so that path must already
 * end in a separator. ViewerInputsOf gathers the settings and free space anew on each call, and
 * its mode picks the work: 1 for viewing, 2 for the directory viewer, 3 for uncompressing. The
 * list dialog gets its files through a temporary file, which is closed before the dialog opens and
 * reads it.
 */
#include "viewers/viewer_keys.h"

#include <memory>

#include "browser/browser_screen.h"
#include "browser/tagged_commands.h"
#include "dos/error.h"
#include "dos/files.h"
#include "listing/entry.h"
#include "listing/store_entry.h"
#include "screen/file_helpers.h"
#include "screen/messages.h"
#include "screen/window.h"
#include "video/keys.h"
#include "viewers/dir_viewer.h"
#include "viewers/hslink_list.h"

namespace viewers {

ViewerInputs ViewerInputsOf(startup::App& app, const std::string& path, const std::string& file,
                            int mode) {
  const auto& s = app.settings;
  ViewerInputs in;
  in.mode = mode;
  in.path = path;
  in.file = file;
  in.picture_viewer = s.PictureViewer;
  in.picture_options = s.PictureViewerOptions;
  in.mod_player = s.ModPlayer;
  in.mod_options = s.ModPlayerOptions;
  in.voc_player = s.VocPlayer;
  in.voc_options = s.VocPlayerOptions;
  in.dos_shell = s.DosShell;
  in.text_editor = s.TextEditor;
  in.viewer_command16 = s.ViewerCommand16;
  in.rip_viewer = s.RipViewer;
  in.list_command = s.ListCommand;
  in.jpeg_viewer = s.JpegViewer;
  in.text_viewer = s.DefaultViewer;
  in.scanner_dir = s.ScannerDir;
  in.scanner_command = s.ScannerCommand;
  in.zap_list = app.start.Lab.ZapList;
  in.protect_list = app.start.Lab.ProtectList;
  in.pkzip_tilde = app.start.Lab.ZipWithTilde;
  in.hibit_ads = app.start.Lab.DeleteHighNames;
  try {
    // A path such as "D:\FILES\" gives drive D; one without a drive letter is measured on the
    // current drive.
    char drive = path.size() >= 2 && path[1] == ':' ? path[0] : app.ui.fs.CurrentDrive();
    in.free_bytes = static_cast<double>(app.ui.fs.GetDiskSpace(drive).free_bytes);
  } catch (const dos::Error&) {
    // A drive that can't be read counts as having no free space, so the inputs are still returned.
    in.free_bytes = 0;
  }
  return in;
}

namespace {

// Reads the entry now held in b.index.Current, so the wanted entry must be loaded first.
std::string EntryName(browser::Browser& b) {
  return listing::RightTrim(b.index.Current.EntryText[1]);
}

browser::CommandResult ViewCursorFile(browser::Browser& b, std::string_view) {
  screen::Ui& ui = b.ui();
  // EntryName and the StoreField below both work on the loaded entry, so the cursor's entry is
  // loaded before either.
  browser::LoadEntry(b, b.state.CursorEntry);
  const std::string name = EntryName(b);
  const std::string path = b.state.AreaPathOfList;
  if (name.empty() || screen::FileMissing(ui.fs, path + name) != 0) {
    screen::OpenPromptWindow(ui, 4);
    screen::ShowMessage(ui, 8);
    return browser::CommandResult::kFullRedraw;
  }
  RunViewer(ui, ViewerInputsOf(b.app, path, name, 1));
  // The viewer may have changed the archive: the size field follows it.
  auto info = screen::GetFileSize(ui.fs, path + name);
  // The file may be gone after the viewer ends; the stored size then stays as it is.
  if (info.missing == 0) {
    std::string size = std::to_string(static_cast<long long>(info.size));
    // The field is written only when its trimmed text differs, which spares the index a write
    // after plain viewing.
    if (listing::RightTrim(b.index.Current.EntryText[2]) != size) {
      b.index.Current.EntryText[2] = size;
      listing::StoreField(ui.fs, b.layout, b.index, 2);
    }
  }
  return browser::CommandResult::kFullRedraw;
}

}  // namespace

void RegisterViewerKeys(browser::CommandTable& table) {
  browser::Command view;
  view.run = ViewCursorFile;
  view.needs_entries = true;
  view.name = "archive viewer";
  table.Register("V", view);

  browser::TaggedCommand uncompress;
  uncompress.show_wait = false;
  uncompress.action = [](browser::Browser& b, std::int64_t) {
    const std::string name = EntryName(b);
    const std::string path = b.state.AreaPathOfList;
    // A nameless or missing entry answers true, like any viewer end other than kStop, so it is
    // passed over without asking for a stop.
    if (name.empty() || screen::FileMissing(b.ui().fs, path + name) != 0) return true;
    return RunViewer(b.ui(), ViewerInputsOf(b.app, path, name, 3)) != ViewerEnd::kStop;
  };
  browser::RegisterTaggedCommand(table, "U", uncompress, "uncompress");

  // Backspace: the tagged files' full paths into "HSLINK.TMP", then the
  // HS/Link file-list dialog; the list name is kept between calls.
  auto list_name = std::make_shared<std::string>();
  browser::Command hslink;
  hslink.needs_entries = true;
  hslink.name = "HS/Link file list";
  // The handler outlives this function and may be copied; the shared pointer gives each copy the
  // same list name, where a reference to a local string would dangle.
  hslink.run = [list_name](browser::Browser& b, std::string_view) {
    std::vector<std::string> paths;
    browser::TaggedCommand collect;
    collect.show_wait = false;
    collect.action = [&paths](browser::Browser& br, std::int64_t) {
      const std::string name = EntryName(br);
      if (!name.empty()) paths.push_back(br.state.AreaPathOfList + name);
      return true;
    };
    browser::CommandResult r = browser::RunTaggedCommand(b, collect);
    // With nothing collected, the temporary file is not written and the dialog does not open.
    if (paths.empty()) return r;
    try {
      dos::TextWriter w(b.ui().fs, kHsLinkListFile);
      for (const auto& p : paths) w.WriteLine(p);
      w.Close();
    } catch (const dos::Error&) {
      return browser::CommandResult::kFullRedraw;
    }
    ShowHsLinkListDialog(b.ui(), *list_name);
    return browser::CommandResult::kFullRedraw;
  };
  table.Register(std::string(1, video::kBackspace), hslink);

  // R: the directory viewer on the area's download directory (the table
  // guards it with the no-shell switch).
  table.Register(
      "R",
      [](browser::Browser& b, std::string_view) {
        RunDirectoryViewer(b.ui(), ViewerInputsOf(b.app, b.state.AreaPathOfList, "", 2));
        return browser::CommandResult::kFullRedraw;
      },
      "directory viewer");
}

}  // namespace viewers
