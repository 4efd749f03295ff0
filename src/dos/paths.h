// DOS paths on a Linux host.
//
// `Fs` owns the drive map (letter -> host directory) and the current DOS
// drive and directory. Data keeps DOS strings ("C:\PCB\DIR1"); they become
// host paths only here, when a file is opened, searched, renamed or deleted:
// each component is matched case-insensitively, "\" and "/" both separate,
// ".." stops at the drive's host directory, an unmapped drive is error 68,
// and a host name that is not a valid 8.3 DOS name is invisible.
//
// Case twins: when host names differ only in case ("GAME.ZIP", "Game.zip")
// the DOS name means the first of them in byte order (so the all-upper
// form when there is one); searches list it once, under that host name.
// Links are followed, but whatever a path names must lie, with every link
// resolved, inside the directory of some mapped drive; anything else is
// "path not found" (76) and is left out of searches.
// A path ends at its first NUL byte; blanks around it are dropped, as is
// one trailing "." of a name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

namespace host {
class DirCache;
}

struct DriveMap {
  std::map<char, std::string> drives;  // 'C' -> absolute host dir, no trailing '/'

  // ZOLT.INI (name in any case) [drives] in home_dir: lines "C=/srv/bbs"
  // ("c", "C:" too), comments starting with ';' or '#', malformed lines
  // skipped; then the environment variable ZOLT_DRIVES ("C=/srv/bbs;D=/mnt")
  // whose entries win. C: mapped by neither is home_dir. Relative host dirs
  // are taken from home_dir; existing dirs are stored resolved (realpath).
  static DriveMap Load(const std::string& home_dir);
};

// True for a valid DOS 8.3 name: 1-8 chars, optional "." and 1-3 chars,
// no blanks, no second dot, only characters DOS allows.
bool IsDosName(std::string_view name);

// DOS wildcard match of an 8.3 name against a pattern ("*.*", "*.ZLT",
// "SORT*.TXT", "NAME.*", "?" ...), case-insensitive, with DOS rules:
// name and extension are matched separately; "*" matches the rest of its
// part (characters after it in that part are ignored); "?" matches one
// character, or nothing at the end of a part; "*.*" matches names without
// a dot, while "*" (no dot) matches only names without an extension.
// A name that is not a valid 8.3 name never matches.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// DOS devices: a path whose last component is a device name (with or
// without a ":", in any directory) means the device, never a file.
enum class Device { kNone, kNul, kCon, kPrn, kOther };
Device DeviceOf(std::string_view dos_path);
// The device's name as DOS prints it ("COM1"), "" for no device.
std::string DeviceName(std::string_view dos_path);

// The file that stands in for the printer (PRN, LPT1): text sent there is
// appended to it, in the current directory.
inline constexpr const char* kPrinterFile = "PRINTER.TXT";

// True when the name holds "*" or "?".
bool HasWildcards(std::string_view name);

// The path with the extension of its file name replaced (or added):
// "C:\PCB\DIR1.TXT" + ".BAK" -> "C:\PCB\DIR1.BAK". Only a "." in the last
// component counts (the first one there), so a directory name with a point
// never moves the file elsewhere. The one rule of the listings' .BAK and
// .IDX names.
std::string WithExtension(std::string_view path, std::string_view ext);

// DOS packed date and time of a file.
struct DosDateTime {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct DirEntry {
  std::string name;       // DOS name, upper case ("GAME.ZIP")
  std::string host_path;  // absolute host path
  std::int64_t size = 0;
  DosDateTime time;  // modification time, local
  bool is_dir = false;
  bool read_only = false;  // no write permission for the owner
  bool archive = true;     // DOS archive bit (kept in a side table; default set)
};

struct DiskSpace {
  std::int64_t free_bytes = 0;
  std::int64_t total_bytes = 0;
  std::string label;  // volume label: the drive's host directory name, upper case, max 11
};

class Fs {
 public:
  // Current directory = the process's current directory, which must lie
  // inside a mapped drive (else dos::Error 76 with a clear detail).
  explicit Fs(DriveMap map);
  Fs(DriveMap map, char drive, std::string dir);  // explicit current dir, "\ZOLT"

  const DriveMap& drive_map() const { return map_; }

  // Fault injection for tests: called by every AtomicWriter made on this
  // file system with the byte count written so far, before each write;
  // throwing from it simulates a crash or a full disk part-way. Empty in
  // the program.
  using WriteFault = std::function<void(std::int64_t written)>;
  void SetWriteFault(WriteFault fault) { write_fault_ = std::move(fault); }
  const WriteFault& write_fault() const { return write_fault_; }

