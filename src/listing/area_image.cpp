#include "listing/area_image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dos/error.h"
#include "listing/reading_rules.h"

namespace listing {
namespace {

constexpr std::size_t kPage = 4096;

// Line ends as the listing's line reader sees them: CR LF, CR alone or LF
// alone; a last line without an end still counts when it holds anything.
class Lines {
 public:
  Lines(std::string_view text, std::size_t from, std::size_t end)
      : p_(text.data()), pos_(from), end_(end) {}
  // The next line (without its end) and where it starts; false at the end.
  bool Next(std::string_view& line, std::size_t& at) {
    if (pos_ >= end_) return false;
    at = pos_;
    const char* s = p_ + pos_;
    const std::size_t left = end_ - pos_;
    const auto* lf = static_cast<const char*>(std::memchr(s, '\n', left));
    const std::size_t upto = lf == nullptr ? left : static_cast<std::size_t>(lf - s);
    const auto* cr = static_cast<const char*>(std::memchr(s, '\r', upto));
    const std::size_t len = cr == nullptr ? upto : static_cast<std::size_t>(cr - s);
    line = std::string_view(s, len);
    if (len == left) {  // no line end: the text's last line
      pos_ = end_;
      return len > 0;
    }
    pos_ += len + 1;
    if (s[len] == '\r' && pos_ < end_ && p_[pos_] == '\n') ++pos_;
    return true;
  }
  std::size_t pos() const { return pos_; }

 private:
  const char* p_;
  std::size_t pos_, end_;
};

std::size_t Col(int c) {
  return c > 0 ? static_cast<std::size_t>(c) : 1;
}

}  // namespace

MappedFile::MappedFile(const std::string& host_path) {
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) dos::ThrowErrno(errno, host_path);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    dos::ThrowErrno(err, host_path);
  }
  size_ = static_cast<std::size_t>(st.st_size);
  if (size_ > 0) {
    void* m = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
    if (m == MAP_FAILED) {
      const int err = errno;
      ::close(fd);
      dos::ThrowErrno(err, host_path);
    }
    data_ = static_cast<const char*>(m);
  }
  ::close(fd);  // the mapping stays
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(const_cast<char*>(data_), size_);
}

void MappedFile::Release(std::size_t end) const {
  end = std::min(end, size_) / kPage * kPage;
  if (data_ != nullptr && end > 0) ::madvise(const_cast<char*>(data_), end, MADV_DONTNEED);
}

bool CanScanInPlace(std::string_view text) {
  return text.find('\x1A') == std::string_view::npos;
}

void ScanEntries(const ListingLayout& layout, std::string_view text, std::size_t start,
                 bool incremental, AreaImage& image,
                 const std::function<void(std::int64_t)>& on_count) {
  Lines lines(text, start, text.size());
  std::string_view line;
  std::size_t at = 0;
  std::int64_t line_number = 0;
  std::int64_t number = static_cast<std::int64_t>(image.Entries.size());
  bool open = false;
  const auto close_span = [&](std::size_t end) {
    if (!open) return;
    AreaEntry& e = image.Entries.back();
    e.span_len = static_cast<std::uint32_t>(end - e.span);
  };
  while (lines.Next(line, at)) {
    ++line_number;
    switch (ClassifyLine(layout, line, incremental ? 0 : line_number, open, incremental)) {
      case LineKind::kHeader:
        if (image.HeaderLines.size() < static_cast<std::size_t>(kHeaderLineLimit)) {
          image.HeaderLines.emplace_back(line);
        }
        break;
      case LineKind::kFirstLine: {
        close_span(at);
        AreaEntry e;
        e.first = at;
        e.first_len = static_cast<std::uint32_t>(line.size());
        e.span = lines.pos();
        image.Entries.push_back(e);
        open = true;
        if (on_count) on_count(++number);
        break;
      }
      case LineKind::kContinuation:
      case LineKind::kDropped:
        break;
    }
  }
  close_span(text.size());
}

std::string_view StoredFirstLine(const AreaImage& image, std::string_view text, const AreaEntry& e,
                                 char (&buf)[kFirstLineLength]) {
  if (e.replaced != 0) return image.FirstLines[e.replaced - 1];
  const std::size_t n = std::min<std::size_t>(e.first_len, kFirstLineLength);
  std::memcpy(buf, text.data() + e.first, n);
  std::memset(buf + n, ' ', kFirstLineLength - n);
  return std::string_view(buf, kFirstLineLength);
}

void ContinuationTexts(const ListingLayout& layout, std::string_view text, const AreaEntry& e,
                       std::vector<std::string_view>& out) {
  out.clear();
  const std::size_t slots = layout.BlockSize() > 0 ? layout.BlockSlots() : 0;
  if (slots == 0 || e.span_len == 0) return;
  const std::size_t col = Col(layout.FieldColumn[4]);
  const std::size_t width = layout.SlotWidth() - 2;
  Lines lines(text, e.span, e.span + e.span_len);
  std::string_view line;
  std::size_t at = 0;
  while (out.size() < slots && lines.Next(line, at)) {
    if (line.size() < kShortLine) continue;  // a header or dropped line
    std::string_view t = Mid(line, col, width);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    out.push_back(t);
  }
}

}  // namespace listing
