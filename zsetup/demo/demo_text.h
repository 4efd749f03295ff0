// The sample BBS's contents: conferences, areas and their entries, and the
// texts of its site files. Plain data; demo_site.cpp writes it to disk.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "demo/bbs_records.h"
#include "demo/site_records.h"

namespace zolt::demo {

inline constexpr const char* kBbsName = "Harbor Light BBS";

enum class Kind {
  kZip,       // ZIP with FILE_ID.DIZ, text members and a board ad
  kEicarZip,  // ZIP holding the antivirus test file
  kArj,       // ARJ through the host arj (left out without it)
  kLzh,       // LZH through the host lha (left out without it)
  kArc,       // ARC through the host arc (left out without it)
  k7z,        // 7z through the host 7z (left out without it)
  kPlainZip,  // ZIP without FILE_ID.DIZ and comment
  kBrokenZip, // ZIP whose central directory is cut short
  kText,      // plain text file
  kGif,
  kJpeg,
  kOffLine,  // listed as OFF-LINE, no file
  kDeleted,  // listed as DELETED / *NUKED*, no file
  kMissing,  // listed with a date but the file is gone
};

struct DemoItem {
  std::string name;
  Kind kind = Kind::kZip;
  std::vector<std::string> desc;  // first line, then continuation lines
  int age = 0;                    // days before today
  bool listed = true;             // false: on disk only, for the adopt command
  bool program = false;           // the archive also holds an .EXE
  int width = 0, height = 0;      // pictures
  long listed_size = 0;           // size column of an entry without a file
};

struct DemoArea {
  AreaDef def;               // as the area record holds it
  std::string download_dir;  // def.path with "..\" resolved
  std::vector<std::string> header;
  std::vector<DemoItem> items;
};

struct DemoConference {
  int number = 0;
  std::string name;
  std::string list_path;  // empty: no file areas
  std::vector<DemoArea> areas;
  std::optional<DemoArea> upload;
};

std::vector<DemoConference> DemoConferences(const std::string& bbs_home);

std::string DocText(const DemoItem& item);
std::string BbsAdText();
std::string NfoAdText();
std::string ZipComment();
std::vector<std::string> SiteAdLines();
std::vector<std::string> MacrosLines();
std::vector<std::string> BrowserMenuLines();
std::vector<std::string> AreaMenuLines();
std::vector<std::string> TitleScreenLines(bool tri);
std::vector<TransferDef> TransferRecords(long today);
std::vector<std::string> CallerLogLines(long today, int node);
std::vector<UserDef> DemoUsers();

}  // namespace zolt::demo
