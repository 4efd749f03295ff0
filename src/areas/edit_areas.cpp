/*
 * Carries one tool letter from the area screen to a change in the conference's area list or in a
 * listing file. EditAreas builds an Editor for the length of one call and picks the method.
 * Reconfigure and AddNew share one path: take a record, draw its fields with Show, let EditFields
 * change a copy, ask AskSave, and only then write. The import tools collect file names first and
 * pass them to Convert, which has ConvertFilesBbs build the lines in memory before it writes them.
 * Area numbers start at 1, and a dos::Error that a tool does not handle itself ends up in
 * EditAreas.
 */
#include "areas/edit_areas.h"

#include <optional>
#include <string>
#include <vector>

#include "areas/area_record_edit.h"
#include "areas/files_bbs.h"
#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/shell.h"
#include "screen/dates.h"
#include "screen/edit_field.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "screen/wait.h"
#include "video/keys.h"

namespace areas {
namespace {

constexpr std::string_view kLetters = "RAIKFGC";

// Holds references to the selection and its Ui, so it must not outlive the EditAreas call that
// builds it. It caches no records: the tools read them from `list` when they need them.
struct Editor {
  Selection& s;
  screen::Ui& ui;
  AreaSettings settings;
  std::string list;
  int r0;  // PromptRowOffset

  // Asked anew on each call instead of being kept, so the count follows every record written.
  // ImportMaster relies on this to number its new areas.
  int Count() const { return AreaRecordCount(ui.fs, settings, list); }
  // With BbsType 2 the sort order is left out, so Show draws three lines and EditFields ends after
  // the menu name.
  int FieldCount() const { return settings.BbsType == 2 ? 3 : 4; }

  void Clear() {
    ui.video().Colour(7, 0);
    ui.video().Cls();
  }

  void Centre(int row, int fg, int bg, const std::string& text) {
    // A 20-character text starts at column 30. Texts of 80 characters and more would start at
    // column 0 or below, so they are held at column 1.
    const int col = std::max(1, 40 - static_cast<int>(text.size()) / 2);
    screen::AtPrint(ui, row, col, fg, bg, text);
  }

  static std::string Title(const std::string& title, int n) {
    return title + " #" + std::to_string(n) + " \xAF";  // "»"
  }

  // Field numbers run from 1 to 4 in screen order. Value, Width, the labels in Show and the loop
  // in EditFields depend on the same numbering, so a new field must be added to all of them.
  std::string Value(const AreaRecordFields& f, int i) const {
    switch (i) {
      case 1:
        return f.DirFile;
      case 2:
        return f.Path;
      case 3:
        return f.Name;
      default:
        return std::to_string(f.Sort);
    }
  }

  int Width(int i) const {
    switch (i) {
      case 1:
        return settings.AreaDirFileLen;
      case 2:
        return settings.AreaPathLen;
      case 3:
        return settings.AreaNameLen;
      default:
        return 2;
    }
  }

  void Show(const std::string& title, const AreaRecordFields& f, bool sort_help) {
    Clear();
    Centre(r0 + 6, 15, 0, title);
    static const char* const kLabels[] = {"DIR Text File >", "File Path     >", "Menu Name     >",
                                          "Sort Order    >"};
    for (int i = 1; i <= FieldCount(); ++i) {
      // The labels are 15 characters wide and fill columns 14 to 28, which puts the values at
      // column 29. The 40 blanks clear the space where the value goes.
      screen::AtPrint(ui, r0 + 9 + i, 14, 14, 0,
                      std::string(kLabels[i - 1]) + std::string(40, ' '));
      screen::AtPrint(ui, r0 + 9 + i, 29, 15, 0, Value(f, i));
    }
    if (!sort_help) return;
    if (settings.BbsType == 1) {
      Centre(r0 + 15, 7, 0, "SORT ORDERS: 1=Name Ascending  3=Name Descending");
      Centre(r0 + 16, 7, 0, "2=Date Ascending  4=Date Descending");
      Centre(r0 + 17, 7, 0, "(0=Not Sorted)");
    } else if (settings.BbsType != 2) {
      Centre(r0 + 15, 7, 0, "(SORT ORDERS: 0=By Date, 1=By Filename)");
    }
  }

