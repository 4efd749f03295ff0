#include "archive/la_reader.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

namespace la_reader {

namespace {
struct archive* A(void* p) {
  return static_cast<struct archive*>(p);
}

// libarchive converts names through the current locale; with a UTF-8
// locale for this thread while it reads, RAR's UTF-16 names survive even
// when the program runs in the C locale.
class Utf8Locale {
 public:
  Utf8Locale() {
    loc_ = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (loc_) old_ = ::uselocale(loc_);
  }
  ~Utf8Locale() {
    if (loc_) {
      ::uselocale(old_);
      ::freelocale(loc_);
    }
  }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;

 private:
  locale_t loc_ = static_cast<locale_t>(0);
  locale_t old_ = static_cast<locale_t>(0);
};

// Names libarchive holds as wide characters (RAR's Unicode names) need no
// locale this way.
std::string WideToUtf8(const wchar_t* w) {
  std::string out;
  for (; *w; ++w) {
    auto c = static_cast<std::uint32_t>(*w);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
}  // namespace

std::unique_ptr<Reader> Reader::Open(const std::string& path, Kind kind) {
  Utf8Locale utf8;
  struct archive* a = archive_read_new();
  switch (kind) {
    case Kind::kRar:
      archive_read_support_format_rar(a);
      archive_read_support_format_rar5(a);
      break;
    case Kind::kLha:
      archive_read_support_format_lha(a);
      break;
    case Kind::k7z:
      archive_read_support_format_7zip(a);
      break;
    case Kind::kCab:
      archive_read_support_format_cab(a);
      break;
  }
  if (archive_read_open_filename(a, path.c_str(), 1 << 16) != ARCHIVE_OK) {
    archive_read_free(a);
    return nullptr;
  }
  std::unique_ptr<Reader> r(new Reader);
  r->a_ = a;
  return r;
}

Reader::~Reader() {
  if (a_) archive_read_free(A(a_));
}

int Reader::Next(Entry& e) {
  Utf8Locale utf8;
  struct archive_entry* en = nullptr;
  int rc = archive_read_next_header(A(a_), &en);
  if (rc == ARCHIVE_EOF) return 0;
  if (rc < ARCHIVE_WARN) return -1;
  e = Entry{};
  if (const char* u = archive_entry_pathname_utf8(en)) {
    e.name_utf8 = u;
  } else if (const wchar_t* w = archive_entry_pathname_w(en)) {
    e.name_utf8 = WideToUtf8(w);
  }
  if (const char* p = archive_entry_pathname(en)) e.name_raw = p;
  e.size = archive_entry_size_is_set(en) ? static_cast<std::uint64_t>(archive_entry_size(en)) : 0;
  e.mtime = archive_entry_mtime(en);
  auto type = archive_entry_filetype(en);
  e.is_file = type == AE_IFREG;
  e.is_dir = type == AE_IFDIR;
  e.is_link = (!e.is_file && !e.is_dir) || archive_entry_hardlink(en) || archive_entry_symlink(en);
  e.encrypted = archive_entry_is_encrypted(en) != 0;
  e.perm = archive_entry_perm(en);
  return 1;
}

int Reader::Data(const char*& data, std::size_t& len, std::int64_t& offset) {
  const void* block = nullptr;
  size_t n = 0;
  la_int64_t off = 0;
  int rc = archive_read_data_block(A(a_), &block, &n, &off);
  if (rc == ARCHIVE_EOF) return 0;
  if (rc < ARCHIVE_WARN) return -1;
  data = static_cast<const char*>(block);
  len = n;
  offset = off;
  return 1;
}

std::int64_t Reader::BytesConsumed() {
  return archive_filter_bytes(A(a_), -1);
}

std::string Reader::Error() {
  const char* s = archive_error_string(A(a_));
  return s ? s : "";
}

}  // namespace la_reader
