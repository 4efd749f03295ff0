/*
 * Looks for an earlier copy of an uploaded file and records the first one found. FindDuplicate
 * walks the conferences and their areas by name through CountNameInListing, noting on the way
 * which area holds the upload. Only when no name matches does it compare member CRCs with the
 * other files in that directory, since that runs an external archiver for each archive. The
 * command handler turns a hit into a CRCFAIL file, which is the only sign of a duplicate, as the
 * exit code is 0 either way.
 */
#include "lab/dozazidu.h"

#include <strings.h>

#include <cstring>
#include <set>

#include "areas/area_table.h"
#include "areas/conferences.h"
#include "areas/selection.h"
#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/builtins.h"
#include "lab/byte_source.h"
#include "lab/file_type.h"
#include "lab/member_list.h"
#include "listing/idx.h"
#include "screen/text_case.h"

namespace lab {

namespace {

std::string Dir(const std::string& path) {
  const auto sep = path.rfind('\\');
  return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}
std::string Base(const std::string& path) {
  const auto sep = path.rfind('\\');
  return sep == std::string::npos ? path : path.substr(sep + 1);
}
std::string WithSlash(std::string d) {
  if (!d.empty() && d.back() != '\\') d += "\\";
  return screen::UpperCase(d);
}

// The members of an archive (through its archiver's listing), without
// description files and entries without a CRC.
std::set<std::string> MemberCrcs(const dos::Fs& fs, dos::Shell& shell, const std::string& file,
                                 const std::string& node, int& type) {
  // An empty set means there is nothing to compare: no such file, not one of archive types 1 to 6,
  // a spanned ZIP, or an unreadable listing.
  std::set<std::string> out;
  type = -1;
  std::string host;
  try {
    host = fs.FindHost(file);
  } catch (const dos::Error&) {
    return out;
  }
  if (host.empty()) return out;
  FileTypeResult t;
  {
    // The inner block closes the host descriptor before the archiver is run on the same file.
    HostFileSource src(host);
    auto dot = file.find('.');
    t = DetectFileType(src, dot == std::string::npos ? "" : screen::UpperCase(file.substr(dot)),
                       false);
  }
  if (t.FileType < 1 || t.FileType > 6 || t.SpannedZip) return out;
  type = t.FileType;
  // The node number in the name keeps the listings of different nodes apart in a shared directory.
  // The file is deleted once read.
  const std::string list = "DUPELIST." + node;
  shell.Run(t.Row.Unpacker + " " + t.Row.ListOption + " " + file + " >" + list);
  std::vector<std::string> lines;
  try {
    lines = dos::ReadAllLines(fs, list);
    fs.Delete(list);
  } catch (const dos::Error&) {
    return out;
  }
  for (const auto& m : ParseListing(lines, t.Row, "0").Members) {
    const std::string name = MemberName(m), crc = MemberCrc(m);
    std::string base = name;
    const auto sep = base.find_last_of("/\\");
    if (sep != std::string::npos) base = base.substr(sep + 1);
    if (base == "FILE_ID.DIZ" || base == "DESC.SDI" || base == "DISK.ID") continue;
    // A CRC text of only zeros or blanks, such as "00000000", identifies no content, so the entry
    // is left out of the comparison.
    if (crc.find_first_not_of(" 0") == std::string::npos) continue;
    out.insert(crc);
  }
  return out;
}

}  // namespace

int CountNameInListing(const dos::Fs& fs, const std::string& listing, const std::string& name) {
  int count = 0;
  // The .IDX, when it was written for the listing as it is now.
  try {
    const std::string idx = listing::IndexFileName(listing);
    if (fs.Exists(idx) && fs.Exists(listing)) {
      const std::string bytes = dos::ReadAllBytes(fs, idx);
      const auto len = [&](std::size_t i) {
        // Little-endian: 10 27 00 00 gives 10000. Widening before the shift keeps a set top bit
        // from making the length negative.
        return static_cast<std::int64_t>(static_cast<unsigned char>(bytes[i])) |
               static_cast<std::int64_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
               static_cast<std::int64_t>(static_cast<unsigned char>(bytes[i + 2])) << 16 |
               static_cast<std::int64_t>(static_cast<unsigned char>(bytes[i + 3])) << 24;
      };
      // The size test must come first, because len reads four bytes unchecked. A length that
      // differs from the listing's means the index is out of date.
      if (bytes.size() >= 16 && bytes.size() % 16 == 0 && len(0) == fs.FileSize(listing)) {
        const std::string want = screen::UpperCase(listing::DirectoryFormName(name));
        // Record 0 is the header, so entries start at 16; only the first 11 bytes of each record
        // are compared.
        for (std::size_t at = 16; at + 16 <= bytes.size(); at += 16) {
          if (strncasecmp(bytes.data() + at, want.data(), 11) == 0) ++count;
        }
        // A current index settles the answer, even with a count of 0. The listing is scanned only
        // when the index is absent, out of date, malformed or unreadable.
        return count;
      }
    }
  } catch (const dos::Error&) {
  }
  std::string text;
  try {
    text = dos::ReadAllBytes(fs, listing);
  } catch (const dos::Error&) {
    return 0;
  }
  const std::size_t n = name.size();
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* eol =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* line_end = eol ? eol : end;
    const auto len = static_cast<std::size_t>(line_end - p);
    // The name must start the line and be followed by a blank or CR, so "A.ZI" does not match
    // "A.ZIP". Requiring len > n keeps p[n] inside the line.
    if (len > n && strncasecmp(p, name.data(), n) == 0 && (p[n] == ' ' || p[n] == '\r')) ++count;
    p = eol ? eol + 1 : end;
  }
  return count;
}

