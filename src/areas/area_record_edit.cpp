/*
 * Reads and writes fixed-length area records, with field positions taken from AreaSettings.
 * StoreAreaFields and AreaFieldsOf work on one record in memory; the other functions move whole
 * records between memory and the list file. A usual edit gets a record, stores fields into it and
 * puts it back in place. Inserting and deleting share RewriteList, which builds the new list in
 * memory and commits it in one step. Positions in the settings and record numbers both count from
 * 1.
 */
#include "areas/area_record_edit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "areas/area_table.h"
#include "bbs/file_lock.h"
#include "dos/error.h"
#include "dos/files.h"

namespace areas {
namespace {

// Each function that needs the record length goes through here, so BbsType 4 and lengths below 1
// are refused before any file is touched. The result is at least 1 and can be used as a divisor.
std::size_t RecLen(const AreaSettings& s) {
  if (s.BbsType == 4 || s.AreaRecLength < 1) throw dos::Error(dos::kBadFileMode, "");
  return static_cast<std::size_t>(s.AreaRecLength);
}

std::string RightTrim(std::string t) {
  while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
  return t;
}

// Overwrites one field and leaves the record's length unchanged. A position below 1 means the
// layout lacks the field, and a field starting past the record's end is ignored.
void StoreText(const AreaSettings& s, std::string& record, int pos, int len, std::string text) {
  if (pos < 1 || len < 1) return;
  const auto at = static_cast<std::size_t>(pos - 1);
  if (at >= record.size()) return;
  const char pad = s.RecLengthPrefixed == 3 ? '\0' : ' ';
  std::string field;
  if (s.RecLengthPrefixed == 1) {
    // The count byte is the field's first byte, so the text gets len - 1
    // bytes and never runs into the next field.
    const std::size_t room = static_cast<std::size_t>(len) - 1;
    if (text.size() > room) text.resize(room);
    // With len 8, "ABC" is stored as the byte 3, "ABC" and four blanks.
    field = std::string(1, static_cast<char>(text.size())) + text;
    field.resize(static_cast<std::size_t>(len), ' ');
  } else {
    if (text.size() > static_cast<std::size_t>(len)) text.resize(static_cast<std::size_t>(len));
    field = text;
    field.resize(static_cast<std::size_t>(len), pad);
  }
  // A field that would run over the record's end is clipped: position 60 and length 10 in a
  // 64-byte record write 5 bytes.
  const std::size_t n = std::min(field.size(), record.size() - at);
  record.replace(at, n, field.substr(0, n));
}

// The host file of the list, opened for reading and writing.
class ListFd {
 public:
  ListFd(const dos::Fs& fs, std::string_view list_path) {
    std::string host = fs.FindHost(list_path);
    // FindHost gives an empty name for a missing list; the fallback path together with O_CREAT
    // then creates it.
    if (host.empty()) host = fs.HostPath(list_path);
    fd_ = dos::OpenRegular(host, O_RDWR | O_CREAT, list_path, 0644);
  }
  ~ListFd() { ::close(fd_); }
  // Not copyable, because two owners would close the same descriptor.
  ListFd(const ListFd&) = delete;
  ListFd& operator=(const ListFd&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace

std::string NewAreaRecord(const AreaSettings& s) {
  std::string r(RecLen(s), s.RecLengthPrefixed == 3 ? '\0' : ' ');
  // Position 0 means there is no sort byte. The byte must be cleared separately, since a blank
  // would read back as sort value 32.
  if (s.AreaSortPos > 0 && static_cast<std::size_t>(s.AreaSortPos) <= r.size()) {
    r[static_cast<std::size_t>(s.AreaSortPos - 1)] = '\0';
  }
  return r;
}

std::string StoreAreaFields(const AreaSettings& s, std::string record, const AreaRecordFields& f) {
  // Brings the record to the layout's length first, so short input is padded and the stores below
  // have their bytes to write to.
  record.resize(RecLen(s), s.RecLengthPrefixed == 3 ? '\0' : ' ');
  if (s.AreaDirFilePos > 0) StoreText(s, record, s.AreaDirFilePos, s.AreaDirFileLen, f.DirFile);
  StoreText(s, record, s.AreaPathPos, s.AreaPathLen, f.Path);
  StoreText(s, record, s.AreaNamePos, s.AreaNameLen, f.Name);
  if (s.AreaSortPos > 0 && static_cast<std::size_t>(s.AreaSortPos) <= record.size()) {
    // The field is one byte, so 300 is stored as 255 and -5 as 0 instead of wrapping.
    record[static_cast<std::size_t>(s.AreaSortPos - 1)] =
        static_cast<char>(std::clamp(f.Sort, 0, 255));
  }
  return record;
}

AreaRecordFields AreaFieldsOf(const AreaSettings& s, std::string_view record) {
  AreaRecordFields f;
  if (s.AreaDirFilePos > 0)
    f.DirFile = RightTrim(CutField(s, record, s.AreaDirFilePos, s.AreaDirFileLen));
  f.Path = RightTrim(CutField(s, record, s.AreaPathPos, s.AreaPathLen));
  f.Name = RightTrim(CutField(s, record, s.AreaNamePos, s.AreaNameLen));
  if (s.AreaSortPos > 0 && static_cast<std::size_t>(s.AreaSortPos) <= record.size()) {
    // Read as unsigned, so that a stored byte 200 comes back as 200 and not as -56.
    f.Sort = static_cast<unsigned char>(record[static_cast<std::size_t>(s.AreaSortPos - 1)]);
  }
  return f;
}

int AreaRecordCount(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path) {
  const std::size_t len = RecLen(s);
  const std::string host = fs.FindHost(list_path);
  if (host.empty()) return 0;
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) return 0;
  // The division drops an unfinished record at the end: 1000 bytes with length 300 count as 3.
  return static_cast<int>(static_cast<std::size_t>(st.st_size) / len);
}

std::string GetAreaRecord(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path,
                          int n) {
  dos::RecordFile list(fs, list_path, RecLen(s), dos::RecordFile::Mode::kReadOnly);
  return list.Get(n);
}

void PutAreaRecord(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path, int n,
                   std::string_view record, std::chrono::milliseconds lock_wait) {
  const std::size_t len = RecLen(s);
  // Checked before ListFd opens the file, so a bad number does not create an empty list as a side
  // effect.
  if (n < 1 || n > AreaRecordCount(fs, s, list_path) + 1) {
    throw dos::Error(dos::kBadRecordNumber, std::string(list_path));
  }
  std::string data(record);
  // Short records are filled with bytes 0 whatever the layout's padding is, so pass a record of
  // full length, as StoreAreaFields returns it.
  data.resize(len, '\0');
  ListFd f(fs, list_path);
  const auto at = static_cast<off_t>(static_cast<std::size_t>(n - 1) * len);
  // Covers this record alone: n = 3 with length 128 locks bytes 256 to 383, leaving other records
  // free. Being declared after `f`, the lock is destroyed before the descriptor is closed.
  bbs::RangeLock lock(f.fd(), at, static_cast<off_t>(len));
  if (!lock.Acquire(lock_wait)) {
    throw dos::Error(dos::kPermissionDenied, std::string(list_path));
  }
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t w =
        ::pwrite(f.fd(), data.data() + done, data.size() - done, at + static_cast<off_t>(done));
    if (w < 0) {
      if (errno == EINTR) continue;
      dos::ThrowErrno(errno, std::string(list_path));
    }
    done += static_cast<std::size_t>(w);
  }
  // A failed flush is reported although the bytes were handed over, so after an exception the
  // record on disk may be old or new.
  if (::fsync(f.fd()) != 0) dos::ThrowErrno(errno, std::string(list_path));
}

namespace {

// Copies the records in order, with one added before `at` or the one at `at` left out. With 3
// records, inserting at 2 gives 1, new, 2, 3, and dropping 2 gives 1, 3.
void RewriteList(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path, int at,
                 std::string_view insert, bool drop) {
  const std::size_t len = RecLen(s);
  const int count = AreaRecordCount(fs, s, list_path);
  // Inserting may go one past the end, which appends; dropping needs an existing record, so an
  // empty list refuses every drop.
  if (at < 1 || at > count + (drop ? 0 : 1)) {
    throw dos::Error(dos::kBadRecordNumber, std::string(list_path));
  }
  std::string bytes;
  // A count of 0 can mean that the list does not exist, so it is not opened for reading then.
  if (count > 0) {
    dos::RecordFile list(fs, list_path, len, dos::RecordFile::Mode::kReadOnly);
    for (int i = 1; i <= count; ++i) {
      if (i == at) {
        if (!drop) {
          std::string r(insert);
          r.resize(len, '\0');
          bytes += r;
        } else {
          continue;
        }
      }
      bytes += list.Get(i);
    }
  }
  // The loop ends at `count` and never meets this position, so appending is handled here; it also
  // covers the first record of an empty list.
  if (!drop && at == count + 1) {
    std::string r(insert);
    r.resize(len, '\0');
    bytes += r;
  }
  // The old list has been read completely by now, and it stays in place until Commit. Bytes of an
  // unfinished last record are not carried over, since only whole records were copied.
  dos::AtomicWriter out(fs, list_path);
  out.Write(bytes);
  out.Commit();
}

}  // namespace

void InsertAreaRecord(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path, int n,
                      std::string_view record) {
  RewriteList(fs, s, list_path, n, record, false);
}

void DeleteAreaRecord(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path, int n) {
  // The insert text is empty because RewriteList does not look at it when dropping.
  RewriteList(fs, s, list_path, n, {}, true);
}

}  // namespace areas
