/*
 * Records the entries of a listing as offsets into its text, so a batch pass can copy or rebuild
 * them later. CanScanInPlace has to be asked first, because the line scanner here hands a Ctrl+Z
 * on as an ordinary byte. ScanEntries then walks the lines once, has each one classified, and
 * closes an entry's span at the next first line or at the end of the text. StoredFirstLine and
 * ContinuationTexts turn the offsets back into text, so they need the same text the scan was
 * given, still mapped.
 */
#include "listing/area_image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dos/error.h"
#include "dos/files.h"
#include "listing/reading_rules.h"
#include "listing/writer.h"

namespace listing {
namespace {

constexpr std::size_t kPage = 4096;

// The first CR or LF of p[0, n), or n: sixteen bytes at a time.
std::size_t FindLineEnd(const char* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // The mask has one bit per byte, the lowest for the first byte, so its trailing zeros give the
    // first hit: "AB" followed by CR LF sets bits 2 and 3, and the result is i + 2.
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    if (hits != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
  }
#endif
  // Takes the last bytes, fewer than 16, where a full load could read past p + n; without SSE2 it
  // does the whole search.
  for (; i < n; ++i) {
    if (p[i] == '\r' || p[i] == '\n') return i;
  }
  return n;
}

// Whether continuation lines as read are the lines the listing writer
// writes for them, so an entry's span can be copied as it stands.
class VerbatimTest {
 public:
  // The prefix must fill exactly the columns before the description. With FieldColumn[4] = 34 and
  // a two-character marker, 31 blanks + 2 = 33 fits; a one-character marker gives 32 and no span
  // counts as verbatim. The layout is held by reference and must outlive this object.
  explicit VerbatimTest(const ListingLayout& layout)
      : layout_(layout),
        slots_(layout.BlockSize() > 0 ? layout.BlockSlots() : 0),
        width_(static_cast<std::size_t>(std::max(0, layout.FieldWidth[4]))),
        plain_(static_cast<std::size_t>(std::max(0, layout.FieldWidth[4] - layout.DescReserve))) {
    const int c4 = layout.FieldColumn[4];
    prefix_.assign(static_cast<std::size_t>(std::max(0, c4 - 3)), ' ');
    prefix_ += layout.ContMarker;
    usable_ = layout.BbsType != 3 && !layout.BlankAfterMultiLine && c4 >= 1 &&
              prefix_.size() == static_cast<std::size_t>(c4 - 1);
  }
  bool usable() const { return usable_; }
  std::size_t slots() const { return slots_; }
  // One continuation line (CR LF ended) as the writer would write it back.
  bool Line(std::string_view line) const {
    if (line.size() < prefix_.size() || line.compare(0, prefix_.size(), prefix_) != 0) {
      return false;
    }
    const std::string_view t = line.substr(prefix_.size());
    // ContinuationTexts strips trailing blanks, so a line that has them would not come out the
    // same if rebuilt from its text.
    if (t.size() > width_ || (!t.empty() && t.back() == ' ')) return false;
    return t.size() <= plain_ || t.size() <= WidthLimit(layout_, t);
  }