  bool Ask(std::string_view question, int row) {
    return screen::AskYesNo(ui, question, 0, row).yes;
  }

  // The path after its edit: a trailing "\" and, when the directory is
  // missing, the offer to create it.
  void CheckPath(std::string& path) {
    // An empty path or a single character passes through unchecked and gets no backslash.
    if (path.size() <= 1) return;
    if (path.back() != '\\') path += '\\';
    std::string dir = path;
    if (dir.size() > 3) dir.pop_back();  // "C:\X\" -> "C:\X", but "C:\" stays
    if (ui.fs.IsDirectory(dir)) return;
    if (Ask("Directory does not exist, Create? -", r0 + 18)) {
      try {
        ui.fs.MkDir(dir);
      } catch (const dos::Error&) {
        // A failed MkDir only beeps. The path is kept as typed and the editing goes on, so a
        // record may name a directory that does not exist yet.
        screen::Beep(ui);
      }
    }
    screen::AtPrint(ui, r0 + 18, 1, 7, 0, std::string(80, ' '));
  }

  // Edits the fields; false when the sysop abandoned the command.
  bool EditFields(AreaRecordFields& f, bool& changed) {
    // Each field is stored in `f` as soon as it is left, so moving up and down keeps what was
    // typed. After a false return `f` may hold half an edit, and the callers drop it.
    int i = 1;
    while (i <= FieldCount()) {
      screen::Field field;
      field.column = 28;
      field.row = r0 + 9 + i;
      // The editor gets room for at least one character even if the layout gives the field no
      // width; the cut below then brings the text back to the real width.
      field.max_length = std::max(1, Width(i));
      field.text = Value(f, i);
      field.insert = 0;
      screen::EditField(ui, field);
      std::string v = field.text;
      if (static_cast<int>(v.size()) > Width(i)) v.resize(static_cast<std::size_t>(Width(i)));
      if (i == 2) CheckPath(v);
      if (i == 4) {
        const double n = screen::NumberValue(v);
        // A sort order outside 0 to 4 leaves f.Sort alone and repeats the same field, which then
        // shows the stored value again.
        if (n > 4 || n < 0) {
          screen::Beep(ui);
          continue;
        }
        if (static_cast<int>(n) != f.Sort) changed = true;
        f.Sort = static_cast<int>(n);
      } else {
        std::string& slot = i == 1 ? f.DirFile : i == 2 ? f.Path : f.Name;
        // The listing file and the path are put in upper case before they are compared and stored;
        // the menu name keeps its case.
        if (i != 3) v = screen::UpperCase(v);
        // `changed` is only ever set here, not cleared. Typing a new value and then the old one
        // again still counts as a change.
        if (v != slot) changed = true;
        slot = v;
      }
      // The stored value is printed again, padded to the field's width, so the rest of a longer
      // earlier text disappears and upper-casing, cutting or an added backslash shows at once.
      screen::AtPrint(
          ui, r0 + 9 + i, 29, 15, 0,
          Value(f, i) +
              std::string(std::max(0, Width(i) - static_cast<int>(Value(f, i).size())), ' '));
      // Save accepts all fields from wherever the cursor is. Keys not named here move on, so
      // leaving the last field ends the loop and also counts as accepted.
      switch (field.result) {
        case screen::kFieldUp:
          if (i == 1) {
            screen::Tone(ui, 800, 1);
          } else {
            --i;
          }
          break;
        case screen::kFieldEsc:
        case screen::kFieldAbort:
          return false;
        case screen::kFieldSave:
          return true;
        default:
          ++i;
      }
    }
    return true;
  }

  bool AskSave() {
    screen::Tone(ui, 960, 2);
    screen::AtPrint(ui, r0 + 20, 27, 14, 0, "\xAE Save New Config (Y/n) \xAF");
    const std::string key = screen::GetKey(ui);
    // Only "N" and Esc refuse; any other key, Enter included, saves.
    return !(key == "N" || key == std::string(1, video::kEsc));
  }

