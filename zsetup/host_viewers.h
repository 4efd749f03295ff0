// The viewers, players and editor that `zsetup demo` and `zsetup init` put
// into ZOLT.CFG: real Debian tools. A picture shown in the terminal by
// chafa needs a pause before the program takes the screen back, as the DOS
// viewers waited for a key; the site script showpic.sh does that.
#pragma once

#include <cstdlib>
#include <string>

namespace zsetup {

struct HostViewers {
  std::string picture = "SHOWPIC", picture_options;
  std::string jpeg = "SHOWPIC";
  std::string mod = "xmp", mod_options = "-q";
  std::string voc = "play", voc_options = "-q";
  std::string text = "less";
  std::string editor;
  std::string list = "less";
  std::string rip;
};

inline HostViewers DefaultHostViewers() {
  HostViewers v;
  const char* editor = std::getenv("EDITOR");
  v.editor = editor && *editor && std::string(editor).find_first_of(" \t") == std::string::npos
                 ? editor
                 : "nano";
  return v;
}

inline constexpr const char* kShowPicScriptName = "showpic.sh";

inline std::string ShowPicScript() {
  return R"SH(#!/bin/sh
# SHOWPIC: the picture viewer of ZOLT.CFG, run as SHOWPIC <picture file>.
# Shows the picture in the terminal with chafa (Debian package chafa) and
# waits for Enter before ZOLT takes the screen back.
if command -v chafa >/dev/null 2>&1; then
  chafa -- "$@"
else
  echo "SHOWPIC: chafa is not installed (Debian package chafa)"
fi
printf 'Press Enter to return '
read -r _
)SH";
}

}  // namespace zsetup
