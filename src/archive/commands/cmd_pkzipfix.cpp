// PKZIPFIX damaged[.ZIP]: rebuilds the central directory from the local
// headers into PKFIXED.ZIP in the current directory, keeping every member
// whose header and data are complete, and names the members it lost. The
// damaged file itself is not changed.
#include <exception>

#include "archive/commands/file_bytes.h"
#include "archive/commands/personalities.h"
#include "archive/zip_repair.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace archive {

int CmdPkzipfix(dos::CommandContext& ctx, const std::string&) {
  if (ctx.args.empty()) {
    dos::WriteLine(ctx.err, "Usage: PKZIPFIX zipfile");
    return 1;
  }
  std::string name = ctx.args[0];
  if (dos::SplitDosPath(name).name.find('.') == std::string::npos && !ctx.fs.Exists(name))
    name += ".ZIP";
  std::string host = ctx.fs.FindHost(name);
  if (host.empty() || ctx.fs.IsDirectory(name)) {
    dos::WriteLine(ctx.err, "PKZIPFIX: File not found - " + dos::UpperAscii(name));
    return 1;
  }
  ZipRepair r;
  try {
    r = RepairZip(ReadHostFile(host));
  } catch (const std::exception& e) {
    dos::WriteLine(ctx.err, std::string("PKZIPFIX: ") + e.what());
    return 1;
  }
  dos::WriteLine(ctx.out, "PKZIPFIX: Reconstructing " + dos::UpperAscii(name));
  for (const auto& k : r.kept) dos::WriteLine(ctx.out, " Recovered: " + k);
  for (const auto& l : r.lost) dos::WriteLine(ctx.out, " Lost:      " + l);
  if (r.kept.empty()) {
    dos::WriteLine(ctx.out, "PKZIPFIX: No files could be recovered; PKFIXED.ZIP not written");
    return 3;
  }
  try {
    std::string out = ctx.fs.FindHost("PKFIXED.ZIP");
    if (out.empty()) out = ctx.fs.HostPath("PKFIXED.ZIP");
    WriteHostFileAtomic(out, r.fixed);
  } catch (const std::exception& e) {
    dos::WriteLine(ctx.err, std::string("PKZIPFIX: PKFIXED.ZIP not written - ") + e.what());
    return 1;
  }
  dos::WriteLine(ctx.out, "PKZIPFIX: " + std::to_string(r.kept.size()) + " file(s) recovered, " +
                              std::to_string(r.lost.size()) + " lost; written to PKFIXED.ZIP");
  return r.lost.empty() ? 0 : 2;
}

}  // namespace archive