  // Asks for a typed answer below the given text lines; "" on Esc.
  std::string AskText(const std::vector<std::string>& lines, int row, int column, int width) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // The lines stand directly above the input row: two lines for row 12 go to rows 10 and 11.
      screen::AtPrint(ui, row - static_cast<int>(lines.size()) + static_cast<int>(k), 14, 14, 0,
                      lines[k]);
    }
    screen::AtPrint(ui, row, column - 2, 15, 0, ">");
    screen::Field f;
    f.column = column - 1;
    f.row = row;
    f.max_length = width;
    f.insert = 0;
    screen::EditField(ui, f);
    if (f.result == screen::kFieldEsc) return "";
    // Trailing blanks are removed, so an answer of blanks alone comes back as "" and looks like
    // Esc to the caller.
    std::string t = screen::UpperCase(f.text);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }

  // Asks for an existing file until one is given; "" on Esc or nothing.
  std::string AskExistingFile(const std::vector<std::string>& lines, int row) {
    for (;;) {
      const std::string name = AskText(lines, row, 16, 60);
      if (name.empty()) return "";
      // A directory also counts as not found, because the caller is going to read the name as a
      // text file.
      if (ui.fs.Exists(name) && !ui.fs.IsDirectory(name)) {
        screen::AtPrint(ui, r0 + 18, 1, 7, 0, std::string(80, ' '));
        return name;
      }
      screen::Beep(ui);
      screen::AtPrint(ui, r0 + 18, 1, 7, 0, std::string(80, ' '));
      // The message is printed after the row is cleared and stays there while the question is
      // asked again; a good answer clears it.
      Centre(r0 + 18, 30, 0, "*** " + name + " not found! ***");
    }
  }

