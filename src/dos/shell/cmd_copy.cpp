// COPY source [target] [/Y] [/-Y] [/V] [/B] [/A]
//
// The forms the program sends: "COPY A B >NUL" (file to file, replacing
// the target), "COPY file dir" (into a directory, with or without the
// trailing "\"), and wildcard sources into a directory or onto a wildcard
// name. As on DOS, a wildcard source onto one plain file name joins the
// sources into that file. Copies keep the source's file time.
#include <algorithm>
#include <memory>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace dos {

namespace {

std::string JoinDosPath(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  char last = dir.back();
  if (last == '\\' || last == '/' || last == ':') return std::string(dir) + std::string(name);
  return std::string(dir) + "\\" + std::string(name);
}

bool SamePath(const Fs& fs, std::string_view a, std::string_view b) {
  return UpperAscii(fs.FullPath(a)) == UpperAscii(fs.FullPath(b));
}

void Copied(CommandContext& ctx, int count) {
  WriteLine(ctx.out, RightAlign(std::to_string(count), 9) + " file(s) copied");
}

// COPY NUL X makes an empty file, as DOS does.
int CopyFromNul(CommandContext& ctx, const std::string& target) {
  if (target.empty()) {
    WriteLine(ctx.err, "File cannot be copied onto itself");
    Copied(ctx, 0);
    return 1;
  }
  if (DeviceOf(target) != Device::kNone) {  // nothing to send anywhere
    Copied(ctx, 1);
    return 0;
  }
  std::string dest = target;
  if (dest.back() == '\\' || dest.back() == ':' ||
      ctx.fs.IsDirectory(TrimTrailingSeparator(dest))) {
    WriteLine(ctx.err, "File not found - NUL");
    Copied(ctx, 0);
    return 1;
  }
  try {
    WriteAllBytes(ctx.fs, dest, "");
  } catch (const Error& e) {
    WriteLine(ctx.err, DosErrorText(e.number(), dest));
    Copied(ctx, 0);
    return 1;
  }
  Copied(ctx, 1);
  return 0;
}

// Onto a device: NUL takes everything, CON shows it, PRN prints it; one
// "file" is copied, whatever the sources.
int CopyToDevice(CommandContext& ctx, const std::vector<std::string>& sources,
                 const std::string& target) {
  std::string error;
  std::unique_ptr<OutStream> out = ctx.shell.DeviceOutput(target, error);
  if (!out) {
    WriteLine(ctx.err, error);
    Copied(ctx, 0);
    return 1;
  }
  for (const auto& s : sources) {
    std::string bytes = ReadAllBytes(ctx.fs, s);
    if (sources.size() > 1) WriteLine(ctx.out, UpperAscii(SplitDosPath(s).name));
    out->Write(bytes);
  }
  out->Flush();
  Copied(ctx, 1);
  return 0;
}

}  // namespace

int CmdCopy(CommandContext& ctx) {
  SplitArgs a = SplitSwitches(ctx.args);
  for (const auto& s : a.switches) {
    // Every copy is binary and never asks before replacing a file.
    if (s != "/Y" && s != "/-Y" && s != "/V" && s != "/B" && s != "/A") {
      WriteLine(ctx.err, "Invalid switch - " + s);
      return 1;
    }
  }
  if (a.operands.empty() || a.operands.size() > 2) {
    WriteLine(ctx.err, a.operands.empty() ? "Required parameter missing"
                                          : "Too many parameters - " + a.operands[2]);
    return 1;
  }
  for (const auto& op : a.operands) {
    if (op.find('+') != std::string::npos) {
      WriteLine(ctx.err, "Combining files with + is not supported - " + op);
      return 1;
    }
  }
  Fs& fs = ctx.fs;
  if (Device d = DeviceOf(a.operands[0]); d != Device::kNone) {
    if (d != Device::kNul) {
      WriteLine(ctx.err, "Read fault error reading device " + DeviceName(a.operands[0]));
      Copied(ctx, 0);
      return 1;
    }
    return CopyFromNul(ctx, a.operands.size() > 1 ? a.operands[1] : "");
  }
  std::string source_pattern = FilePattern(fs, a.operands[0]);
  DosPathParts src = SplitDosPath(source_pattern);
  // DOS paths of the sources and the names their copies get: the host
  // file's own name, so that a copy keeps the spelling of its source.
  std::vector<std::string> sources;
  std::vector<std::string> names;
  auto host_name = [](const std::string& host) { return host.substr(host.rfind('/') + 1); };
  if (HasWildcards(src.name)) {
    for (const auto& e : fs.Find(source_pattern)) {
      sources.push_back(src.dir + e.name);
      names.push_back(host_name(e.host_path));
    }
  } else if (fs.Exists(source_pattern) && !fs.IsDirectory(source_pattern)) {
    sources.push_back(source_pattern);
    names.push_back(host_name(fs.FindHost(source_pattern)));
  }
  if (sources.empty()) {
    WriteLine(ctx.err, "File not found - " + a.operands[0]);
    Copied(ctx, 0);
    return 1;
  }

  std::string target = a.operands.size() > 1 ? a.operands[1] : "";
  if (DeviceOf(target) != Device::kNone) return CopyToDevice(ctx, sources, target);
  bool target_is_dir = target.empty() || target.back() == '\\' || target.back() == '/' ||
                       target.back() == ':' || fs.IsDirectory(TrimTrailingSeparator(target));
  DosPathParts tparts = SplitDosPath(target);
  bool wildcard_source = HasWildcards(src.name);
  bool wildcard_target = !target_is_dir && HasWildcards(tparts.name);

  if (wildcard_source && !target_is_dir && !wildcard_target) {
    // Joining: every source in turn into the one target file.
    std::string joined;
    int count = 0;
    for (const auto& s : sources) {
      if (SamePath(fs, s, target)) continue;  // would read what it writes
      joined += ReadAllBytes(fs, s);
      WriteLine(ctx.out, UpperAscii(SplitDosPath(s).name));
      ++count;
    }
    WriteAllBytes(fs, target, joined);
    Copied(ctx, 1);
    return count > 0 ? 0 : 1;
  }

  int copied = 0;
  int status = 0;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const std::string& s = sources[i];
    const std::string& name = names[i];
    std::string dest;
    if (target_is_dir) {
      dest = JoinDosPath(target, name);
    } else if (wildcard_target) {
      dest = tparts.dir + ApplyWildcardName(name, tparts.name);
    } else {
      dest = target;
    }
    if (SamePath(fs, s, dest)) {
      WriteLine(ctx.err, "File cannot be copied onto itself");
      status = 1;
      continue;
    }
    try {
      CopyFile(fs, s, dest);
    } catch (const Error& e) {
      WriteLine(ctx.err, DosErrorText(e.number(), e.detail().empty() ? dest : e.detail()));
      status = 1;
      continue;
    }
    if (wildcard_source) WriteLine(ctx.out, UpperAscii(name));
    ++copied;
  }
  Copied(ctx, copied);
  return status;
}

}  // namespace dos
