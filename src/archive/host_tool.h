// Debian tools behind the archive backends (7z, unzip, arj, lsar/unar,
// nomarch, arc, jlha, gifsicle): found on PATH and run with an argument
// vector through posix_spawn, never a host shell, in a fresh private
// directory of their own, input from /dev/null.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

// A tool the layer may call, with the Debian package that has it.
struct ToolName {
  const char* program;
  const char* package;
};

inline constexpr ToolName k7z{"7z", "p7zip-full"};
inline constexpr ToolName kUnzip{"unzip", "unzip"};
inline constexpr ToolName kArj{"arj", "arj"};
inline constexpr ToolName kLsar{"lsar", "unar"};
inline constexpr ToolName kUnar{"unar", "unar"};
inline constexpr ToolName kNomarch{"nomarch", "nomarch"};
inline constexpr ToolName kArcTool{"arc", "arc"};
inline constexpr ToolName kLha{"lha", "jlha-utils"};
inline constexpr ToolName kGifsicle{"gifsicle", "gifsicle"};

// A format or an operation that needs a tool that is not installed.
class ToolMissing : public std::runtime_error {
 public:
  ToolMissing(const ToolName& tool, const std::string& what)
      : std::runtime_error(what + " needs " + tool.program + " (Debian package " + tool.package +
                           "), which is not installed") {}
};

// Absolute path of the program on PATH, or "".
std::string FindTool(const ToolName& tool);
bool HaveTool(const ToolName& tool);

// A directory only this process uses (mode 0700 under $TMPDIR or /tmp),
// removed with everything in it when the object goes. Symbolic links in it
// are removed, never followed.
class PrivateDir {
 public:
  PrivateDir();
  ~PrivateDir();
  PrivateDir(const PrivateDir&) = delete;
  PrivateDir& operator=(const PrivateDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct ToolResult {
  int status = -1;       // exit status, 128 + signal, -1 when it could not start
  bool stopped = false;  // the output sink asked to stop; the tool was killed
  std::string err;       // what it wrote to stderr (the first 64 KiB)
};

// Runs the tool (argv[0] is the tool's name) with its standard output given
// block by block to `out` (nullptr: discarded); `out` returns false to stop
// the tool. The working directory is `cwd`, or a private directory made for
// this run when empty.
ToolResult RunTool(const ToolName& tool, const std::vector<std::string>& args,
                   const std::function<bool(std::string_view)>& out, const std::string& cwd = "");

}  // namespace archive
