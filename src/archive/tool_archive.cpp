// ARJ, ARC and PAK: headers read here (raw_headers.h), stored members
// copied straight from the file, packed ones decoded by the host tools to
// their standard output. ARJ and ARC are written by the host arj and arc
// on a private copy that then replaces the file; PAK cannot be written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive/backends.h"
#include "archive/raw_headers.h"
#include "dos/cp437.h"

namespace archive {

namespace {

// Holds the whole archive in memory, and throws BadArchive when the file cannot be opened.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BadArchive("archive not found");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lists the archive once on opening, then serves reads by index from `members_` and the matching
// `offsets_`. Changes go through Rewrite, which has a host tool edit a copy, swaps it in and
// builds both lists anew. PAK has no writer here, so its changes are passed to the base class.
class ToolArchive final : public Archive {
 public:
  ToolArchive(const std::string& host_path, Format f, bool create) : Archive(f, host_path) {
    struct stat st {};
    // With `create`, a path that does not exist yet starts as an empty archive. No file is made
    // until a Rewrite succeeds.
    if (create && ::stat(host_path.c_str(), &st) != 0) return;
    std::string bytes = ReadWholeFile(host_path);
    RawListing l =
        f == Format::kArj ? ParseArjHeaders(bytes) : ParseArcHeaders(bytes, f == Format::kPak);
    // A damaged archive is still opened when some members were read before the damage. A
    // well-formed archive without members is accepted too.
    if (!l.ok && l.members.empty())
      throw BadArchive(std::string("not a valid ") + FormatName(f) + " archive");
    comment_ = l.comment;
    for (auto& rm : l.members) {
      members_.push_back(rm.member);
      offsets_.push_back(rm.data_offset);
    }
  }

  // The indexes must be valid positions in `members_`. The tools are given names, not positions,
  // so each one is looked up and converted to UTF-8 first.
  void Delete(const std::vector<std::size_t>& indexes) override {
    std::vector<std::string> names;
    for (std::size_t i : indexes) names.push_back(dos::Cp437ToUtf8(members_[i].name));
    if (format() == Format::kArj) {
      std::vector<std::string> args = {"d", "-y", "ARCHIVE"};
      args.insert(args.end(), names.begin(), names.end());
      // "ARCHIVE" is a placeholder that Rewrite replaces with the path of its copy.
      Rewrite(kArj, args, {}, "");
    } else if (format() == Format::kArc) {
      std::vector<std::string> args = {"d", "ARCHIVE"};
      args.insert(args.end(), names.begin(), names.end());
      Rewrite(kArcTool, args, {}, "");
    } else {
      Archive::Delete(indexes);
    }
  }

  void Add(const std::vector<AddItem>& items) override {
    if (format() == Format::kArj) {
      Rewrite(kArj, {"a", "-y", "ARCHIVE", "FILES"}, items, "");
    } else if (format() == Format::kArc) {
      // ARC keeps no directories: the names are plain 8.3 names.
      Rewrite(kArcTool, {"a", "ARCHIVE", "FILES"}, items, "");
    } else {
      Archive::Add(items);
    }
  }

  void SetComment(std::string_view text) override {
    if (format() != Format::kArj) return Archive::SetComment(text);
    Rewrite(kArj, {"c", "ARCHIVE", "-y", "-zCOMMENT"}, {}, std::string(text));
  }

 protected:
  ReadResult ReadMember(std::size_t index, Sink& sink, bool& verified) override {
    const Member& m = members_[index];
    // The same number means different things: method 0 is stored in ARJ, methods 1 and 2 in ARC
    // and PAK.
    bool stored = (format() == Format::kArj && m.method_code == 0) ||
                  (format() != Format::kArj && (m.method_code == 1 || m.method_code == 2));
    // CopyStored computes no CRC, and `verified` keeps the caller's value on this path. The
    // decoding paths below set it to true.
    if (stored) return CopyStored(index, sink);
    verified = true;
    if (format() != Format::kArj) {
      // A result from this decoder is final, good or bad. Only when it returns none is the sink
      // restarted and the host tools get their turn.
      if (auto r = ReadWithLegacy(host_path(), format(), index, m, sink)) return *r;
      sink.Restart();
    }
    std::string name = dos::Cp437ToUtf8(m.name);
    // The position in `members_`, counted from 0, which lets unar pick the member without its
    // name.
    std::string idx = std::to_string(index);
    std::vector<ToolAttempt> tools;
    if (format() == Format::kArj) {
      // Both tools write to standard output. "-spd" stops 7z from reading wildcards in the name,
      // and "--" stops it from taking a name that begins with "-" as an option.
      tools = {{k7z, {"e", "-so", "-spd", "-bd", "-y", host_path(), "--", name}},
               {kUnar, {"-o", "-", "-q", "-i", host_path(), idx}}};
    } else if (m.method_code == 11) {
      // No Debian tool decodes PAK's distilled method (unar decodes it
      // wrong), so none is asked.
      return {ReadStatus::kUnsupported, "Distilled"};
    } else if (m.method_code == 10) {
      tools = {{kUnar, {"-o", "-", "-q", "-i", host_path(), idx}}};
    } else {
      tools = {{kNomarch, {"-p", host_path(), name}},
               {kUnar, {"-o", "-", "-q", "-i", host_path(), idx}}};
    }
    return ReadThroughTools(m, tools, sink);
  }

