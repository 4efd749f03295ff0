// STRIPAV [-p] file.ZIP: removes the authenticity verification records
// (extra field 0x0007) from every header. A ZIP without them is left byte
// for byte as it was.
#include <exception>

#include "archive/commands/file_bytes.h"
#include "archive/commands/personalities.h"
#include "archive/zip_repair.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace archive {

int CmdStripav(dos::CommandContext& ctx, const std::string&) {
  std::string name;
  for (const auto& a : ctx.args) {
    if (!a.empty() && a[0] != '-' && a[0] != '/') name = a;
  }
  if (name.empty()) {
    dos::WriteLine(ctx.err, "Usage: STRIPAV [-p] zipfile");
    return 1;
  }
  std::string host = ctx.fs.FindHost(name);
  if (host.empty() || ctx.fs.IsDirectory(name)) {
    dos::WriteLine(ctx.err, "STRIPAV: File not found - " + dos::UpperAscii(name));
    return 1;
  }
  try {
    StripResult s = StripAuthenticity(ReadHostFile(host));
    if (!s.error.empty()) {
      dos::WriteLine(ctx.err, "STRIPAV: " + dos::UpperAscii(name) + " - " + s.error);
      return 1;
    }
    if (!s.changed) {
      dos::WriteLine(ctx.out, "STRIPAV: No authenticity verification in " + dos::UpperAscii(name));
      return 0;
    }
    WriteHostFileAtomic(host, s.output);
    dos::WriteLine(ctx.out,
                   "STRIPAV: Authenticity verification removed from " + dos::UpperAscii(name));
  } catch (const std::exception& e) {
    dos::WriteLine(ctx.err, std::string("STRIPAV: ") + e.what());
    return 1;
  }
  return 0;
}

}  // namespace archive
