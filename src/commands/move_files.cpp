/*
 * Moves or copies the tagged entries of the current listing, and switches the expert mode in which
 * entries carry their own targets. MoveOrCopy asks the questions and fills a MoveRun;
 * MoveTaggedFiles hands it to a Mover, whose Run walks the tagged entries and calls Transfer for
 * those with a usable target. They share the tags of the work index: above 0 means still to do, 0
 * not tagged, -1 moved. Moved entries keep their place until RemoveMarkedEntries runs after the
 * loop, so the entry numbers stay valid while files are handled.
 */
#include "commands/move_files.h"

#include <algorithm>
#include <cmath>

#include "areas/area_screen.h"
#include "areas/area_table.h"
#include "areas/selection.h"
#include "browser/browser_screen.h"
#include "browser/navigation.h"
#include "commands/listing_append.h"
#include "commands/remove_marked.h"
#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/shell/shell.h"
#include "screen/edit_field.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/frame.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "screen/window.h"
#include "tools/drive_space.h"
#include "tools/expert_target.h"
#include "tools/small_prompts.h"
#include "tools/tape_set.h"
#include "video/keys.h"

namespace commands {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

int DriveIndex(char letter) {
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return u >= 'A' && u <= 'Z' ? u - 'A' : -1;
}

// One object serves one run, as the counters and totals start at zero with it. It keeps references
// to the browser and the MoveRun, so both must outlive it.
class Mover {
 public:
  Mover(browser::Browser& b, const MoveRun& run) : b_(b), ui_(b.ui()), run_(run) {}

  MoveTotals Run() {
    auto& wi = b_.index;
    // Fixed before the loop because a move within the same listing appends entries. With 10
    // entries of which 3 and 5 are moved, the new ones become 11 and 12 and the loop still ends at
    // 10.
    const std::int64_t count = wi.EntryCount;
    int tagged = 0;
    for (std::int64_t n = 1; n <= count; ++n) tagged += Tag(n) > 0;
    tagged_ = tagged;
    int conf_loaded = -1;
    MoveTarget target = run_.target;
    for (std::int64_t n = 1; n <= count; ++n) {
      if (Tag(n) <= 0) continue;
      if (b_.state.ExpertMove && !run_.copy) {
        const listing::MoveTarget t = listing::TargetOf(b_.state.MoveTargets, n);
        // Areas are loaded again only when the conference differs from the one loaded last, so a
        // run of entries for one conference costs one load. expert_conf_ is a copy, which leaves
        // the browser's own conference as it is.
        if (t.conference != conf_loaded) {
          expert_conf_ = b_.conf;
          expert_conf_.CurrentConf = t.conference;
          expert_conf_.CurrentConfText = std::to_string(t.conference);
          expert_table_ = areas::LoadAreas(ui_.fs, areas::AreaSettingsOf(b_.app), expert_conf_);
          conf_loaded = t.conference;
        }
        // An entry whose area is outside 1 to AreaCount is passed over before number_ is raised,
        // without touching its tag.
        if (t.area < 1 || t.area > expert_table_.AreaCount) continue;
        const auto a = static_cast<std::size_t>(t.area);
        target = {expert_table_.AreaDirFile[a], expert_table_.AreaPath[a],
                  expert_table_.AreaName[a], t.conference, t.area};
        tape_note_.clear();
      } else {
        tape_note_ = run_.TapeNote;
      }
      ++number_;
      Transfer(n, target);
    }
    if (!run_.copy) {
      if (totals_.files > 0) {
        RemoveOptions o;
        o.remove_desc = 1;
        RemoveMarkedEntries(b_, o);
      } else {
        wi.TaggedBytes = 0;
      }
      if (b_.state.ExpertMove) b_.state.MoveTargets.assign(b_.state.MoveTargets.size(), {});
    } else {
      wi.TaggedBytes -= totals_.bytes;
      if (wi.TaggedBytes < 0) wi.TaggedBytes = 0;
    }
    return totals_;
  }

 private:
  // Grows the tag array before handing out the reference, since entries are numbered from 1 and
  // the array may be shorter than the index. A later resize invalidates the reference, so it is
  // fetched anew at each use.
  std::int16_t& Tag(std::int64_t n) {
    auto& tags = b_.index.EntryTags;
    if (tags.size() < static_cast<std::size_t>(b_.index.EntryCount + 2)) {
      tags.resize(static_cast<std::size_t>(b_.index.EntryCount + 2), 0);
    }
    return tags[static_cast<std::size_t>(n)];
  }

