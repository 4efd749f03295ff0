/*
 * Turns the current entry into listing lines and puts them at the end of another listing under a
 * lock. EntryListingLines formats the lines; AppendEntryToListing writes them and then adds the
 * .IDX record, whose byte offset is worked out before the write. PlaceTapeNote changes only the
 * entry in memory, so it has to run before EntryListingLines if the note is to reach the listing.
 */
#include "commands/listing_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "bbs/file_lock.h"
#include "dos/cp437.h"
#include "dos/error.h"
#include "listing/idx.h"
#include "listing/writer.h"

namespace commands {

namespace {

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Gives the last byte as a one-character string, or an empty string for an empty file or a failed
// read. pread leaves the file position alone.
std::string ReadTail(int fd, off_t size) {
  if (size <= 0) return {};
  char c = 0;
  if (::pread(fd, &c, 1, size - 1) != 1) return {};
  return std::string(1, c);
}

// Writes from the descriptor's current position and goes on after a short write. A write of 0
// bytes is reported as a full disk, so the loop can't spin.
void WriteAllAt(int fd, const std::string& bytes, const std::string& what) {
  std::size_t put = 0;
  while (put < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + put, bytes.size() - put);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) dos::ThrowErrno(w < 0 ? errno : ENOSPC, what);
    put += static_cast<std::size_t>(w);
  }
}

}  // namespace

std::vector<std::string> EntryListingLines(const listing::ListingLayout& layout,
                                           const listing::CurrentEntry& entry) {
  std::vector<std::string> lines;
  // The first line comes from the stored record, not from EntryText 1 to 4, so a change to those
  // has to be stored first.
  lines.push_back(listing::FormatFirstLine(layout, entry.Record.FirstLine));
  for (int i = 5; i <= entry.EntryLast && i <= listing::kMaxField; ++i) {
    lines.push_back(
        listing::FormatContinuationLine(layout, entry.EntryText[static_cast<std::size_t>(i)]));
  }
  return lines;
}

void AppendEntryToListing(const dos::Fs& fs, const listing::ListingLayout& layout,
                          const std::string& listing_path, const std::vector<std::string>& lines) {
  const std::string host = fs.HostPath(listing_path);
  Fd f{::open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)};
  if (f.fd < 0) dos::ThrowErrno(errno, listing_path);
  bbs::RangeLock lock(f.fd, 0, 0);
  if (!lock.Acquire(std::chrono::seconds(5))) {
    throw dos::Error(dos::kPermissionDenied, listing_path + " is locked by the BBS");
  }
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) dos::ThrowErrno(errno, listing_path);
  off_t before = st.st_size;
  std::string tail = ReadTail(f.fd, before);
  if (tail == "\x1a") {
    // A Ctrl+Z end mark would hide the new entry from every reader.
    if (::ftruncate(f.fd, before - 1) != 0) dos::ThrowErrno(errno, listing_path);
    --before;
    tail = ReadTail(f.fd, before);
  }
  std::string bytes;
  if (before > 0 && tail != "\n" && tail != "\r") bytes += "\r\n";
  // The entry starts after an added line end: a 100-byte listing that stops in mid-line gets CR LF
  // first, so offset is 102.
  const std::int64_t offset = before + static_cast<std::int64_t>(bytes.size());
  for (const auto& l : lines) bytes += l + "\r\n";
  if (::lseek(f.fd, before, SEEK_SET) < 0) dos::ThrowErrno(errno, listing_path);
  try {
    WriteAllAt(f.fd, bytes, listing_path);
    if (::fsync(f.fd) != 0) dos::ThrowErrno(errno, listing_path);
  } catch (...) {
    if (::ftruncate(f.fd, before) != 0) {
      // The write's error is the one to report.
    }
    throw;
  }
  if (layout.BbsType == 3 || lines.empty()) return;
  const std::string idx_host = fs.FindHost(listing::IndexFileName(listing_path));
  if (idx_host.empty()) return;  // the next rewrite of that listing makes it
  Fd idx{::open(idx_host.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)};
  if (idx.fd < 0) return;
  const std::string rec = listing::EntryIdxRecord(layout, lines.front(), offset);
  WriteAllAt(idx.fd, rec, idx_host);
}

void PlaceTapeNote(listing::CurrentEntry& e, const std::string& note, int max_desc_lines) {
  if (note.empty()) return;
  const std::string mark = "■ TAPE"_cp.str();
  for (int j = e.EntryLast; j >= e.EntryLast - 2 && j >= 4; --j) {
    auto& line = e.EntryText[static_cast<std::size_t>(j)];
    if (line.substr(0, 6) == mark) {
      line = note;
      return;
    }
  }
  if (!e.EntryText[static_cast<std::size_t>(e.EntryLast)].empty() &&
      e.EntryLast < max_desc_lines + 3) {
    ++e.EntryLast;
  }
  if (e.EntryLast < 5) e.EntryLast = 5;
  e.EntryText[static_cast<std::size_t>(e.EntryLast)] = note;
}

}  // namespace commands
