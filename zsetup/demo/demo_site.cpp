/*
 * Builds the whole sample board in an empty host directory that stands for drive C:. BuildDemoSite
 * checks the target, fills one Site with root, date, log and configuration, and passes it through
 * the settings, areas, lists, scripts and logs in turn. An area's files are made before its
 * listing, because the listing takes its sizes from the files on disk. Dates in listings, archives
 * and logs count back from Site::today, so they fit together. A failure throws, and WriteDemoSite
 * turns the exception into a message and a return code.
 */
#include "demo/demo_site.h"

#include <zlib.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "demo/archives.h"
#include "demo/bbs_records.h"
#include "demo/demo_text.h"
#include "demo/host_files.h"
#include "demo/lab_config.h"
#include "demo/listing_text.h"
#include "demo/site_records.h"
#include "demo/site_scripts.h"
#include "dos/cp437.h"
#include "host_viewers.h"

namespace zolt::demo {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDescWidth = 45;  // FieldWidth(4) - DescReserve of the sample layout

std::string StripCodes(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Whatever two characters follow "@X" count as the colour, and the loop's own step skips the
    // fourth byte: "@X0EANSI" becomes "ANSI". A code cut short at the end of the text stays as it
    // is.
    if (s.compare(i, 2, "@X") == 0 && i + 3 < s.size()) {
      i += 3;
      continue;
    }
    out += s[i];
  }
  return out;
}

