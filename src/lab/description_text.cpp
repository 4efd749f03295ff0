/*
 * Turns raw description bytes into listing lines in three steps, each fed by the one before.
 * DescriptionTextPart cuts off what is not text, ExamineDescription classifies the art and adjusts
 * line ends, and CleanDescription applies the site's rules line by line. GraphicsKind and CrCrLf
 * from the second step steer the third, so both steps need the same rules. When wrapping applies,
 * lines are joined in a buffer and refolded by WrapLine; otherwise each surviving line is output
 * on its own.
 */
#include "lab/description_text.h"

#include <array>
#include <cstring>

#include "dos/cp437.h"
#include "screen/colour_codes.h"
#include "screen/text_case.h"

namespace lab {

namespace {

bool IsBlank(const std::string& s) {
  return s.find_first_not_of(' ') == std::string::npos;
}

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
std::string RTrim(const std::string& s) {
  auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}
std::string LTrim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

const std::vector<std::string>& ArtMarkers() {
  static const std::vector<std::string> kMarkers = {
      "***", "||", "::",  "....",   "===", "---", "___", "~~~",
      "/\\", "_/", "\\_", "-=\xf0", "^^^", "%%%", "+++", "\xf0\xf0\xf0"};
  return kMarkers;
}

// Lines as a text reader splits them: CR LF, CR alone, LF alone.
std::vector<std::string> SplitLines(const std::string& t) {
  std::vector<std::string> out;
  std::string cur;
  bool open = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '\r' || c == '\n') {
      out.push_back(cur);
      cur.clear();
      open = false;
      // The LF of a CR LF pair is swallowed here, or the pair would add an empty line. CR CR LF
      // still gives one extra empty line, which CleanDescription drops when CrCrLf is set.
      if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
      continue;
    }
    cur += c;
    open = true;
  }
  if (open) out.push_back(cur);
  return out;
}

}  // namespace

std::string DescriptionTextPart(const std::string& bytes) {
  std::string t = bytes;
  auto eof = t.find('\x1a');
  if (eof != std::string::npos) {
    t.resize(eof);
  } else if (t.size() >= 128 && t.compare(t.size() - 128, 7, "SAUCE00") == 0) {
    // Comment lines of 64 bytes follow a "COMNT" id; their count is byte 104.
    const auto comments = static_cast<unsigned char>(t[t.size() - 128 + 104]);
    std::size_t cut = t.size() - 128;
    const std::size_t block = 5 + 64 * static_cast<std::size_t>(comments);
    // With 2 comment lines the block is 5 + 128 = 133 bytes. In a 500-byte file cut starts at 372,
    // "COMNT" is looked for at 239, and a match moves the cut there; without a match only the
    // 128-byte record goes.
    if (comments > 0 && cut >= block && t.compare(cut - block, 5, "COMNT") == 0) cut -= block;
    t.resize(cut);
  }
  while (!t.empty() && t.back() == '\0') t.pop_back();
  for (auto& c : t) {
    if (c == '\0') c = ' ';
  }
  return t;
}

ExaminedDescription ExamineDescription(const std::string& text, const DescriptionRules& r) {
  ExaminedDescription e;
  e.Text = text;
  // The first matching kind wins: an ESC outranks "@X" codes, and those outrank art markers. Codes
  // that CleanDescription is going to strip do not count as PCB graphics.
  if (text.find('\x1b') != std::string::npos) {
    e.GraphicsKind = "ANSi";
  } else if (!r.StripColourCodes && screen::UpperCase(text).find("@X") != std::string::npos) {
    e.GraphicsKind = "PCB";
  } else if (r.ArtMarkers) {
    for (const auto& m : ArtMarkers()) {
      if (text.find(m) != std::string::npos) {
        e.GraphicsKind = "ASC Text";
        break;
      }
    }
    // With DeleteHighBit set this search is skipped, because CleanDescription removes these
    // characters anyway.
    if (e.GraphicsKind.empty() && !r.DeleteHighBit) {
      for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if ((c >= 176 && c <= 223) || c == 254) {
          e.GraphicsKind = "ASC Hi-Bit";
          break;
        }
      }
    }
  }
  e.CrCrLf = text.find("\r\r\n") != std::string::npos;
  for (std::size_t i = 1; i < e.Text.size(); ++i) {
    if (e.Text[i] == '\n' && e.Text[i - 1] != '\r') {
      e.Text[i] = '\r';
      e.Converted = true;
    }
  }
  return e;
}

std::string ExpandTabs(const std::string& line) {
  std::string s = line;
  std::size_t from = 0;
  for (;;) {
    auto t = s.find('\t', from);
    if (t == std::string::npos) return s;
    const std::size_t p = t + 1;
    // A TAB at index 2 has p = 3 and becomes 0 + 9 - 3 = 6 blanks, so the text after it starts in
    // column 9. Later tabs are measured in the already expanded line.
    const std::size_t blanks = p / 8 * 8 + 9 - p;
    s.replace(t, 1, std::string(blanks, ' '));
    from = t + blanks;
  }
}