  void Step(const char* name) {
    if (run_.on_step) run_.on_step(name);
  }

  int Row(int n) const { return ui_.state.PromptRowOffset + n; }
  int Bg() const { return ui_.state.ColourFlag; }

  void Say(const std::string& text) {
    screen::PrintAt(ui_, Row(13), 22, text, 14, Bg());
    screen::Beep(ui_);
    ui_.clock().Sleep(1000);
  }

  // Returns the bytes free, from DriveFree when a value above 0.9 is held there, else after a
  // fresh measurement; CD-ROM drives are not measured. With a result of 0.9 or less Transfer skips
  // its space check and relies on the size comparison in CopyOne.
  double FreeSpace(char drive) {
    const int d = DriveIndex(drive);
    if (d < 0) return -1;
    auto& free = b_.app.start.DriveFree;
    if (free[static_cast<std::size_t>(d)] > 0.9) return free[static_cast<std::size_t>(d)];
    if (screen::UpperCase(b_.app.settings.CdromDrives).find(static_cast<char>('A' + d)) !=
        std::string::npos) {
      return free[static_cast<std::size_t>(d)];
    }
    Measure(drive);
    return free[static_cast<std::size_t>(d)];
  }

  void Measure(char drive) {
    const int d = DriveIndex(drive);
    if (d < 0) return;
    if (screen::UpperCase(b_.app.settings.CdromDrives).find(static_cast<char>('A' + d)) !=
        std::string::npos) {
      return;
    }
    ui_.shell.Run("DFREE.EXE " + std::string(1, static_cast<char>('A' + d)) + ":");
    tools::DriveTable table;
    tools::ReadDriveSpaceFile(ui_, b_.app.start.DriveFree, table);
  }

  void ShowFree(double f) {
    screen::PrintAt(ui_, Row(15), 30, "Free Space: ", 15, Bg());
    screen::PrintAt(ui_, Row(15), 42,
                    screen::NumberTextTrimmed(std::floor(std::max(0.0, f) / 1024)) + "k   ", 7,
                    Bg());
  }

  void ShowFile(const std::string& name, const std::string& t) {
    screen::ShowMessage(ui_, 6);
    const std::string count = std::string(run_.copy ? "COPYING..." : "MOVING...") +
                              screen::NumberText(number_) + " oƒ"_cp.str() +
                              screen::NumberText(tagged_);
    screen::PrintAt(ui_, Row(11), 57 - static_cast<int>(count.size()), count, 14, Bg());
    const std::string lname = Lower(name);
    std::string lt = Lower(t);
    // Name and target share one row: an 11-character name leaves 18 for the target, whose text
    // then ends at column 56 (28 + 11 + 18 - 1).
    const int room = std::max(0, 29 - static_cast<int>(lname.size()));
    if (static_cast<int>(lt.size()) > room) lt.resize(static_cast<std::size_t>(room));
    screen::PrintAt(ui_, Row(12), 23, " " + lname, 15, Bg());
    screen::PrintAt(ui_, Row(12), 24 + static_cast<int>(lname.size()), " to ", 7, Bg());
    screen::PrintAt(ui_, Row(12), 28 + static_cast<int>(lname.size()), lt + " ", 15, Bg());
  }