 private:
  ReadResult CopyStored(std::size_t index, Sink& sink) {
    const Member& m = members_[index];
    // Stored data is its own original, so unequal sizes mean a damaged header.
    if (m.packed != m.size) return {ReadStatus::kBadData, "stored sizes differ"};
    int fd = ::open(host_path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {ReadStatus::kBadData, "cannot open"};
    std::string buf(1 << 16, '\0');
    std::uint64_t pos = offsets_[index], left = m.size;
    try {
      while (left > 0) {
        // Reads at most 64 KiB at a time: a member of 100000 bytes takes 65536 and then 34464.
        std::size_t want = left < buf.size() ? static_cast<std::size_t>(left) : buf.size();
        ssize_t n = ::pread(fd, buf.data(), want, static_cast<off_t>(pos));
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended early, for instance because it was cut after it was listed. A
        // short read is no error, as `pos` and `left` move by what arrived.
        if (n <= 0) {
          ::close(fd);
          return {ReadStatus::kBadData, "unexpected end of archive"};
        }
        sink.Write(std::string_view(buf.data(), static_cast<std::size_t>(n)));
        pos += static_cast<std::uint64_t>(n);
        left -= static_cast<std::uint64_t>(n);
      }
    } catch (...) {
      ::close(fd);
      // The sink may throw while writing; the descriptor is closed first and the exception goes on
      // to the caller.
      throw;
    }
    ::close(fd);
    return {};
  }

  // Runs the tool on a private copy ("ARCHIVE"), with the files to add
  // staged in its working directory ("FILES") and a comment file
  // ("-zCOMMENT"), then puts the copy in place and reads it again.
  void Rewrite(const ToolName& tool, const std::vector<std::string>& args,
               const std::vector<AddItem>& items, const std::string& comment) {
    // Checked before any directory or copy is made.
    if (!HaveTool(tool)) throw ToolMissing(tool, std::string("Writing ") + FormatName(format()));
    PrivateDir work;
    std::string files_dir = work.path() + "/files";
    ::mkdir(files_dir.c_str(), 0700);
    std::string copy = work.path() + (format() == Format::kArj ? "/ARCHIVE.ARJ" : "/ARCHIVE.ARC");
    struct stat st {};
    // A new archive has nothing to copy, so the tool creates the file at this path itself.
    if (::stat(host_path().c_str(), &st) == 0) {
      std::error_code ec;
      std::filesystem::copy_file(host_path(), copy, ec);
      if (ec) throw BadArchive("cannot copy the archive: " + ec.message());
    }
    std::vector<std::string> staged = StageFiles(items, files_dir);
    std::string comment_file = work.path() + "/comment.txt";
    {
      // Written on every call, but it reaches the tool only when `args` holds "-zCOMMENT".
      std::ofstream c(comment_file, std::ios::binary);
      c << comment;
    }
    std::vector<std::string> argv;
    for (const auto& a : args) {
      if (a == "ARCHIVE") {
        argv.push_back(copy);
      } else if (a == "FILES") {
        // One placeholder becomes one argument per staged file, or none when there are no items.
        argv.insert(argv.end(), staged.begin(), staged.end());
      } else if (a == "-zCOMMENT") {
        argv.push_back("-z" + comment_file);
      } else {
        argv.push_back(a);
      }
    }
    ToolResult r = RunTool(tool, argv, nullptr, files_dir);
    // The copy must still exist even if the tool reports success. Throwing here, before
    // ReplaceFile, leaves the user's archive as it was.
    if (r.status != 0 || ::stat(copy.c_str(), &st) != 0)
      throw BadArchive(std::string(tool.program) + " failed" +
                       (r.err.empty() ? std::string() : ": " + r.err.substr(0, 200)));
    ReplaceFile(host_path(), copy);
    std::string bytes = ReadWholeFile(host_path());
    // Only ARJ and ARC come this far, so the PAK flag is false.
    RawListing l =
        format() == Format::kArj ? ParseArjHeaders(bytes) : ParseArcHeaders(bytes, false);
    // Both lists are rebuilt together, since the tool may have moved or removed members. Indexes a
    // caller took before the change no longer hold.
    members_.clear();
    offsets_.clear();
    comment_ = l.comment;
    for (auto& rm : l.members) {
      members_.push_back(rm.member);
      offsets_.push_back(rm.data_offset);
    }
  }

  // Start of each member's packed data in the file, in step with `members_`: entry i belongs to
  // member i.
  std::vector<std::uint64_t> offsets_;
};

}  // namespace

std::unique_ptr<Archive> OpenArj(const std::string& host_path, bool create) {
  return std::make_unique<ToolArchive>(host_path, Format::kArj, create);
}

// `format` tells ARC from PAK. They share the header parser but differ in which changes are
// possible.
std::unique_ptr<Archive> OpenArc(const std::string& host_path, Format format, bool create) {
  return std::make_unique<ToolArchive>(host_path, format, create);
}

}  // namespace archive
