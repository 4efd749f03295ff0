/*
 * Supplies the contents of the sample board: conferences with their areas and items, the texts
 * inside archives, menus, title screens, logs and users. Small builders fill DemoItem values, Area
 * and UploadArea add paths and a header, and DemoConferences puts the tree together; the other
 * functions return finished texts, lines or records. Nothing here touches the disk. Some facts
 * stand in several tables: an upload in TransferRecords has the age of its listing entry, and the
 * callers in the logs also stand in DemoUsers, so an edit in one table has to be carried to the
 * others.
 */
#include "demo/demo_text.h"

#include "demo/listing_text.h"
#include "dos/cp437.h"

namespace zolt::demo {

namespace {

DemoItem Zip(std::string name, std::vector<std::string> desc, int age, bool program = false) {
  // kind, listed and the picture size keep DemoItem's defaults; the builders below change them on
  // top of this one.
  DemoItem i;
  i.name = std::move(name);
  i.desc = std::move(desc);
  // Days before the site's date, so a larger age means an older file.
  i.age = age;
  // When true, ZipMembers adds an .EXE to the archive.
  i.program = program;
  return i;
}

DemoItem Of(Kind kind, std::string name, std::vector<std::string> desc, int age) {
  // Starts from Zip so that the common fields are set in one place; program stays false.
  DemoItem i = Zip(std::move(name), std::move(desc), age);
  i.kind = kind;
  return i;
}

DemoItem Picture(Kind kind, std::string name, int w, int h, std::vector<std::string> desc,
                 int age) {
  DemoItem i = Of(kind, std::move(name), std::move(desc), age);
  // The picture is generated from these two, so a size named in the description must be the same,
  // as in HARBOR.JPG with 320x200.
  i.width = w;
  i.height = h;
  return i;
}

DemoItem Unlisted(DemoItem i) {
  // Wraps another builder's result: the file is still made, but the area's listing gets no entry
  // for it.
  i.listed = false;
  return i;
}

DemoItem Sized(DemoItem i, long size) {
  // Shown only for an item without a file. A file on disk is listed with its real size, and a
  // DELETED entry shows *NUKED* instead.
  i.listed_size = size;
  return i;
}

std::vector<std::string> Header(const std::string& title) {
  // With its colour code the bar is 62 bytes, long enough for CheckHeaderLine to look at; the
  // block character in column 23 lets it pass.
  std::string bar_top = "@X09" + std::string(58, '\xDC');     // lower half blocks
  std::string bar_bottom = "@X09" + std::string(58, '\xDF');  // upper half blocks
  // The text before kBbsName is 22 bytes long, so the name begins in column 23 and CheckHeaderLine
  // passes as long as that first character is not a blank. The empty last line parts the header
  // from the entries.
  return {bar_top, "@X1F  " + title, "@X1E  File listing of " + std::string(kBbsName), bar_bottom,
          ""};
}

// The several-page area: 40+ entries of one- to three-line descriptions.
std::vector<DemoItem> GeneralFiles() {
  // line2 is null for a one-line description.
  struct Row {
    const char* name;
    const char* line1;
    const char* line2;
  };
  // Kept in name order. Rows 1 and 17, counted from 0, are addressed by index below and by age in
  // TransferRecords, so a row put in before either of them moves the uploader lines to other files
  // and breaks the match of the dates.
  static const Row kRows[] = {
      {"4DOSHELP.ZIP", "Help texts for the 4DOS command shell", nullptr},
      {"ANSIDRAW.ZIP", "@X0EANSI drawing program@X07 with block fonts",
       "Mouse support, 50-line mode"},
      {"ASCTABLE.TXT", "ASCII and extended character table", nullptr},
      {"BACKDROP.ZIP", "Desktop backgrounds for text mode", nullptr},
      {"BATUTIL.ZIP", "Batch file helpers: ASK, WAIT, BEEP", "Works with DOS 3.3 and later"},
      {"BBSLIST.TXT", "List of local boards, updated monthly", nullptr},
      {"BIORHYTH.ZIP", "Biorhythm charts for the whole family", nullptr},
      {"CALCPLUS.ZIP", "Pop-up calculator with paper tape", "Memory resident, 6K of RAM"},
      {"CALENDAR.ZIP", "Perpetual calendar with holidays", nullptr},
      {"CDPLAYER.ZIP", "Play audio CDs from the DOS prompt", nullptr},
      {"CHECKBK.ZIP", "Checkbook balancing program", "Prints monthly reports"},
      {"CLOCKSET.ZIP", "Sets the clock from a time service", nullptr},
      {"COLORDIR.ZIP", "@X0ACOLOUR DIR@X07 - colour directory lists", nullptr},
      {
          "DISKCAT.ZIP",
          "Catalogue your floppy disks",
          "Searches by name or description",
      },
      {"DOSREF.ZIP", "DOS command reference, hypertext", nullptr},
      {"EDLINPLS.ZIP", "A better line editor than EDLIN", nullptr},
      {"FAXCOVER.ZIP", "Fax cover sheet templates", nullptr},
      {"FINDDUPE.ZIP", "Finds duplicate files on your disks", "Compares by size and CRC"},
      {"FONTEDIT.ZIP", "EGA/VGA screen font editor", nullptr},
      {"GENEALOG.ZIP", "Family tree database", "GEDCOM import and export"},
      {"GRADEBK.ZIP", "Grade book for teachers", nullptr},
      {"HEXVIEW.ZIP", "Hex file viewer and patcher", nullptr},
      {"INVOICE.ZIP", "Small business invoicing", nullptr},
      {"JOKES.TXT", "A collection of clean jokes", nullptr},
      {"KEYMAC.ZIP", "Keyboard macro recorder", "Hot keys for any program"},
      {"LABELS.ZIP", "Mailing label printer", nullptr},
      {"LOANCALC.ZIP", "Loan and mortgage calculator", nullptr},
      {"MAILLIST.ZIP", "Mailing list manager", nullptr},
      {"MENUMKR.ZIP", "Build menus for your hard disk", "Password protection per entry"},
      {"MODEMDOC.TXT", "Hayes AT command summary", nullptr},
      {"MORSE.ZIP", "Learn the Morse code", nullptr},
      {"NOTEPAD.ZIP", "Pop-up note pad", nullptr},
      {"PHONEBK.ZIP", "Phone book with auto dialer", nullptr},
      {"PRINTSET.ZIP", "Printer setup codes for 200 printers", nullptr},
      {"QUIZMSTR.ZIP", "Make and give multiple choice quizzes", nullptr},
      {"RECIPES.ZIP", "Recipe database with 500 recipes", "Scales servings up or down"},
      {"SCRNSAVE.ZIP", "Text mode screen saver", nullptr},
      {"SPELLCHK.ZIP", "Spelling checker for text files", "80,000 word dictionary"},
      {"TIMELOG.ZIP", "Logs the time spent on projects", nullptr},
      {"TYPETUTR.ZIP", "Typing tutor with games", nullptr},
      {"UNITCONV.ZIP", "Converts between 400 units", nullptr},
      {"VIEWTEXT.ZIP", "Fast text file viewer", nullptr},
      {"WORDPUZ.ZIP", "Word search puzzle maker", nullptr},
      {"ZIPCODE.ZIP", "Zip code lookup by city", nullptr},
  };
  std::vector<DemoItem> items;
  // Row i is 900 - 19 * i days old, so the last of the 44 rows comes to 900 - 43 * 19 = 83. The
  // table can grow to 48 rows; with a 49th the age turns negative and the date lies in the future.
  int age = 900;
  for (const auto& r : kRows) {
    std::vector<std::string> desc = {r.line1};
    if (r.line2) desc.emplace_back(r.line2);
    std::string name = r.name;
    // Looks at the last four characters, capitals only: .TXT rows become plain text files, the
    // others ZIPs with a program inside.
    bool text = name.size() > 4 && name.compare(name.size() - 4, 4, ".TXT") == 0;
    items.push_back(text ? Of(Kind::kText, name, desc, age) : Zip(name, desc, age, true));
    age -= 19;
  }
  // A third description line with the uploader, as the lab writes it.
  items[1].desc.emplace_back("Uploaded by: Jane Smith");
  // Row 17 is FINDDUPE.ZIP, 900 - 17 * 19 = 577 days old; TransferRecords has its upload on the
  // same day and by the same caller.
  items[17].desc.emplace_back("Uploaded by: Bob Jones");
  // Appended after the table, so the row indexes used above stay as they are.
  items.push_back(Unlisted(Zip("EXTRA.ZIP", {"Copied in by hand, not yet listed"}, 2)));
  return items;
}

// GAME12 and GAME13 are 200 and 20 days old, which are also the days of their uploads in
// TransferRecords. Colour codes count toward the 45 bytes WriteArea allows a description line: the
// first line of GAME13 has 8 bytes of codes and 37 of text, exactly 45, and one more would make
// WriteArea throw.
std::vector<DemoItem> Games() {
  return {
      Zip("CHESS30.ZIP", {"@X0FChess v3.0@X07 - play the computer", "Ten levels, opening book"},
          700, true),
      // Successive versions of one program, for SHRINK.
      Zip("GAME11.ZIP",
          {"Galaxy Trader v1.1 - space trading game", "Buy low, sell high across 50",
           "star systems. Needs EGA."},
          400, true),
      Zip("GAME12.ZIP",
          {"Galaxy Trader v1.2 - space trading game", "New: pirates and a save game", "Needs EGA."},
          200, true),
      Zip("GAME13.ZIP",
          {"@X0EGalaxy Trader v1.3@X07 - trading in space", "New: sound card support",
           "Needs EGA, AdLib or SB optional", "Uploaded by: Bob Jones"},
          20, true),
      Zip("MAZEWAR.ZIP", {"Maze War - two players by modem"}, 350, true),
      Zip("TETRIX.ZIP", {"Falling blocks puzzle game", "@X0CHigh score table@X07 included"}, 120,
          true),
      Sized(Of(Kind::kOffLine, "SPACEW.ZIP", {"Space War classic (moved to tape)"}, 600), 0),
  };
}

// BOATS.GIF gets an entry with a made-up size and no file, the case of a listed name that the disk
// lacks.
std::vector<DemoItem> Pictures() {
  return {
      Picture(Kind::kGif, "SUNSET.GIF", 640, 480, {"Sunset over the harbour"}, 60),
      Picture(Kind::kJpeg, "HARBOR.JPG", 320, 200, {"The harbour light at night", "JPEG, 320x200"},
              45),
      Picture(Kind::kGif, "LOGO.GIF", 320, 200, {"@X0BHarbor Light@X07 logo"}, 30),
      Sized(Of(Kind::kMissing, "BOATS.GIF", {"Sailing boats (file gone from disk)"}, 90), 51234),
  };
}

// Gathers the kinds with their own branch in WriteItemFile: one archive per host archiver, a ZIP
// without FILE_ID.DIZ, one with its central directory cut, and DELETED and OFF-LINE entries. Where
// a host archiver is missing, its file and entry both drop out, so the length of this listing
// depends on the machine. The _cp literal is there for the square, which is one byte in code page
// 437 but three in UTF-8, and the line width is counted in bytes.
std::vector<DemoItem> Utilities() {
  return {
      Of(Kind::kArj, "DISKTOOL.ARJ", {"Disk tools: sector editor, unerase", "ARJ archive"}, 300),
      Zip("DIRSORT.ZIP", {"Sorts directory entries on disk"}, 250, true),
      Zip("PKFIX.ZIP", {"Repairs damaged archives"}, 180, true),
      Zip("TEXTED.ZIP", {"Small text editor, WordStar keys", "Undo, block moves, macros"}, 90,
          true),
      Of(Kind::kLzh, "LHTOOLS.LZH", {"Disk cache and keyboard tools", "LZH archive"}, 140),
      Of(Kind::kArc, "CLASSIC.ARC", {"Early BBS door collection", "ARC archive"}, 900),
      Of(Kind::k7z, "NEWTOOLS.7Z", {"Command line tools, 7-Zip archive"}, 20),
      Of(Kind::kPlainZip, "QUICKREF.ZIP", {"Quick reference cards, no DIZ"}, 75),
      Of(Kind::kBrokenZip, "BROKEN.ZIP", {"Interrupted upload: repair with PKZIPFIX"}, 5),
      Sized(Of(Kind::kDeleted, "CRACKME.ZIP",
               {"@X0C■ Nuked: commercial software"_cp.str(), "Not allowed on this board"}, 400),
            0),
      Sized(Of(Kind::kOffLine, "OLDTOOL.ZIP", {"Old disk utility, on tape 3"}, 800), 0),
  };
}

// VIRTEST, NEWTOOL and FRESH are 1, 0 and 0 days old, the same as their uploads in
// TransferRecords. The age of OLDGAME is 4 * 365 = 1460 days, and TETRIX.ZIP repeats a name of the
// Games area, so renaming it there takes the duplicate away here.
std::vector<DemoItem> MainUploads() {
  return {
      Of(Kind::kEicarZip, "VIRTEST.ZIP", {"Antivirus test upload"}, 1),
      Zip("NEWTOOL.ZIP", {"New upload, not yet processed"}, 0, true),
      // For the lab: files four years old, and a game the board has already.
      Zip("OLDGAME.ZIP", {"Old game uploaded again"}, 1460, true),
      Zip("TETRIX.ZIP", {"Falling blocks puzzle (uploaded again)"}, 2, true),
      Unlisted(Zip("FRESH.ZIP", {"Fresh upload waiting for a listing"}, 0, true)),
      Unlisted(Of(Kind::kText, "NOTES.TXT", {"Notes left by a caller"}, 0)),
  };
}

DemoArea Area(const std::string& bbs_home, const std::string& dir, int n, std::string name,
              const std::string& files, std::vector<DemoItem> items, int sort = 1,
              bool relative = false) {
  DemoArea a;
  a.def.dir_file = bbs_home + dir + "\\DIR" + std::to_string(n);
  a.download_dir = bbs_home + dir + "\\" + files + "\\";
  a.def.path = relative ? "..\\" + dir + "\\" + files + "\\" : a.download_dir;
  a.def.name = std::move(name);
  a.def.sort = sort;
  // Reads a.def.name, since name itself was moved from two lines above.
  a.header = Header(a.def.name);
  a.items = std::move(items);
  return a;
}

DemoArea UploadArea(const std::string& bbs_home, const std::string& dir, std::string name,
                    std::vector<DemoItem> items) {
  DemoArea a;
  // The listing is UPLOADS and the directory UPLOAD: both lie in the same directory, so they
  // cannot share a name. def.sort keeps its default of 0 here.
  a.def.dir_file = bbs_home + dir + "\\UPLOADS";
  a.download_dir = bbs_home + dir + "\\UPLOAD\\";
  a.def.path = a.download_dir;
  a.def.name = std::move(name);
  a.header = Header(a.def.name);
  a.items = std::move(items);
  return a;
}

}  // namespace

std::vector<DemoConference> DemoConferences(const std::string& home) {
  // Index and conference number agree, and WriteSettings turns this order into record numbers. A
  // new conference therefore goes at the end, with ConfMax and ConfFlags extended in DemoConfig.
  std::vector<DemoConference> c(4);
  c[0] = {0, "Main Board", home + "MAIN\\DIR.LST", {}, {}};
  c[0].areas = {Area(home, "MAIN", 1, "General Files", "GENERAL", GeneralFiles()),
                Area(home, "MAIN", 2, "Games", "GAMES", Games(), 1, true),
                Area(home, "MAIN", 3, "Pictures", "PICS", Pictures(), 2),
                Area(home, "MAIN", 4, "Utilities", "UTILS", Utilities())};
  c[0].upload = UploadArea(home, "MAIN", "Main Board Uploads", MainUploads());

  c[1] = {1, "Programmers", home + "PROG\\DIR.LST", {}, {}};
  c[1].areas = {
      Area(home, "PROG", 1, "C and C++", "CPP",
           {Zip("CLIB.ZIP", {"String and list routines for C", "Turbo C and Microsoft C"}, 500),
            Zip("MAKEGEN.ZIP", {"Generates makefiles from sources"}, 200)}),
      Area(home, "PROG", 2, "Pascal", "PASCAL",
           {Zip("TPUTILS.ZIP", {"Turbo Pascal units: windows, menus"}, 450),
            Zip("PASFMT.ZIP", {"Pascal source formatter"}, 150)}),
      Area(home, "PROG", 3, "Assembler", "ASM",
           {Zip("ASMTUT.ZIP", {"@X0AAssembler tutorial@X07, 12 lessons", "With example programs"},
                320)})};
  c[1].upload = UploadArea(home, "PROG", "Programmer Uploads",
                           {Zip("QSORT.ZIP", {"Quicksort in C and Pascal"}, 3)});

  // Closed by the third letter of ConfFlags, yet written in full like the others: BuildDemoSite
  // does not look at the flags.
  c[2] = {2, "Archive Vault", home + "VAULT\\DIR.LST", {}, {}};
  c[2].areas = {Area(home, "VAULT", 1, "Old Games", "OLDGAMES",
                     {Zip("ADVENT.ZIP", {"The original cave adventure"}, 2000, true),
                      // A planted duplicate of the Games area's entry and file, for the
                      // duplicate checker.
                      Zip("MAZEWAR.ZIP", {"Maze War - two players by modem"}, 1900, true)}),
                Area(home, "VAULT", 2, "Old Utilities", "OLDUTILS",
                     {Zip("SWEEP.ZIP", {"Runs a command in every directory"}, 1800)}),
                Area(home, "VAULT", 3, "Old Texts", "OLDTEXTS",
                     {Of(Kind::kText, "HISTORY.TXT", {"History of the board"}, 1500)})};
  // No items, so the listing holds just the header and the upload directory stays empty.
  c[2].upload = UploadArea(home, "VAULT", "Vault Uploads", {});

  c[3] = {3, "Sysop", home + "SYSOP\\DIR.LST", {}, {}};
  // In the tape area TAPEIDX.ZIP has a file on disk while OLDLOGS.ZIP is an entry only; both carry
  // the same tape number in the last line of their description.
  c[3].areas = {
      Area(home, "SYSOP", 1, "New Arrivals", "NEW",
           {Zip("BBSDOOR.ZIP", {"Door game for the board", "Needs a FOSSIL driver"}, 10, true)}),
      Area(home, "SYSOP", 2, "OFFLINE STORAGE", "OFFLINE",
           {Sized(Of(Kind::kOffLine, "FULLBAK.ZIP", {"Full backup of the board"}, 100), 0)}),
      Area(home, "SYSOP", 3, "TAPE LIBRARY", "TAPES",
           {Zip("TAPEIDX.ZIP", {"Index of the backup tapes", "■ TAPE #: 7"_cp.str()}, 60),
            Sized(Of(Kind::kOffLine, "OLDLOGS.ZIP",
                     {"Caller logs of last year", "■ TAPE #: 7"_cp.str()}, 400),
                  0)})};
  c[3].upload = UploadArea(home, "SYSOP", "Sysop Uploads", {});
  return c;
}

std::string DocText(const DemoItem& item) {
  // The underline is as long as the name, so a DOC for GAME11.ZIP starts with the name and ten
  // equals signs.
  std::vector<std::string> l = {item.name, std::string(item.name.size(), '='), ""};
  for (const auto& d : item.desc) {
    std::string plain;
    for (std::size_t i = 0; i < d.size(); ++i) {
      // The same rule as StripCodes in demo_site.cpp: "@X" and the two characters after it go,
      // three by this step and one by the loop's own.
      if (d.compare(i, 2, "@X") == 0 && i + 3 < d.size()) {
        i += 3;
        continue;
      }
      plain += d[i];
    }
    l.push_back(plain);
  }
  l.insert(l.end(),
           {"", "This is a sample file of the ZOLT demonstration board.", "It has no other use."});
  std::string out;
  for (const auto& s : l) out += s + "\r\n";
  return out;
}

// BuildDemoSite puts the CRC of this text into ZAP.LST and the archives pack it as BBSAD.TXT, so
// an edit here reaches both at once. It also holds the phrases NIGHT OWL BBS and CALL NOW AT,
// which ADTEXT.LST lists.
std::string BbsAdText() {
  return "Call the NIGHT OWL BBS - 2 nodes, 14400 baud\r\n"
         "CALL NOW AT 555-0199, 24 hours a day!\r\n";
}

// Packed as NIGHTOWL.NFO, it fits no name pattern of ZAP.LST, so it has to keep at least one of
// the ADTEXT.LST phrases to be recognised as an advertisement.
std::string NfoAdText() {
  return "  Another fine release brought to you by\r\n"
         "           NIGHT OWL BBS\r\n"
         "   Thousands of files - CALL NOW AT 555-0199\r\n";
}

// WriteItemFile attaches this to ordinary ZIP items only; the antivirus sample, the one without a
// DIZ and the cut one have no comment.
std::string ZipComment() {
  return "Downloaded from the Night Owl BBS - 555-0199";
}

std::vector<std::string> SiteAdLines() {
  return {"@X0B■ @X0FHarbor Light BBS@X0B ■ @X07sample board of ZOLT ■"_cp.str()};
}

// A bracketed name opens each section and [-END-] closes the list; the entries are numbered afresh
// from 01 in each. An entry is a title, a number and a text parted by commas, and none of the
// three holds a comma itself.
std::vector<std::string> MacrosLines() {
  return {"[-NUKE-]",
          "01) Pirated,0,Commercial software is not allowed here.",
          "02) Corrupt,2,The archive failed its integrity test.",
          "03) Old files,1,Files older than two years are not credited.",
          "04) Duplicate,1,This file is already on the board.",
          "[-BONUS-]",
          "01) Great upload,2,Thank you for a great upload!",
          "02) Rare file,3,A rare find - thank you.",
          "[-WARNINGS-]",
          "01) Descriptions,0,Please describe your uploads properly.",
          "02) Board ads,0,Please remove other boards' ads before uploading.",
          "[-END-]"};
}

// Item codes: 3 characters = a character code, 4 = a letter and a scan code.
std::vector<std::string> BrowserMenuLines() {
  // The first line is the number of menus, and each menu title carries the number of its items,
  // separator included: Files has seven commands and one separator, hence 8. An item added or
  // removed has to be counted there. In the codes, 077 is the letter M and 014 is Ctrl+N.
  std::string sep = std::string(22, '\xC4');  // separator line
  return {"3",
          "Files,8",
          "Move tagged       M,077",
          "Copy tagged       C,067",
          "Delete tagged     D,068",
          "Nuke tagged    Ctrl+N,014",
          sep + ",000",
          "Adopt new files   W,087",
          "Sort listing      S,083",
          "Save listing  Ctrl+S,019",
          "Lab,4",
          "Process file      P,080",
          "Get FILE_ID.DIZ   G,071",
          "Lab options       B,066",
          "SHRINK descs  Alt+S,A031",
          "View,4",
          "View archive      V,086",
          "Directory viewer  R,082",
          "Switch view     Tab,009",
          "Help             F1,K059"};
}

std::vector<std::string> AreaMenuLines() {
  // Laid out as in BrowserMenuLines, so the counts need the same care: 3 menus with 5, 5 and 2
  // items, the separator being one of the first five.
  std::string sep = std::string(20, '\xC4');
  return {"3",
          "Areas,5",
          "Open area     Enter,013",
          "Sort all areas    S,083",
          "Drive overview    H,072",
          sep + ",000",
          "Quit              Q,081",
          "Reports,5",
          "File listing      V,086",
          "New uploads       U,085",
          "Zippy scan        Z,090",
          "Master list       M,077",
          "Dupe checker      D,068",
          "Setup,2",
          "Add area          A,065",
          "Reorder areas     O,079"};
}

// Title screen under the program's own texts (row 9 title, rows 11-20 the
// conference list, row 19 the version, row 24 the conference name): a picture
// on rows 1-7, rows below cleared. Every line starts with a colour code,
// without which the display routine prints nothing.
std::vector<std::string> TitleScreenLines(bool tri) {
  // Seven picture rows; the loop at the end adds 18 rows holding just "@X07", which brings the
  // screen to 25. The drawn rows go through _cp because their blocks are typed as UTF-8, while the
  // bars are given as code page 437 bytes already.
  std::vector<std::string> l = {
      "@X01" + std::string(79, '\xDC'),
      "@X1E   ▄                                                                         ▄"_cp.str(),
      "@X1E  ███   @X1FH A R B O R   L I G H T   B B S@X1E                                 ███"_cp
          .str(),
      "@X1E  ▐█▌   @X17a sample board for the ZOLT file manager@X1E                          ▐█▌"_cp
          .str(),
      "@X1E  ▐█▌   @X17conferences 0-3 · listings · logs · lab@X1E                           ▐█▌"_cp
          .str(),
      "@X19 ░▒▓█▓▒░ ░▒▓█▓▒░ ░▒▓█▓▒░ ░▒▓█▓▒░ ░▒▓█▓▒░ ░▒▓█▓▒░ ░▒▓█▓▒░ ░▒▓█▓▒░ ░▒▓█▓▒░ ░▒▓"_cp.str(),
      "@X01" + std::string(79, '\xDF'),
  };
  // Index 3 is the fourth picture row, the one with the board's subtitle. A row put in above it
  // would make this replace the wrong one.
  if (tri)
    l[3] =
        "@X1E  ▐█▌   @X17letter menu edition@X1E                                               ▐█▌"_cp
            .str();
  while (l.size() < 25) l.push_back("@X07");
  return l;
}

std::vector<TransferDef> TransferRecords(long today) {
  // Dates are given as ages, so the log moves with the site's date just as the listings do.
  auto d = [&](int age) { return ListingDate(today - age); };
  // The first field is true for an upload. Uploads carry the age of their listing entry:
  // ANSIDRAW.ZIP is row 1 of GeneralFiles, hence 900 - 19, and FINDDUPE.ZIP is row 17. The times
  // of the recent transfers fall within a call of the same caller in CallerLogLines, so the two
  // tables change together.
  return {
      {true, "JANE SMITH", d(900 - 19), "18:02", "ANSIDRAW.ZIP", 1, 0, 1640},
      {true, "BOB JONES", d(900 - 17 * 19), "20:44", "FINDDUPE.ZIP", 2, 0, 1420},
      {false, "TOM BAKER", d(150), "21:10", "CHESS30.ZIP", 1, 0, 1585},
      {true, "ALICE WONG", d(200), "19:30", "GAME12.ZIP", 1, 0, 1602},
      {false, "JANE SMITH", d(150), "22:05", "GAME12.ZIP", 1, 0, 1599},
      {true, "BOB JONES", d(20), "17:15", "GAME13.ZIP", 2, 0, 1688},
      {false, "TOM BAKER", d(12), "23:40", "GAME13.ZIP", 1, 0, 1702},
      {false, "ALICE WONG", d(9), "08:12", "GAME13.ZIP", 2, 0, 1377},
      {false, "MARY KAY", d(5), "12:30", "TETRIX.ZIP", 2, 0, 1611},
      {true, "TOM BAKER", d(1), "19:55", "VIRTEST.ZIP", 1, 0, 1590},
      {false, "JANE SMITH", d(1), "20:20", "SUNSET.GIF", 1, 0, 1644},
      {true, "MARY KAY", d(0), "09:05", "NEWTOOL.ZIP", 2, 0, 1533},
      {true, "MARY KAY", d(0), "09:12", "FRESH.ZIP", 2, 0, 1533},
      {false, "BOB JONES", d(0), "10:01", "TETRIX.ZIP", 2, 0, 1720},
  };
}

// Caller log of one node in the BBS's own layout: a dated logon line, event
// lines indented by six blanks, a dated logoff line.
std::vector<std::string> CallerLogLines(long today, int node) {
  // One call, with the age of its day in days and the times as texts.
  struct Call {
    int age;
    const char* on;
    const char* off;
    const char* user;
    const char* city;
    std::vector<std::string> events;
    // Entered by hand and not computed from on and off: 23:31 to 23:58 is 27. A changed time needs
    // a changed value here.
    int minutes;
  };
  std::vector<Call> calls;
  // Node 1 has its own calls, and every other number gets the second set. Within a set the calls
  // stand oldest first, which is the order they are written in.
  if (node == 1) {
    calls = {
        {12,
         "23:31",
         "23:58",
         "TOM BAKER",
         "PORTLAND, ME",
         {"(D) GAME13.ZIP    (288 cps)", "Message Left (#1021) to ALL"},
         27},
        {1,
         "19:40",
         "20:02",
         "TOM BAKER",
         "PORTLAND, ME",
         {"(U) VIRTEST.ZIP   (1590 cps)", "Comment Left to SYSOP"},
         22},
        {1,
         "20:10",
         "20:31",
         "JANE SMITH",
         "BANGOR, ME",
         {"(D) SUNSET.GIF    (1644 cps)", "Opened Door 1 (TRADEWARS)"},
         21},
        {0,
         "07:15",
         "07:26",
         "NEW CALLER",
         "BATH, ME",
         {"* NEW USER *  Registered as NEW CALLER", "Keyboard Timeout - logged out"},
         11},
    };
  } else {
    calls = {
        {9,
         "08:02",
         "08:25",
         "ALICE WONG",
         "AUGUSTA, ME",
         {"(D) GAME13.ZIP    (1377 cps)", "Message Left (#1022) to TOM BAKER"},
         23},
        {5, "12:20", "12:41", "MARY KAY", "CAMDEN, ME", {"(D) TETRIX.ZIP    (1611 cps)"}, 21},
        {0,
         "09:00",
         "09:30",
         "MARY KAY",
         "CAMDEN, ME",
         {"(U) NEWTOOL.ZIP   (1533 cps)", "(U) FRESH.ZIP     (1533 cps)"},
         30},
        {0,
         "09:55",
         "10:10",
         "BOB JONES",
         "ROCKLAND, ME",
         {"(D) TETRIX.ZIP    (1720 cps)", "Carrier Lost - caller dropped"},
         15},
    };
  }
  std::vector<std::string> l;
  for (const auto& c : calls) {
    // One date serves both the logon and the logoff line, so a call must not run past midnight.
    std::string date = ListingDate(today - c.age);
    l.push_back(std::string(62, '*'));
    l.push_back(date + " (" + c.on + ") " + c.user + " (" + c.city + ")");
    for (const auto& e : c.events) l.push_back("      " + e);
    l.push_back("      Minutes Used: " + std::to_string(c.minutes));
    l.push_back(date + " (" + c.off + ") " + c.user + " logged off");
  }
  return l;
}

std::vector<UserDef> DemoUsers() {
  // Holds the callers named in TransferRecords and CallerLogLines, plus SYSOP, the default
  // uploader of DemoConfig. The figures are constants and are not added up from the transfer
  // records. NEW CALLER has zeros throughout, in keeping with a single logged call without a
  // transfer.
  return {
      {"SYSOP", 12, 40, 2.5e6, 9.75e5},
      {"JANE SMITH", 3, 25, 512345, 2.1e6},
      {"BOB JONES", 7, 12, 1048576, 734003},
      {"TOM BAKER", 2, 30, 99000, 3.5e6},
      {"ALICE WONG", 1, 9, 48213, 1.2e6},
      {"MARY KAY", 2, 4, 120000, 160000},
      {"NEW CALLER", 0, 0, 0, 0},
  };
}

}  // namespace zolt::demo
