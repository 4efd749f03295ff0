// GIFLITE [options] file.GIF: lossless re-optimisation through gifsicle;
// the original stays when the result is not smaller. The DOS options are
// accepted and ignored (gifsicle always works losslessly here).
#include <sys/stat.h>

#include <exception>

#include "archive/commands/file_bytes.h"
#include "archive/commands/personalities.h"
#include "archive/host_tool.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace archive {

// Works on copies in a private directory and replaces the user's file only as the last step, so
// each earlier return leaves it as it was. A result with no gain still returns 0.
int CmdGiflite(dos::CommandContext& ctx, const std::string&) {
  std::string name;
  for (const auto& a : ctx.args) {
    // There is no break, so the last operand wins: "A.GIF B.GIF" works on B.GIF.
    if (!a.empty() && a[0] != '-' && a[0] != '/') name = a;
  }
  if (name.empty()) {
    dos::WriteLine(ctx.err, "Usage: GIFLITE [options] file.GIF");
    return 1;
  }
  std::string host = ctx.fs.FindHost(name);
  if (host.empty() || ctx.fs.IsDirectory(name)) {
    dos::WriteLine(ctx.err, "GIFLITE: File not found - " + dos::UpperAscii(name));
    return 1;
  }
  if (!HaveTool(kGifsicle)) {
    dos::WriteLine(ctx.err,
                   std::string("GIFLITE: ") + ToolMissing(kGifsicle, "GIF optimising").what());
    return 1;
  }
  try {
    std::string before = ReadHostFile(host);
    // On a file shorter than three bytes compare() takes what is there, so an empty file fails
    // here without an exception.
    if (before.compare(0, 3, "GIF") != 0) {
      dos::WriteLine(ctx.err, "GIFLITE: " + dos::UpperAscii(name) + " is not a GIF file");
      return 1;
    }
    PrivateDir work;
    std::string in = work.path() + "/in.gif", out = work.path() + "/out.gif";
    // gifsicle sees only fixed names, so the user's file name never reaches its command line.
    WriteHostFileAtomic(in, before);
    ToolResult r =
        RunTool(kGifsicle, {"-O3", "--no-warnings", in, "-o", out}, nullptr, work.path());
    struct stat st {};
    // A zero status alone is not enough: the output must exist before it is read below.
    if (r.status != 0 || ::stat(out.c_str(), &st) != 0) {
      dos::WriteLine(ctx.err, "GIFLITE: " + dos::UpperAscii(name) + " could not be optimised");
      return 1;
    }
    std::string after = ReadHostFile(out);
    // Equal size counts as no gain: 1000 -> 1000 bytes keeps the original, 1000 -> 999 replaces
    // it.
    if (after.size() >= before.size()) {
      dos::WriteLine(ctx.out, "GIFLITE: " + dos::UpperAscii(name) + " is already optimal (" +
                                  std::to_string(before.size()) + " bytes)");
      return 0;
    }
    WriteHostFileAtomic(host, after);
    dos::WriteLine(ctx.out, "GIFLITE: " + dos::UpperAscii(name) + " " +
                                std::to_string(before.size()) + " -> " +
                                std::to_string(after.size()) + " bytes");
  } catch (const std::exception& e) {
    dos::WriteLine(ctx.err, std::string("GIFLITE: ") + e.what());
    return 1;
  }
  return 0;
}

}  // namespace archive
