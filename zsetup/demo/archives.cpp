/*
 * Produces archives and small media files for the demo. WriteZip builds a zip in process with
 * libzip, while WriteWithTool lays the members out as real files and runs an external archiver
 * over them, which WriteArj uses for arj. CutCentralDirectory damages a finished zip on purpose.
 * The functions ending in Bytes return file contents as strings and touch no disk. A Stamp becomes
 * packed DOS fields for zip entries and a local time_t for files on disk.
 */
#include "demo/archives.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "demo/host_files.h"

extern char** environ;

namespace zolt::demo {

namespace {

// Seven bits of years since 1980, four of month, five of day: 14 March 1995 gives 7680 + 96 + 14 =
// 7790. The year must lie between 1980 and 2107.
std::uint16_t DosDate(const Stamp& t) {
  return static_cast<std::uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
}

// The low five bits, which count two-second steps, stay zero. 13:45 gives 26624 + 1440 = 28064.
std::uint16_t DosTime(const Stamp& t) {
  return static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5));
}

std::time_t LocalTime(const Stamp& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  // Lets mktime work out whether daylight saving applied on that date; a fixed 0 would move summer
  // stamps by an hour.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Low byte first, as GIF wants it: 320 becomes 40 01 in hex.
void Put16(std::string& s, int v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

// High byte first, as JPEG wants it: 320 becomes 01 40 in hex.
void Put16Be(std::string& s, int v) {
  s += static_cast<char>((v >> 8) & 0xFF);
  s += static_cast<char>(v & 0xFF);
}

// Runs argv in `dir` with output discarded; returns the exit status or -1.
int Spawn(const std::vector<std::string>& args, const std::string& dir) {
  std::vector<char*> argv;
  // The pointers borrow from args, which outlives the call. The cast only satisfies the signature,
  // as posix_spawnp does not change the strings.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  // Changes the directory in the child alone, so the caller's relative paths keep their meaning.
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  // A signal may interrupt the wait, which is then repeated so that the child is still reaped.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Discarding drops the archive without writing it, so an exception in WriteZip before the close
// leaves no partial zip.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

}  // namespace

// Days count from 1 January 1970, so 31 gives 1 February 1970; negative values reach earlier
// dates.
Stamp StampOfDay(long days, int hour, int minute) {
  using namespace std::chrono;
  year_month_day ymd{sys_days{} + std::chrono::days{days}};
  return Stamp{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
               static_cast<int>(static_cast<unsigned>(ymd.day())), hour, minute};
}

void WriteZip(const std::string& host_path, const std::vector<Member>& members,
              const std::string& comment) {
  auto parent = std::filesystem::path(host_path).parent_path();
  if (!parent.empty()) MakeDirs(parent.string());
  int err = 0;
  std::unique_ptr<zip_t, ZipCloser> z(zip_open(host_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err));
  if (!z) throw std::runtime_error("zip_open failed for " + host_path);
  auto fail = [&](const char* what) {
    throw std::runtime_error(std::string(what) + ": " + zip_strerror(z.get()));
  };
  for (const auto& m : members) {
    // The buffers live in `members` until zip_close below, so no copy is taken.
    zip_source_t* src = zip_source_buffer(z.get(), m.data.data(), m.data.size(), 0);
    if (!src) fail("zip_source_buffer");
    zip_int64_t idx = zip_file_add(z.get(), m.name.c_str(), src, ZIP_FL_ENC_CP437);
    if (idx < 0) {
      // The archive owns the source once zip_file_add succeeds, so it is freed by hand only on
      // this path.
      zip_source_free(src);
      fail("zip_file_add");
    }
    auto i = static_cast<zip_uint64_t>(idx);
    if (zip_file_set_dostime(z.get(), i, DosTime(m.time), DosDate(m.time), 0) < 0) {
      fail("zip_file_set_dostime");
    }
    if (zip_set_file_compression(z.get(), i, ZIP_CM_DEFLATE, 9) < 0) {
      fail("zip_set_file_compression");
    }
  }
  // The format stores the comment length in 16 bits, so a comment may have at most 65535 bytes.
  if (!comment.empty() && zip_set_archive_comment(z.get(), comment.data(),
                                                  static_cast<zip_uint16_t>(comment.size())) < 0) {
    fail("zip_set_archive_comment");
  }
  // The compressing and writing happen here. On failure the handle stays open and the deleter
  // still has to discard it; after success it must be released, or it would be freed twice.
  if (zip_close(z.get()) < 0) fail("zip_close");
  (void)z.release();  // closed and freed by zip_close
}

bool WriteWithTool(const std::vector<std::string>& command, const std::string& host_path,
                   const std::vector<Member>& members) {
  namespace fs = std::filesystem;
  // Made absolute because the tool runs inside the staging directory, where a relative path would
  // point elsewhere.
  fs::path target = fs::absolute(host_path);
  fs::path scratch = target.parent_path() / ".arj-staging";
  // The staging name is fixed and anything under it is deleted, so two calls for the same target
  // directory must not overlap.
  fs::remove_all(scratch);
  MakeDirs(scratch.string());
  std::vector<std::string> args = command;
  args.push_back(target.string());
  for (const auto& m : members) {
    std::string p = (scratch / m.name).string();
    WriteHostFile(p, m.data);
    // Set after the write, which would otherwise replace the stamp with the current time.
    SetFileTime(p, m.time);
    args.push_back(m.name);
  }
  // An archiver adding to an existing file would keep its old members, so the target is removed
  // first.
  fs::remove(target);
  int rc = Spawn(args, scratch.string());
  fs::remove_all(scratch);
  if (rc != 0) {
    fs::remove(target);
    return false;
  }
  std::error_code ec;
  // Failure to set the mode is ignored through ec; the result depends only on the target existing.
  fs::permissions(target,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read,
                  ec);
  return fs::exists(target);
}

// Gives false when arj is not installed, since Spawn then returns a nonzero value. The -y answers
// arj's questions, which it could not read from /dev/null.
bool WriteArj(const std::string& host_path, const std::vector<Member>& members) {
  return WriteWithTool({"arj", "a", "-y", "-e"}, host_path, members);
}

void CutCentralDirectory(const std::string& host_path) {
  std::ifstream in(host_path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // The first directory signature marks the cut. In a 1000-byte zip with its directory at 800, 900
  // bytes stay and the end record is lost. A file without the signature is left as it is.
  std::size_t cd = bytes.find("PK\x01\x02");
  if (cd == std::string::npos) return;
  // Half of the central directory stays: no reader can open the file,
  // PKZIPFIX gets every member back from the local headers.
  WriteHostFile(host_path, bytes.substr(0, cd + (bytes.size() - cd) / 2));
}

// The requested size stands only in the header, so the result is 77 bytes long for any width and
// height. Both must fit in 16 bits.
std::string GifBytes(int width, int height) {
  std::string g = "GIF89a";
  Put16(g, width);
  Put16(g, height);
  g += static_cast<char>(0xF3);  // global table, 8 bits of colour resolution, 16 entries
  g += '\0';                     // background index
  g += '\0';                     // aspect
  static const unsigned char kPalette[16][3] = {
      {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
      {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
      {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};
  for (const auto& c : kPalette) g.append(reinterpret_cast<const char*>(c), 3);
  // One 1 x 1 image at the origin: LZW minimum code size 2, clear, pixel 0,
  // end of information.
  g += ',';
  Put16(g, 0);
  Put16(g, 0);
  Put16(g, 1);
  Put16(g, 1);
  g += '\0';
  // Code size 2, then a block of two bytes. The 3-bit codes 4, 0 and 5 are packed from the low bit
  // up: 4 + 5 * 64 = 324, stored as 44 01 in hex.
  g += "\x02\x02\x44\x01";
  g += '\0';
  g += ';';
  return g;
}

std::string JpegBytes(int width, int height) {
  std::string j = "\xFF\xD8";
  // APP0 JFIF 1.01, no thumbnail
  j += "\xFF\xE0";
  Put16Be(j, 16);
  // The explicit length keeps the NUL, at which a plain literal would end.
  j += std::string("JFIF\0", 5);
  j += "\x01\x01";
  j += '\0';
  Put16Be(j, 1);
  Put16Be(j, 1);
  j += std::string(2, '\0');
  // DQT: table 0, all ones
  j += "\xFF\xDB";
  // A segment length includes its own two bytes but not the marker: 2 + 1 + 64.
  Put16Be(j, 67);
  j += '\0';
  j += std::string(64, '\x01');
  // SOF0: 8-bit, one component, no subsampling, table 0
  j += "\xFF\xC0";
  Put16Be(j, 11);
  j += '\x08';
  // The frame header takes height before width.
  Put16Be(j, height);
  Put16Be(j, width);
  j += "\x01\x01\x11";
  j += '\0';
  // DHT: DC table 0 and AC table 0 with one code each ("0"): DC category 0
  // and end of block, enough for a flat grey picture.
  for (char cls : {'\x00', '\x10'}) {
    j += "\xFF\xC4";
    // Two length bytes, one for class and table, 16 code counts and one symbol.
    Put16Be(j, 20);
    j += cls;
    j += '\x01';
    j += std::string(15, '\0');
    j += '\0';
  }
  // SOS
  j += "\xFF\xDA";
  Put16Be(j, 8);
  j += "\x01\x01";
  j += '\0';
  j += '\0';
  j += "\x3F";
  j += '\0';
  // Every 8 x 8 block is "0" (DC difference 0) + "0" (EOB): all bits zero,
  // the last byte padded with one bits.
  long blocks = static_cast<long>((width + 7) / 8) * ((height + 7) / 8);
  long bits = 2 * blocks;
  j += std::string(static_cast<std::size_t>(bits / 8), '\0');
  if (bits % 8 != 0) j += static_cast<char>(0xFF >> (bits % 8));
  j += "\xFF\xD9";
  return j;
}

// Joins the 68-byte standard antivirus test string from pieces, so it is complete only in the
// returned value.
std::string EicarBytes() {
  std::string s = "X5O!P%@AP[4\\PZX54(P^)7CC)7}$";
  s += "EICAR-STANDARD-";
  s += "ANTIVIRUS-TEST-FILE!";
  s += "$H+H*";
  return s;
}

// Sets access and modification time alike. The file must exist, and writing to it afterwards would
// undo the stamp.
void SetFileTime(const std::string& host_path, const Stamp& t) {
  std::time_t when = LocalTime(t);
  struct timespec ts[2];
  ts[0].tv_sec = ts[1].tv_sec = when;
  ts[0].tv_nsec = ts[1].tv_nsec = 0;
  if (utimensat(AT_FDCWD, host_path.c_str(), ts, 0) != 0) {
    throw std::runtime_error("cannot set the time of " + host_path + ": " + std::strerror(errno));
  }
}

}  // namespace zolt::demo