  // Converts dir + files_name into the listing `out`; false when nothing
  // was written.
  bool Convert(const std::string& dir, const std::string& files_bbs, const std::string& out) {
    screen::AtPrint(ui, r0 + 18, 1, 7, 0, std::string(80, ' '));
    screen::AtPrint(ui, r0 + 18, 14, 14, 0, "READING: " + dir);
    // This has to run before the conversion, since src.Date below looks up the file dates in the
    // DUVARIR.DAT of this directory.
    ui.shell.Run("DUVARIR " + dir + "*.*");
    if (!ui.fs.Exists(files_bbs)) {
      // "READING: " takes 9 columns from column 14, so the directory starts at 23 and the error
      // lands right behind it: column 33 for a directory of 10 characters.
      screen::AtPrint(ui, r0 + 18, 23 + static_cast<int>(dir.size()), 28, 0, " [ERROR!]");
      screen::WaitSeconds(ui, 2);
      return false;
    }
    // A listing of 3 bytes or less counts as empty and is replaced without a question. A refusal
    // leaves the existing listing as it is.
    if (ui.fs.Exists(out) && ui.fs.FileSize(out) > 3 &&
        !Ask("DIR file already exists! - Overwrite? ", r0 + 19)) {
      return false;
    }
    screen::AtPrint(ui, r0 + 19, 1, 7, 0, std::string(80, ' '));
    screen::AtPrint(ui, r0 + 19, 14, 30, 0, "IMPORTING: ");
    screen::AtPrint(ui, r0 + 19, 25, 14, 0, files_bbs);

    std::vector<std::string> lines;
    {
      // The reader's scope ends before the writer is opened, so the two are not in use together.
      dos::TextReader in(ui.fs, files_bbs);
      std::string line;
      while (in.ReadLine(line)) lines.push_back(line);
    }
    const startup::Settings& cfg = s.app.settings;
    const startup::FieldLayout& fl = s.app.layout;
    ImportLayout layout;
    // The layout's field indexes are 1 for the name, 2 for the size, 3 for the date and 4 for the
    // description.
    layout.NameColumn = fl.FieldColumn[1];
    layout.NameWidth = fl.FieldWidth[1];
    layout.SizeColumn = fl.FieldColumn[2];
    layout.SizeWidth = fl.FieldWidth[2];
    layout.DateColumn = fl.FieldColumn[3];
    layout.DateWidth = fl.FieldWidth[3];
    layout.DescColumn = fl.FieldColumn[4];
    layout.DescWidth = fl.FieldWidth[4];
    layout.DescReserve = cfg.DescReserve;
    layout.BbsType = cfg.BbsType;
    int missing = 0;
    ImportSource src;
    // A FileSize error means that the file is listed but not on disk. The line is still converted;
    // the count only feeds the summary. The lambdas refer to `dir` and `missing`, so both must
    // live until ConvertFilesBbs returns.
    src.Size = [&](const std::string& name) -> std::optional<double> {
      try {
        return static_cast<double>(ui.fs.FileSize(dir + name));
      } catch (const dos::Error&) {
        ++missing;
        return std::nullopt;
      }
    };
    src.Date = [&](const std::string& name) {
      // Today's date is set first and stands when the list has no date for the file.
      std::string date = screen::TodayShort(ui.clock()), rest;
      screen::FileDateFromList(ui.fs, ui.clock(), name, date, rest);
      return date;
    };
    ImportResult r = ConvertFilesBbs(lines, layout, src);
    // Opened only after the whole conversion is done, so an error while reading or converting
    // leaves `out` untouched.
    dos::AtomicWriter w(ui.fs, out);
    for (const std::string& l : r.lines) {
      // Only BbsType 3 puts the finished line through LineFormat; the other types write it as
      // built.
      w.WriteLine(cfg.BbsType == 3 ? screen::FormatUsing(cfg.LineFormat, l) : l);
    }
    w.Commit();
    // What was taken and what could not be, so nothing is dropped unseen.
    std::string summary = screen::NumberTextTrimmed(r.files) + " files, " +
                          screen::NumberTextTrimmed(r.continuations) + " description lines";
    if (missing > 0) summary += ", " + screen::NumberTextTrimmed(missing) + " not on disk";
    if (r.orphans > 0)
      summary += ", " + screen::NumberTextTrimmed(r.orphans) + " lines before any file skipped";
    if (r.cut > 0) summary += ", " + screen::NumberTextTrimmed(r.cut) + " cut to width";
    screen::AtPrint(ui, r0 + 20, 1, 7, 0, std::string(80, ' '));
    Centre(r0 + 20, 10, 0, summary);
    screen::WaitSeconds(ui, 1);
    return true;
  }

  void Reconfigure(int area) {
    AreaRecordFields f = AreaFieldsOf(settings, GetAreaRecord(ui.fs, settings, list, area));
    Show(Title("\xAE RECONFIGURE DIRECTORY", area), f, true);
    bool changed = false;
    // The order matters: the save question appears only when the edit was finished and something
    // changed.
    if (!EditFields(f, changed) || !changed || !AskSave()) return;
    // The fields are stored into a fresh read of the record, so whatever they do not cover comes
    // from the file.
    PutAreaRecord(ui.fs, settings, list, area,
                  StoreAreaFields(settings, GetAreaRecord(ui.fs, settings, list, area), f));
  }

  // `base` is the blank record for a new area or the source record for a copy. Nothing is written
  // unless a field was changed from it, so a copy accepted without any edit adds no area.
  void AddNew(const std::string& title, std::string base, int at, bool insert) {
    AreaRecordFields f = AreaFieldsOf(settings, base);
    Show(Title(title, at), f, true);
    bool changed = false;
    if (!EditFields(f, changed) || !changed || !AskSave()) return;
    const std::string record = StoreAreaFields(settings, std::move(base), f);
    if (insert) {
      InsertAreaRecord(ui.fs, settings, list, at, record);
    } else {
      PutAreaRecord(ui.fs, settings, list, at, record);
    }
  }