std::string Hex8(std::uint32_t v) {
  char buf[9];
  // Eight digits and the NUL fill the buffer; leading zeros are kept, so 0x1A2B gives 00001A2B.
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

// A header line must never read as an entry's first line: column 23 blank
// with a date character at column 26 would make it one.
void CheckHeaderLine(const std::string& line) {
  // Indexes 22 and 25 are columns 23 and 26. F and L are the third letters of OFF-LINE and
  // DELETED, which WriteArea puts in the date's place. Lines under 31 bytes pass.
  if (line.size() >= 31 && line[22] == ' ' &&
      std::string("/-FLfl").find(line[25]) != std::string::npos) {
    throw std::logic_error("header line reads as an entry: " + line);
  }
}

// State shared by one build. The log is borrowed from the caller and must be set before an area is
// written, since WriteItemFile dereferences it.
struct Site {
  std::string root;  // host directory of drive C:
  long today = 0;
  // Gates the LZH, ARC and 7z samples as well as the ARJ.
  bool use_arj = true;
  std::ostream* log = nullptr;
  ZoltCfg cfg;
  // Write counts by itself; code that calls WriteHostFile or an archiver directly adds its own
  // file.
  int files_written = 0;

  std::string Host(std::string_view dos) const { return HostOf(root, dos); }

  void Write(std::string_view dos, std::string_view bytes) {
    WriteHostFile(Host(dos), bytes);
    ++files_written;
  }
  void WriteLines(std::string_view dos, const std::vector<std::string>& lines) {
    Write(dos, CrLfText(lines));
  }
};

// ---------------------------------------------------------------- files

std::string DizText(const std::vector<std::string>& desc) {
  // Colour codes belong to the listing; the DIZ inside an archive gets the bare text.
  std::vector<std::string> plain;
  for (const auto& d : desc) plain.push_back(StripCodes(d));
  return CrLfText(plain);
}

std::string FakeProgram(const std::string& name) {
  // An "MZ" header and some filler: enough to look like a DOS program.
  std::string p = "MZ";
  p += std::string(30, '\x01');
  // The "$" ends the text as DOS's print-string call expects it.
  p += "This program needs the sample BBS: " + name + "\r\n$";
  p += std::string(200, '\x90');
  return p;
}

std::vector<Member> ZipMembers(const DemoItem& item, const Stamp& t, int variant) {
  std::vector<Member> m;
  // Everything before the first dot: GAME11.ZIP yields GAME11.DOC and GAME11.EXE.
  std::string base = item.name.substr(0, item.name.find('.'));
  m.push_back({"FILE_ID.DIZ", DizText(item.desc), t});
  m.push_back({base + ".DOC", DocText(item), t});
  if (item.program) m.push_back({base + ".EXE", FakeProgram(item.name), t});
  m.push_back({"README.TXT",
               CrLfText({"Read " + base + ".DOC first.", "", "Distributed as shareware."}), t});
  // Every sample archive carries one board advertisement for the lab's ad
  // removal: by name (ZAP list) or by its text (ad-text list).
  if (variant % 2 == 0) {
    // Fits the BBSAD*.TXT pattern that WriteSiteLists puts in ZAP.LST.
    m.push_back({"BBSAD.TXT", BbsAdText(), t});
  } else {
    // No ZAP.LST pattern fits this name, so the ADTEXT.LST phrases in its text have to give it
    // away.
    m.push_back({"NIGHTOWL.NFO", NfoAdText(), t});
  }
  return m;
}

// WriteItemFile results besides a file size.
constexpr long kNoFile = -1;   // the entry stands in the listing without a file
// Both results are negative, so neither can be taken for a size, not even that of an empty file.
constexpr long kLeftOut = -2;  // the sample cannot be made here: no entry either

// Writes the file of one listed or unlisted item; returns its size.
long WriteItemFile(Site& site, const std::string& dir, const DemoItem& item, int variant) {
  std::string host = site.Host(dir + item.name);
  // Spreads file times over 9:00 to 20:59 by the item's position: item 1 gets 10:07, item 12 gets
  // 9:24.
  Stamp when = StampOfDay(site.today - item.age, 9 + variant % 12, (variant * 7) % 60);
  // Members are 3 to 22 days older than the archive that holds them.
  Stamp member_time = StampOfDay(site.today - item.age - 3 - variant % 20, 14, 30);
  switch (item.kind) {
    case Kind::kZip:
      WriteZip(host, ZipMembers(item, member_time, variant), ZipComment());
      break;
    case Kind::kEicarZip:
      WriteZip(host, {{"FILE_ID.DIZ", DizText(item.desc), member_time},
                      {"EICAR.COM", EicarBytes(), member_time},
                      {"README.TXT",
                       CrLfText({"Antivirus test file: the lab's scanner must",
                                 "report it and fail the upload."}),
                       member_time}});
      break;
    case Kind::kArj: {
      std::string base = item.name.substr(0, item.name.find('.'));
      // The && keeps arj from running when use_arj is off; that case and a failed run both leave
      // the sample out.
      bool ok = site.use_arj && WriteArj(host, {{"FILE_ID.DIZ", DizText(item.desc), member_time},
                                                {base + ".DOC", DocText(item), member_time},
                                                {"BBSAD.TXT", BbsAdText(), member_time}});
      if (!ok) {
        *site.log << "  no arj archiver: " << item.name << " left out\n";
        return kLeftOut;
      }
      break;
    }
    case Kind::kLzh:
    case Kind::kArc:
    case Kind::k7z: {
      std::string base = item.name.substr(0, item.name.find('.'));
      std::vector<std::string> command =
          item.kind == Kind::kLzh   ? std::vector<std::string>{"lha", "a"}
          : item.kind == Kind::kArc ? std::vector<std::string>{"arc", "a"}
                                    : std::vector<std::string>{"7z", "a", "-bd", "-y"};
      bool ok = site.use_arj && WriteWithTool(command, host,
                                              {{"FILE_ID.DIZ", DizText(item.desc), member_time},
                                               {base + ".DOC", DocText(item), member_time},
                                               {"BBSAD.TXT", BbsAdText(), member_time}});
      if (!ok) {
        *site.log << "  no " << command[0] << " archiver: " << item.name << " left out\n";
        // Returning here skips SetFileTime and file_size, which need a file.
        return kLeftOut;
      }
      break;
    }
    case Kind::kPlainZip:
      WriteZip(host, {{"QUICKREF.TXT", DocText(item), member_time},
                      {"KEYS.TXT", CrLfText({"F1 help", "F10 quit"}), member_time}});
      break;
    case Kind::kBrokenZip:
      WriteZip(host, ZipMembers(item, member_time, variant));
      // Works on the finished ZIP, so the archive has to be complete before this call.
      CutCentralDirectory(host);
      break;
    case Kind::kText:
      WriteHostFile(host, DocText(item));
      break;
    case Kind::kGif:
      WriteHostFile(host, GifBytes(item.width, item.height));
      break;
    case Kind::kJpeg:
      WriteHostFile(host, JpegBytes(item.width, item.height));
      break;
    case Kind::kOffLine:
    case Kind::kDeleted:
    case Kind::kMissing:
      // Leaves before file_size, which would throw for a file that is not there.
      return kNoFile;
  }
  // Comes after the last write, since a later one would replace the time.
  SetFileTime(host, when);
  ++site.files_written;
  return static_cast<long>(fs::file_size(host));
}

void WriteArea(Site& site, const DemoArea& area) {
  MakeDirs(site.Host(area.download_dir));
  std::vector<std::string> lines;
  for (const auto& h : area.header) {
    CheckHeaderLine(h);
    lines.push_back(h);
  }
  int variant = 0;
  for (const auto& item : area.items) {
    // Counts unlisted items too, so inserting an item shifts the times and the kind of
    // advertisement of those after it.
    ++variant;
    for (const auto& d : item.desc) {
      // Colour codes are bytes of the field too: the listing writer keeps
      // kDescWidth bytes of a line.
      if (d.size() > kDescWidth) throw std::logic_error("description too wide: " + d);
    }
    long size = WriteItemFile(site, area.download_dir, item, variant);
    // An unlisted item has its file by now and just gets no entry; a left-out one has neither.
    if (size == kLeftOut || !item.listed) continue;
    // kNoFile is the one negative size that gets this far; the entry then shows listed_size, as
    // BOATS.GIF does with 51234.
    std::string size_text = size >= 0 ? std::to_string(size) : std::to_string(item.listed_size);
    std::string date = ListingDate(site.today - item.age);
    if (item.kind == Kind::kOffLine) date = "OFF-LINE";
    if (item.kind == Kind::kDeleted) {
      // Padded to eight characters, the length of OFF-LINE.
      date = "DELETED ";
      size_text = "*NUKED*";
    }
    // front() on an empty vector is undefined, so an item without a description passes an empty
    // text.
    const std::string first_desc = item.desc.empty() ? std::string() : item.desc.front();
    lines.push_back(FirstLine(item.name, size_text, date, first_desc));
    for (std::size_t i = 1; i < item.desc.size(); ++i) lines.push_back(ContLine(item.desc[i]));
  }
  site.WriteLines(area.def.dir_file, lines);
}

// ---------------------------------------------------------------- config

ZoltCfg DemoConfig() {
  ZoltCfg c;
  c.TitleName = kBbsName;
  c.BbsName = kBbsName;
  c.SoundOn = 1;
  c.TapeSets = "Y";
  c.UploaderMark = "Uploaded by:";
  // The closing backslash is needed: DemoConferences appends names such as MAIN\DIR.LST directly.
  c.BbsHome = "C:\\PCB\\";
  c.DefaultUploader = "SYSOP";
  // WriteLogs appends the node number, giving CALLER1 and CALLER2; NodeCount has to agree.
  c.CallerLogPrefix = "C:\\PCB\\CALLER";
  c.TransferLog = "C:\\PCB\\DOWNLOAD.TXT";
  c.UsersFile = "C:\\PCB\\USERS";
  c.MacroSetting = "C:\\PCB\\";
  c.NodeCount = "2";
  // The highest number, not a count: conferences 0 to 3, with one letter for each in ConfFlags.
  c.ConfMax = 3;
  c.ConfFlags = "YYNY";  // conference 2 is closed
  const zsetup::HostViewers v = zsetup::DefaultHostViewers();
  c.PictureViewer = v.picture;
  c.PictureViewerOptions = v.picture_options;
  c.JpegViewer = v.jpeg;
  c.ModPlayer = v.mod;
  c.ModPlayerOptions = v.mod_options;
  c.VocPlayer = v.voc;
  c.VocPlayerOptions = v.voc_options;
  c.DefaultViewer = v.text;
  c.TextEditor = v.editor;
  c.ListCommand = v.list;
  // Colour codes are shown in the pane: the blank after each prefix keeps
  // the pane apart from the list text beside it.
  c.FirstLineColour = "@X0B ";
  c.NextLineColour = "@X03 ";
  return c;
}

void WriteSettings(Site& site, const std::vector<DemoConference>& confs) {
  site.WriteLines("C:\\ZOLT.CFG", ZoltCfgLines(site.cfg));
  site.Write("C:\\Vevorev.cfg", LabConfigText(DefaultLabLines()));
  site.WriteLines("C:\\VEVOREV.OPT", {LabOptionsLine()});
  // The root is canonical and so absolute: after the directory is moved, C= still names the old
  // place.
  site.Write("C:\\ZOLT.INI", "[drives]\r\nC=" + site.root + "\r\n");

  std::string confs_dat, upldir;
  for (const auto& c : confs) {
    // The record's position is the conference number, so confs must come in number order with none
    // skipped.
    confs_dat += ConfsDatRecord(c.name, c.list_path);
    std::string list;
    for (const auto& a : c.areas) list += AreaRecord(site.cfg, a.def);
    if (!c.list_path.empty()) site.Write(c.list_path, list);
    // Two records per conference keep the numbering: conference 3 finds its upload area in record
    // 7.
    upldir += c.upload ? AreaRecord(site.cfg, c.upload->def) : BlankAreaRecord(site.cfg);
    upldir += BlankAreaRecord(site.cfg);  // no private upload areas
  }
  site.Write("C:\\Confs.dat", confs_dat);
  site.Write("C:\\UPLDIR.LST", upldir);
}

void WriteSiteLists(Site& site, const std::string& ad_crc) {
  site.WriteLines("C:\\Macros", MacrosLines());
  site.WriteLines("C:\\Dirmenu.dat", BrowserMenuLines());
  site.WriteLines("C:\\Areamenu.dat", AreaMenuLines());
  site.WriteLines("C:\\ZOLT.PCB", TitleScreenLines(false));
  site.WriteLines("C:\\ZOLT_TRI.PCB", TitleScreenLines(true));
  // The first CRC entry is that of BbsAdText, so it fits the advertisement by content, whatever
  // the member is called.
  site.WriteLines("C:\\ZAP.LST", {"BBSAD*.TXT", "*.BBS", "CRC:" + ad_crc, "CRC:00000000"});
  site.WriteLines("C:\\PROTECT.LST", {"FILE_ID.DIZ", "README.*", "HARBOR.NFO"});
  site.WriteLines("C:\\ADTEXT.LST", {"NIGHT OWL BBS", "CALL NOW AT", "WAREZ"});
  site.WriteLines("C:\\BLACK.LST", {"WAREZ*.ZIP", "CRACK*.*"});
  site.WriteLines("C:\\PRIVUSER.LST", {"SYSOP"});
  site.WriteLines("C:\\SCANNERS.CFG", {"1,SCAN"});
  site.WriteLines("C:\\SITEAD.TXT", SiteAdLines());
  site.Write("C:\\HARBOR.NFO", CrLfText(SiteAdLines()));
  site.WriteLines("C:\\ADDADS.LST", {"HARBOR.NFO"});
}

void WriteScripts(Site& site) {
  for (const auto& [name, text] :
       {std::pair<std::string, std::string>{"kraxscan.sh", KraxscanScript()},
        {"crctest.sh", CrctestScript()},
        {zsetup::kShowPicScriptName, zsetup::ShowPicScript()}}) {
    // Joined to root directly, without the DOS path mapping of Host.
    std::string host = site.root + "/" + name;
    WriteHostFile(host, text);
    // Adding sets the execute bits and leaves the rest; the default, replace, would take read and
    // write away.
    fs::permissions(host, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
    ++site.files_written;
  }
  // Data, not a script, so it stays outside the loop and gets no execute bit.
  WriteHostFile(site.root + "/" + kSignatureFile, DemoSignatures());
  ++site.files_written;
}

void WriteLogs(Site& site) {
  std::vector<std::string> xfer;
  for (const auto& t : TransferRecords(site.today)) xfer.push_back(TransferLine(t));
  site.WriteLines(site.cfg.TransferLog, xfer);
  site.WriteLines(site.cfg.CallerLogPrefix + "1", CallerLogLines(site.today, 1));
  site.WriteLines(site.cfg.CallerLogPrefix + "2", CallerLogLines(site.today, 2));
  std::string users;
  for (const auto& u : DemoUsers()) users += UserRecord(site.cfg, u);
  site.Write(site.cfg.UsersFile, users);
}

void CheckTarget(const std::string& host_dir) {
  std::error_code ec;
  if (fs::exists(host_dir, ec)) {
    if (!fs::is_directory(host_dir, ec)) throw std::runtime_error(host_dir + " is not a directory");
    // is_empty returns false on an error, so a directory that cannot be read is refused too.
    if (!fs::is_empty(host_dir, ec)) {
      throw std::runtime_error(host_dir +
                               " is not empty: the demo writes only into a new or empty directory");
    }
  }
}

}  // namespace

long LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  using namespace std::chrono;
  // Goes through the local calendar date, because dividing the time by 86400 would give the UTC
  // day: late on 1 March west of Greenwich it is already 2 March in UTC.
  year_month_day ymd{year{tm.tm_year + 1900}, month{static_cast<unsigned>(tm.tm_mon + 1)},
                     day{static_cast<unsigned>(tm.tm_mday)}};
  return sys_days{ymd}.time_since_epoch().count();
}

