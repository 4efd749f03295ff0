// RAR, LHA, 7z and CAB through libarchive. libarchive does not report a
// stored CRC, so the listing decodes every member and keeps the CRC of what
// it read (CRC-16 for LHA, as LHA lists it, CRC-32 for the rest), and the
// compressed bytes consumed for each member. Members libarchive cannot
// decode (RAR 1.5/2.0 compression, solid RAR 4, -lh1-), and archives it
// cannot open at all, come from `lsar -ja` and are read with `unar -o -`
// (standard output, never the file system). 7z and LHA are written by the
// host 7z and lha on a private copy that then replaces the file; RAR and
// CAB cannot be written with free software.
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "archive/backends.h"
#include "archive/dos_time.h"
#include "archive/la_reader.h"
#include "archive/legacy/legacy.h"
#include "archive/lsar_listing.h"
#include "dos/cp437.h"

namespace archive {

namespace {

la_reader::Kind KindOf(Format f) {
  switch (f) {
    case Format::kLha:
      return la_reader::Kind::kLha;
    case Format::k7z:
      return la_reader::Kind::k7z;
    case Format::kCab:
      return la_reader::Kind::kCab;
    default:
      return la_reader::Kind::kRar;
  }
}

std::string EntryName(const la_reader::Entry& e) {
  std::string name = !e.name_utf8.empty() ? dos::Utf8ToCp437(e.name_utf8) : e.name_raw;
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return name;
}

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

class LibArchive final : public Archive {
 public:
  LibArchive(const std::string& host_path, Format f, bool create) : Archive(f, host_path) {
    struct stat st {};
    if (create && ::stat(host_path.c_str(), &st) != 0) return;
    if (!ListWithLibarchive()) {
      // libarchive cannot walk it: lsar's list, unar's data.
      members_.clear();
      source_.clear();
      for (auto& le : ListWithLsar(host_path)) {
        members_.push_back(le.member);
        source_.push_back({false, le.index, le.index});
      }
      if (members_.empty()) {
        if (!HaveTool(kLsar)) throw ToolMissing(kLsar, std::string(FormatName(f)) + " archive");
        throw BadArchive(std::string("not a valid ") + FormatName(f) + " archive");
      }
    }
  }

  void Delete(const std::vector<std::size_t>& indexes) override {
    std::vector<std::string> names;
    for (std::size_t i : indexes) names.push_back(dos::Cp437ToUtf8(members_[i].name));
    if (format() == Format::k7z) {
      std::vector<std::string> args = {"d", "-y", "-spd", "-bd", "ARCHIVE", "--"};
      args.insert(args.end(), names.begin(), names.end());
      Rewrite(k7z, args, {});
    } else if (format() == Format::kLha) {
      std::vector<std::string> args = {"d", "ARCHIVE"};
      args.insert(args.end(), names.begin(), names.end());
      Rewrite(kLha, args, {});
    } else {
      Archive::Delete(indexes);
    }
  }

  void Add(const std::vector<AddItem>& items) override {
    if (format() == Format::k7z) {
      Rewrite(k7z, {"a", "-y", "-bd", "ARCHIVE", "--", "FILES"}, items);
    } else if (format() == Format::kLha) {
      Rewrite(kLha, {"a", "ARCHIVE", "FILES"}, items);
    } else {
      Archive::Add(items);
    }
  }

 protected:
  ReadResult ReadMember(std::size_t index, Sink& sink, bool& verified) override {
    const Source& src = source_[index];
    const Member& m = members_[index];
    if (src.libarchive) {
      ReadResult r = ReadFromLibarchive(src.index, m.size, sink);
      if (r.status == ReadStatus::kOk) return r;
      sink.Restart();
    }
    verified = true;  // ReadThroughTools and the own decoders check the CRC
    if (format() == Format::kLha) {
      if (auto r = ReadWithLegacy(host_path(), format(), index, m, sink)) return *r;
      sink.Restart();
    }
    if (src.lsar_index < 0) return {ReadStatus::kUnsupported, m.method};
    ReadResult r = ReadThroughTools(
        m, {{kUnar, {"-o", "-", "-q", "-i", host_path(), std::to_string(src.lsar_index)}}}, sink);
    return r;
  }

 private:
  struct Source {
    bool libarchive = true;
    int index = 0;        // entry number in libarchive's walk, or lsar's index
    int lsar_index = -1;  // for unar
  };

