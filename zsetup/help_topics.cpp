/*
 * Holds the help screens as fixed text and picks one by topic number. HelpTopicOf turns a
 * command-line word into a number, and HelpText turns that number into text, so the usual path is
 * the first feeding the second. Neither reports an error: what cannot be read as a topic becomes
 * 0, and a number without a text gets the general help with a note. A new topic needs its text
 * here, a case in HelpText and an entry in kHelpTopics of the header, as nothing ties the three
 * together.
 */
#include "help_topics.h"

#include <cstdlib>

namespace zsetup {
namespace {

// The compiler joins the adjacent literals into one string, so each screen line must carry its own
// \n; without it two lines run together. This text is 26 lines long, one more than a 25-row screen
// holds. In the list syntax it shows, 0,3,5-15 names 13 conferences, and 1(1,3-18) names 17 areas
// of conference 1.
const char* const kGeneral =
    "ZOLT - FILE AREA MANAGER                                          General help\n"
    "\n"
    "ZOLT works on the file areas of the BBS: the listings that describe each file\n"
    "and the directories that hold them. Pick a conference and an area, browse its\n"
    "files, tag them and apply commands: move, copy, delete, nuke, sort, edit\n"
    "descriptions, add FILE_ID.DIZ texts, adopt unlisted files and run uploads\n"
    "through the VEVOREV lab.\n"
    "\n"
    "Starting it:   zolt [WORDS]    in its home directory, where ZOLT.CFG is\n"
    "  (nothing)          interactive: conference screen, area screen, browser\n"
    "  SORT list          batch: sort the listings of the listed conferences/areas\n"
    "  SHRINK list        batch: sort and shrink the descriptions\n"
    "                     list: 0,3,5-15 or 1(1,3-18) = areas 1, 3-18 of conf 1;\n"
    "                     no list = every conference; UPLOAD = upload areas only\n"
    "  TIMESDL, STATS, LIST   download counter, file statistics, master file list\n"
    "  CONFS list         offer only these conferences on the conference screen\n"
    "  NOSHELL NODEL NOCFG (-NS -ND -NC)   forbid the DOS shell, deletions and\n"
    "                     configuration changes\n"
    "  MONO               monochrome display      REMOTE (-R)  run as a BBS door\n"
    "\n"
    "Files: ZOLT.CFG (settings; `zsetup check` explains each item), Vevorev.cfg and\n"
    "VEVOREV.OPT (the lab), Confs.dat (conference list), ZOLT.INI ([drives]: which\n"
    "host directory each DOS drive letter is).\n"
    "\n"
    "Keys everywhere: F1 or ? help for the screen you are on, F7 lab options,\n"
    "Alt+M screen mode (25, 43 or 50 rows), Q quits the program.\n";

// The ten log and report letters are only summed up here; kReports says what each one does, so a
// change to these keys has to be made in both texts. The title line ends in the topic number,
// which must match the case in HelpText that returns this text.
const char* const kConference =
    "CONFERENCE SCREEN                                                       Topic 10\n"
    "\n"
    "Choose the conference whose file areas you want to work on. Conferences that\n"
    "are not offered (ConfFlags of ZOLT.CFG, or CONFS on the command line) beep.\n"
    "\n"
    "  Up/Down, PgUp/PgDn     move the highlight by 1 or by 10\n"
    "  Home/End               first / last conference\n"
    "  Enter                  open the highlighted conference\n"
    "  0-9                    open the conference of that digit\n"
    "  J                      Join Conference #: type its number\n"
    "  B M U Z C X A L D F    log and report functions (transfer log, call log,\n"
    "                         last callers, zippy scan, new uploads, master list,\n"
    "                         dupe checker, node stats, file activity...)\n"
    "  H                      drive overview: free space of every drive\n"
    "  N                      node monitor (when configured)\n"
    "  P                      mail program (BbsType 1)\n"
    "  R                      DOS directory viewer on the current directory\n"
    "  S                      the setup program\n"
    "  Alt+M                  screen mode\n"
    "  F7                     lab processing options\n"
    "  Esc or Q               quit ZOLT\n";

// The longest of the texts, at 28 lines. Keys are grouped by purpose, with the group name in the
// first ten columns and blanks under it on the following lines; the alignment is made of plain
// spaces, so a changed entry means counting the columns again.
const char* const kBrowser =
    "FILE BROWSER                                                            Topic 11\n"
    "\n"
    "The listing of one area, a page of entries; the cursor entry's description is\n"
    "shown in the pane. Tag entries with Space, then apply a command to them.\n"
    "\n"
    "Moving    Up/Down PgUp/PgDn Home/End      Tab  description / file-check view\n"
    "Tagging   Space  tag or untag             Ctrl+T  tag all untagged entries\n"
    "Editing   Enter  edit the description     E  full description editor\n"
    "          K or F5  clone a description    =  or F6  picture information\n"
    "Files     M  move tagged    C  copy tagged      D  delete tagged\n"
    "          Ctrl+N  nuke tagged (uploader loses the credit)\n"
    "          O or L  update ON-LINE/OFF-LINE status   S  sort the listing\n"
    "          W  adopt files on disk that the listing lacks   +  from another path\n"
    "Lab       P  full lab run on the cursor file   G  get FILE_ID.DIZ only\n"
    "          Ctrl+P / Ctrl+G / Ctrl+F  the same over the tagged files\n"
    "          B or F7  lab options    Ctrl+C  test the archive\n"
    "          Ctrl+R  reconstruct the archive\n"
    "Texts     Alt+S shrink   Alt+C adjust case   Shift+F5 one-line descriptions\n"
    "          Ctrl+A / Alt+A  add FILE_ID.DIZ (description / DIZ maker)\n"
    "          Alt+R / Alt+F  CD-ROM names   T / Alt+D  touch file dates\n"
    "          Alt+V virus name   Alt+T tape set   Ctrl+Z empty descriptions\n"
    "Viewing   V  archive viewer   U  viewer over the tagged files   I  picture info\n"
    "          R  directory viewer   Ctrl+V  picture viewer   Y  compare files\n"
    "Other     Z or F  text search   X  expert move mode   H  drive overview\n"
    "          Ctrl+W / Ctrl+B  warning / bonus for the uploader   N  node monitor\n"
    "          Alt+X  DOS shell   Ctrl+S  save the listing   1-9 / Alt+M  rows\n"
    "Leaving   Esc, A  back to the areas   J  join a conference   Q  quit\n"
    "          Ctrl+Q  leave without saving the changes\n";

// One topic serves two screens. The keys up to Ctrl+A stand for both viewers, and those under
// "Directory viewer only" add to them, so a key that works in just one of the two belongs below
// that heading.
const char* const kViewers =
    "ARCHIVE AND DIRECTORY VIEWERS                                           Topic 12\n"
    "\n"
    "The archive viewer lists the members of an archive; the directory viewer the\n"
    "files of a DOS directory. Tag lines with Space and act on them.\n"
    "\n"
    "  Up/Down PgUp/PgDn Home/End   move            Tab  shift the columns\n"
    "  Space                 tag or untag      Ctrl+T / Ctrl+U  tag all / untag all\n"
    "  Left, Right, Alt+M    the list of commands\n"
    "  V                     view (text, picture, player by type)\n"
    "  P                     play or show with the default viewer\n"
    "  E                     edit a text file      L  list a text file\n"
    "  C / M                 copy / move the tagged files\n"
    "  D                     delete the tagged files or members\n"
    "  A                     add files             Z  ZAP BBS ads (ZAP list)\n"
    "  S                     scan for viruses\n"
    "  Ctrl+A                the configured viewer command\n"
    "Directory viewer only:\n"
    "  Enter                 into a directory (.. the parent, . the root)\n"
    "  N  new path   O  order (name, date, size)   X  DOS shell   R  run the file\n"
    "  G                     the picture viewer over the directory\n"
    "  H or Backspace        HS/Link file list of the tagged files; as a door the\n"
    "                        files can also be sent to you with ZMODEM\n"
    "  Esc                   back to where you came from\n";

// Covers functions reached from several places: keys of the conference screen, keys of the area
// screen and words on the command line. The same letters are named again in kConference and
// kAreas, which have to agree with this list. In the example 1(1,3-18,20-22) the parentheses pick
// 20 areas of conference 1: one, then 16, then 3.
const char* const kReports =
    "LOGS AND REPORTS                                                        Topic 13\n"
    "\n"
    "Conference screen:\n"
    "  X  transfer log viewer           A  file transfer activity\n"
    "  C  call log viewer               L  last callers\n"
    "  B  BBS node statistics           F  file statistics report\n"
    "  Z  zippy scan of the listings    U  new uploads scan\n"
    "  M  create the master file list   D  duplicate checker\n"
    "Area screen: V file listing of the highlighted area, Z, U, M and D.\n"
    "From the command line (cron): zolt TIMESDL (download counter),\n"
    "zolt STATS (file statistics), zolt LIST [list] (master file list).\n"
    "\n"
    "In the log viewers: Up/Down PgUp/PgDn Home/End move, S searches a text,\n"
    "D a start date, Esc returns; in a report P prints and, after a duplicate\n"
    "check, R removes dupes. Conference lists are typed as 0,3,5-15 and areas\n"
    "in parentheses: 1(1,3-18,20-22).\n";

// Some keys here differ from those in kBrowser although the function is the same: Ctrl+G fetches
// FILE_ID.DIZ in this editor, while the browser uses G for the cursor file and Ctrl+G for the
// tagged ones. Check both texts before bringing them into line.
const char* const kEditor =
    "DESCRIPTION EDITOR                                                      Topic 14\n"
    "\n"
    "Edits the name, size, date and description lines of one entry.\n"
    "\n"
    "  Up/Down               previous / next line (wraps)\n"
    "  Enter                 next line; on the last line adds an empty one\n"
    "  PgUp/PgDn             page through a long description\n"
    "  Tab                   insert an empty line       Ctrl+Y  delete the line\n"
    "  Del at line end       join the next line         Ctrl+A  append a line\n"
    "  Ctrl+Z                empty the description\n"
    "  Alt+L                 mark the block start / end  Alt+U  unmark\n"
    "  Alt+C / Alt+M / Alt+D copy / move / delete the block\n"
    "  Alt+A                 append the block to the paste buffer\n"
    "  Alt+P                 paste    Alt+X  empty the paste buffer\n"
    "  F3                    extended-character chart\n"
    "  F4                    load a text file          F5  clone a description\n"
    "  F6                    picture information        Ctrl+G  get FILE_ID.DIZ\n"
    "  Ctrl+P                put the description into the archive as FILE_ID.DIZ\n"
    "  Ctrl+B                add the line to the FILE_ID.DIZ remover list\n"
    "  F10                   save and leave             F9  abort the changes\n"
    "  Esc                   leave (asks when something changed)\n";

// Letters change their meaning between screens: S sorts the areas here but starts the setup
// program in kConference. That is why each screen has a text of its own and not a shared key
// table.
const char* const kAreas =
    "AREA SCREEN                                                             Topic 22\n"
    "\n"
    "The file areas of the conference; open one to browse its listing.\n"
    "\n"
    "  Up/Down PgUp/PgDn Home/End   move the highlight\n"
    "  Enter                 open the highlighted area\n"
    "  1-9                   open the area of that digit\n"
    "  J                     join another conference\n"
    "  S                     sort the areas one after another (asks for each)\n"
    "  Ctrl+S or Alt+S       sort and shrink the highlighted area\n"
    "  A F C I R K G         area configuration: add, edit, import FILES.BBS...\n"
    "                        (not with NOCFG)\n"
    "  O                     reorder the areas\n"
    "  V U Z M D             listing, new uploads, zippy scan, master list, dupes\n"
    "  H                     drive overview      N  node monitor\n"
    "  / or Left/Right       area menu\n"
    "  Esc                   back to the conference screen    Q  quit\n";

}  // namespace

// Returns a copy, so the caller may change or extend the text without touching the constants. The
// case numbers are the ones printed in the title lines, except 0, whose title says "General help".
std::string HelpText(int topic) {
  switch (topic) {
    case 0:
      return kGeneral;
    case 10:
      return kConference;
    case 11:
      return kBrowser;
    case 12:
      return kViewers;
    case 13:
      return kReports;
    case 14:
      return kEditor;
    case 22:
      return kAreas;
    default:
      // For topic 15 the result starts with "(No help topic 15; the general help follows.)" and an
      // empty line. The std::string from std::to_string makes the whole chain a string
      // concatenation; two bare literals could not be added.
      return "(No help topic " + std::to_string(topic) + "; the general help follows.)\n\n" +
             kGeneral;
  }
}

// The range is checked here, but not whether the topic exists: "15" comes back as 15 and HelpText
// then adds its note, while "abc" comes back as 0 and gives the general help without one.
int HelpTopicOf(const char* arg) {
  // std::strtol must not be given a null pointer, so a missing argument is settled before the
  // call.
  if (arg == nullptr) return 0;
  char* end = nullptr;
  long v = std::strtol(arg, &end, 10);
  // When no digit was read, strtol leaves end at arg, which tells "abc" or an empty word from a
  // real 0. Text after the digits is ignored, so "11x" is topic 11. A number too large for long
  // comes back as LONG_MAX and falls to the upper limit, and that limit also makes the value fit
  // the int below.
  if (end == arg || v < 0 || v > 9999) return 0;
  return static_cast<int>(v);
}

}  // namespace zsetup
