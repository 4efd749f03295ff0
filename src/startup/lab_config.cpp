#include "startup/lab_config.h"

#include <cmath>
#include <cstdlib>

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"

namespace startup {

bool ReadLabConfig(const dos::Fs& fs, LabConfigLines& lines) {
  try {
    dos::TextReader in(fs, "VEVOREV.CFG");
    for (int i = 1; i <= kLabConfigLines; ++i)
      lines[static_cast<std::size_t>(i)] = in.ReadLineOrThrow();
    return true;
  } catch (const dos::Error&) {
    return false;
  }
}

std::string AllStepsOn() {
  std::string s;
  for (int i = 0; i < 20; ++i) s += "√"_cp.str();
  return s;
}

std::string ReadLabOptions(const dos::Fs& fs) {
  try {
    dos::TextReader in(fs, "VEVOREV.OPT");
    return in.ReadLineOrThrow();
  } catch (const dos::Error&) {
    return AllStepsOn();
  }
}

double Val(std::string_view t) {
  std::size_t i = 0;
  auto skip = [&] {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  };
  skip();
  std::string num;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) num += t[i++];
  bool digits = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      num += c;
      digits = true;
    } else if (c == '.' && !point) {
      num += c;
      point = true;
    } else if (c == ' ' || c == '\t') {
      continue;  // VAL skips blanks inside the number
    } else {
      break;
    }
  }
  if (!digits) return 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exp = "E";
    if (j < t.size() && (t[j] == '-' || t[j] == '+')) exp += t[j++];
    bool exp_digits = false;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') {
      exp += t[j++];
      exp_digits = true;
    }
    if (exp_digits) num += exp;
  }
  double v = std::strtod(num.c_str(), nullptr);
  return std::isfinite(v) ? v : 0;
}

namespace {
// CINT with its overflow error.
std::int16_t ToInt16(double v) {
  v = std::nearbyint(v);
  if (v < -32768 || v > 32767) throw dos::Error(dos::kOverflow, "Vevorev.cfg value");
  return static_cast<std::int16_t>(v);
}
}  // namespace

LabDerived DeriveFromLabConfig(LabConfigLines& lines) {
  LabDerived d;
  d.DateFormat = ToInt16(Val(lines[24]));
  if (Val(lines[34]) < 1) lines[34] = "20";
  d.MaxDescLines = ToInt16(Val(lines[34]));
  d.BlankAfterMultiLine = lines[22] == "Y";
  return d;
}

}  // namespace startup