  // Walks the archive once, decoding every member for its CRC. False when
  // libarchive cannot open or walk it.
  bool ListWithLibarchive() {
    auto a = la_reader::Reader::Open(host_path(), KindOf(format()));
    if (!a) return false;
    bool lha = format() == Format::kLha;
    std::vector<std::size_t> failed;
    std::string buf;
    int entry_no = 0;
    while (true) {
      la_reader::Entry e;
      int rc = a->Next(e);
      if (rc == 0) break;
      if (rc < 0) {
        if (members_.empty()) return false;
        MarkRestFromLsar();
        return true;
      }
      std::int64_t before = a->BytesConsumed();
      Member m;
      m.name = EntryName(e);
      if (!m.name.empty() && m.name.back() == '/') m.name.pop_back();
      m.size = e.size;
      DosStamp s = DosStampOf(e.mtime);
      m.dos_date = s.date;
      m.dos_time = s.time;
      m.is_dir = e.is_dir;
      m.is_special = e.is_link;
      m.encrypted = e.encrypted;
      m.dos_attrib = (e.perm & 0200) ? 0x20 : 0x21;
      m.method = MethodName();
      m.crc_kind = lha ? CrcKind::kCrc16 : CrcKind::kCrc32;
      bool decoded = true;
      std::string why;
      if (!m.is_dir && !m.is_special && !m.encrypted) {
        CrcState crc;
        crc.want16 = lha;
        const char* block = nullptr;
        std::size_t len = 0;
        std::int64_t off = 0;
        while (true) {
          int r = a->Data(block, len, off);
          if (r == 0) break;
          if (r < 0) {
            decoded = false;
            why = a->Error();
            break;
          }
          // Sparse formats leave holes: they read as zero bytes.
          if (static_cast<std::uint64_t>(off) > crc.bytes) {
            buf.assign(static_cast<std::size_t>(static_cast<std::uint64_t>(off) - crc.bytes), '\0');
            crc.Add(buf);
          }
          crc.Add(std::string_view(block, len));
        }
        // A member that ends short was not decoded: libarchive gives an
        // empty stream and no error for methods it cannot unpack (-lh1-).
        if (decoded && crc.bytes < m.size) {
          decoded = false;
          why = "short";
        }
        m.crc = lha ? crc.crc16 : crc.crc32;
        if (!decoded) {
          m.crc_kind = CrcKind::kNone;
          failed.push_back(members_.size());
        }
      }
      std::int64_t after = a->BytesConsumed();
      m.packed = after > before ? static_cast<std::uint64_t>(after - before) : 0;
      members_.push_back(std::move(m));
      source_.push_back({decoded, entry_no++, -1});
      if (!decoded && why.find("olid") != std::string::npos) {
        // A solid archive libarchive cannot decode: nothing after this
        // decodes either; lsar lists the lot.
        MarkRestFromLsar();
        return true;
      }
    }
    if (!failed.empty()) FillFromLsar(failed);
    if (lha) TakeLhaMethods();
    SpreadSolidPackedSizes();
    return true;
  }

  // libarchive does not tell an LHA member's method: it is read from the
  // headers ("-lh0-", "-lh1-", "-lhd-", ...), so that the listing shows it.
  void TakeLhaMethods() {
    legacy::Listing l = legacy::ListMembers(host_path());
    std::map<std::string, std::string> by_name;
    for (const auto& lm : l.members) {
      if (!lm.method.empty()) by_name.emplace(Lower(lm.name), lm.method);
    }
    for (auto& m : members_) {
      auto it = by_name.find(Lower(m.name));
      if (it != by_name.end()) m.method = it->second;
    }
  }

  // A solid archive is decoded in one stream: the bytes consumed fall to
  // whichever member started the block. The packed sizes are then shown as
  // the archive's size shared out by original size (an estimate, as the
  // format itself keeps no per-member figure).
  void SpreadSolidPackedSizes() {
    std::uint64_t total = 0;
    bool zero = false;
    for (const auto& m : members_) {
      total += m.size;
      zero = zero || (m.packed == 0 && m.size > 0 && !m.is_dir && !m.is_special);
    }
    struct stat st {};
    if (!zero || total == 0 || ::stat(host_path().c_str(), &st) != 0) return;
    const double file = static_cast<double>(st.st_size);
    for (auto& m : members_) {
      if (m.is_dir || m.is_special) continue;
      m.packed = static_cast<std::uint64_t>(file * static_cast<double>(m.size) /
                                            static_cast<double>(total));
    }
  }

  // libarchive stopped part way: the members from lsar replace the walk.
  void MarkRestFromLsar() {
    auto entries = ListWithLsar(host_path());
    if (entries.empty()) return;
    std::vector<Member> from_libarchive = members_;
    std::vector<Source> sources = source_;
    members_.clear();
    source_.clear();
    std::map<std::string, std::size_t> by_name;
    for (std::size_t i = 0; i < from_libarchive.size(); ++i)
      by_name.emplace(Lower(from_libarchive[i].name), i);
    for (auto& le : entries) {
      members_.push_back(le.member);
      Source s{false, 0, le.index};
      auto it = by_name.find(Lower(le.member.name));
      if (it != by_name.end() && sources[it->second].libarchive) {
        s.libarchive = true;
        s.index = sources[it->second].index;
      }
      source_.push_back(s);
    }
  }