  // One entry: false when it stays as it was.
  bool Transfer(std::int64_t n, const MoveTarget& target) {
    // An early return leaves the tag and the totals untouched, so a file that failed counts
    // neither as moved nor in the progress bar.
    auto& wi = b_.index;
    const std::string& t = target.DownloadDir;
    const std::string src_dir = b_.state.AreaPathOfList;
    screen::PrintAt(ui_, Row(14), 26, std::string(25, '\xB0'), 7, Bg());
    screen::DrawProgressBar(ui_, wi.TaggedBytes, totals_.bytes);
    const char drive = t.empty() ? 'C' : t[0];
    const double f = FreeSpace(drive);
    ShowFree(f);

    browser::LoadEntry(b_, n);
    auto& cur = wi.Current;
    const std::string name = cur.EntryText[1];
    const std::string src = src_dir + name;
    const std::string dst = t + name;
    const screen::FileSizeInfo info = screen::GetFileSize(ui_.fs, src);
    const double s = info.missing ? 0 : info.size;
    // The size in the listing, which may differ from s, the size on disk. listed feeds the space
    // check and the totals, while s decides how the file is copied and checked.
    const double listed = screen::NumberValue(cur.EntryText[2]);
    ShowFile(name, t);

    const bool same_listing =
        screen::UpperCase(target.ListingPath) == screen::UpperCase(wi.ListingPath);
    const bool same_path = screen::UpperCase(t) == screen::UpperCase(src_dir);
    const std::string drive_text = std::string(1, drive) + ":";
    bool renamed = false;
    bool real_copy = false;

    if (!run_.copy && same_listing && same_path) {
      // Same listing and directory: only the place in the listing changes.
      screen::PrintAt(ui_, Row(13), 23, "  Moving to Same Directory         ", 14, Bg());
    } else {
      // Skipped for the same directory, where dst is the source itself, and for a missing file,
      // where only the description moves.
      if (!same_path && !info.missing && ui_.fs.Exists(dst)) {
        Say("  FILE EXISTS in the Target Dir!   ");
        return false;
      }
      const bool fast =
          b_.app.settings.FastMove && !run_.copy && !info.missing &&
          screen::UpperCase(src_dir.substr(0, 2)) == screen::UpperCase(t.substr(0, 2));
      if (fast && !same_path) {
        screen::PrintAt(ui_, Row(13), 23, "  Performing FAT Dir Move          ", 14, Bg());
        try {
          ui_.fs.Rename(src, dst);
          renamed = true;
        } catch (const dos::Error& e) {
          // Another file system under the same drive letter: copy instead.
          if (e.number() != dos::kRenameAcrossDisks) {
            Say("  FAT MOVE ERROR! (File Exists?)   ");
            return false;
          }
        }
      }
      if (!renamed) {
        if (f > 0.9 && s > 0.9 && listed > f) {
          Say("  INSUFFICIENT SPACE on Drive " + drive_text + "     ");
          return false;
        }
        // COPY in DOS passes over zero-length files, so an empty file is created at the target
        // instead of copied. real_copy stays false, and free space is not measured again.
        if (s == 0) {
          if (info.missing) {
            screen::PrintAt(ui_, Row(13), 23, "  No File Found - Description Move ", 14, Bg());
          } else if (!same_path) {
            screen::CreateEmptyFile(ui_.fs, dst);
          }
        } else if (!same_path) {
          if (!CopyOne(src, dst, s, drive_text)) return false;
          real_copy = true;
        }
      }
    }
    Step("copied");

    if (!run_.copy) {
      PlaceTapeNote(cur, tape_note_, b_.app.start.MaxDescLines);
      if (same_listing) {
        // The entry is found again at the end of the work index.
        listing::StoreDescription(ui_.fs, b_.layout, wi);
        // Continuation lines start at element 5: EntryLast 7 gives 3 of them (5, 6, 7), EntryLast
        // 4 gives 0.
        cur.Record.ContCount = static_cast<std::int16_t>(std::max(0, cur.EntryLast - 4));
        // The new record goes in the place after the last one. Entry n gets its -1 only further
        // down, so for a moment the work index holds the entry twice rather than not at all.
        listing::WriteEntryRecord(ui_.fs, b_.layout, wi, wi.EntryCount + 1, cur.Record);
        ++wi.EntryCount;
        wi.EntryTags.resize(static_cast<std::size_t>(wi.EntryCount + 2), 0);
        if (b_.state.MoveTargets.size() < static_cast<std::size_t>(wi.EntryCount)) {
          b_.state.MoveTargets.resize(static_cast<std::size_t>(wi.EntryCount));
        }
        wi.Changed = true;
      } else {
        try {
          AppendEntryToListing(ui_.fs, b_.layout, target.ListingPath,
                               EntryListingLines(b_.layout, cur));
        } catch (const dos::Error&) {
          // The file is at the target already; its entry stays here.
          if (renamed) {
            try {
              ui_.fs.Rename(dst, src);
            } catch (const dos::Error&) {
            }
          } else if (real_copy) {
            screen::DeleteFile(ui_, dst);
          }
          Say("  LISTING NOT WRITTEN - Drive " + drive_text + "    ");
          return false;
        }
      }
      Step("appended");
      // With the same directory src and dst are one file, so deleting it would lose the only one;
      // after a rename nothing is left at src.
      if (!renamed && !info.missing && !same_path) screen::DeleteFile(ui_, src);
      Step("source deleted");
    }

    totals_.bytes += listed;
    ++totals_.files;
    if (!run_.copy) {
      // Run looks for tags above 0, so neither value is picked up again. -1 marks the entry for
      // the removal after the loop, while a copied entry stays in the listing untagged.
      Tag(n) = -1;
      wi.Changed = true;
    } else {
      Tag(n) = 0;
    }
    if (real_copy) {
      const int d = DriveIndex(drive);
      // A copy used up space, so the held value is dropped to make FreeSpace measure again; a
      // rename on the same drive needs no new figure.
      if (d >= 0) b_.app.start.DriveFree[static_cast<std::size_t>(d)] = -1;
      ShowFree(FreeSpace(drive));
    }
    return true;
  }

