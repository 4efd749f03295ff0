#include "screen/name_helpers.h"

#include <cctype>

#include "dos/val.h"
#include "dos/error.h"
#include "screen/format.h"
#include "screen/text_case.h"

namespace screen {
namespace {

// Position (1-based) of the first separator at or after `from`: "/", else
// "\", else " OF " in the upper-cased text; 0 when none.
std::size_t FindSeparator(const std::string& text, std::size_t from) {
  const std::string upper = UpperCase(text);
  for (std::string_view sep : {"/", "\\", " OF "}) {
    auto at = upper.find(sep, from - 1);
    if (at != std::string::npos) return at + 1;
  }
  return 0;
}

// MID$(text, start, n) = s: overwrites at most n characters.
void Overwrite(std::string& text, std::size_t start, std::size_t n, const std::string& s) {
  for (std::size_t i = 0; i < n && i < s.size() && start - 1 + i < text.size(); ++i) {
    text[start - 1 + i] = s[i];
  }
}

}  // namespace

std::string CdromName(std::string_view name) {
  std::string out;
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    if (std::isdigit(c) || (c >= 'A' && c <= 'Z') || c == '_' || c == '.') {
      out += ch;
    } else if (c == '-') {
      out += '_';
    } else if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 32);
    }
  }
  return out;
}

bool SanitizeFileName(const dos::Fs& fs, std::string_view path, std::string& name) {
  std::string fresh = CdromName(name);
  if (fresh == name) return false;
  try {
    fs.Rename(std::string(path) + name, std::string(path) + fresh);
  } catch (const dos::Error&) {
    // The listing takes the new name even when the file cannot follow.
  }
  name = fresh;
  return true;
}

void BumpDiskNumber(std::string& text) {
  if (text.size() <= 3) return;
  std::size_t from = 2;
  while (std::size_t p = FindSeparator(text, from)) {
    const char c = text[p - 2];
    const double v = p <= 2 ? 0 : dos::Val(text.substr(p - 3, 2));
    if (c == ' ' && v > 0) {
      Overwrite(text, p - 2, 2, NumberTextTrimmed(v + 1) + " ");
      return;
    }
    if (v > 8) {
      std::string next = NumberTextTrimmed(v + 1);
      if (next.size() > 2) {
        text.replace(p - 3, 2, next);  // 99 -> 100 needs a third digit
      } else {
        Overwrite(text, p - 2, 2, next);
      }
      return;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      text = text.substr(0, p - 2) + std::to_string(c - '0' + 1) + text.substr(p - 1);
      return;
    }
    from = p + 1;
  }
}

}  // namespace screen
