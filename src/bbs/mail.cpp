/*
 * Turns the action record in ZAVOVUZI.LOG into an e-mail. CmdZavovuzi parses the record, takes the
 * settings from ZOLT.INI, builds the message and appends its mbox form to the mailbox; a
 * configured command then gets the plain message on its standard input. The mailbox comes first,
 * so the message is kept even when the command fails. Text from the record goes through HeaderText
 * or MailLocalPart before it enters the message, which keeps line breaks in it from adding lines.
 */
#include "bbs/mail.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>

#include "bbs/append_log.h"
#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/builtins.h"
#include "dos/shell/host_program.h"

namespace bbs {

namespace {

// CR counts as a space, so lines of ZOLT.INI that end in CR LF lose the CR that getline leaves.
// The casts are needed because isspace is undefined for negative char values.
std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Runs of blanks yield no empty words. There is no quoting, so an argument cannot contain a blank.
std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  std::string w;
  for (char c : s) {
    if (c == ' ' || c == '\t') {
      // The clear gives the moved-from string a known empty state before the next word is
      // collected.
      if (!w.empty()) out.push_back(std::move(w)), w.clear();
    } else {
      w.push_back(c);
    }
  }
  if (!w.empty()) out.push_back(std::move(w));
  return out;
}

// Text from the record as header-safe UTF-8: no control characters, so a
// name can never start a header line of its own.
std::string HeaderText(std::string_view cp437) {
  std::string clean;
  // Control characters become blanks before the trim, so those at either end vanish, while "JANE",
  // CR, LF, "SMITH" keeps two blanks in the middle.
  for (char c : cp437) {
    const auto u = static_cast<unsigned char>(c);
    clean.push_back(u < 0x20 || u == 0x7f ? ' ' : c);
  }
  return dos::Cp437ToUtf8(Trim(clean));
}

// An RFC 5322 display name: quoted, with quotes and backslashes escaped.
std::string DisplayName(std::string_view name) {
  std::string out = "\"";
  for (char c : HeaderText(name)) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

std::string Rfc5322Date(std::time_t now) {
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S %z", &tm);
  return buf;
}

// A message to a delivery command: the bytes on its standard input, from
// an anonymous file (no pipe that could fill up while we wait for it).
int Deliver(const std::vector<std::string>& argv, std::string_view message, std::string& error) {
  // The caller must pass a non-empty argv. A negative result comes with a text in error; otherwise
  // the result is the command's status.
  int fd = ::memfd_create("zolt-mail", MFD_CLOEXEC);
  if (fd < 0) {
    error = "cannot create the message file";
    return -1;
  }
  std::size_t put = 0;
  while (put < message.size()) {
    // A write may take fewer bytes than it was offered, so the loop goes on from what has been put
    // so far.
    ssize_t w = ::write(fd, message.data() + put, message.size() - put);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) {
      ::close(fd);
      error = "cannot write the message file";
      return -1;
    }
    put += static_cast<std::size_t>(w);
  }
  ::lseek(fd, 0, SEEK_SET);
  // The rewind just above is needed because the child reads from the shared file offset, which the
  // writes left at the end.
  dos::SpawnRequest req;
  req.program = argv[0];
  if (req.program.find('/') == std::string::npos) {
    // A bare name is looked up on PATH.
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/sbin:/usr/bin:/sbin:/bin";
    std::size_t b = 0;
    // Cleared so that an empty program after the loop means that no directory had an executable of
    // that name.
    req.program.clear();
    while (b <= dirs.size()) {
      std::size_t e = dirs.find(':', b);
      if (e == std::string::npos) e = dirs.size();
      std::string cand = dirs.substr(b, e - b) + "/" + argv[0];
      if (::access(cand.c_str(), X_OK) == 0) {
        req.program = cand;
        break;
      }
      // Steps over the colon. After the last directory this passes the end and stops the loop: in
      // "/usr/bin:/bin", 13 characters long, b goes 0, 9, 14.
      b = e + 1;
    }
    if (req.program.empty()) {
      ::close(fd);
      error = argv[0] + ": command not found";
      return -1;
    }
  }
  // The argument vector keeps the name as configured, even when the program path was found through
  // PATH.
  req.argv = argv;
  char cwd[4096];
  req.cwd = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
  for (char** e = environ; e && *e; ++e) req.env.emplace_back(*e);
  req.in_fd = fd;
  const int status = dos::SpawnAndWait(req, error);
  ::close(fd);
  return status;
}

// The BBS home in the hand-over's arguments: "C:\PCB\" or, from the
// conference screen, "C:\PCB\4" (the conference number glued on).
std::string HomeOf(std::string arg) {
  // The separator itself is kept, so "C:\PCB\4" becomes "C:\PCB\". An argument with neither
  // separator comes back whole.
  const auto cut = arg.find_last_of("\\:");
  if (cut != std::string::npos) arg.resize(cut + 1);
  return arg;
}

}  // namespace