  // The copy command, then the copy's size against the source's. A copy
  // that came out short is removed again.
  bool CopyOne(const std::string& src, const std::string& dst, double s,
               const std::string& drive_text) {
    // CopyCommand ends in a blank, so the source can follow directly. Success is judged from the
    // target file alone, since the command's result isn't looked at.
    const std::string cmd = CopyCommand(b_.app.settings.CdromCopySetting);
    // D:\FILES\A.ZIP gives D:\FILES, without the closing backslash.
    const std::string target_dir = dst.substr(0, dst.rfind('\\'));
    const bool dvcopy = screen::UpperCase(cmd).starts_with("DVCOPY");
    if (dvcopy) {
      ui_.video().Colour(7, Bg());
      ui_.video().ClsScreen();
    }
    ui_.shell.Run(cmd + src + " " + target_dir + " >NUL", {cmd, src, target_dir});
    if (dvcopy) b_.state.Page = -1;
    screen::PrintAt(ui_, Row(13), 22,
                    std::string(8, ' ') + " 1 file(s) moved" + std::string(10, ' '), 14, Bg());
    const screen::FileSizeInfo copied = screen::GetFileSize(ui_.fs, dst);
    if (copied.missing) {
      Say("   ERROR MOVING FILE to Drive " + drive_text);
      return false;
    }
    if (copied.size != s) {
      screen::DeleteFile(ui_, dst);
      Say("  INSUFFICIENT SPACE on Drive " + drive_text + "     ");
      return false;
    }
    return true;
  }

