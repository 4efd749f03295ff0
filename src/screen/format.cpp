#include "screen/format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "dos/error.h"

namespace screen {
namespace {

// One number field as parsed from the template.
struct NumberField {
  int int_positions = 0;  // digit positions left of the point, fill and sign included
  int decimals = -1;      // digits after the point; -1 = no point
  bool commas = false;
  bool lead_plus = false;
  bool trail_plus = false;
  bool trail_minus = false;
  bool asterisks = false;
  bool dollar = false;
};

bool IsDigitChar(char c) {
  return c == '#';
}

// Rounds |value| to `decimals` places and returns the integer and fraction
// digits as text. Halves round away from zero, as the classic does.
void Digits(double value, int decimals, std::string& int_part, std::string& frac_part) {
  double a = std::fabs(value);
  char buf[400];
  int d = decimals < 0 ? 0 : decimals;
  double scale = std::pow(10.0, d);
  if (a * scale < 9.0e15) {
    double r = std::floor(a * scale + 0.5);
    std::snprintf(buf, sizeof buf, "%.0f", r);
    std::string s = buf;
    if (static_cast<int>(s.size()) <= d)
      s.insert(0, static_cast<std::size_t>(d) + 1 - s.size(), '0');
    int_part = s.substr(0, s.size() - static_cast<std::size_t>(d));
    frac_part = s.substr(s.size() - static_cast<std::size_t>(d));
  } else {
    std::snprintf(buf, sizeof buf, "%.*f", d, a);
    std::string s = buf;
    auto dot = s.find('.');
    int_part = s.substr(0, dot);
    frac_part = dot == std::string::npos ? "" : s.substr(dot + 1);
  }
  if (int_part == "0") int_part.clear();
}

std::string FormatNumber(const NumberField& f, double value) {
  std::string ip, fp;
  Digits(value, f.decimals, ip, fp);
  bool negative = value < 0 && (!ip.empty() || fp.find_first_not_of('0') != std::string::npos);
  if (f.commas && ip.size() > 3) {
    std::string with;
    std::size_t lead = ip.size() % 3;
    for (std::size_t i = 0; i < ip.size(); ++i) {
      if (i != 0 && (i + 3 - lead) % 3 == 0) with += ',';
      with += ip[i];
    }
    ip = with;
  }
  std::string sign;
  if (f.lead_plus)
    sign = negative ? "-" : "+";
  else if (!f.trail_plus && !f.trail_minus && negative)
    sign = "-";
  std::string dollar = f.dollar ? "$" : "";
  // The classic shows a lone zero before the point when the field has room.
  std::string body = ip;
  int width = f.int_positions;
  auto used = [&] { return static_cast<int>(sign.size() + dollar.size() + body.size()); };
  if (body.empty() && used() < width) body = "0";
  std::string left = sign + dollar + body;
  std::string out;
  if (static_cast<int>(left.size()) < width) {
    out.assign(static_cast<std::size_t>(width) - left.size(), f.asterisks ? '*' : ' ');
  }
  out += left;
  if (f.decimals >= 0) out += "." + fp;
  if (f.trail_plus) out += negative ? "-" : "+";
  if (f.trail_minus) out += negative ? "-" : " ";
  if (static_cast<int>(left.size()) > width) out = "%" + out;
  return out;
}

std::string FormatString(char kind, int width, const std::string& s) {
  if (kind == '&') return s;
  if (kind == '!') return s.empty() ? " " : s.substr(0, 1);
  std::string out = s.substr(0, static_cast<std::size_t>(width));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

// Length of the string field "\  \" starting at i, or 0 when the backslash
// does not open one.
std::size_t StringFieldLength(std::string_view t, std::size_t i) {
  std::size_t j = i + 1;
  while (j < t.size() && t[j] == ' ') ++j;
  if (j < t.size() && t[j] == '\\') return j - i + 1;
  return 0;
}

// Parses a number field starting at i; returns its length, 0 when no field starts here.
std::size_t ParseNumberField(std::string_view t, std::size_t i, NumberField& f) {
  f = NumberField{};
  std::size_t j = i;
  auto at = [&](std::size_t k) { return k < t.size() ? t[k] : '\0'; };
  if (at(j) == '+' &&
      (IsDigitChar(at(j + 1)) || (at(j + 1) == '.' && IsDigitChar(at(j + 2))) ||
       (at(j + 1) == '*' && at(j + 2) == '*') || (at(j + 1) == '$' && at(j + 2) == '$'))) {
    f.lead_plus = true;
    ++f.int_positions;  // the sign has a place of its own
    ++j;
  }
  if (at(j) == '*' && at(j + 1) == '*') {
    f.asterisks = true;
    f.int_positions += 2;
    j += 2;
    if (at(j) == '$') {
      f.dollar = true;
      f.int_positions += 1;
      ++j;
    }
  } else if (at(j) == '$' && at(j + 1) == '$') {
    f.dollar = true;
    f.int_positions += 2;
    j += 2;
  } else if (!(IsDigitChar(at(j)) || (at(j) == '.' && IsDigitChar(at(j + 1))))) {
    return 0;
  }
  // A comma inside the digits (before the point) turns separators on and
  // counts as one digit position; a comma after the last digit is literal.
  while (IsDigitChar(at(j)) || (at(j) == ',' && (IsDigitChar(at(j + 1)) || at(j + 1) == '.'))) {
    if (at(j) == ',') f.commas = true;
    ++f.int_positions;
    ++j;
  }
  if (at(j) == '.') {
    ++j;
    f.decimals = 0;
    while (IsDigitChar(at(j))) {
      ++f.decimals;
      ++j;
    }
  }
  if (!f.lead_plus) {
    if (at(j) == '+') {
      f.trail_plus = true;
      ++j;
    } else if (at(j) == '-') {
      f.trail_minus = true;
      ++j;
    }
  }
  return j - i;
}

bool TemplateHasField(std::string_view t) {
  NumberField f;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '_') {
      ++i;
      continue;
    }
    if (c == '!' || c == '&') return true;
    if (c == '\\' && StringFieldLength(t, i)) return true;
    if (ParseNumberField(t, i, f)) return true;
  }
  return false;
}

}  // namespace

