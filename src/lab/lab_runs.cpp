/*
 * Takes one listing entry through a lab run and writes what comes back into the entry and its
 * stored record. RunLabOnEntry is the centre: it settles whether to run and in which mode, hands
 * over the old description, has CallLab fill the arguments, then folds name, size, description and
 * result lines back in. The order matters, since later steps read EntryText and EntryLast as
 * earlier ones left them. The command handlers fill a LabCall and pass it on, so the commands
 * differ mainly in its Context, Kind, Quiet and ModeWord.
 */
#include "lab/lab_runs.h"

#include <memory>

#include "browser/browser_screen.h"
#include "browser/entry_ops.h"
#include "browser/tagged_commands.h"
#include "commands/adopt.h"
#include "commands/new_description.h"
#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "lab/adopt_lab.h"
#include "lab/options_screen.h"
#include "lab/run_lab.h"
#include "lab/virus_key.h"
#include "listing/store_entry.h"
#include "screen/colour_codes.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/frame.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "screen/wait.h"
#include "screen/window.h"
#include "video/keys.h"

namespace lab {

namespace {

constexpr int kLabPage = 1;

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Elements 1 to 3 hold name, size and date and the description starts at 4, so with ten
// description lines the last element is 13.
int MaxElement(const browser::Browser& b) {
  return b.layout.MaxDescLines + 3;
}

// A site line an earlier run appended ("@X0A" and one of the words):
// PREVDESC.KRX stops before it.
bool IsSiteLine(const std::string& line) {
  // Both the colour code and a word must be there: "@X0AUploaded by Al" counts, a plain "New
  // version" does not.
  const std::string u = screen::UpperCase(line);
  if (u.find("@X") == std::string::npos) return false;
  for (const char* w : {"FILES", "OLD", "NEW", "UPLOAD"}) {
    if (u.find(w) != std::string::npos) return true;
  }
  return false;
}

// The uploader named in the description after one of the keywords
// (Vevorev.cfg line 15's text, "UPLOADER:", "BY:", "BY ").
std::string UploaderFromDescription(browser::Browser& b) {
  const auto& cur = b.index.Current;
  std::string first = b.app.start.Lab.UploaderTemplate;
  // Only the text before |NM serves as the keyword: "Sent by |NM" is cut to "Sent by ", which the
  // loop trims and upper-cases to "SENT BY".
  const auto code = screen::UpperCase(first).find("|NM");
  if (code != std::string::npos) first = first.substr(0, code);
  for (int i = 4; i <= cur.EntryLast; ++i) {
    std::string line = cur.EntryText[static_cast<std::size_t>(i)];
    // Colour codes go first, so that one standing inside a keyword or before the name spoils
    // neither the match nor the result.
    screen::StripColourCodes(line);
    const std::string u = screen::UpperCase(line);
    for (const std::string& k : {screen::UpperCase(Trim(first)), std::string("UPLOADER:"),
                                 std::string("BY:"), std::string("BY ")}) {
      // An empty keyword would match at position 0 and return the whole line as the name.
      if (Trim(k).empty()) continue;
      const auto at = u.find(k);
      if (at == std::string::npos) continue;
      // The name is cut from the line rather than its upper-cased copy, which keeps its case. When
      // nothing follows the keyword, the next keyword is tried, then the next line.
      std::string name = Trim(line.substr(at + k.size()));
      if (!name.empty()) return name;
    }
  }
  return {};
}

void WritePrevDesc(browser::Browser& b) {
  const auto& cur = b.index.Current;
  dos::TextWriter out(b.ui().fs, "PREVDESC.KRX");
  for (int i = 4; i <= cur.EntryLast; ++i) {
    const std::string& line = cur.EntryText[static_cast<std::size_t>(i)];
    // The first description line is written even if it looks like a site line, so a description
    // never ends up empty for that reason.
    if (i > 4 && IsSiteLine(line)) break;
    out.WriteLine(line);
  }
  out.Close();
}

void ShowFailureBanner(browser::Browser& b, const LabCall& call) {
  screen::Ui& ui = b.ui();
  auto& cur = b.index.Current;
  const int off = ui.state.PromptRowOffset;
  screen::OpenPromptWindow(ui, 6);
  screen::PrintAt(ui, off + 9, 31, "« FAILED VEVOREV »"_cp.str(), 15, ui.state.ColourFlag);
  std::vector<std::string> lines = dos::ReadAllLines(ui.fs, "ZOLTFAIL.TXT");
  // Setting the count back to 3 makes the failure text replace the old description: its first line
  // goes to element 4 and screen row off + 11. Lines past MaxElement are dropped.
  cur.EntryLast = 3;
  for (const auto& l : lines) {
    if (cur.EntryLast >= MaxElement(b)) break;
    ++cur.EntryLast;
    cur.EntryText[static_cast<std::size_t>(cur.EntryLast)] = l;
    // Only the screen copy is cut or padded to 46 characters; the entry keeps the full line.
    std::string field = l.substr(0, 46);
    field.resize(46, ' ');
    screen::PrintAt(ui, off + 7 + cur.EntryLast, 17, field, 14, ui.state.ColourFlag);
  }
  browser::StoreWholeEntry(b);
  if (call.Quiet != 0) {
    screen::WaitSeconds(ui, 2);
  } else {
    screen::ShowMessage(ui, 9);
  }
  screen::DeleteFile(ui, "ZOLTFAIL.TXT");
}

void ShowMissing(browser::Browser& b) {
  screen::Ui& ui = b.ui();
  int top = 0;
  screen::ShowStatusWord(ui, top, b.state.LoopContext, 7);
  screen::Beep(ui);
  screen::WaitSeconds(ui, 1);
  screen::DrawHelpLines(ui, 1);
}

std::string PathOf(const browser::Browser& b, const LabCall& call) {
  return call.Path.empty() ? b.state.AreaPathOfList : call.Path;
}

// Fills the arguments from the call, the entry and the program's settings, then runs the lab.
// FirstLine goes both ways: the lab may change it, and it is copied back into element 4 in memory
// only, so the caller has to store it.
void CallLab(browser::Browser& b, LabCall& call, const std::string& mode, LabArgs& args) {
  screen::Ui& ui = b.ui();
  auto& cur = b.index.Current;
  args.CommandLine = ui.fs.CurrentDir() + " " + mode + " " + PathOf(b, call) + cur.EntryText[1];
  args.Uploader = call.Uploader;
  args.ExtraLine = call.MarkLine;
  args.Width = b.layout.FieldWidth[4] - b.layout.DescReserve;
  args.FirstLine = cur.EntryText[4];
  args.Config = &b.app.start.LabConfig;
  args.Settings = &b.app.start.Lab;
  args.Options = b.app.start.LabOptions;
  args.Template = call.Template;
  RunLab(ui, args);
  cur.EntryText[4] = args.FirstLine;
}

// The entry's date from the FILE_ID.DIZ member's "YY-MM-DD".
void TakeDizDate(browser::Browser& b, const std::string& diz_date) {
  // Anything but a full date leaves the entry's own date alone. "97-03-15" becomes "03-15-97", the
  // order used in the listing.
  if (diz_date.size() != 8 || diz_date == "00-00-00") return;
  auto& cur = b.index.Current;
  cur.EntryText[3] = diz_date.substr(3, 5) + "-" + diz_date.substr(0, 2);
  listing::StoreField(b.ui().fs, b.layout, b.index, 3);
}

}  // namespace

std::string AskLabTest(screen::Ui& ui, int mode) {
  screen::OpenPromptWindow(ui, 4);
  const int off = ui.state.PromptRowOffset;
  const int cf = ui.state.ColourFlag;
  screen::PrintAt(ui, off + 13, 24, "<Y> = Full VEVOREV processing", 7, cf);
  screen::PrintAt(ui, off + 14, 24, "<P> = User defined options only", 7, cf);
  screen::PrintAt(ui, off + 15, 24, "<G> = Get FILE_ID.DIZ only", 7, cf);
  screen::PrintAt(ui, off + 12, 24,
                  mode == 1 ? "Test file: (y/N/a/p/g/q) >" : "Test ALL files: (Y/n/p/g) >", 15, cf);
  return screen::GetKey(ui, mode == 2);
}

void MergeResults(browser::Browser& b) {
  screen::Ui& ui = b.ui();
  auto& cur = b.index.Current;
  std::vector<std::string> lines;
  try {
    // No result file, or one that cannot be read, leaves the entry unchanged and unstored.
    if (!ui.fs.Exists("RESULTS.KRX")) return;
    lines = dos::ReadAllLines(ui.fs, "RESULTS.KRX");
  } catch (const dos::Error&) {
    return;
  }
  for (const auto& l : lines) {
    // Once the description is full the count stands still and each further line overwrites the
    // last element. With room up to 13 and EntryLast at 12, three result lines leave only the
    // third in element 13.
    if (cur.EntryLast < MaxElement(b)) ++cur.EntryLast;
    cur.EntryText[static_cast<std::size_t>(cur.EntryLast)] = l;
  }
  browser::StoreWholeEntry(b);
  screen::DeleteFile(ui, "RESULTS.KRX");
}

// Works on the loaded entry and may change the call as well: Kind after the answer "A", and
// Uploader for entries that are not adopted. True means only that the file was not found missing;
// it is also returned when the user declines the run.
bool RunLabOnEntry(browser::Browser& b, LabCall& call) {
  screen::Ui& ui = b.ui();
  auto& cur = b.index.Current;
  const bool adopt = call.Context == 0;
  const std::string file = PathOf(b, call) + cur.EntryText[1];
  if (!adopt && screen::FileMissing(ui.fs, file) != 0) {
    ShowMissing(b);
    return false;
  }
  auto& video = ui.video();
  std::string mode = call.ModeWord;
  bool run = false;
  const bool diz_date = adopt && call.AdoptDateChoice == 2;
  if (adopt && call.Kind == 0) {
    // No lab for the adopted file, unless its date is to come from the
    // FILE_ID.DIZ, which only a run in mode G reads.
    if (diz_date) {
      run = true;
      mode = "G";
    } else {
      screen::Beep(ui);
      // One description line is the state the uploader step below asks for, so the adopted file
      // can get its uploader line without a run.
      cur.EntryLast = 4;
    }
  } else if (call.Quiet != 0 || call.Kind == 2 || call.Kind == 3) {
    // These calls keep the mode word the caller set; no question is shown.
    run = true;
  } else {
    const std::string key = AskLabTest(ui, 1);
    if (key == "Y") {
      run = true;
    } else if (key == "P") {
      run = true;
      mode = "O";
    } else if (key == "A") {
      run = true;
      // The change goes back through the reference, so a caller that reuses this call for its next
      // file is not asked again.
      call.Kind = 2;
    } else if (key == "G" || diz_date) {
      // An adopted file whose date comes from its FILE_ID.DIZ gets the
      // description-only run when no other was chosen.
      run = true;
      mode = "G";
    }
  }
  const bool colour = ui.state.ColourFlag != 0;
  const startup::LabSettings& lab = b.app.start.Lab;
  if (run) {
    if (colour) {
      // The lab draws on its own page, leaving the browser's picture on page 0 to be shown again
      // afterwards.
      video.SetActivePage(kLabPage);
      video.SetVisualPage(kLabPage);
    }
    if (!adopt) {
      // Both steps read the old description, so they must come before the lab and the merges that
      // replace it.
      call.Uploader = UploaderFromDescription(b);
      WritePrevDesc(b);
    } else {
      // An adopted file has no description to hand over; a file left by
      // an interrupted run must not become its description.
      screen::DeleteFile(ui, "PREVDESC.KRX");
    }
    LabArgs args;
    CallLab(b, call, mode, args);
    // The date comes from the lab's results, so it can be taken only after CallLab has returned.
    if (diz_date) TakeDizDate(b, args.DizDate);
    if (!args.NewName.empty() && args.NewName != cur.EntryText[1]) {
      cur.EntryText[1] = args.NewName;
      listing::StoreField(ui.fs, b.layout, b.index, 1);
    }
    // The name in element 1 is already the new one here; looking up the size before the rename was
    // taken over would ask for the old file.
    const screen::FileSizeInfo size =
        screen::GetFileSize(ui.fs, PathOf(b, call) + cur.EntryText[1]);
    if (size.missing == 0) {
      const std::string text = screen::NumberTextTrimmed(size.size);
      // The comparison ignores blanks, so a size that differs only in alignment is not stored
      // again.
      if (Trim(cur.EntryText[2]) != text) {
        // Sizes stand right-aligned in their field.
        const auto w = static_cast<std::size_t>(std::max(b.layout.FieldWidth[2], 0));
        // With a field width of 9, "12345" gets four blanks in front; a number wider than the
        // field is kept whole.
        cur.EntryText[2] = text.size() < w ? std::string(w - text.size(), ' ') + text : text;
        listing::StoreField(ui.fs, b.layout, b.index, 2);
      }
    }
    bool banner = false;
    try {
      // An empty failure file does not count as a failure, and neither does one that cannot be
      // examined.
      banner = ui.fs.Exists("ZOLTFAIL.TXT") && ui.fs.FileSize("ZOLTFAIL.TXT") > 0;
    } catch (const dos::Error&) {
    }
    // Description-only runs (Kind 3) show no banner: they discard the failure file and still take
    // over a new description.
    if (banner && call.Kind != 3) {
      ShowFailureBanner(b, call);
    } else {
      screen::DeleteFile(ui, "ZOLTFAIL.TXT");
      commands::MergeNewDescription(b);
    }
  }
  // The result lines go after the description (whether or not a site
  // advertisement is configured: the uploader line is among them).
  if (run) MergeResults(b);
  // Page 0 is restored even when no run took place or the display is monochrome.
  video.SetActivePage(0);
  video.SetVisualPage(0);
  // The uploader line alone for a description that has only its first
  // line (an adopted file gets it without a lab run too).
  if ((run || adopt) && lab.WriteUploaderLine && cur.EntryLast == 4) {
    // The second call uses a copy without the mark line, so that line is not handed to the lab
    // twice while the caller's call keeps it. If results merged above already added a line,
    // EntryLast is past 4 and this step is skipped.
    LabArgs args;
    LabCall upl = call;
    upl.MarkLine.clear();
    CallLab(b, upl, "UPLOADER", args);
    MergeResults(b);
  }
  if (run || adopt) {
    // CallLab changed element 4 in memory alone, and this is where the final state is stored. An
    // entry that was neither run nor adopted is left as it was.
    listing::StoreField(ui.fs, b.layout, b.index, 4);
    browser::StoreWholeEntry(b);
  }
  return true;
}

namespace {

browser::CommandResult SingleFile(browser::Browser& b, const std::string& key) {
  // An empty listing has no cursor entry to load.
  if (b.index.EntryCount < 1) return browser::CommandResult::kNothing;
  browser::LoadEntry(b, b.state.CursorEntry);
  LabCall call;
  call.Context = 1;
  call.ModeWord = key;
  // G needs no question, so it runs as Kind 3; P asks first, and the answer may still change its
  // mode.
  call.Kind = key == "G" ? 3 : 1;
  RunLabOnEntry(b, call);
  b.state.Page = -1;
  return browser::CommandResult::kFullRedraw;
}

}  // namespace

void LabOptionsKey(startup::App& app) {
  screen::Ui& ui = app.ui;
  auto& v = ui.video();
  const int page = v.ActivePage();
  // Page 3 holds a copy of the current screen while the options are edited, and the copy back
  // removes them again.
  v.PCopy(page, 3);
  EditLabOptions(ui, app.start.LabOptions, "B");
  v.PCopy(3, page);
}

void RegisterLabCommands(browser::CommandTable& table,
                         std::function<std::string(screen::Ui&)> ask_frame) {
  table.Register(
      "P", [](browser::Browser& b, std::string_view) { return SingleFile(b, "P"); }, "lab P");
  table.Register(
      "G", [](browser::Browser& b, std::string_view) { return SingleFile(b, "G"); }, "lab G");
  table.Register(
      "B",
      [](browser::Browser& b, std::string_view) {
        LabOptionsKey(b.app);
        return browser::CommandResult::kFullRedraw;
      },
      "lab options");

  // The frame name is shared by Ctrl+F's prepare and action, which outlive this function; the
  // shared pointer keeps it alive as long as either does.
  auto frame = std::make_shared<std::string>();
  auto tagged = [frame](const std::string& mode, int kind, int quiet) {
    return [frame, mode, kind, quiet](browser::Browser& b, std::int64_t) {
      LabCall call;
      call.Context = 2;
      call.Kind = kind;
      call.Quiet = quiet;
      call.ModeWord = mode;
      // The name is read when the action runs, not at registration, so it is the one prepare has
      // just asked for.
      if (mode == "F") call.Template = *frame;
      RunLabOnEntry(b, call);
      return true;
    };
  };
  browser::TaggedCommand ctrl_f;
  ctrl_f.action = tagged("F", 3, 0);
  ctrl_f.prepare = [frame, ask_frame](browser::Browser& b) {
    // Without a way to ask, or with an empty answer, prepare returns false.
    if (!ask_frame) return false;
    *frame = ask_frame(b.ui());
    return !frame->empty();
  };
  browser::RegisterTaggedCommand(table, video::CtrlKey('F'), ctrl_f, "lab Ctrl+F");
  browser::TaggedCommand ctrl_g;
  ctrl_g.action = tagged("G", 3, 0);
  browser::RegisterTaggedCommand(table, video::CtrlKey('G'), ctrl_g, "lab Ctrl+G");
  browser::TaggedCommand ctrl_p;
  // Quiet is 1 here, so a failure banner stays for two seconds instead of waiting for a key on
  // each failed file.
  ctrl_p.action = tagged("O", 2, 1);
  ctrl_p.prepare = [](browser::Browser& b) {
    // Editing works on a copy, so leaving the screen without acceptance keeps the program's
    // options as they were.
    std::string options = b.app.start.LabOptions;
    const bool ok = EditLabOptions(b.ui(), options, "");
    if (ok) b.app.start.LabOptions = options;
    return ok;
  };
  browser::RegisterTaggedCommand(table, video::CtrlKey('P'), ctrl_p, "lab Ctrl+P");
  RegisterVirusKey(table);
  commands::RegisterAdoptKeys(table, AdoptLabHooks());
}

}  // namespace lab