  void Delete(int area) {
    // The record is read only to show which area is meant. Deleting removes the record; the
    // listing file it names is not deleted here.
    const AreaRecordFields f = AreaFieldsOf(settings, GetAreaRecord(ui.fs, settings, list, area));
    Clear();
    Centre(r0 + 12, 14, 1, "DELETE FILE AREA: " + f.DirFile);
    if (!Ask("Confirm - ", r0 + 14)) return;
    DeleteAreaRecord(ui.fs, settings, list, area);
  }

  void Copy() {
    Clear();
    Centre(r0 + 6, 15, 0, Title("\xAE COPY/ADD NEW AREA", Count() + 1));
    screen::AtPrint(ui, r0 + 8, 14, 14, 0, "Copy Area #   >");
    screen::Field field;
    field.column = 29;
    field.row = r0 + 8;
    field.max_length = 4;
    field.insert = 0;
    screen::EditField(ui, field);
    if (field.result == screen::kFieldEsc) return;
    const double n = screen::NumberValue(field.text);
    // A number outside 1 to Count() ends the command without a message.
    if (n < 1 || n > Count()) return;
    AddNew("\xAE COPY/ADD NEW AREA", GetAreaRecord(ui.fs, settings, list, static_cast<int>(n)),
           Count() + 1, false);
  }

  void ImportOne(int area) {
    Clear();
    Centre(r0 + 6, 15, 0, "\xAE IMPORT FILES.BBS #" + std::to_string(area) + " \xAF");
    const std::string file =
        AskExistingFile({"Input full path and filename of file to import"}, r0 + 12);
    if (file.empty()) return;
    const AreaRecordFields f = AreaFieldsOf(settings, GetAreaRecord(ui.fs, settings, list, area));
    Show(Title("\xAE IMPORTING FILES.BBS FOR DIR", area), f, false);
    // The table is indexed by the area number itself, so area 3 needs at least 4 entries. A
    // shorter table falls back to the record's own field.
    std::string dir = s.table.AreaPath.size() > static_cast<std::size_t>(area)
                          ? s.table.AreaPath[static_cast<std::size_t>(area)]
                          : f.Path;
    // Convert joins the directory and file names directly, so the backslash must be there.
    if (!dir.empty() && dir.back() != '\\') dir += '\\';
    const std::string out = s.table.AreaDirFile.size() > static_cast<std::size_t>(area)
                                ? s.table.AreaDirFile[static_cast<std::size_t>(area)]
                                : f.DirFile;
    Convert(dir, file, out);
  }

  void ImportMaster() {
    Clear();
    Centre(r0 + 6, 15, 0, "\xAE IMPORT MASTER FILES.BBS \xAF");
    const std::string master =
        AskExistingFile({"Full path & filename of master list of dirs to be",
                         "imported.  Usually 'FILES.BBS' in root of CD-ROM."},
                        r0 + 12);
    if (master.empty()) return;
    std::string outdir = AskText({"Path to write-out new description DIR files:"}, r0 + 15, 16, 60);
    if (outdir.empty()) return;
    if (outdir.back() != '\\') outdir += '\\';
    // "D:\FILES.BBS" gives "D:"; a master file typed without a drive gives "", and the paths in it
    // then get no drive.
    const std::string drive = master.size() > 1 && master[1] == ':' ? master.substr(0, 2) : "";
    std::vector<std::string> lines;
    {
      dos::TextReader in(ui.fs, master);
      std::string line;
      while (in.ReadLine(line)) lines.push_back(line);
    }
    bool all = false;
    for (const std::string& line : lines) {
      const std::optional<MasterListEntry> e =
          ParseMasterListLine(line, drive, settings.AreaNameLen);
      if (!e) continue;
      // Counted again for each entry. With 11 areas the first entry becomes area 12 and DIR12; if
      // it is refused, the next entry gets the same number.
      const int n = Count() + 1;
      AreaRecordFields f;
      f.DirFile = outdir + "DIR" + std::to_string(n);
      f.Path = e->path;
      f.Name = e->description;
      f.Sort = settings.BbsType == 1 ? 1 : settings.BbsType == 3 ? 2 : 0;
      Show(Title("\xAE ADDING NEW DIRECTORY", n), f, false);
      bool add = true;
      while (!all) {
        screen::AtPrint(ui, r0 + 20, 14, 14, 0, "Add this area (Y/n/<E>dit/<A>ll) ? ");
        const std::string key = screen::GetKey(ui);
        screen::AtPrint(ui, r0 + 20, 1, 7, 0, std::string(80, ' '));
        // Leaving here ends the whole import, but the areas added by earlier entries stay in the
        // list.
        if (key == std::string(1, video::kEsc) || key == "Q") {
          CleanUp();
          return;
        }
        if (key == "E" || key == video::Extended(72)) {
          // Abandoning the edit ends the import too, not just this entry. A finished edit adds the
          // area without a further save question, whether or not anything changed.
          bool changed = false;
          if (!EditFields(f, changed)) {
            CleanUp();
            return;
          }
          break;
        }
        if (key == "N") {
          add = false;
          break;
        }
        if (key == "A") {
          all = true;
          break;
        }
        // An extended key arrives as two characters, the first a zero. Other keys not handled
        // above, Enter included, add the area.
        if (key.size() == 2 && key[0] == '\0') continue;  // an extended key asks again
        break;
      }
      if (!add) continue;
      // The path and listing names are taken from `f`, so changes made in the edit decide where
      // the files are read and written. The record is added whatever Convert returns.
      Convert(f.Path, f.Path + e->files_name, f.DirFile);
      PutAreaRecord(ui.fs, settings, list, Count() + 1,
                    StoreAreaFields(settings, NewAreaRecord(settings), f));
    }
    CleanUp();
  }