void BuildDemoSite(const std::string& host_dir, const DemoOptions& options, std::ostream& log) {
  CheckTarget(host_dir);
  MakeDirs(host_dir);
  Site site;
  // canonical needs an existing path, hence MakeDirs first.
  site.root = fs::canonical(host_dir).string();
  // Day 0 is a valid date, 1970-01-01; only a negative value asks for the current day.
  site.today = options.today >= 0 ? options.today : LocalToday();
  site.use_arj = options.use_arj;
  site.log = &log;
  site.cfg = DemoConfig();

  auto confs = DemoConferences(site.cfg.BbsHome);
  log << "Writing the sample BBS \"" << kBbsName << "\" into " << site.root << "\n";
  WriteSettings(site, confs);
  for (const auto& c : confs) {
    log << "  conference " << c.number << ": " << c.name << "\n";
    for (const auto& a : c.areas) WriteArea(site, a);
    if (c.upload) WriteArea(site, *c.upload);
  }
  // The same bytes, line ends included, that are packed as BBSAD.TXT, so the CRC fits the member.
  std::string ad = BbsAdText();
  WriteSiteLists(
      site, Hex8(static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(ad.data()),
                                                  static_cast<uInt>(ad.size())))));
  WriteScripts(site);
  WriteLogs(site);
  log << "Done: " << site.files_written << " files. Start zolt in " << site.root << "\n";
}

int WriteDemoSite(const std::string& host_dir, std::ostream& log) {
  try {
    BuildDemoSite(host_dir, DemoOptions{}, log);
    return 0;
  } catch (const std::exception& e) {
    // Files written before the failure stay, and CheckTarget then refuses a second run until the
    // directory is emptied.
    log << "zsetup demo: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace zolt::demo
