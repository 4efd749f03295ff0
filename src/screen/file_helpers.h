// File helpers that trap their own errors: a missing or locked file never
// reaches the program's general error trap.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "screen/ui.h"

namespace dos {
class Clock;
class Fs;
}  // namespace dos

namespace screen {

// Directory search for a file pattern (wildcards allowed): 0 a file
// matches, 1 none does, 6 the search failed (bad drive or path).
int FileMissing(const dos::Fs& fs, std::string_view spec);

struct FileSizeInfo {
  double size = 0;
  int missing = 0;  // 1 when the file could not be opened
  int error = 0;    // the DOS error number then
};
FileSizeInfo GetFileSize(const dos::Fs& fs, std::string_view name);

// Deletes a file; a read-only file (error 75) gets a warning, an
// "ATTRIB +A -R" through the shell and one more try; any other error (a
// missing file) is ignored.
void DeleteFile(Ui& ui, std::string_view name);

// A file of 0 bytes; errors are ignored.
void CreateEmptyFile(const dos::Fs& fs, std::string_view name);

// The backup name: the name up to the first "." of its last component,
// + ".BAK" ("C:\PCB\DIR1.TXT" -> "C:\PCB\DIR1.BAK").
std::string BackupName(std::string_view name);

// Copies the file to its backup with "COPY name backup >NUL", showing
// "BACKING UP..." in the open prompt window. The caller checks the copy.
void BackupFile(Ui& ui, std::string_view name, std::string& backup);

// The listing's index name (".IDX" in place of the extension); with
// delete_flag 1 that file is deleted (errors ignored).
void IndexFileName(const dos::Fs& fs, std::string_view listing, std::string& index,
                   int delete_flag);

// "..\" at the start is taken from bbs_home; the text is cut at its first NUL.
void ResolveBbsPath(std::string& text, std::string_view bbs_home);

// The file's date (MM-DD-YY) and the rest of its line from DUVARIR.DAT in
// the current directory. A name not listed leaves both unchanged; a
// missing or unreadable file gives today's date.
void FileDateFromList(const dos::Fs& fs, const dos::Clock& clock, std::string_view name,
                      std::string& date, std::string& rest);

// DUVARIR.DAT read once, for a pass over many files: the upper-cased name
// -> its date as FileDateFromList gives it (the first line of a name
// wins). `read` is false when the file could not be read.
struct FileDateList {
  std::unordered_map<std::string, std::string> dates;
  bool read = false;
};
FileDateList ReadFileDateList(const dos::Fs& fs);

// Sets the file's DOS date with "DUVARIR TOUCH file MM DD YYYY" (years
// below 80 are 20xx); a date that is not 8 characters or has the value 0
// does nothing. Returns DUVARIR's status (0 also when nothing was run).
int TouchFile(Ui& ui, std::string_view file, std::string_view date);

// Appends "(U),user,MM-DD-YYYY,HH:MM,file,-,0,LOCAL" to the transfer log
// when both the log path and the user are given; errors are ignored.
void AppendTransferLog(const dos::Fs& fs, const dos::Clock& clock, std::string_view log,
                       std::string_view user, std::string_view file);

}  // namespace screen
