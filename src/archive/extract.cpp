/*
 * Writes single archive members to a host directory. Extract settles the DOS name, turns down
 * directories, special members and oversized ones from the header, then walks to the destination
 * by directory descriptors, streams the member through FileSink into a temporary and renames it
 * once status and size are good. Refusals and bad data come back in the report, while a full disk
 * is thrown as DiskFull. An Extractor carries state from call to call: the bytes written count
 * against the total limit, and the flat names used keep later members off earlier files.
 */
#include "archive/extract.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <set>
#include <system_error>

#include "archive/dos_time.h"

namespace archive {

namespace {

// Sole owner of a descriptor, with -1 for none. A move empties the source, so that one descriptor
// is not closed twice.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = o.fd_;
      o.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }
  int Release() {
    int f = fd_;
    fd_ = -1;
    return f;
  }

 private:
  int fd_;
};

// Thrown by FileSink::Write out through the archive reader and caught in Extract, which reports it
// as a bomb.
struct TooLarge {};

// Writes into an open temporary, buffered; stops at the member's limit.
class FileSink final : public Sink {
 public:
  FileSink(int fd, std::uint64_t limit) : fd_(fd), limit_(limit) { buf_.reserve(1 << 18); }
  void Write(std::string_view bytes) override {
    total_ += bytes.size();
    // Checked before the block is buffered or written, so the file never grows past the limit.
    if (total_ > limit_) throw TooLarge{};
    // What is buffered goes out first when the block doesn't fit; a block as large as the buffer
    // is then written directly and still lands in order.
    if (buf_.size() + bytes.size() > buf_.capacity()) Flush();
    if (bytes.size() >= buf_.capacity()) {
      Put(bytes);
    } else {
      buf_.append(bytes);
    }
  }
  void Restart() override {
    buf_.clear();
    total_ = 0;
    // ftruncate leaves the file offset alone; without the lseek the next write would start after a
    // gap of zeros.
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) < 0) Throw(errno);
  }
  void Flush() {
    if (!buf_.empty()) Put(buf_);
    buf_.clear();
  }
  std::uint64_t total() const { return total_; }

 private:
  [[noreturn]] static void Throw(int err) {
    if (err == ENOSPC || err == EDQUOT || err == EFBIG) throw DiskFull("disk full");
    throw std::system_error(err, std::generic_category(), "write");
  }
  void Put(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      // An interrupted write is tried again, and a short one goes round the loop with the rest.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Throw(errno);
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  int fd_;
  std::uint64_t limit_;
  std::uint64_t total_ = 0;
  std::string buf_;
};

class NullSink final : public Sink {
 public:
  void Write(std::string_view) override {}
  void Restart() override {}
};

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return s;
}

// The name an entry of `dirfd` has when it matches `name` without case.
std::string ExistingName(int dirfd, const std::string& name) {
  // Opening "." gives a separate read position, which a dup would share with dirfd, so each scan
  // starts at the first entry. closedir then closes this descriptor and leaves dirfd open.
  int dup = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dup < 0) return {};
  DIR* d = ::fdopendir(dup);
  if (!d) {
    ::close(dup);
    return {};
  }
  std::string want = Upper(name), found;
  while (dirent* e = ::readdir(d)) {
    if (Upper(e->d_name) == want) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

// The names of the entries of `dirfd`.
std::vector<std::string> EntryNames(int dirfd) {
  std::vector<std::string> out;
  int dup = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dup < 0) return out;
  DIR* d = ::fdopendir(dup);
  if (!d) {
    ::close(dup);
    return out;
  }
  while (dirent* e = ::readdir(d)) out.emplace_back(e->d_name);
  ::closedir(d);
  return out;
}

std::string TempName() {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  return ".zolt-x" + std::to_string(rng() % 1000000000000ull);
}

}  // namespace

Extractor::Extractor(Archive& archive, std::string target_dir, ExtractOptions options)
    : archive_(archive),
      target_(std::move(target_dir)),
      options_(options),
      names_(MakeDosNames(archive.members())) {}