// Section and key names match in any case, while values keep theirs. A key given twice takes the
// later value, and a file that cannot be opened gives an empty map.
std::map<std::string, std::string> ReadIniSection(const dos::Fs& fs, const std::string& section) {
  std::map<std::string, std::string> values;
  const std::string host = fs.FindHost("ZOLT.INI");
  if (host.empty()) return values;
  std::ifstream in(host, std::ios::binary);
  std::string line;
  bool inside = false;
  const std::string wanted = "[" + Lower(section) + "]";
  while (std::getline(in, line)) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t[0] == '[') {
      inside = Lower(t) == wanted;
      continue;
    }
    // Only the first "=" divides the line, so a value may contain more of them.
    const auto eq = t.find('=');
    if (!inside || eq == std::string::npos) continue;
    values[Lower(Trim(t.substr(0, eq)))] = Trim(t.substr(eq + 1));
  }
  return values;
}

MailSettings MailSettingsOf(const dos::Fs& fs, std::string_view home) {
  MailSettings m;
  // A local map, so looking up a missing key with [] merely adds an empty value. Missing and empty
  // settings are therefore treated alike.
  auto ini = ReadIniSection(fs, "mail");
  std::string box = ini["mailbox"];
  if (box.empty()) {
    std::string h(home);
    if (h.empty()) h = fs.CurrentDir();
    // "C:\PCB" needs the backslash to give "C:\PCB\MAILBOX"; a home that ends in a colon is left
    // as it is.
    if (h.back() != '\\' && h.back() != ':') h += '\\';
    box = h + "MAILBOX";
  }
  // A leading "/" marks a host path; anything else is mapped as a DOS path.
  m.mailbox_host = box[0] == '/' ? box : fs.HostPath(box);
  m.command = Words(ini["command"]);
  if (!ini["from"].empty()) m.from = ini["from"];
  if (!ini["domain"].empty()) m.domain = ini["domain"];
  m.name = ini["name"];
  return m;
}

// Dots never come first, last or twice in a row: "J. R. SMITH" gives "j.r.smith", since the blank
// after a dot adds nothing.
std::string MailLocalPart(std::string_view name) {
  std::string out;
  for (char c : Trim(name)) {
    const auto u = static_cast<unsigned char>(c);
    // The limit of 0x80 keeps the result ASCII whatever letters the locale knows.
    if (std::isalnum(u) && u < 0x80) {
      out.push_back(static_cast<char>(std::tolower(u)));
    } else if (c == ' ' || c == '.') {
      if (!out.empty() && out.back() != '.') out.push_back('.');
    } else if (c == '-' || c == '_') {
      out.push_back(c);
    }
  }
  while (!out.empty() && out.back() == '.') out.pop_back();
  return out.empty() ? "user" : out;
}

std::string MailMessage(const ActionRecord& r, const MailSettings& m, std::string_view bbs_name,
                        std::time_t now) {
  const std::string to = MailLocalPart(r.uploader) + "@" + m.domain;
  const std::string sender = bbs_name.empty() ? std::string("Sysop") : HeaderText(bbs_name);
  std::string msg;
  msg += "From: " + DisplayName(sender) + " <" + m.from + ">\n";
  msg += "To: " + DisplayName(r.uploader) + " <" + to + ">\n";
  msg += "Subject: " + HeaderText(r.action) + ": " + HeaderText(r.file) + "\n";
  msg += "Date: " + Rfc5322Date(now) + "\n";
  // Time, process id and file name together tell messages apart, even two from one process in the
  // same second if their files differ. MailLocalPart reduces the file name to characters that fit
  // in an address.
  msg += "Message-ID: <zolt." + std::to_string(static_cast<long long>(now)) + "." +
         std::to_string(::getpid()) + "." + MailLocalPart(r.file) + "@" + m.domain + ">\n";
  msg += "MIME-Version: 1.0\n";
  msg += "Content-Type: text/plain; charset=UTF-8\n";
  msg += "Content-Transfer-Encoding: 8bit\n";
  // This empty line ends the headers; MboxEntry also takes the first empty line as the start of
  // the body.
  msg += "\n";
  msg += "Dear " + HeaderText(r.uploader) + ",\n\n";
  msg += "about your upload " + HeaderText(r.file) + " (" + HeaderText(r.size) + " bytes, " +
         HeaderText(r.date) + "):\n\n";
  msg += "  " + HeaderText(r.action) + "\n";
  msg += "  Reason: " + HeaderText(r.reason) + "\n\n";
  // The blank after the two dashes belongs to the usual signature mark, by which mail programs
  // recognise what follows as a signature.
  msg += "-- \nZOLT " + HeaderText(r.version) + "\n";
  return msg;
}