  // Stored CRC and method of the members libarchive could not decode.
  void FillFromLsar(const std::vector<std::size_t>& failed) {
    auto entries = ListWithLsar(host_path());
    std::map<std::string, const LsarEntry*> by_name;
    for (const auto& le : entries) by_name.emplace(Lower(le.member.name), &le);
    for (std::size_t i : failed) {
      auto it = by_name.find(Lower(members_[i].name));
      if (it == by_name.end()) continue;
      const Member& l = it->second->member;
      members_[i].crc = l.crc;
      members_[i].crc_kind = l.crc_kind;
      if (!l.method.empty()) members_[i].method = l.method;
      if (l.packed) members_[i].packed = l.packed;
      source_[i].lsar_index = it->second->index;
    }
  }

  std::string MethodName() const {
    switch (format()) {
      case Format::kRar:
        return "RAR";
      case Format::kLha:
        return "-lh5-";
      case Format::k7z:
        return "7z";
      case Format::kCab:
        return "CAB";
      default:
        return "";
    }
  }

  ReadResult ReadFromLibarchive(int entry_no, std::uint64_t size, Sink& sink) {
    auto a = la_reader::Reader::Open(host_path(), KindOf(format()));
    if (!a) return {ReadStatus::kBadData, "cannot open"};
    la_reader::Entry e;
    for (int k = 0; k <= entry_no; ++k) {
      if (a->Next(e) != 1) return {ReadStatus::kBadData, a->Error()};
    }
    const char* block = nullptr;
    std::size_t len = 0;
    std::int64_t off = 0;
    std::uint64_t done = 0;
    std::string zeros;
    while (true) {
      int r = a->Data(block, len, off);
      if (r == 0) break;
      if (r < 0) {
        std::string why = a->Error();
        bool crc = why.find("CRC") != std::string::npos || why.find("hecksum") != std::string::npos;
        return {crc ? ReadStatus::kCrcError : ReadStatus::kUnsupported, why};
      }
      if (static_cast<std::uint64_t>(off) > done) {
        zeros.assign(static_cast<std::size_t>(static_cast<std::uint64_t>(off) - done), '\0');
        sink.Write(zeros);
        done += zeros.size();
      }
      sink.Write(std::string_view(block, len));
      done += len;
    }
    if (done < size) return {ReadStatus::kBadData, "short"};
    return {};
  }

  // Runs a host tool on a private copy of the archive ("ARCHIVE" in args),
  // with the files to add staged beside it ("FILES"), then puts the copy in
  // place and lists it again.
  void Rewrite(const ToolName& tool, const std::vector<std::string>& args,
               const std::vector<AddItem>& items) {
    if (!HaveTool(tool)) throw ToolMissing(tool, std::string("Writing ") + FormatName(format()));
    PrivateDir work;
    std::string files_dir = work.path() + "/files";
    std::string copy = work.path() + "/archive" + (format() == Format::k7z ? ".7z" : ".lzh");
    struct stat st {};
    bool exists = ::stat(host_path().c_str(), &st) == 0;
    std::vector<std::string> argv;
    std::vector<std::string> staged = StageFiles(items, files_dir);
    if (exists) {
      std::error_code ec;
      std::filesystem::copy_file(host_path(), copy, ec);
      if (ec) throw BadArchive("cannot copy the archive: " + ec.message());
    }
    for (const auto& a : args) {
      if (a == "ARCHIVE") {
        argv.push_back(copy);
      } else if (a == "FILES") {
        argv.insert(argv.end(), staged.begin(), staged.end());
      } else {
        argv.push_back(a);
      }
    }
    ::mkdir(files_dir.c_str(), 0700);
    ToolResult r = RunTool(tool, argv, nullptr, files_dir);
    if (r.status != 0 || ::stat(copy.c_str(), &st) != 0)
      throw BadArchive(std::string(tool.program) + " failed: " + r.err.substr(0, 200));
    ReplaceFile(host_path(), copy);
    members_.clear();
    source_.clear();
    if (!ListWithLibarchive()) throw BadArchive("the rewritten archive cannot be read");
  }

  std::vector<Source> source_;
};

}  // namespace

std::unique_ptr<Archive> OpenLibarchive(const std::string& host_path, Format format, bool create) {
  return std::make_unique<LibArchive>(host_path, format, create);
}

}  // namespace archive
