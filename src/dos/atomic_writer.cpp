// AtomicWriter: replace a file by writing ".NAME.tmpXXXXXX" beside it,
// fsync, rename over the target and fsync the directory. The temporary
// name is no 8.3 name, so the DOS view never shows it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <random>
#include <vector>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/host_fs.h"
#include "dos/open_file.h"

namespace dos {

namespace {

void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, dir);
  int rc = fsync(fd);
  int err = errno;
  ::close(fd);
  // Some file systems cannot sync a directory; the rename is done anyway.
  if (rc != 0 && err != EINVAL && err != ENOTSUP) ThrowErrno(err, dir);
}

constexpr std::size_t kSuffixLength = 6;

// Temporaries of this file left by a run that was killed (or lost power)
// part-way: each writer holds a lock on its own temporary, so one that can
// be locked has no writer any more and goes.
void RemoveStaleTemporaries(const std::string& dir, const std::string& base) {
  const std::string prefix = "." + base + ".tmp";
  std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
  if (!d) return;
  std::vector<std::string> stale;
  while (dirent* e = readdir(d.get())) {
    std::string_view name(e->d_name);
    if (name.size() == prefix.size() + kSuffixLength && name.starts_with(prefix)) {
      stale.emplace_back(name);
    }
  }
  for (const auto& name : stale) {
    std::string path = host::Join(dir, name);
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      unlink(path.c_str());
    }
    ::close(fd);
  }
}

}  // namespace

AtomicWriter::AtomicWriter(const Fs& fs, std::string_view dos_path, Durability durability)
    : durable_(durability == Durability::kDurable), fault_(fs.write_fault()) {
  target_path_ = fs.HostPath(dos_path);
  host::RefuseReadOnly(target_path_, dos_path);
  std::size_t slash = target_path_.find_last_of('/');
  std::string dir = target_path_.substr(0, slash);
  std::string base = target_path_.substr(slash + 1);
  auto old = host::Stat(target_path_);
  mode_t mode = old ? (old->st_mode & 07777) : 0666;

  std::random_device rd;
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kChars[rd() % (sizeof kChars - 1)];
    tmp_path_ = host::Join(dir.empty() ? "/" : dir, "." + base + ".tmp" + suffix);
    fd_ = ::open(tmp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? 0600 : mode);
    if (fd_ < 0 && errno != EEXIST) ThrowErrno(errno, dos_path);
  }
  if (fd_ < 0) throw Error(kPathFileAccessError, std::string(dos_path) + ": no temporary name");
  // Held until the temporary is renamed or removed: it tells a live
  // temporary from a stale one.
  (void)flock(fd_, LOCK_EX | LOCK_NB);
  RemoveStaleTemporaries(dir.empty() ? "/" : dir, base);
  // A replaced file keeps its permissions; a new one gets the umask's.
  if (old && fchmod(fd_, mode) != 0) {
    int err = errno;
    ::close(fd_);
    fd_ = -1;
    unlink(tmp_path_.c_str());
    ThrowErrno(err, dos_path);
  }
}

AtomicWriter::~AtomicWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !tmp_path_.empty()) unlink(tmp_path_.c_str());
}

void AtomicWriter::Write(std::string_view bytes) {
  if (fd_ < 0 || committed_) throw Error(kBadFileNumber, target_path_ + " is closed");
  if (fault_) fault_(written_);
  if (int err = host::WriteAll(fd_, bytes)) ThrowErrno(err, target_path_);
  written_ += static_cast<std::int64_t>(bytes.size());
  // A large file goes to disk while the rest is still being written, so the
  // fsync of Commit() has little left to wait for. Only a hint: errors show
  // at the fsync.
  constexpr std::int64_t kEarlyFlush = 4 << 20;
  if (durable_ && written_ - flushing_from_ >= kEarlyFlush) {
    (void)sync_file_range(fd_, flushing_from_, written_ - flushing_from_, SYNC_FILE_RANGE_WRITE);
    flushing_from_ = written_;
  }
}

void AtomicWriter::WriteLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  Write(line);
}

void AtomicWriter::Commit() {
  if (fd_ < 0 || committed_) throw Error(kBadFileNumber, target_path_ + " is closed");
  if (durable_ && fsync(fd_) != 0) ThrowErrno(errno, target_path_);
  // Renamed while still open (and locked), so no other writer's clean-up
  // takes it for a stale temporary.
  if (std::rename(tmp_path_.c_str(), target_path_.c_str()) != 0) {
    ThrowErrno(errno, target_path_);
  }
  committed_ = true;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) ThrowErrno(errno, target_path_);
  if (durable_)
    SyncDirectory(target_path_.substr(0, std::max<std::size_t>(1, target_path_.find_last_of('/'))));
}

}  // namespace dos