std::string MboxEntry(std::string_view message, std::string_view from, std::time_t now) {
  std::tm tm{};
  localtime_r(&now, &tm);
  char when[64];
  // The day is padded with a blank rather than a zero, as is customary in an mbox "From " line.
  std::strftime(when, sizeof when, "%a %b %e %H:%M:%S %Y", &tm);
  std::string out = "From " + std::string(from) + " " + when + "\n";
  bool body = false;
  std::size_t b = 0;
  while (b < message.size()) {
    std::size_t e = message.find('\n', b);
    if (e == std::string_view::npos) e = message.size();
    std::string_view line = message.substr(b, e - b);
    if (body) {
      // Existing ">" marks are skipped for the test, so ">From " becomes ">>From ". Removing one
      // mark from each such line restores the body.
      std::size_t gt = 0;
      while (gt < line.size() && line[gt] == '>') ++gt;
      if (line.substr(gt).starts_with("From ")) out.push_back('>');
    }
    if (line.empty()) body = true;
    out.append(line);
    out.push_back('\n');
    b = e + 1;
  }
  out.push_back('\n');
  return out;
}

// Reads its arguments from the end, as the base may be absent. It returns 0 on success and 1 on
// failure.
int CmdZavovuzi(dos::CommandContext& ctx) {
  // "base home N<node>", "home N<node>" (no base set), or "base home<conf>".
  std::string home;
  const auto& a = ctx.args;
  std::size_t last = a.size();
  // "N1" is dropped as the node, while an argument with a backslash, such as "NET\", is still
  // taken as a home. If nothing remains, home stays empty and MailSettingsOf falls back to the
  // current directory.
  if (last > 0 && a[last - 1].size() >= 1 && (a[last - 1][0] == 'N' || a[last - 1][0] == 'n') &&
      a[last - 1].find('\\') == std::string::npos) {
    --last;
  }
  if (last > 0) home = HomeOf(a[last - 1]);

  std::vector<std::string> lines;
  try {
    lines = dos::ReadAllLines(ctx.fs, "ZAVOVUZI.LOG");
  } catch (const dos::Error&) {
    dos::WriteLine(ctx.err, "ZAVOVUZI: no mail record - ZAVOVUZI.LOG not found, nothing sent");
    return 1;
  }
  const auto record = ParseActionRecord(lines);
  if (!record) {
    dos::WriteLine(ctx.err, "ZAVOVUZI: ZAVOVUZI.LOG holds no complete record, nothing sent");
    return 1;
  }
  try {
    const MailSettings m = MailSettingsOf(ctx.fs, home);
    // One time value serves the Date header, the Message-ID and the mbox line, so they agree.
    const std::time_t now = static_cast<std::time_t>(ctx.clock.NowMs() / 1000);
    const std::string message = MailMessage(*record, m, m.name, now);
    // If this throws, the command below is not run and the catch reports that nothing was sent.
    AppendRecordHost(m.mailbox_host, MboxEntry(message, m.from, now));
    if (!m.command.empty()) {
      std::string error;
      const int status = Deliver(m.command, message, error);
      if (status != 0) {
        dos::WriteLine(ctx.err, "ZAVOVUZI: " + m.command[0] +
                                    (status < 0 ? ": " + error
                                                : " ended with status " + std::to_string(status)) +
                                    " (the message is in the mailbox)");
        return 1;
      }
    }
  } catch (const dos::Error& e) {
    dos::WriteLine(ctx.err, std::string("ZAVOVUZI: ") + e.what() + ", nothing sent");
    return 1;
  }
  dos::WriteLine(ctx.out, "ZAVOVUZI: mail to " + record->uploader + " delivered");
  return 0;
}

void RegisterMailCommand(dos::Shell& shell) {
  shell.Register("ZAVOVUZI", CmdZavovuzi);
}

}  // namespace bbs