void WrapLine(std::string& text, std::string& line, bool& fits, int width) {
  fits = false;
  std::size_t from = 0;
  for (;;) {
    auto p = text.find("  ", from);
    if (p == std::string::npos) break;
    if (p > 0 && std::strchr(".!?[]", text[p - 1]) != nullptr) {
      from = p + 2;
      continue;
    }
    text.erase(p, 1);
    // The search resumes at the same place, so a run of three or more blanks shrinks to one. This
    // happens before the length test and changes text even when it fits.
    from = p;
  }
  const auto w = static_cast<std::size_t>(width < 1 ? 1 : width);
  if (text.size() <= w) {
    fits = true;
    return;
  }
  // Starting at w + 1 lets a word that exactly fills the width stay whole when a blank follows it.
  // At width 10, "hello world foo" breaks after the first blank: line is "hello " and text becomes
  // "world foo".
  for (std::size_t q = w + 1; q >= 1; --q) {
    const char c = text[q - 1];
    if (std::strchr(" -/:>\\", c) == nullptr) continue;
    // Keeps numbers such as "555-1234" or "12/25" in one piece, unless no other break exists and
    // the cut falls at the width.
    if (c != ' ' && q < text.size() && text[q] >= '0' && text[q] <= '9') continue;
    line = text.substr(0, q);
    text = LTrim(text.substr(q));
    return;
  }
  line = text.substr(0, w);
  text = LTrim(text.substr(w));
}

CleanedDescription CleanDescription(const ExaminedDescription& file, const DescriptionRules& r,
                                    int used_before) {
  CleanedDescription out;
  std::string last_kept;
  int used = used_before;
  // Wrapping needs a search for art that found none; refolding would destroy a picture's layout.
  const bool wrapping = r.ArtMarkers && file.GraphicsKind.empty() && r.Width > 0;
  std::string buffer;
  auto emit = [&](std::string line) {
    ++used;
    // Lines with ESC or "@X" codes keep their full length, since their byte count is not their
    // visible width and a cut could split a code.
    if (r.Width > 0 && line.size() > static_cast<std::size_t>(r.Width) &&
        line.find('\x1b') == std::string::npos && line.find("@X") == std::string::npos) {
      line.resize(static_cast<std::size_t>(r.Width));
    }
    last_kept = line;
    out.Lines.push_back(std::move(line));
  };
  for (std::string line : SplitLines(file.Text)) {
    if (r.StripColourCodes) screen::StripColourCodes(line);
    if (r.PipeMode == "S" || r.PipeMode == "C") screen::ConvertPipeCodes(line, r.PipeMode);
    if (r.DropBlankLines && IsBlank(line)) {
      ++out.Dropped;
      continue;
    }
    // These empties come from CR CR LF line ends, not from the writer, so they are not counted in
    // Dropped. With DropBlankLines on, the test above takes and counts them first.
    if (line.empty() && file.CrCrLf) continue;
    for (auto& c : line) {
      if (c == 11 || c == 29 || c == 30 || c == 31) c = ' ';
    }
    line = ExpandTabs(line);
    if (r.HaveTranslation) {
      // Matching uses this copy made before any translation, so items do not chain: "A-B" and
      // "B-C" turn "AB" into "BC", not "CC".
      const std::string upper = screen::UpperCase(line);
      for (const auto& item : r.Translation) {
        if (item.size() != 3) continue;
        for (std::size_t i = 0; i < line.size(); ++i) {
          if (upper[i] == item[0]) line[i] = item[2];
        }
      }
    }
    if (r.HaveRemoval) {
      const std::string upper = screen::UpperCase(line);
      bool drop = false;
      for (const auto& rm : r.Removal) {
        // Blank entries are skipped because an empty string is found in any line and would drop
        // them all.
        if (!IsBlank(rm) && upper.find(screen::UpperCase(rm)) != std::string::npos) drop = true;
      }
      if (drop) {
        ++out.Dropped;
        out.Changed = true;
        continue;
      }
    }
    // A run of blank lines keeps only its first. last_kept starts empty, so when warnings were
    // already output (used_before above 0) a leading blank line goes too.
    if (IsBlank(line) && used > 0 && IsBlank(last_kept)) {
      ++out.Dropped;
      continue;
    }
    if (r.HaveCut) {
      for (const auto& cut : r.Cut) {
        if (IsBlank(cut)) continue;
        // The upper-cased copy is made anew for each entry because an earlier cut shifts
        // positions. Only the first occurrence of an entry is removed.
        auto at = screen::UpperCase(line).find(screen::UpperCase(cut));
        if (at != std::string::npos) {
          line.erase(at, cut.size());
          out.Changed = true;
        }
      }
    }
    if (r.DeleteHighBit) {
      std::string kept;
      for (char c : line) {
        if (static_cast<unsigned char>(c) < 127) kept += c;
      }
      // Only a line emptied by this filter is dropped; one that was blank before stays as spacing.
      const bool became_blank = !IsBlank(line) && IsBlank(kept);
      line = kept;
      if (became_blank) {
        ++out.Dropped;
        continue;
      }
    }
    if (wrapping) {
      // Each input line releases at most one output piece, so text can pile up in buffer; the loop
      // after the last line drains it.
      buffer += Trim(line) + " ";
      std::string piece;
      bool fits = false;
      WrapLine(buffer, piece, fits, r.Width);
      if (fits) continue;
      emit(piece);
      continue;
    }
    emit(line);
  }
  if (wrapping && !IsBlank(buffer)) {
    // At most 20 more pieces are cut; what then remains goes out as one last line, which emit
    // trims to the width. WrapLine can still report a fit here, because collapsing blanks may
    // shorten the buffer enough.
    for (int i = 0; i < 20 && buffer.size() > static_cast<std::size_t>(r.Width); ++i) {
      std::string piece;
      bool fits = false;
      WrapLine(buffer, piece, fits, r.Width);
      if (fits) break;
      emit(piece);
    }
    if (!IsBlank(buffer)) emit(RTrim(buffer));
  }
  return out;
}

}  // namespace lab
