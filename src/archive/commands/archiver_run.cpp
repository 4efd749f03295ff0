/*
 * Runs the list, test, extract, delete, add and comment commands of a DOS-style archiver, with
 * program name, default extension, format and listing layout taken from p_. SplitArchiverWords and
 * SplitOperands sort the command line into switches, a target and file specs; ArchivePath and Open
 * find the archive, and Select turns specs into member indexes. The commands that write run inside
 * Change, which turns exceptions into a message and exit code 1, and use DateKeeper to put back
 * the old modification time on request.
 */
#include "archive/commands/archiver_run.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "archive/dos_time.h"
#include "archive/extract.h"
#include "archive/host_tool.h"
#include "archive/member_names.h"
#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace archive {

namespace {

const char* StatusText(ReadStatus s) {
  switch (s) {
    case ReadStatus::kOk:
      return "OK";
    case ReadStatus::kCrcError:
      return "CRC error!";
    case ReadStatus::kUnsupported:
      return "unsupported method";
    case ReadStatus::kEncrypted:
      return "encrypted - skipped";
    case ReadStatus::kBadData:
      return "damaged data!";
    case ReadStatus::kRefused:
      return "skipped";
  }
  return "";
}

// A missing tool is named with its package after the status.
std::string ToolNote(const std::string& detail) {
  // The package hint is recognised by the words "Debian package" in the detail text, so a message
  // that should be shown here must keep that wording.
  return detail.find("Debian package") != std::string::npos ? ": " + detail : "";
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Keeps the archive's modification time across a change when asked to.
class DateKeeper {
 public:
  // Reads the time at construction, so the object must exist before the archive is rewritten. If
  // the file is not there yet, stat fails and nothing is restored later, which leaves a new
  // archive with its own time.
  DateKeeper(const std::string& host, bool keep) : host_(host) {
    struct stat st {};
    keep_ = keep && ::stat(host.c_str(), &st) == 0;
    if (keep_) old_ = st.st_mtim;
  }
  // Runs at the end of the scope, also when the change throws. The time is set by path rather than
  // through an open handle, so it reaches a file that was renamed over the old one.
  ~DateKeeper() {
    if (!keep_) return;
    timespec times[2] = {old_, old_};
    ::utimensat(AT_FDCWD, host_.c_str(), times, 0);
  }
  DateKeeper(const DateKeeper&) = delete;
  DateKeeper& operator=(const DateKeeper&) = delete;

 private:
  std::string host_;
  bool keep_ = false;
  timespec old_{};
};

}  // namespace

// Compares the whole switch exactly. SplitArchiverWords stores switches in upper case, apart from
// the text after a Z, so sw must be upper case too.
bool ArchiverWords::Has(std::string_view sw) const {
  for (const auto& s : switches) {
    if (s == sw) return true;
  }
  return false;
}

// The prefix must be upper case, since only the switch is folded for the comparison. The first
// matching switch wins, and value is left alone when none matches.
bool ArchiverWords::Value(std::string_view prefix, std::string& value) const {
  for (const auto& s : switches) {
    if (s.size() >= prefix.size() && dos::UpperAscii(s.substr(0, prefix.size())) == prefix) {
      value = s.substr(prefix.size());
      return true;
    }
  }
  return false;
}

ArchiverWords SplitArchiverWords(const std::vector<std::string>& args) {
  ArchiverWords w;
  for (const auto& a : args) {
    // A lone "-" or "/" is too short to be a switch and becomes an operand.
    if (a.size() >= 2 && (a[0] == '-' || a[0] == '/')) {
      std::string body = a.substr(1);
      // "-zFILE": the letter is a switch, the file keeps its spelling.
      if ((body[0] == 'z' || body[0] == 'Z') && body.size() > 1) {
        // "-znotes.txt" is stored as "Znotes.txt", so Value with the prefix "Z" yields
        // "notes.txt".
        w.switches.push_back("Z" + body.substr(1));
      } else {
        w.switches.push_back(dos::UpperAscii(body));
      }
    } else if (!a.empty()) {
      w.operands.push_back(a);
    }
  }
  return w;
}

void ArchiverRun::Say(const std::string& line) {
  dos::WriteLine(ctx_.out, line);
}
void ArchiverRun::Fail(const std::string& line) {
  dos::WriteLine(ctx_.err, line);
}

ArchiverRun::Operands ArchiverRun::SplitOperands(const std::vector<std::string>& rest,
                                                 bool want_target) const {
  Operands o;
  for (const auto& word : rest) {
    bool dir_like = !word.empty() && (word.back() == '\\' || word.back() == ':' ||
                                      (word.size() > 1 && word.back() == '/'));
    // Only the first directory becomes the target; later ones stay specs. A trailing backslash or
    // colon, or a slash after other characters, marks a directory that need not exist yet, while a
    // plain word counts only if it names an existing one.
    if (want_target && o.target.empty() &&
        (dir_like || (!dos::HasWildcards(word) && ctx_.fs.IsDirectory(word)))) {
      o.target = word;
      continue;
    }
    // A list file's lines become specs as they stand, so a line starting with "@" does not open a
    // further list. A lone "@" or "!" is an ordinary spec.
    if ((word[0] == '@' || word[0] == '!') && word.size() > 1) {
      std::string list = word.substr(1);
      if (!ctx_.fs.Exists(list)) throw dos::Error(dos::kFileNotFound, list);
      for (auto& line : dos::ReadAllLines(ctx_.fs, list)) {
        std::string name = Trim(line);
        if (!name.empty()) o.specs.push_back(name);
      }
      continue;
    }
    o.specs.push_back(word);
  }
  return o;
}

std::string ArchiverRun::ArchivePath(const std::string& archive, std::string& host) const {
  std::string path = archive;
  dos::DosPathParts parts = dos::SplitDosPath(path);
  // Only the name part is searched for a dot, so one in a directory name does not suppress the
  // default extension. When no file is found, host stays empty and the path with the extension is
  // returned, which Add then uses as the name to create.
  if (parts.name.find('.') == std::string::npos) path += p_.extension;
  host = ctx_.fs.FindHost(path);
  if (host.empty() && path != archive) {
    // As written, when the name without an extension exists.
    std::string plain = ctx_.fs.FindHost(archive);
    if (!plain.empty() && !ctx_.fs.IsDirectory(archive)) {
      host = plain;
      return archive;
    }
  }
  return path;
}

std::unique_ptr<Archive> ArchiverRun::Open(const std::string& archive, std::string& dos_path) {
  std::string host;
  dos_path = ArchivePath(archive, host);
  if (host.empty() || ctx_.fs.IsDirectory(dos_path)) {
    Fail(std::string(p_.program) + ": Archive not found - " + dos::UpperAscii(dos_path));
    return nullptr;
  }
  try {
    return OpenArchive(host);
  } catch (const ToolMissing& e) {
    Fail(std::string(p_.program) + ": " + e.what());
  } catch (const BadArchive& e) {
    Fail(std::string(p_.program) + ": " + dos::UpperAscii(dos_path) + " - " + e.what());
  }
  return nullptr;
}

std::vector<std::size_t> ArchiverRun::Select(const Archive& a,
                                             const std::vector<std::string>& specs) const {
  std::vector<std::size_t> out;
  DosNames names = MakeDosNames(a.members());
  // A name the listing printed with "?" for characters DOS cannot show is
  // that member's name, not a wildcard: a kill list line "????.TXT" for
  // one such member must not delete READ.TXT beside it.
  auto upper = [](std::string t) {
    for (char& c : t) {
      if (c == '\\') c = '/';
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return t;
  };
  // Accepts the three spellings a user may have seen: the full stored name, its last part, and the
  // flat DOS name. The spec must already have gone through upper, as only the member's side is
  // folded here.
  auto names_member = [&](const std::string& spec, std::size_t i) {
    const std::string& n = a.members()[i].name;
    return spec == upper(n) || spec == upper(BaseName(n)) || spec == upper(names.flat[i]);
  };
  // Settles for each spec containing "?" whether some member bears exactly that name, before any
  // selection starts. Deciding it during the selection would let members ahead of the literal one
  // still match as wildcards.
  std::vector<bool> literal(specs.size(), false);
  for (std::size_t k = 0; k < specs.size(); ++k) {
    if (specs[k].find('?') == std::string::npos) continue;
    for (std::size_t i = 0; i < a.members().size() && !literal[k]; ++i) {
      literal[k] = names_member(upper(specs[k]), i);
    }
  }
  // With members in the outer loop and the break below, the result is in archive order and holds
  // each index at most once, even when several specs match. No specs selects every member.
  for (std::size_t i = 0; i < a.members().size(); ++i) {
    if (specs.empty()) {
      out.push_back(i);
      continue;
    }
    for (std::size_t k = 0; k < specs.size(); ++k) {
      const bool hit = literal[k] ? names_member(upper(specs[k]), i)
                                  : SpecMatches(specs[k], a.members()[i], names.flat[i]);
      if (hit) {
        out.push_back(i);
        break;
      }
    }
  }
  return out;
}

int ArchiverRun::List(const std::string& archive) {
  std::string dos_path;
  auto a = Open(archive, dos_path);
  if (!a) return 1;
  Say("Archive:  " + dos::UpperAscii(dos_path));
  if (!a->comment().empty() && p_.layout == Layout::kPkunzip) {
    Say("Zip file comment:");
    std::string text = a->comment();
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find_first_of("\r\n", start);
      Say(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      // For "A\r\nB" the break is found at 1 and the pair moves start to 3; a lone CR or LF moves
      // it by one. A break at the very end puts start at the text's size, so no extra blank line
      // is printed.
      start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
  }
  Say("");
  // The ZIP layout shows full names: no DOS names to work out for it.
  DosNames names;
  if (p_.layout != Layout::kPkunzip) names = MakeDosNames(a->members());
  std::string text;
  for (const auto& line : FormatListing(p_.layout, *a, names, settings_.date_format)) {
    text += line;
    text += "\r\n";
  }
  ctx_.out.Write(text);
  return 0;
}

int ArchiverRun::Test(const std::string& archive) {
  std::string dos_path;
  auto a = Open(archive, dos_path);
  if (!a) return 1;
  Say(std::string(p_.program) + ": Testing " + dos::UpperAscii(dos_path));
  int errors = 0, skipped = 0;
  DosNames names = MakeDosNames(a->members());
  for (std::size_t i = 0; i < a->members().size(); ++i) {
    const Member& m = a->members()[i];
    if (m.is_dir) continue;
    std::string shown = " Testing: " + m.name;
    if (m.is_special) {
      Say(shown + "  link - skipped");
      continue;
    }
    ReadResult r = TestMember(*a, i);
    std::string text = StatusText(r.status);
    if (r.status == ReadStatus::kUnsupported)
      text += " (" + (m.method.empty() ? std::string("?") : m.method) + ")" + ToolNote(r.detail);
    // A member that cannot be decoded or is encrypted says nothing about damage, so it is counted
    // apart from the errors. Links were passed over above and enter neither count.
    if (r.status == ReadStatus::kUnsupported || r.status == ReadStatus::kEncrypted)
      ++skipped;
    else if (r.status != ReadStatus::kOk)
      ++errors;
    // Lines the status up at column 40: " Testing: README.TXT" is 20 characters and gets 20
    // spaces. A longer name still gets one space.
    Say(shown + std::string(shown.size() < 40 ? 40 - shown.size() : 1, ' ') + text);
  }
  if (errors == 0 && skipped == 0) {
    Say("No errors detected in " + dos::UpperAscii(dos_path));
  } else {
    if (errors) Say(std::to_string(errors) + " error(s) detected in " + dos::UpperAscii(dos_path));
    if (skipped) Say(std::to_string(skipped) + " file(s) could not be tested");
  }
  // Errors outrank skips: one damaged and one encrypted member give 3, an encrypted one alone
  // gives 2.
  return errors ? 3 : skipped ? 2 : 0;
}

int ArchiverRun::Extract(const std::string& archive, const ExtractRequest& req) {
  std::string dos_path;
  auto a = Open(archive, dos_path);
  if (!a) return 1;
  std::string target = req.target.empty() ? ctx_.fs.CurrentDir() : req.target;
  std::string target_host;
  try {
    // A missing target is created first, because HostPath then has to give the host directory the
    // extractor writes to. A dos::Error from either step ends the command before any member is
    // read.
    if (!ctx_.fs.IsDirectory(target)) ctx_.fs.MkDir(dos::TrimTrailingSeparator(target));
    target_host = ctx_.fs.HostPath(dos::TrimTrailingSeparator(target));
  } catch (const dos::Error&) {
    Fail(std::string(p_.program) + ": Cannot create directory - " + dos::UpperAscii(target));
    return 1;
  }
  std::vector<std::size_t> chosen = Select(*a, req.specs);
  if (chosen.empty()) {
    Say(std::string(p_.program) + ": No matching files in " + dos::UpperAscii(dos_path));
    return 11;
  }
  ExtractOptions opts;
  opts.with_paths = req.with_paths;
  opts.overwrite = req.overwrite;
  opts.limits = settings_.limits;
  Extractor ex(*a, target_host, opts);
  int errors = 0;
  Say(std::string(p_.program) + ": Extracting from " + dos::UpperAscii(dos_path));
  for (std::size_t i : chosen) {
    const Member& m = a->members()[i];
    if (m.is_dir) continue;
    ExtractReport rep;
    try {
      rep = ex.Extract(i);
    } catch (const DiskFull&) {
      // A full disk ends the whole run with its own exit code, unlike a failure reported in the
      // status, which lets the loop go on. Members extracted earlier are not removed here.
      Fail(std::string(p_.program) + ": Disk full - " + m.name + " not extracted");
      return 4;
    }
    switch (rep.status) {
      case ExtractStatus::kDone:
        Say(" Extracting: " + rep.dos_name);
        break;
      // An existing file is reported but not counted as an error, so a run with only such skips
      // returns 0.
      case ExtractStatus::kExists:
        Say(" " + rep.dos_name + " already exists - skipped");
        break;
      case ExtractStatus::kRefused:
        Say(" " + m.name + " - refused (" + rep.detail + ")");
        ++errors;
        break;
      case ExtractStatus::kBomb:
        Say(" " + m.name + " - refused, decompression bomb (" + rep.detail + ")");
        ++errors;
        break;
      case ExtractStatus::kFailed: {
        std::string why = StatusText(rep.read);
        if (rep.read == ReadStatus::kUnsupported)
          why +=
              " (" + (m.method.empty() ? std::string("?") : m.method) + ")" + ToolNote(rep.detail);
        Say(" " + m.name + " - " + why + " - not extracted");
        ++errors;
        break;
      }
    }
  }
  return errors ? 3 : 0;
}

int ArchiverRun::Delete(const std::string& archive, const std::vector<std::string>& specs,
                        bool keep_date) {
  std::string dos_path;
  auto a = Open(archive, dos_path);
  if (!a) return 1;
  std::vector<std::size_t> chosen = Select(*a, specs);
  // Select returns every member for an empty spec list, so without the first test a delete command
  // with no names would empty the archive.
  if (specs.empty() || chosen.empty()) {
    Say(std::string(p_.program) + ": No matching files in " + dos::UpperAscii(dos_path));
    return 11;
  }
  return Change(dos_path, true, [&] {
    // Must stand before a->Delete: it has to read the old time first, and its destructor restores
    // it once the rewrite is done.
    DateKeeper keep(a->host_path(), keep_date);
    for (std::size_t i : chosen) Say(" Deleting: " + a->members()[i].name);
    a->Delete(chosen);
    return 0;
  });
}

int ArchiverRun::Add(const std::string& archive, const AddRequest& req) {
  std::string host;
  std::string dos_path = ArchivePath(archive, host);
  // An empty host means the archive does not exist yet. HostPath then supplies the host name under
  // which OpenForUpdate can create it.
  if (host.empty()) {
    try {
      host = ctx_.fs.HostPath(dos_path);
    } catch (const dos::Error&) {
      Fail(std::string(p_.program) + ": Cannot create - " + dos::UpperAscii(dos_path));
      return 1;
    }
  }
  std::vector<AddItem> items;
  std::string full_archive = ctx_.fs.FullPath(dos_path);
  for (const auto& spec : req.files) {
    std::vector<dos::FileMatch> found;
    try {
      // An error while matching leaves found empty, so it is reported below as a file not found
      // and the remaining specs are still tried.
      found = dos::MatchingFiles(ctx_.fs, spec);
    } catch (const dos::Error&) {
    }
    if (found.empty()) {
      Say(std::string(p_.program) + ": File not found - " + dos::UpperAscii(spec));
      continue;
    }
    for (const auto& f : found) {
      if (ctx_.fs.FullPath(f.path) == full_archive) continue;  // never into itself
      AddItem item;
      item.host_path = f.entry.host_path;
      item.name = f.entry.name;
      if (req.with_paths) {
        // The directory below the current one, as PKZIP -p stores it.
        std::string full = ctx_.fs.FullPath(f.path);
        std::string cwd = ctx_.fs.CurrentDir();
        if (cwd.back() != '\\') cwd += '\\';
        // With the current directory C:\WORK, C:\WORK\SUB\A.TXT is stored as SUB/A.TXT. The
        // backslash added to cwd keeps C:\WORK2 from matching, and a file outside the current
        // directory keeps its bare name.
        if (full.size() > cwd.size() && full.compare(0, cwd.size(), cwd) == 0) {
          item.name = full.substr(cwd.size());
          for (char& c : item.name) {
            if (c == '\\') c = '/';
          }
        }
      }
      items.push_back(item);
    }
  }
  if (items.empty()) {
    Say(std::string(p_.program) + ": Nothing to do!");
    return 12;
  }
  return Change(dos_path, true, [&] {
    // Opened inside the callback so that a damaged archive or a missing tool is reported by Change
    // like a failed write.
    auto a = OpenForUpdate(host, p_.format);
    if (req.update_only) {
      std::vector<AddItem> newer;
      for (const auto& item : items) {
        // A file with no member of the same name, ignoring case, stays in the list. Otherwise its
        // host time must be strictly later than the member's DOS time; an equal time or a failed
        // stat drops it.
        bool keep = true;
        for (const auto& m : a->members()) {
          if (dos::UpperAscii(m.name) != dos::UpperAscii(item.name)) continue;
          struct stat st {};
          keep = ::stat(item.host_path.c_str(), &st) == 0 &&
                 TimeOfDos({m.dos_date, m.dos_time}) < st.st_mtime;
        }
        if (keep) newer.push_back(item);
      }
      items.swap(newer);
      // With nothing newer the command succeeds without touching the archive.
      if (items.empty()) return 0;
    }
    DateKeeper keep(host, req.keep_date);
    for (const auto& item : items) Say(" Adding: " + item.name);
    a->Add(items);
    return 0;
  });
}

// Runs a change and passes its return value on, or reports the exception and returns 1. Refused
// already carries a complete message, so it is printed without the "not changed" wording;
// tool_in_own_words extends that to ToolMissing.
int ArchiverRun::Change(const std::string& dos_path, bool tool_in_own_words,
                        const std::function<int()>& change) {
  try {
    return change();
  } catch (const std::exception& e) {
    bool own_words = dynamic_cast<const Refused*>(&e) != nullptr ||
                     (tool_in_own_words && dynamic_cast<const ToolMissing*>(&e) != nullptr);
    if (own_words)
      Fail(std::string(p_.program) + ": " + e.what());
    else
      Fail(std::string(p_.program) + ": " + dos::UpperAscii(dos_path) + " not changed - " +
           e.what());
    return 1;
  }
}

int ArchiverRun::Comment(const std::string& archive, const std::string& text, bool keep_date) {
  std::string dos_path;
  auto a = Open(archive, dos_path);
  if (!a) return 1;
  // Passing false gives a missing tool the "not changed" wording with the archive's name. The
  // success line waits for the return code, since a failure has already been reported by Change.
  int rc = Change(dos_path, false, [&] {
    DateKeeper keep(a->host_path(), keep_date);
    a->SetComment(text);
    return 0;
  });
  if (rc == 0) Say(std::string(p_.program) + ": Comment set on " + dos::UpperAscii(dos_path));
  return rc;
}

int ArchiverRun::CommentFromFile(const std::string& archive, const std::string& comment_file,
                                 bool keep_date) {
  std::string host = ctx_.fs.FindHost(comment_file);
  if (host.empty()) {
    Fail(std::string(p_.program) + ": File not found - " + dos::UpperAscii(comment_file));
    return 1;
  }
  std::string text;
  // Each line gets CR LF, the last one included, whatever line ends the file used. An empty file
  // gives an empty comment.
  for (const auto& line : dos::ReadAllLines(ctx_.fs, comment_file)) text += line + "\r\n";
  return Comment(archive, text, keep_date);
}

}  // namespace archive