  // "C:\ZOLT" (upper case, no trailing "\" except at the root "C:\").
  std::string CurrentDir() const;
  char CurrentDrive() const { return drive_; }
  // As on DOS each drive keeps its own current directory: ChDir("D:\X")
  // sets D's directory and changes the current drive only through ChDrive.
  // A missing directory is Error(76).
  void ChDir(std::string_view dos_path);
  void ChDrive(char drive);  // Error(68) when unmapped, 71 when not there

  // Absolute DOS form of a path: "C:\A\B.TXT", with "." and ".." resolved
  // (never above the root) and the current drive/dir applied.
  std::string FullPath(std::string_view dos_path) const;

  // Host path of an existing file or directory, or of a new name in an
  // existing directory (the new last component as written). Throws
  // Error(68) for an unmapped drive or a device name (NUL, CON, COM1 ...), 71 for a drive whose
  // host directory is not there, 76 when a directory on the way is missing, 64 for an invalid name.
  std::string HostPath(std::string_view dos_path) const;
  // Host path of an existing entry, or "" when it is missing (no throw
  // for a missing file; still throws 68 for an unmapped drive).
  std::string FindHost(std::string_view dos_path) const;

  // DOS path of a host path inside a mapped drive, or "" when outside.
  std::string DosPathOf(const std::string& host_path) const;

  bool Exists(std::string_view dos_path) const;  // file or directory
  bool IsDirectory(std::string_view dos_path) const;
  std::int64_t FileSize(std::string_view dos_path) const;  // Error(53) when missing

  // Directory search: pattern "C:\FILES\*.ZIP" (WildcardMatch rules; a
  // pattern ending in "\" or naming "." or ".." searches "*.*" there);
  // regular files only, plus directories with include_dirs (never "." and
  // ".."). Entries sorted by DOS name ascending (byte order). No match is
  // an empty list; a missing directory is Error(76), unmapped drive 68.
  std::vector<DirEntry> Find(std::string_view dos_pattern, bool include_dirs = false) const;

  // Delete one file (wildcards allowed in the name: every match). A file
  // without owner write permission is DOS read-only: Error(75). A missing
  // file: Error(53).
  // With a wildcard every deletable match goes and a read-only one is
  // reported afterwards (75); a directory is 75 too.
  void Delete(std::string_view dos_path) const;
  // DOS NAME: a file or directory, also into another directory of the same
  // drive. Error(53) when `from` is missing, 58 when `to` exists (a change
  // of case only is allowed), 74 across drives, 76 for a missing directory.
  void Rename(std::string_view from, std::string_view to) const;
  // An existing name is Error(75), a missing parent 76.
  void MkDir(std::string_view dos_path) const;
  // Missing: 76; not empty, the root or the drive's current directory: 75.
  void RmDir(std::string_view dos_path) const;
  // Modification time in local time; Error(53) when missing. Setting a
  // date that does not exist (or outside 1980-2107) is Error(5).
  DosDateTime GetFileTime(std::string_view dos_path) const;
  void SetFileTime(std::string_view dos_path, const DosDateTime& t) const;
  // Read-only = no owner write permission (chmod u-w / u+w); Error(53).
  void SetReadOnly(std::string_view dos_path, bool read_only) const;
  bool IsReadOnly(std::string_view dos_path) const;  // Error(53) when missing

  DiskSpace GetDiskSpace(char drive) const;

 private:
  // A DOS path taken apart: drive letter and components (as written, with
  // "." and ".." already applied).
  struct Parsed {
    char drive = 'C';
    std::vector<std::string> parts;
  };
  WriteFault write_fault_;
  Parsed Parse(std::string_view dos_path) const;
  const std::string& DriveRoot(char drive) const;  // Error(68) when unmapped
  // DriveRoot that must exist as a directory: Error(71) (not ready) if not.
  const std::string& ReadyRoot(char drive) const;
  // Host directory of parts[0..n), each looked up; Error(76) when missing
  // or when it leads outside every mapped drive.
  std::string HostDir(const Parsed& p, std::size_t n, std::string_view whole) const;
  bool InsideSomeDrive(const std::string& resolved) const;
  void RequireContained(const std::string& host, std::string_view whole) const;  // else 76
  std::string ContainedEntry(const std::string& dir, const std::string& name,
                             std::string_view whole) const;
  std::string DirOf(char drive) const;

  DriveMap map_;
  char drive_ = 'C';
  std::map<char, std::string> dirs_;  // per drive: "\ZOLT", "\" at the root
  // Directory scans kept for case-insensitive lookups (copies share it).
  std::shared_ptr<host::DirCache> cache_;
};

}  // namespace dos