DupeHit FindDuplicate(startup::App& app, dos::Shell& shell, const std::string& file_in,
                      const std::string& node) {
  DupeHit hit;
  dos::Fs& fs = app.ui.fs;
  const std::string file = screen::UpperCase(fs.FullPath(file_in));
  const std::string name = Base(file), dir = WithSlash(Dir(file));
  const areas::AreaSettings s = areas::AreaSettingsOf(app);
  const int conf_max = s.ConfMax < 0 ? 0 : s.ConfMax;
  int own_conf = -1, own_area = 0;
  for (int c = 0; c <= conf_max && hit.Conf < 0; ++c) {
    areas::AreaTable table;
    try {
      const areas::Conference conf = areas::LookupConference(fs, c);
      if (conf.ListPath.empty()) continue;
      table = areas::LoadAreaList(fs, s, conf.ListPath, c);
    } catch (const dos::Error&) {
      // A conference that cannot be read is passed over, so one broken area list does not stop the
      // search.
      continue;
    }
    for (int a = 1; a <= table.AreaCount; ++a) {
      const auto i = static_cast<std::size_t>(a);
      // The lists are indexed from 1 and may be shorter than AreaCount says.
      if (i >= table.AreaPath.size() || i >= table.AreaDirFile.size()) break;
      if (WithSlash(table.AreaPath[i]) == dir) {
        // The first area with this directory is kept; a CRC hit is reported under its numbers.
        if (own_conf < 0) {
          own_conf = c;
          own_area = a;
        }
        continue;
      }
      if (table.AreaDirFile[i].empty()) continue;
      if (CountNameInListing(fs, table.AreaDirFile[i], name) > 0) {
        hit = {c, a, name, false};
        break;
      }
    }
  }
  if (hit.Conf >= 0 || own_conf < 0) return hit;
  // The same files under another name in the upload's own area.
  int type = -1;
  const std::set<std::string> mine = MemberCrcs(fs, shell, file, node, type);
  // Without this return an empty set would pass the comparison below against any archive that has
  // members.
  if (mine.empty()) return hit;
  std::vector<dos::DirEntry> others;
  try {
    others = fs.Find(dir + "*.*");
  } catch (const dos::Error&) {
    return hit;
  }
  for (const auto& e : others) {
    if (e.name == name) continue;
    int other_type = -1;
    const std::set<std::string> theirs = MemberCrcs(fs, shell, dir + e.name, node, other_type);
    if (theirs.empty()) continue;
    bool all = true;
    for (const auto& crc : mine) {
      if (!theirs.count(crc)) {
        all = false;
        break;
      }
    }
    // One direction is enough: an upload with CRCs {A, B} duplicates an archive with {A, B, C},
    // but not one with only {A}.
    if (all) return {own_conf, own_area, e.name, true};
  }
  return hit;
}

void RegisterDozazidu(dos::Shell& shell, startup::App& app) {
  // app is captured by reference, so it has to outlive the registered command.
  shell.Register("DOZAZIDU", [&app](dos::CommandContext& ctx) {
    if (ctx.args.size() < 2) {
      dos::WriteLine(ctx.err, "Usage: DOZAZIDU checker file node [parameters]");
      return 1;
    }
    const std::string node = ctx.args.size() > 2 ? ctx.args[2] : "0";
    const std::string rec = "CRCFAIL." + node;
    try {
      // A record left by an earlier run goes first, so the file's presence afterwards speaks for
      // this upload.
      if (ctx.fs.Exists(rec)) ctx.fs.Delete(rec);
      DupeHit hit = FindDuplicate(app, ctx.shell, ctx.args[1], node);
      if (hit.Conf < 0) return 0;
      dos::TextWriter out(ctx.fs, rec);
      // A CRC hit reads "SAME FILES AS OLD.ZIP IN CONF 2 AREA 3,1"; a name hit puts the name after
      // the area instead.
      out.WriteLine(std::string(hit.ByCrc ? "SAME FILES AS " : "DUPLICATE IN ") +
                    (hit.ByCrc ? hit.Name + " IN " : "") + "CONF " + std::to_string(hit.Conf) +
                    " AREA " + std::to_string(hit.Area) + (hit.ByCrc ? "" : ": " + hit.Name) +
                    ",1");
      out.Close();
    } catch (const dos::Error& e) {
      dos::WriteLine(ctx.err, std::string("DOZAZIDU: ") + e.what());
      return 1;
    }
    return 0;
  });
}

}  // namespace lab