 private:
  const ListingLayout& layout_;
  std::size_t slots_, width_, plain_;
  std::string prefix_;
  bool usable_ = false;
};

std::size_t Col(int c) {
  return c > 0 ? static_cast<std::size_t>(c) : 1;
}

}  // namespace

bool LineScanner::Next(std::string_view& line, std::size_t& at) {
  if (pos_ >= end_) return false;
  at = pos_;
  const char* s = p_ + pos_;
  const std::size_t left = end_ - pos_;
  // Looked for no further than a piece: a text without line ends is not
  // searched to its end for every piece.
  const std::size_t look = std::min(left, dos::kMaxLineLength + 1);
  const std::size_t len = FindLineEnd(s, look);
  // The search covers one byte more than the longest line, so a line of exactly kMaxLineLength
  // still finds its end and comes whole; only a longer one is cut.
  if (len > dos::kMaxLineLength) {
    line = std::string_view(s, dos::kMaxLineLength);
    pos_ += dos::kMaxLineLength;
    ended_ = false;
    return true;
  }
  line = std::string_view(s, len);
  if (len == left) {  // no line end: the text's last line
    pos_ = end_;
    ended_ = false;
    return len > 0;
  }
  pos_ += len + 1;
  // For "AB" CR LF "C" from 0, len is 2, pos_ becomes 3, the LF there sets ended_, and pos_ moves
  // on to 4. A CR that is the last byte before end_ counts as CR alone.
  ended_ = s[len] == '\r' && pos_ < end_ && p_[pos_] == '\n';
  if (ended_) ++pos_;
  return true;
}

MappedFile::MappedFile(const std::string& host_path) {
  const int fd = dos::OpenRegular(host_path, O_RDONLY, host_path);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // errno is saved because close may change it, and the descriptor is closed here because no
    // destructor runs when a constructor throws.
    const int err = errno;
    ::close(fd);
    dos::ThrowErrno(err, host_path);
  }
  size_ = static_cast<std::size_t>(st.st_size);
  // mmap refuses a length of zero, so an empty file keeps data_ null.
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

// Both bounds are rounded down, so the page holding `end`, which may still be in use, stays.
// Release(5000, 10000) gives back 4096 to 8192; a following call from 10000 starts again at 8192
// and picks up the page left over.
void MappedFile::Release(std::size_t begin, std::size_t end) const {
  begin = begin / kPage * kPage;
  end = std::min(end, size_) / kPage * kPage;
  if (data_ != nullptr && end > begin) {
    ::madvise(const_cast<char*>(data_) + begin, end - begin, MADV_DONTNEED);
  }
}

bool CanScanInPlace(std::string_view text, const MappedFile* file) {
  // In steps, the pages looked at given back behind, on a large listing.
  constexpr std::size_t kStep = std::size_t{16} << 20;
  for (std::size_t at = 0; at < text.size(); at += kStep) {
    // Each step is searched before its pages are released, as the search would bring them back in.
    // The offsets go to the file unchanged, so `text` must start where the mapping does.
    if (text.substr(at, kStep).find('\x1A') != std::string_view::npos) return false;
    if (file != nullptr && text.size() > kKeepMapped) file->Release(at, at + kStep);
  }
  return true;
}

void ScanEntries(const ListingLayout& layout, std::string_view text, std::size_t start,
                 bool incremental, AreaImage& image, const ScanHooks& hooks) {
  const VerbatimTest verbatim(layout);
  LineScanner lines(text, start, text.size());
  std::string_view line;
  std::size_t at = 0;
  std::int64_t line_number = 0;
  // Numbering goes on from the entries already in the image: with 10 there, the first new one is
  // reported as 11.
  std::int64_t number = static_cast<std::int64_t>(image.Entries.size());
  bool open = false;
  // Of the open entry: its continuation lines so far, and whether its span
  // is still one to copy whole.
  std::size_t conts = 0;
  bool as_written = false;
  const auto close_span = [&](std::size_t end) {
    if (!open) return;
    AreaEntry& e = image.Entries.back();
    e.span_len = static_cast<std::uint32_t>(end - e.span);
    e.verbatim = as_written && e.span_len > 0;
  };
  constexpr std::size_t kReleaseStep = std::size_t{16} << 20;
  std::size_t released = start;
  while (lines.Next(line, at)) {
    ++line_number;
    if (hooks.file != nullptr && at > released + kReleaseStep && text.size() > kKeepMapped) {
      hooks.file->Release(released, at);
      released = at;
    }
    const LineKind kind =
        ClassifyLine(layout, line, incremental ? 0 : line_number, open, incremental);
    switch (kind) {
      case LineKind::kHeader:
        if (image.HeaderLines.size() < static_cast<std::size_t>(kHeaderLineLimit)) {
          image.HeaderLines.emplace_back(line);
        }
        // The line lies inside the open entry's span, so copying the span whole would carry it
        // along.
        as_written = false;
        break;
      case LineKind::kFirstLine: {
        // Must come before the push_back below, since close_span works on Entries.back(). The
        // start of this line is the end of the previous span.
        close_span(at);
        AreaEntry e;
        e.first = at;
        e.first_len = static_cast<std::uint32_t>(line.size());
        e.span = lines.pos();
        image.Entries.push_back(e);
        open = true;
        conts = 0;
        as_written = verbatim.usable();
        if (hooks.on_count) hooks.on_count(++number);
        if (hooks.on_first) hooks.on_first(line.substr(0, kFirstLineLength));
        break;
      }
      case LineKind::kContinuation:
        // Once false, this stays false until the next first line, and conts then stops counting,
        // which does no harm. With 2 slots, a third continuation line clears it, as
        // ContinuationTexts would return only two.
        as_written =
            as_written && ++conts <= verbatim.slots() && lines.crlf() && verbatim.Line(line);
        break;
      case LineKind::kDropped:
        as_written = false;
        break;
    }
  }
  close_span(text.size());
}

std::string_view StoredFirstLine(const AreaImage& image, std::string_view text, const AreaEntry& e,
                                 char (&buf)[kFirstLineLength]) {
  // The index is stored plus one, so replaced = 3 means FirstLines[2]. This view points into the
  // image and leaves buf untouched, so callers must use the returned view, not buf.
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
  LineScanner lines(text, e.span, e.span + e.span_len);
  std::string_view line;
  std::size_t at = 0;
  // The slot count is tested first, so no line is read once `out` is full. Skipped short lines use
  // up no slot.
  while (out.size() < slots && lines.Next(line, at)) {
    if (line.size() < kShortLine) continue;  // a header or dropped line
    std::string_view t = Mid(line, col, width);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // A text that was all blanks is still added, as an empty view, so the lines after it keep
    // their places.
    out.push_back(t);
  }
}

}  // namespace listing