  void CleanUp() {
    try {
      // Removes the list left by the directory runs. A failure is ignored so that it cannot turn a
      // finished import into an error.
      if (ui.fs.Exists("DUVARIR.DAT")) ui.fs.Delete("DUVARIR.DAT");
    } catch (const dos::Error&) {
    }
  }
};

}  // namespace

void EditAreas(Selection& s, char letter, int area) {
  if (kLetters.find(letter) == std::string_view::npos || letter == '\0') return;
  AreaSettings settings = AreaSettingsOf(s.app);
  if (settings.BbsType == 4 || settings.AreaRecLength < 1) return;
  screen::Ui& ui = s.app.ui;
  Editor e{s, ui, settings, s.conf.ConfListPath, ui.state.PromptRowOffset};
  // Area 0 stands for a conference without a list. As 1 it lets an insert create the first record,
  // while the tools that need an existing area do nothing because Count() is 0.
  if (area < 1) area = 1;
  try {
    switch (letter) {
      case 'R':
        if (area <= e.Count()) e.Reconfigure(area);
        break;
      case 'A':
        e.AddNew("\xAE ADDING NEW DIRECTORY", NewAreaRecord(settings), e.Count() + 1, false);
        break;
      case 'I':
        // The position may be at most one past the last record: with 5 areas and area 3
        // highlighted it is 3, with an empty list it is 1.
        e.AddNew("\xAE INSERTING NEW DIRECTORY", NewAreaRecord(settings),
                 std::min(area, e.Count() + 1), true);
        break;
      case 'K':
        if (area <= e.Count()) e.Delete(area);
        break;
      case 'F':
        e.ImportMaster();
        break;
      case 'G':
        if (area <= e.Count()) e.ImportOne(area);
        break;
      case 'C':
        e.Copy();
        break;
      default:
        break;
    }
  } catch (const dos::Error& err) {
    // A file error leaves the tool; what was written stays whole.
    screen::Beep(ui);
    screen::AtPrint(ui, e.r0 + 21, 1, 7, 0, std::string(80, ' '));
    e.Centre(e.r0 + 21, 12, 0, "ERROR " + std::to_string(err.number()) + " " + err.what());
    screen::WaitSeconds(ui, 2);
  }
  // Reached after normal ends and after errors, so the colours of a tool do not carry over to the
  // next screen.
  ui.video().Colour(7, 0);
}

void RegisterAreaEditor(HubTables& tables) {
  RegisterDirectoryTools(tables, EditAreas);
}

}  // namespace areas