std::string FormatUsing(std::string_view t, const std::vector<UsingValue>& values) {
  std::string out;
  if (!values.empty() && !TemplateHasField(t)) throw dos::Error(dos::kIllegalFunctionCall, "");
  std::size_t next = 0;
  std::size_t i = 0;
  // Prints literals up to the next field; after the last value, stops at
  // the first field that has no value (the classic's behaviour).
  while (true) {
    if (i >= t.size()) {
      if (next >= values.size()) break;
      i = 0;  // more values: start the template over
    }
    char c = t[i];
    if (c == '_') {
      if (i + 1 < t.size()) out += t[i + 1];
      i += 2;
      continue;
    }
    std::size_t len = 0;
    char kind = 0;
    int width = 0;
    NumberField nf;
    if (c == '!' || c == '&') {
      kind = c;
      len = 1;
    } else if (c == '\\' && (len = StringFieldLength(t, i)) != 0) {
      kind = '\\';
      width = static_cast<int>(len);
    } else if ((len = ParseNumberField(t, i, nf)) != 0) {
      kind = '#';
    }
    if (kind == 0) {
      out += c;
      ++i;
      continue;
    }
    if (next >= values.size()) break;
    const UsingValue& v = values[next++];
    if (kind == '#') {
      if (!std::holds_alternative<double>(v)) throw dos::Error(dos::kTypeMismatch, "");
      out += FormatNumber(nf, std::get<double>(v));
    } else {
      if (!std::holds_alternative<std::string>(v)) throw dos::Error(dos::kTypeMismatch, "");
      out += FormatString(kind, width, std::get<std::string>(v));
    }
    i += len;
  }
  return out;
}

std::string FormatUsing(std::string_view tmpl, double value) {
  return FormatUsing(tmpl, std::vector<UsingValue>{value});
}

std::string FormatUsing(std::string_view tmpl, std::string_view text) {
  return FormatUsing(tmpl, std::vector<UsingValue>{std::string(text)});
}

std::string NumberText(double value) {
  // Whole numbers below 1E16 (counts, sizes, record numbers: nearly every
  // number shown) have at most 16 digits, which the general path below
  // gives back exactly; written straight out they cost no round trips.
  const double a = std::fabs(value);
  if (a < 1e16 && a == std::floor(a)) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    auto u = static_cast<std::uint64_t>(a);
    do {
      *--p = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    *--p = value < 0 ? '-' : ' ';
    return std::string(p, end);
  }
  return NumberTextGeneral(value);
}

std::string NumberTextGeneral(double value) {
  std::string sign = value < 0 ? "-" : " ";
  double a = std::fabs(value);
  if (a == 0) return " 0";
  if (!std::isfinite(a)) return sign + "1.797693134862316D+308";
  // The fewest significant digits (at most 16) that give the value back,
  // so 1D-20 stays 1D-20 and 0.1 + 0.2 shows as .3.
  char buf[64];
  for (int digits = 1; digits <= 16; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, a);
    if (std::strtod(buf, nullptr) == a) break;
  }
  std::string s = buf;  // d.ddd...e[+-]xx
  auto e = s.find('e');
  int exp10 = std::atoi(s.c_str() + e + 1);
  std::string mant = s.substr(0, 1) + (e > 2 ? s.substr(2, e - 2) : std::string());
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
  int nd = static_cast<int>(mant.size());
  bool fixed = exp10 < 16 && (exp10 >= 0 || (nd - exp10 - 1) <= 16);
  if (fixed) {
    std::string r;
    if (exp10 >= 0) {
      if (nd <= exp10 + 1) {
        r = mant + std::string(static_cast<std::size_t>(exp10 + 1 - nd), '0');
      } else {
        r = mant.substr(0, static_cast<std::size_t>(exp10) + 1) + "." +
            mant.substr(static_cast<std::size_t>(exp10) + 1);
      }
    } else {
      r = "." + std::string(static_cast<std::size_t>(-exp10 - 1), '0') + mant;
    }
    return sign + r;
  }
  std::string r = mant.substr(0, 1);
  if (nd > 1) r += "." + mant.substr(1);
  char ebuf[16];
  std::snprintf(ebuf, sizeof ebuf, "D%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
  return sign + r + ebuf;
}

std::string NumberTextTrimmed(double value) {
  std::string s = NumberText(value);
  if (!s.empty() && s[0] == ' ') s.erase(0, 1);
  return s;
}

}  // namespace screen
