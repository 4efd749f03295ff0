// The lab's settings: Vevorev.cfg (65 lines, line n = setting n) and the
// step options line VEVOREV.OPT ("√" = step on, "-" = off, step k at
// character k).
#pragma once

#include <array>
#include <string>

namespace zolt::demo {

using LabLines = std::array<std::string, 66>;  // element 0 unused

// Working defaults: scanner 1 through the site script, the sample lists by
// name, country date format 0, 20 description lines, log on.
LabLines DefaultLabLines();

std::string LabConfigText(const LabLines& lines);  // 65 CR LF lines

// Twenty step characters (nine are used); `off` lists 1-based steps set "-".
std::string LabOptionsLine(std::initializer_list<int> off = {});

}  // namespace zolt::demo
