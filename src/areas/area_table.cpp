/*
 * Turns a conference's area list into an AreaTable and keeps the two in step when areas trade
 * places. LoadAreas looks up the conference, stores its name and list path in ConfState and passes
 * the path to LoadAreaList, which feeds each record or line to ParseAreaRecord. The four vectors
 * of the table are parallel: one index, the area number, addresses them all. SelectArea later
 * copies one entry out and makes it the current area.
 */
#include "areas/area_table.h"

#include <algorithm>

#include "dos/val.h"
#include "dos/error.h"
#include "dos/files.h"
#include "listing/entry.h"
#include "screen/format.h"
#include "screen/text_case.h"

namespace areas {
namespace {

std::string CutAtNul(std::string s) {
  const std::size_t nul = s.find('\0');
  if (nul != std::string::npos) s.erase(nul);
  return s;
}

// "..\" at the start stands for the BBS's home directory.
std::string CleanPath(const AreaSettings& s, std::string path) {
  // No separator is added, so BbsHome must end in one: "..\FILES" with "C:\BBS\" becomes
  // "C:\BBS\FILES".
  if (path.starts_with("..\\")) path = s.BbsHome + path.substr(3);
  return CutAtNul(std::move(path));
}

// Sizes all four vectors together, since the bounds checks look only at AreaDirFile. Entries
// already filled survive growth.
void Resize(AreaTable& t, std::size_t n) {
  t.AreaDirFile.resize(n);
  t.AreaPath.resize(n);
  t.AreaName.resize(n);
  t.AreaSort.resize(n, 0);
}

// Callers ignore the returned name and use this as an existence check that reports the DOS path.
std::string HostMissing(const dos::Fs& fs, std::string_view path) {
  std::string host = fs.FindHost(path);
  if (host.empty()) throw dos::Error(dos::kFileNotFound, std::string(path));
  return host;
}

}  // namespace

std::string CutField(const AreaSettings& s, std::string_view record, int pos, int len) {
  if (pos < 1 || static_cast<std::size_t>(pos) > record.size()) return "";
  const std::size_t at = static_cast<std::size_t>(pos - 1);
  // Here pos points at the count byte and len is ignored: a byte of 5 takes the next 5 characters.
  // A count running past the record is cut at its end.
  if (s.RecLengthPrefixed == 1) {
    const auto count = static_cast<unsigned char>(record[at]);
    return std::string(record.substr(at + 1, count));
  }
  return std::string(record.substr(at, len > 0 ? static_cast<std::size_t>(len) : 0));
}

void ParseAreaRecord(const AreaSettings& s, std::string_view record, AreaTable& table, int i) {
  if (i < 1) return;
  // Normally the loader has sized the table already; the second upload area is one entry that
  // makes it grow here.
  if (static_cast<std::size_t>(i) >= table.AreaDirFile.size()) {
    Resize(table, static_cast<std::size_t>(i) + 2);
  }
  const auto at = static_cast<std::size_t>(i);
  const auto field = [&](int pos, int len) {
    return listing::RightTrim(CutField(s, record, pos, len));
  };
  std::string dir_file = s.AreaDirFilePos > 0
                             ? screen::UpperCase(field(s.AreaDirFilePos, s.AreaDirFileLen))
                             : std::string();
  std::string path = screen::UpperCase(field(s.AreaPathPos, s.AreaPathLen));
  std::string name = field(s.AreaNamePos, s.AreaNameLen);
  int sort = 0;
  // A position beyond a short record leaves the sort type at 0. The byte is read unsigned, giving
  // 0 to 255.
  if (s.AreaSortPos > 0 && static_cast<std::size_t>(s.AreaSortPos) <= record.size()) {
    sort = static_cast<unsigned char>(record[static_cast<std::size_t>(s.AreaSortPos - 1)]);
  }
  // Upper-casing is done before this, so BbsHome goes in with its own case.
  dir_file = CleanPath(s, std::move(dir_file));
  path = CleanPath(s, std::move(path));
  if (s.BbsType == 3) {
    // Must follow CleanPath: a backslash added behind a NUL would be cut off with it.
    path += '\\';
    name = CutAtNul(std::move(name));
  }
  table.AreaDirFile[at] = std::move(dir_file);
  table.AreaPath[at] = std::move(path);
  table.AreaName[at] = std::move(name);
  table.AreaSort[at] = static_cast<std::int16_t>(sort);
}

AreaTable LoadAreaList(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path,
                       int conf) {
  AreaTable t;
  if (list_path.empty()) return t;
  if (s.BbsType == 4) {
    HostMissing(fs, list_path);
    std::vector<std::string> lines = dos::ReadAllLines(fs, list_path);
    // Keeps the AreaCount + 2 size even when no line defines an area.
    Resize(t, 2);
    std::string upper_list = screen::UpperCase(std::string(list_path));
    const std::size_t confdata = upper_list.find("CONFDATA.");
    for (const std::string& line : lines) {
      if (!line.starts_with("CONF_FILEPATH")) continue;
      const std::string number(line.size() >= 15 ? std::string_view(line).substr(14, 7) : "");
      const int n = static_cast<int>(dos::Val(number));
      if (n < 1) continue;  // no area number: nothing to fill
      // Lines may come in any order. AreaCount is the highest number seen, numbers skipped stay as
      // blank entries, and a repeated number overwrites the earlier one.
      if (n > t.AreaCount) {
        t.AreaCount = n;
        Resize(t, static_cast<std::size_t>(n) + 2);
      }
      ParseAreaRecord(s, line, t, n);
      // Replaces the listing path just parsed, so it must come after ParseAreaRecord. With the
      // list "C:\C2\CONFDATA.DAT", area 3 gets "C:\C2\DIR3.TXT".
      if (confdata != std::string::npos) {
        t.AreaDirFile[static_cast<std::size_t>(n)] =
            std::string(list_path.substr(0, confdata)) + "DIR" + std::to_string(n) + ".TXT";
      }
    }
    return t;
  }

  if (s.AreaRecLength < 1) throw dos::Error(dos::kBadRecordLength, std::string(list_path));
  HostMissing(fs, list_path);
  dos::RecordFile list(fs, list_path, static_cast<std::size_t>(s.AreaRecLength),
                       dos::RecordFile::Mode::kReadOnly);
  const std::int64_t records = list.Count();
  t.ListRecords = records;
  Resize(t, static_cast<std::size_t>(records) + 2);
  for (std::int64_t i = 1; i <= records; ++i) {
    ParseAreaRecord(s, list.Get(i), t, static_cast<int>(i));
  }
  // Set before the upload areas, which are numbered on from here. ListRecords keeps the count
  // without them.
  t.AreaCount = static_cast<int>(records);
  t.UploadArea = 0;

  if (s.BbsType == 1 && s.ConfMax > 0) {
    HostMissing(fs, "UPLDIR.LST");
    dos::RecordFile upl(fs, "UPLDIR.LST", static_cast<std::size_t>(s.AreaRecLength),
                        dos::RecordFile::Mode::kReadOnly);
    // Conference 2 uses records 5 and 6. A record that starts with a blank is skipped and takes no
    // area number.
    const std::int64_t first = 2 * static_cast<std::int64_t>(conf) + 1;
    for (std::int64_t r = first; r <= first + 1; ++r) {
      // A record past the end is not an upload area (it would read as NULs).
      if (r > upl.Count()) break;
      const std::string rec = upl.Get(r);
      if (rec.empty() || rec[0] == ' ') continue;
      ++t.AreaCount;
      ParseAreaRecord(s, rec, t, t.AreaCount);
      // Only the first record of the pair can become UploadArea; the second is added as an
      // ordinary area.
      if (r == first) t.UploadArea = t.AreaCount;
    }
  }
  return t;
}

AreaTable LoadAreas(const dos::Fs& fs, const AreaSettings& s, ConfState& conf) {
  // A conference outside Confs.dat comes back with a blank path, which gives an empty table, not
  // an error.
  Conference c = LookupConference(fs, conf.CurrentConf);
  conf.ConfName = c.Name;
  conf.ConfListPath = c.ListPath;
  return LoadAreaList(fs, s, conf.ConfListPath, conf.CurrentConf);
}

SelectedArea SelectArea(const AreaTable& table, ConfState& conf, int i) {
  SelectedArea a;
  // Checked before CurrentArea changes, so a failed call leaves the conference state as it was.
  if (i < 1 || static_cast<std::size_t>(i) >= table.AreaDirFile.size()) {
    throw dos::Error(dos::kSubscriptOutOfRange, "area " + std::to_string(i));
  }
  const auto at = static_cast<std::size_t>(i);
  conf.CurrentArea = i;
  a.ListingPath = table.AreaDirFile[at];
  a.DownloadDir = table.AreaPath[at];
  a.Title = table.AreaName[at];
  a.SortType = table.AreaSort[at];
  return a;
}

void SwapAreaRecords(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path,
                     AreaTable& table, int a, int b) {
  if (s.BbsType == 4 || s.AreaRecLength < 1) throw dos::Error(dos::kBadFileMode, "");
  dos::RecordFile list(fs, list_path, static_cast<std::size_t>(s.AreaRecLength));
  // Upload areas are numbered past the list records and live in another file, so they are refused
  // here.
  if (a < 1 || b < 1 || a > list.Count() || b > list.Count()) {
    throw dos::Error(dos::kBadRecordNumber, std::string(list_path));
  }
  // Both records are read before either is written. The table is swapped last, so a file error
  // that throws leaves it untouched.
  const std::string ra = list.Get(a);
  const std::string rb = list.Get(b);
  list.Put(a, rb);
  list.Put(b, ra);
  list.Flush();
  const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
  std::swap(table.AreaDirFile[ia], table.AreaDirFile[ib]);
  std::swap(table.AreaPath[ia], table.AreaPath[ib]);
  std::swap(table.AreaName[ia], table.AreaName[ib]);
  std::swap(table.AreaSort[ia], table.AreaSort[ib]);
}

}  // namespace areas
