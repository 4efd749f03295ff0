/*
 * Handles the small file jobs of the program: sizing, deleting, backing up, dating and logging.
 * DOS errors from direct file calls are caught on the spot and become a status, a fallback value
 * or silence, so callers must check what they were given back. Copying, changing attributes and
 * setting dates go through shell commands instead. The date lookups share one line parser for
 * DUVARIR.DAT, which keeps the single lookup and the full list in agreement.
 */
#include "screen/file_helpers.h"

#include "dos/clock.h"
#include "dos/error.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "dos/shell/shell.h"
#include "dos/val.h"
#include "screen/dates.h"
#include "screen/format.h"
#include "screen/text_case.h"
#include "screen/wait.h"

namespace screen {

int FileMissing(const dos::Fs& fs, std::string_view spec) {
  try {
    return fs.Find(spec).empty() ? 1 : 0;
  } catch (const dos::Error&) {
    return 6;
  }
}

FileSizeInfo GetFileSize(const dos::Fs& fs, std::string_view name) {
  FileSizeInfo info;
  try {
    // Thrown to the handler just below, so a directory is reported as missing with an error
    // number, like a file that cannot be sized.
    if (fs.IsDirectory(name)) throw dos::Error(dos::kPathFileAccessError, std::string(name));
    info.size = static_cast<double>(fs.FileSize(name));
  } catch (const dos::Error& e) {
    info.size = 0;
    info.missing = 1;
    info.error = e.number();
  }
  return info;
}

void DeleteFile(Ui& ui, std::string_view name) {
  video::Video& v = ui.video();
  try {
    ui.fs.Delete(name);
    return;
  } catch (const dos::Error& e) {
    // Only an access error goes on to the attribute change and second try; a missing file has
    // nothing left to delete.
    if (e.number() != dos::kPathFileAccessError) return;
  }
  v.Colour(12, 0);
  v.Print("  WARNING: CAN'T DELETE " + std::string(name) + "!!!");
  ui.shell.Run("ATTRIB +A -R " + std::string(name), {name});
  try {
    ui.fs.Delete(name);
  } catch (const dos::Error& e) {
    if (e.number() != dos::kPathFileAccessError) return;
    v.Print("  - ATTEMPT TO CHANGE ATTRIBUTE (ATTRIB +A -R) FAILED!!!");
    WaitSeconds(ui, 2);
  }
}

void CreateEmptyFile(const dos::Fs& fs, std::string_view name) {
  try {
    dos::TextWriter out(fs, name);
    out.Close();
  } catch (const dos::Error&) {
    // A file that cannot be created is simply not there.
  }
}

std::string BackupName(std::string_view name) {
  return dos::WithExtension(name, ".BAK");
}

void BackupFile(Ui& ui, std::string_view name, std::string& backup) {
  video::Video& v = ui.video();
  const int p = ui.state.PromptRowOffset;
  backup = BackupName(name);
  v.Colour(14, ui.state.ColourFlag);
  v.Locate(p + 11, 23);
  v.PrintNoNewline("BACKING UP...");
  v.Colour(15);
  v.Locate(p + 12, 23);
  v.PrintNoNewline(" " + LowerCase(std::string(name)));
  v.Colour(7);
  v.Locate(p + 13, 24);
  v.PrintNoNewline(" to");
  v.Colour(15);
  v.Locate(p + 14, 23);
  v.PrintNoNewline(" " + LowerCase(backup));
  try {
    // The old backup goes first, so that after a failed COPY the caller's check does not take a
    // stale .BAK for a new one.
    ui.fs.Delete(backup);
  } catch (const dos::Error&) {
    // No old backup to remove.
  }
  ui.shell.Run("COPY " + std::string(name) + " " + backup + " >NUL", {name, backup});
}

void IndexFileName(const dos::Fs& fs, std::string_view listing, std::string& index,
                   int delete_flag) {
  index = dos::WithExtension(listing, ".IDX");
  if (delete_flag != 1) return;
  try {
    fs.Delete(index);
  } catch (const dos::Error&) {
    // No index yet.
  }
}

void ResolveBbsPath(std::string& text, std::string_view bbs_home) {
  // Only the three characters "..\" are dropped, so bbs_home must end in a backslash: with
  // "C:\PCB\", "..\GEN\NEWS" becomes "C:\PCB\GEN\NEWS".
  if (text.rfind("..\\", 0) == 0) text = std::string(bbs_home) + text.substr(3);
  auto nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
}

namespace {

// One line of DUVARIR.DAT: false when it is too short to hold a file.
bool ParseDateLine(const std::string& line, std::string& name, std::string& date,
                   std::string& rest) {
  if (line.size() <= 26) return false;
  name = line.substr(0, 12);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  name = UpperCase(name);
  // The date stands at offset 25 as MM-DD-YYYY. Taking six characters and then two from offset 33
  // skips the century: "03-15-1995" gives "03-15-95". A line that ends before offset 33 gives a
  // date without its year.
  date = line.substr(25, 6) + (line.size() > 33 ? line.substr(33, 2) : std::string());
  rest = line.size() > 37 ? line.substr(37) : std::string();
  return true;
}

}  // namespace

void FileDateFromList(const dos::Fs& fs, const dos::Clock& clock, std::string_view name,
                      std::string& date, std::string& rest) {
  // Parsed names are upper-cased and lose their trailing blanks, so the wanted name has to be
  // upper-cased to match; it is not trimmed here.
  const std::string wanted = UpperCase(std::string(name));
  try {
    dos::TextReader in(fs, "DUVARIR.DAT");
    std::string line, n, d, r;
    while (in.ReadLine(line)) {
      if (!ParseDateLine(line, n, d, r) || n != wanted) continue;
      date = d;
      rest = r;
      return;
    }
  } catch (const dos::Error&) {
    // Reached only when opening or reading fails; rest keeps the caller's value.
    date = TodayShort(clock);
  }
}

FileDateList ReadFileDateList(const dos::Fs& fs) {
  FileDateList list;
  try {
    dos::TextReader in(fs, "DUVARIR.DAT");
    std::string line, n, d, r;
    while (in.ReadLine(line)) {
      // emplace leaves an existing entry alone, so the first line of a name wins, as it does in
      // FileDateFromList.
      if (ParseDateLine(line, n, d, r)) list.dates.emplace(n, d);
    }
    // Set only after the last line. An error on the way drops the dates gathered so far, so a
    // partial list is never handed out.
    list.read = true;
  } catch (const dos::Error&) {
    list.dates.clear();
  }
  return list;
}

int TouchFile(Ui& ui, std::string_view file, std::string_view date) {
  if (dos::Val(date) == 0 || date.size() != 8) return 0;
  // DOS file dates begin in 1980, so the century turns at 80 here, not at 70 as in DateToDays:
  // "95" gives 1995, while "05" gives 1905 and then 2005.
  double year = dos::Val(date.substr(6, 2)) + 1900;
  if (year < 1980) year += 100;
  return ui.shell.Run("DUVARIR TOUCH " + std::string(file) + " " + std::string(date.substr(0, 2)) +
                          " " + std::string(date.substr(3, 2)) + " " + NumberTextTrimmed(year),
                      {file, date});
}

void AppendTransferLog(const dos::Fs& fs, const dos::Clock& clock, std::string_view log,
                       std::string_view user, std::string_view file) {
  if (log.empty() || user.empty()) return;
  try {
    dos::TextWriter out(fs, log, dos::TextWriter::Mode::kAppend);
    out.WriteLine("(U)," + std::string(user) + "," + clock.DateText() + "," +
                  clock.TimeText().substr(0, 5) + "," + std::string(file) + ",-,0,LOCAL");
    // Closed inside the try so that an error raised by closing is trapped here as well.
    out.Close();
  } catch (const dos::Error&) {
    // The log is a courtesy record; a locked log must not stop the command.
  }
}

}  // namespace screen
