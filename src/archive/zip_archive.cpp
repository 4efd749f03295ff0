// ZIP through libzip: the central directory gives names, sizes, CRC,
// method and DOS time; libzip decodes stored, deflate, bzip2 and xz and
// checks the CRC; shrink, reduce, implode and deflate64 go to the host 7z
// or unzip, writing to stdout. Deleting, adding and the comment are libzip
// writes, which copy untouched members byte for byte and replace the file
// by rename.
#include <sys/stat.h>
#include <zip.h>

#include <ctime>

#include "archive/backends.h"
#include "archive/dos_time.h"
#include "dos/cp437.h"

namespace archive {

namespace {

// Maps the method number of the ZIP header to a display name; numbers without a case, such as 7 or
// 10, show as "Unknown".
const char* ZipMethodName(int method) {
  switch (method) {
    case 0:
      return "Stored";
    case 1:
      return "Shrunk";
    case 2:
      return "Reduce1";
    case 3:
      return "Reduce2";
    case 4:
      return "Reduce3";
    case 5:
      return "Reduce4";
    case 6:
      return "Implode";
    case 8:
      return "Deflate";
    case 9:
      return "Defl64";
    case 12:
      return "BZip2";
    case 14:
      return "LZMA";
    case 93:
      return "Zstd";
    case 95:
      return "XZ";
    case 98:
      return "PPMd";
    default:
      return "Unknown";
  }
}

struct ZipCloser {
  // zip_discard frees the handle without writing pending changes. An exception thrown during a
  // change therefore drops the change and leaves the file on disk as it was.
  void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// A name for the host tools' member selection: the stored bytes as the
// tool reads them from the central directory.
std::string RawName(zip_t* z, zip_uint64_t i) {
  const char* n = zip_get_name(z, i, ZIP_FL_ENC_RAW);
  return n ? n : "";
}

// unzip takes a member argument as a pattern; brackets quote each special.
std::string UnzipLiteral(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '*' || c == '?' || c == '[' || c == ']') {
      out += '[';
      out += c;
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

class ZipArchive final : public Archive {
 public:
  // With `create` set, a missing file is no error: the object starts with no handle and no
  // members. An existing file is opened even then, and must be a valid ZIP.
  ZipArchive(const std::string& host_path, bool create) : Archive(Format::kZip, host_path) {
    struct stat st {};
    if (create && ::stat(host_path.c_str(), &st) != 0) return;  // made by the first write
    int err = 0;
    zip_.reset(zip_open(host_path.c_str(), ZIP_RDONLY, &err));
    if (!zip_) {
      zip_error_t e;
      zip_error_init_with_code(&e, err);
      std::string what = zip_error_strerror(&e);
      zip_error_fini(&e);
      throw BadArchive("not a valid ZIP file (" + what + ")");
    }
    Load();
  }

  void Delete(const std::vector<std::size_t>& indexes) override {
    // libzip only marks entries here and removes them at close, so the indexes do not shift during
    // the loop and may come in any order.
    Write([&](zip_t* w) {
      for (std::size_t i : indexes) {
        if (zip_delete(w, static_cast<zip_uint64_t>(i)) < 0) Fail(w, "delete");
      }
    });
  }

  // libzip reads the source files when the archive is closed, not when they are added, so the host
  // files must stay in place until Write has finished.
  void Add(const std::vector<AddItem>& items) override {
    Write([&](zip_t* w) {
      for (const auto& item : items) {
        zip_source_t* src = zip_source_file(w, item.host_path.c_str(), 0, -1);
        if (!src) Fail(w, item.host_path);
        zip_int64_t idx =
            zip_file_add(w, item.name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_CP437);
        if (idx < 0) {
          // zip_file_add takes ownership of the source only when it succeeds; after a failure it
          // has to be freed here.
          zip_source_free(src);
          Fail(w, item.host_path);
        }
        struct stat st {};
        if (::stat(item.host_path.c_str(), &st) == 0) {
          // The time is set by hand from the host file, passed through the same DosStampOf that
          // Load uses for listing.
          DosStamp s = DosStampOf(st.st_mtime);
          zip_file_set_dostime(w, static_cast<zip_uint64_t>(idx), s.time, s.date, 0);
        }
        zip_set_file_compression(w, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 0);
      }
    });
  }

  void SetComment(std::string_view text) override {
    // The comment length is a 16-bit field, so longer text is cut; otherwise the cast below would
    // wrap, and 65536 would become 0.
    if (text.size() > 65535) text = text.substr(0, 65535);
    Write([&](zip_t* w) {
      // A null pointer with length 0 makes libzip remove the comment.
      if (zip_set_archive_comment(w, text.empty() ? nullptr : text.data(),
                                  static_cast<zip_uint16_t>(text.size())) < 0)
        Fail(w, "comment");
    });
  }

 protected:
  ReadResult ReadMember(std::size_t index, Sink& sink, bool& verified) override {
    const Member& m = members_[index];
    auto i = static_cast<zip_uint64_t>(index);
    // The 0 asks whether this libzip can decompress the method. The answer depends on how the
    // library was built, so a method such as xz may take the other path on some hosts.
    if (zip_compression_method_supported(m.method_code, 0)) {
      zip_file_t* f = zip_fopen_index(zip_.get(), i, 0);
      if (!f) return {ReadStatus::kBadData, zip_strerror(zip_.get())};
      std::string buf(1 << 16, '\0');
      ReadResult r;
      // The sink may throw while the member is open; the handler closes the libzip file before
      // passing the exception on.
      try {
        while (true) {
          zip_int64_t n = zip_fread(f, buf.data(), buf.size());
          if (n < 0) {
            // libzip compares the CRC when it reaches the end of the data, so the sink may already
            // hold the whole member when this error arrives. The status, not the amount written,
            // tells whether the bytes are good.
            int code = zip_error_code_zip(zip_file_get_error(f));
            r = {code == ZIP_ER_CRC ? ReadStatus::kCrcError : ReadStatus::kBadData,
                 zip_file_strerror(f)};
            break;
          }
          if (n == 0) break;
          sink.Write(std::string_view(buf.data(), static_cast<std::size_t>(n)));
        }
      } catch (...) {
        zip_fclose(f);
        throw;
      }
      zip_fclose(f);
      verified = r.status == ReadStatus::kOk;
      return r;
    }
    // Legacy methods: the own decoders, then the host tools (to stdout).
    if (auto r = ReadWithLegacy(host_path(), Format::kZip, index, m, sink)) {
      verified = true;
      return *r;
    }
    // The legacy decoders were given the same sink, so it is started over before another decoder
    // writes.
    sink.Restart();
    std::string raw = RawName(zip_.get(), i);
    // The two tools select members differently. 7z gets -spd, which turns wildcards off, and "--",
    // so that a name beginning with a dash is not read as an option; unzip matches patterns and
    // needs the quoted name.
    return ReadThroughTools(m,
                            {{k7z, {"e", "-so", "-spd", "-bd", "-y", host_path(), "--", raw}},
                             {kUnzip, {"-p", "-qq", host_path(), UnzipLiteral(raw)}}},
                            sink);
  }

 private:
  // Fills members_ and comment_ from the open handle. It appends to members_, so Write clears both
  // before calling it again.
  void Load() {
    zip_int64_t n = zip_get_num_entries(zip_.get(), 0);
    // zip_get_num_entries gives -1 on error, which must not be turned into a huge unsigned size.
    members_.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (zip_int64_t k = 0; k < n; ++k) {
      auto i = static_cast<zip_uint64_t>(k);
      zip_stat_t st;
      zip_stat_init(&st);
      if (zip_stat_index(zip_.get(), i, 0, &st) != 0) continue;
      Member m;
      m.name = st.name ? dos::Utf8ToCp437(st.name) : "";
      m.size = st.size;
      m.packed = st.comp_size;
      m.method_code = st.comp_method;
      m.method = ZipMethodName(st.comp_method);
      m.crc = st.crc;
      m.crc_kind = CrcKind::kCrc32;
      m.encrypted = st.encryption_method != ZIP_EM_NONE;
      DosStamp s = DosStampOf(st.mtime);
      m.dos_date = s.date;
      m.dos_time = s.time;
      zip_uint8_t opsys = 0;
      zip_uint32_t attr = 0;
      if (zip_file_get_external_attributes(zip_.get(), i, 0, &opsys, &attr) == 0) {
        // Unix archivers keep the file mode in the upper 16 bits. Mode 0100644 gives type 0100000,
        // a plain file, and attribute 0x20; mode 0100444 lacks the owner's write bit and gives
        // 0x21, which adds read-only.
        if (opsys == ZIP_OPSYS_UNIX) {
          unsigned mode = attr >> 16;
          unsigned type = mode & 0170000;
          // Types other than a plain file or directory, such as a symbolic link (0120000), are
          // marked special. Type 0 means that no type was stored and counts as plain.
          if (type != 0 && type != 0100000 && type != 0040000) m.is_special = true;
          if (type == 0040000) m.is_dir = true;
          m.dos_attrib = (mode & 0200) ? 0x20 : 0x21;
        } else {
          // For other systems the low byte holds DOS attributes; the mask keeps the six defined
          // bits, and 0x10 is the directory bit.
          m.dos_attrib = static_cast<std::uint8_t>(attr & 0x3F);
          if (attr & 0x10) m.is_dir = true;
        }
      }
      // Some archivers set no directory attribute, so a trailing slash in the name counts as well.
      if (!m.name.empty() && m.name.back() == '/') m.is_dir = true;
      // This changes only the listed name. The host tools are given RawName instead, since they
      // must find the name as stored.
      for (char& c : m.name) {
        if (c == '\\') c = '/';
      }
      members_.push_back(std::move(m));
    }
    int len = 0;
    const char* c = zip_get_archive_comment(zip_.get(), &len, ZIP_FL_ENC_RAW);
    if (c && len > 0) comment_.assign(c, static_cast<std::size_t>(len));
  }

  [[noreturn]] static void Fail(zip_t* w, const std::string& what) {
    // The message is copied into the exception before unwinding discards the handle that owns it.
    throw BadArchive(what + ": " + zip_strerror(w));
  }

  // Opens the archive for writing, applies the change and closes (libzip
  // writes a temporary beside the file and renames it over).
  template <typename Change>
  void Write(Change change) {
    // The reading handle is closed first because the file it has open is about to be replaced.
    zip_.reset();
    int err = 0;
    ZipPtr w(zip_open(host_path().c_str(), ZIP_CREATE, &err));
    if (!w) throw BadArchive("cannot open the ZIP file for writing");
    change(w.get());
    // A successful zip_close frees the handle, hence the release below to keep the deleter off it.
    // After a failure the handle is still valid: Fail reads its message and the deleter then
    // discards it.
    if (zip_close(w.get()) < 0) Fail(w.get(), "writing the ZIP file");
    (void)w.release();
    members_.clear();
    comment_.clear();
    struct stat st {};
    if (::stat(host_path().c_str(), &st) != 0) return;  // every member deleted
    // Opened afresh because a write can renumber the entries; indexes a caller got before the
    // write must not be used after it.
    zip_.reset(zip_open(host_path().c_str(), ZIP_RDONLY, &err));
    if (zip_) Load();
  }

  ZipPtr zip_;
};

}  // namespace

std::unique_ptr<Archive> OpenZip(const std::string& host_path, bool create) {
  return std::make_unique<ZipArchive>(host_path, create);
}

}  // namespace archive