ExtractReport Extractor::Extract(std::size_t index) {
  const Member& m = archive_.members()[index];
  ExtractReport rep;
  rep.index = index;
  const std::vector<std::string>& comps = names_.paths[index];
  if (options_.with_paths) {
    for (std::size_t i = 0; i < comps.size(); ++i) rep.dos_name += (i ? "\\" : "") + comps[i];
  } else {
    rep.dos_name = names_.flat[index];
  }
  // Without paths only the member's 8.3 name is written, a single plain
  // component: "../x.exe" or "/tmp/x.exe" lands inside as X.EXE, so that
  // the lab's virus scan sees what a downloader's unpacker would write.
  // Links and devices are never written.
  if (std::string why = NameProblem(m); !why.empty() && (options_.with_paths || m.is_special)) {
    rep.status = ExtractStatus::kRefused;
    rep.detail = why;
    return rep;
  }
  if (m.is_dir) {
    rep.status = ExtractStatus::kRefused;
    rep.detail = "directory";
    return rep;
  }
  // A bomb is refused from its header, before a byte is written.
  const Limits& lim = options_.limits;
  // A packed size of 0 counts as a bomb and is tested before the division. Members up to
  // ratio_from bytes are not judged by ratio.
  bool ratio_bomb = m.size > lim.ratio_from &&
                    (m.packed == 0 ||
                     static_cast<double>(m.size) / static_cast<double>(m.packed) > lim.max_ratio);
  if (m.size > lim.max_member || written_ + m.size > lim.max_total || ratio_bomb) {
    rep.status = ExtractStatus::kBomb;
    rep.detail = ratio_bomb ? "compression ratio above the limit" : "size above the limit";
    return rep;
  }

  // The later steps work relative to this descriptor, so they stay in the opened directory even if
  // its path is renamed meanwhile.
  Fd dir(::open(target_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) throw std::system_error(errno, std::generic_category(), target_);
  if (options_.with_paths) {
    // Stops before the last component, which is the file name. An existing "docs" is used for
    // DOCS; EEXIST means that the directory appeared after the scan, and the open below decides
    // whether it can be used.
    for (std::size_t i = 0; i + 1 < comps.size(); ++i) {
      std::string have = ExistingName(dir.get(), comps[i]);
      std::string use = have.empty() ? comps[i] : have;
      if (have.empty() && ::mkdirat(dir.get(), use.c_str(), 0755) != 0 && errno != EEXIST) {
        if (errno == ENOSPC) throw DiskFull("disk full");
        rep.status = ExtractStatus::kFailed;
        rep.detail = std::strerror(errno);
        return rep;
      }
      Fd sub(::openat(dir.get(), use.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (sub.get() < 0) {
        rep.status = ExtractStatus::kRefused;
        rep.detail = "not a directory: " + use;
        return rep;
      }
      dir = std::move(sub);
    }
  }
  std::string final_name = options_.with_paths ? comps.back() : names_.flat[index];
  if (!options_.with_paths && flat_written_.count(Upper(final_name)) != 0) {
    // Without paths two members of one name (A\README.TXT, B\README.TXT)
    // would land on one file: the later one gets a name of its own, so
    // that no member is lost to a repack or missed by a virus scan.
    std::set<std::string> taken = flat_written_;
    // Files already on disk count as taken too, so the new name can't replace one of them.
    for (const std::string& n : EntryNames(dir.get())) taken.insert(Upper(n));
    final_name = ShortName(BaseName(m.name), taken);
    rep.dos_name = final_name;
  }
  if (std::string have = ExistingName(dir.get(), final_name); !have.empty()) {
    struct stat st {};
    // AT_SYMLINK_NOFOLLOW looks at the link itself, so a link in the file's place is refused even
    // when it points to a regular file.
    if (::fstatat(dir.get(), have.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)) {
      rep.status = ExtractStatus::kRefused;
      rep.detail = "not a regular file: " + have;
      return rep;
    }
    if (!options_.overwrite) {
      rep.status = ExtractStatus::kExists;
      return rep;
    }
    // Keeps the spelling on disk, so that README.TXT replaces readme.txt and doesn't land beside
    // it.
    final_name = have;
  }
  struct statvfs vfs {};
  // 1000 free blocks of 4096 bytes hold a member of up to 4,096,000. If the query fails, the
  // writes themselves find out whether the disk is full.
  if (::fstatvfs(dir.get(), &vfs) == 0 &&
      static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize < m.size)
    throw DiskFull("disk full");

  std::string temp = TempName();
  Fd out(::openat(dir.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0644));
  if (out.get() < 0) {
    if (errno == ENOSPC) throw DiskFull("disk full");
    rep.status = ExtractStatus::kFailed;
    rep.detail = std::strerror(errno);
    return rep;
  }
  FileSink sink(out.get(), m.size);
  auto drop = [&] { ::unlinkat(dir.get(), temp.c_str(), 0); };
  ReadResult r;
  try {
    r = archive_.Read(index, sink);
    // Flushed inside the try because this last write can also fill the disk, and the temporary
    // must then go.
    if (r.status == ReadStatus::kOk) sink.Flush();
  } catch (const TooLarge&) {
    drop();
    rep.status = ExtractStatus::kBomb;
    rep.read = ReadStatus::kBadData;
    rep.detail = "more data than the header says";
    return rep;
  } catch (...) {
    drop();
    throw;
  }
  // FileSink catches too much data; this catches too little, even when the reader reported
  // success.
  if (r.status == ReadStatus::kOk && sink.total() != m.size) r = {ReadStatus::kBadData, "short"};
  if (r.status != ReadStatus::kOk) {
    drop();
    rep.status = ExtractStatus::kFailed;
    rep.read = r.status;
    rep.detail = r.detail;
    return rep;
  }
  // Set after the last write, which would otherwise put the current time back.
  std::time_t t = TimeOfDos({m.dos_date, m.dos_time});
  timespec times[2] = {{t, 0}, {t, 0}};
  ::futimens(out.get(), times);
  // Bit 0 of the DOS attributes is read-only.
  if (m.dos_attrib & 0x01) ::fchmod(out.get(), 0444);
  // Closed by hand because close can report a late write error; Release keeps the destructor from
  // closing the number again.
  if (::close(out.Release()) != 0) {
    int err = errno;
    drop();
    if (err == ENOSPC || err == EDQUOT || err == EFBIG) throw DiskFull("disk full");
    rep.status = ExtractStatus::kFailed;
    rep.detail = std::strerror(err);
    return rep;
  }
  if (::renameat(dir.get(), temp.c_str(), dir.get(), final_name.c_str()) != 0) {
    // Saved first, since the unlink in drop may change errno.
    int err = errno;
    drop();
    rep.status = ExtractStatus::kFailed;
    rep.detail = std::strerror(err);
    return rep;
  }
  // Only finished members count towards the total; a failed one uses up none of it.
  written_ += m.size;
  if (!options_.with_paths) flat_written_.insert(Upper(final_name));
  return rep;
}

ReadResult TestMember(Archive& archive, std::size_t index) {
  NullSink sink;
  return archive.Read(index, sink);
}

}  // namespace archive