  browser::Browser& b_;
  screen::Ui& ui_;
  const MoveRun& run_;
  MoveTotals totals_;
  int tagged_ = 0;
  int number_ = 0;
  std::string tape_note_;
  areas::ConfState expert_conf_;
  areas::AreaTable expert_table_;
};

int TaggedCount(browser::Browser& b) {
  int n = 0;
  for (std::int64_t i = 1; i <= b.index.EntryCount; ++i) {
    if (static_cast<std::size_t>(i) < b.index.EntryTags.size() &&
        b.index.EntryTags[static_cast<std::size_t>(i)] > 0) {
      ++n;
    }
  }
  return n;
}

// "MOVE Files to Conference #:" (ConfMax > 0): the conference, or -1.
int AskTargetConference(browser::Browser& b) {
  screen::Ui& ui = b.ui();
  const int p = ui.state.PromptRowOffset;
  // Repeats until the answer is usable. Enter gives the current conference, Esc or a negative
  // number -1; a number above ConfMax, or one not picked in ConfSelection, beeps and asks again.
  // Places past the end of ConfSelection count as allowed.
  for (;;) {
    screen::OpenPromptWindow(ui, 4);
    screen::ShowMessage(ui, 5);
    screen::PrintAt(ui, p + 14, 31, "<Enter> = Conf #" + screen::NumberText(b.conf.CurrentConf), 7,
                    ui.state.ColourFlag);
    screen::Field f;
    f.column = 51;
    f.row = p + 12;
    f.max_length = 3;
    f.style = ui.state.ColourFlag;
    f.insert = -1;
    screen::EditField(ui, f);
    if (f.result == screen::kFieldEsc) return -1;
    if (f.text.empty()) return b.conf.CurrentConf;
    const double v = screen::NumberValue(f.text);
    if (v < 0) return -1;
    const auto c = static_cast<std::size_t>(v);
    const auto& sel = b.app.start.Selection.ConfSelection;
    if (c <= static_cast<std::size_t>(b.app.settings.ConfMax) &&
        (sel.size() <= c || sel[c] == startup::ConfPick::kYes)) {
      return static_cast<int>(v);
    }
    screen::Beep(ui);
  }
}

// No file is touched until the last question is answered. Expert mode asks for no target, because
// Run takes it from MoveTargets.
browser::CommandResult MoveOrCopy(browser::Browser& b, bool copy) {
  screen::Ui& ui = b.ui();
  const int p = ui.state.PromptRowOffset;
  screen::OpenPromptWindow(ui, 4);
  if (!screen::AskYesNo(ui, copy ? " COPY File(s)" : " MOVE File(s)", 35, p + 14).yes)
    return browser::CommandResult::kFullRedraw;
  if (TaggedCount(b) == 0) {
    screen::ShowMessage(ui, 1);
    return browser::CommandResult::kFullRedraw;
  }
  MoveRun run;
  run.copy = copy;
  if (copy) {
    const std::string path = tools::AskCopyPath(ui);
    if (path.empty() || screen::UpperCase(path) == screen::UpperCase(b.state.AreaPathOfList)) {
      return browser::CommandResult::kFullRedraw;
    }
    run.target.DownloadDir = path;
  } else if (!b.state.ExpertMove) {
    const int conf = b.app.settings.ConfMax > 0 ? AskTargetConference(b) : 0;
    if (conf < 0) return browser::CommandResult::kFullRedraw;
    // PickTargetArea gets these fresh tables, so the browser's own area table and conference are
    // not handed to it.
    areas::AreaTable table;
    areas::ConfState cs;
    areas::SelectionState st;
    areas::SelectionHooks hooks;
    areas::HubTables keys;
    areas::Selection sel{b.app, table, cs, st, hooks, keys};
    areas::SelectedArea area;
    const int number = areas::PickTargetArea(sel, conf, area);
    if (number < 1) return browser::CommandResult::kFullRedraw;
    run.target = {area.ListingPath, area.DownloadDir,
                  number < static_cast<int>(table.AreaName.size())
                      ? table.AreaName[static_cast<std::size_t>(number)]
                      : std::string(),
                  conf, number};
    const std::string upper = screen::UpperCase(run.target.AreaName);
    if ((upper.starts_with("OFF") || upper.starts_with("TAPE")) && b.app.settings.TapeSets) {
      run.TapeNote = tools::AskTapeSet(ui).note;
    }
  }
  screen::OpenPromptWindow(ui, 4);
  MoveTaggedFiles(b, run);
  return browser::CommandResult::kFullRedraw;
}

// The first X switches the mode on at once with an empty target per entry. The next one asks,
// since leaving drops targets and tags together; TaggedBytes has to go to 0 with the tags.
browser::CommandResult ExpertMode(browser::Browser& b) {
  auto& st = b.state;
  if (!st.ExpertMove) {
    st.ExpertMove = true;
    st.MoveTargets.assign(static_cast<std::size_t>(b.index.EntryCount), {});
    return browser::CommandResult::kFullRedraw;
  }
  screen::OpenPromptWindow(b.ui(), 4);
  if (screen::AskYesNo(b.ui(), "Quit EXPERT MOVE Mode?", 35, b.ui().state.PromptRowOffset + 14)
          .yes) {
    // Tags chosen with a target mean nothing outside the mode.
    st.MoveTargets.assign(st.MoveTargets.size(), {});
    std::fill(b.index.EntryTags.begin(), b.index.EntryTags.end(), 0);
    b.index.TaggedBytes = 0;
    st.ExpertMove = false;
  }
  return browser::CommandResult::kFullRedraw;
}

}  // namespace

// "XCOPY" becomes "XCOPY ", ready for a file name to be added. The empty case is tested first, as
// back() needs at least one character.
std::string CopyCommand(const std::string& setting) {
  if (setting.empty() || setting == "N" || setting == "Y") return "COPY ";
  return setting.back() == ' ' ? setting : setting + " ";
}

MoveTotals MoveTaggedFiles(browser::Browser& b, const MoveRun& run) {
  Mover m(b, run);
  return m.Run();
}

void RegisterMoveCommands(browser::CommandTable& table) {
  browser::Command move;
  move.run = [](browser::Browser& b, std::string_view) { return MoveOrCopy(b, false); };
  move.name = "move";
  table.Register("M", move);
  browser::Command copy;
  copy.run = [](browser::Browser& b, std::string_view) { return MoveOrCopy(b, true); };
  copy.name = "copy";
  table.Register("C", copy);
  table.Register(
      "X", [](browser::Browser& b, std::string_view) { return ExpertMode(b); }, "expert move mode");
  // One slot is enough to ask for one target, and TargetOf is asked for number 1. On a return of 0
  // conf and area are left unchanged.
  table.PickMoveTarget = [](browser::Browser& b, int& conf, int& area) {
    listing::MoveTargets slots(1);
    tools::ExpertTargetArgs args;
    args.current_conf = b.conf.CurrentConf;
    args.current_area = b.conf.CurrentArea;
    args.area_count = b.table.AreaCount;
    if (!tools::AskExpertMoveTarget(b.ui(), slots, args)) return 0;
    const listing::MoveTarget t = listing::TargetOf(slots, 1);
    conf = t.conference;
    area = t.area;
    return 1;
  };
}

}  // namespace commands
