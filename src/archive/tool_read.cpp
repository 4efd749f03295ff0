// Reading members through host tools, and the file moves that host-tool
// writes share.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "archive/backends.h"
#include "dos/cp437.h"

namespace archive {

namespace {

// Matches the wording host tools print for a packing method they cannot handle. "nsupported"
// leaves out the first letter so that it hits both "Unsupported" and "unsupported"; the search is
// case-sensitive.
bool SaysUnsupported(const std::string& err) {
  for (const char* word : {"nsupported", "not supported", "Unpacking failed", "unknown method",
                           "Unknown method", "method not"}) {
    if (err.find(word) != std::string::npos) return true;
  }
  return false;
}

// Skips leading blanks and line breaks, then cuts at the next line end: "\r\n ERROR: x\r\nmore"
// gives "ERROR: x". Text with nothing but white space gives an empty string.
std::string FirstLine(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \r\n\t");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_first_of("\r\n", b);
  return s.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

}  // namespace

// Tries the attempts in order and returns at the first one whose output proves right. Failures are
// only noted along the way, so a later tool can still succeed, and the notes decide the status
// once the list is used up.
ReadResult ReadThroughTools(const Member& m, const std::vector<ToolAttempt>& attempts, Sink& sink) {
  bool any_installed = false;
  bool crc_error = false;
  std::string missing;
  std::string detail;
  for (const auto& attempt : attempts) {
    if (!HaveTool(attempt.tool)) {
      if (missing.empty())
        missing = std::string(attempt.tool.program) + " (Debian package " + attempt.tool.package +
                  ") is not installed";
      continue;
    }
    any_installed = true;
    // Each attempt starts the sink afresh, because an earlier tool may have written part of the
    // member before it failed.
    sink.Restart();
    CrcSink crc(sink, m.crc_kind == CrcKind::kCrc16);
    // More output than the header promises is a damaged or hostile member.
    bool too_long = false;
    ToolResult r = RunTool(attempt.tool, attempt.args, [&](std::string_view block) {
      // Checked before the block is written, so the sink never gets more than m.size bytes. With
      // m.size 100 and 90 bytes written, a 20-byte block is refused whole.
      if (crc.bytes() + block.size() > m.size) {
        too_long = true;
        return false;
      }
      crc.Write(block);
      return true;
    });
    bool complete = !too_long && crc.bytes() == m.size;
    // A tool that decoded every byte right counts even when it stumbled
    // afterwards (unar crashes at exit after some ARC files).
    if (complete && m.crc_kind != CrcKind::kNone && crc.Matches(m)) return {ReadStatus::kOk, ""};
    // Without a stored checksum the length alone proves little, so the exit status must be 0 as
    // well.
    if (complete && m.crc_kind == CrcKind::kNone && r.status == 0) return {ReadStatus::kOk, ""};
    // Members without a checksum have already returned above, so a full-length result here means
    // the checksum did not match.
    if (r.status == 0 && complete) {
      crc_error = true;  // decoded to the right length, wrong bytes
      detail = "CRC";
      continue;
    }
    if (SaysUnsupported(r.err)) {
      // Kept only when nothing was noted before, so this message does not displace one from an
      // earlier attempt.
      if (detail.empty()) detail = FirstLine(r.err);
      continue;
    }
    if (complete || too_long || r.status != 0) {
      // The tool found the data damaged.
      crc_error = crc_error || complete || too_long || r.err.find("CRC") != std::string::npos ||
                  r.err.find("hecksum") != std::string::npos ||
                  r.err.find("Data Error") != std::string::npos;
      detail = FirstLine(r.err);
    }
  }
  // Leaves the sink restarted after the last failure, so partial output does not stay behind as
  // the result.
  sink.Restart();
  // Evidence of damage from any attempt outranks "unsupported". The missing-tool text is used only
  // when none of the tools is installed.
  if (crc_error) return {ReadStatus::kCrcError, detail};
  if (!any_installed && !missing.empty()) return {ReadStatus::kUnsupported, missing};
  return {ReadStatus::kUnsupported, detail};
}

// Copies `replacement` into a temporary file and renames that over `target`, so the target name
// leads to either the old or the whole new content. `replacement` itself is only read and stays
// where it is.
void ReplaceFile(const std::string& target, const std::string& replacement) {
  namespace fs = std::filesystem;
  std::string dir = fs::path(target).parent_path().string();
  if (dir.empty()) dir = ".";
  // The temporary sits in the target's own directory because rename cannot cross file systems.
  // mkstemp overwrites the XXXXXX in place with the name it chose.
  std::string temp = dir + "/.zolt-new-XXXXXX";
  int out = ::mkstemp(temp.data());
  if (out < 0) throw std::system_error(errno, std::generic_category(), target);
  int in = ::open(replacement.c_str(), O_RDONLY | O_CLOEXEC);
  // Captures `in` by reference and skips it when negative, so it works both before the input is
  // open and after it has been closed.
  auto fail = [&](int err) {
    if (in >= 0) ::close(in);
    ::close(out);
    ::unlink(temp.c_str());
    throw std::system_error(err, std::generic_category(), target);
  };
  if (in < 0) fail(errno);
  std::string buf(1 << 16, '\0');
  while (true) {
    ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    if (n == 0) break;
    // write may take fewer bytes than asked, so the rest of the block is offered again from
    // `done`.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) fail(errno);
      done += w;
    }
  }
  struct stat st {};
  // mkstemp creates the file readable by its owner only, so the old target's permission bits are
  // carried over; a new target gets 0644.
  if (::stat(target.c_str(), &st) == 0)
    ::fchmod(out, st.st_mode & 07777);
  else
    ::fchmod(out, 0644);
  // The data must reach the disk before the rename, or a crash could leave the target name on an
  // incomplete file.
  if (::fsync(out) != 0) fail(errno);
  ::close(in);
  in = -1;
  if (::close(out) != 0) {
    ::unlink(temp.c_str());
    throw std::system_error(errno, std::generic_category(), target);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    throw std::system_error(err, std::generic_category(), target);
  }
}

// Returns the names relative to `dir`, in the order of `items`. When two items share a name, the
// later copy overwrites the earlier one and the name is listed twice.
std::vector<std::string> StageFiles(const std::vector<AddItem>& items, const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  for (const auto& item : items) {
    // The tools take host names: the CP437 name as UTF-8, directories
    // made as needed.
    std::string name = dos::Cp437ToUtf8(item.name);
    fs::path target = fs::path(dir) / name;
    fs::create_directories(target.parent_path());
    fs::copy_file(item.host_path, target, fs::copy_options::overwrite_existing);
    struct stat st {};
    if (::stat(item.host_path.c_str(), &st) == 0) {
      // copy_file does not keep time stamps, so the source's times are set on the copy for the
      // tool to record.
      timespec times[2] = {st.st_atim, st.st_mtim};
      ::utimensat(AT_FDCWD, target.c_str(), times, 0);
    }
    names.push_back(name);
  }
  return names;
}

}  // namespace archive
