// The steps that read and change the archive itself: the type shown,
// the integrity test, conversion, the member list, the ad removal, the
// site's comment and added files, and the macro file.
#include <algorithm>

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "lab/member_list.h"
#include "lab/name_pattern.h"
#include "lab/run_state.h"
#include "screen/format.h"
#include "screen/text_case.h"

namespace lab {

namespace {

// Cuts blanks only; tabs stay. A text of nothing but blanks gives "".
std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
std::string RTrim(const std::string& s) {
  auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}
// An empty needle is found in every text, so callers must rule out empty search words themselves.
bool Contains(const std::string& hay, const std::string& needle) {
  return hay.find(needle) != std::string::npos;
}

// Names in list files: character 255 is written as "?".
std::string ListName(std::string n) {
  std::replace(n.begin(), n.end(), '\xff', '?');
  return n;
}

}  // namespace

// Fills the macro values from the detected type as if the upload were a single plain file: one
// file, ratio "NONE", original size equal to the file size. For an archive, ListOnce later
// replaces these three with the figures of the listing.
void DetectType(Run& r) {
  r.v.TypeName = r.type.TypeName;
  r.v.ArchiveInfo = r.type.ArchiveInfo;
  r.v.FileSize = r.type.FileSize;
  r.v.FileCount = 1;
  r.v.OriginalSize = screen::NumberTextTrimmed(r.type.FileSize);
  r.v.Ratio = "NONE";
  r.Show("Detecting File Type: " + r.type.TypeName, kInfoColour, false);
  r.Log("File Type: " + r.type.ArchiveInfo);
  if (r.type.FileType == 100 || r.type.FileType == 101) {
    r.v.PicWidth = r.type.Picture.width;
    r.v.PicHeight = r.type.Picture.height;
    r.v.PicColours = r.type.Picture.colours;
    r.Show(r.type.TypeName + " Info: " + r.type.ArchiveInfo + " - " + r.type.Picture.tag,
           kInfoColour);
    // ScanForViruses returns early for types from 100 up unless the mode is VIRUS, so this result
    // then stands.
    r.v.VirusResult = "SKIPPED";
  }
  if (r.type.FileType == 110) r.v.VirusResult = "SKIPPED";
}

// A GIF always ends in false, whatever its test gave. Any other file gives true, also when it
// isn't tested at all, except for an archive whose test returns code 2.
bool IntegrityTest(Run& r) {
  if (r.type.FileType == 100) {
    if (!r.s.TestGifs) return false;
    r.Heading("GIF Integrity Testing");
    const std::string params = r.home + "GIFTEST." + r.node;
    {
      // The writer is closed before the shell runs, because the test script is given this file's
      // name with /C: and has to find its contents. It is removed again right after the run.
      dos::TextWriter out(r.ui.fs, params);
      out.WriteLine(r.s.GifTestParams);
      out.Close();
    }
    r.Shell(r.home + "CRCTEST.BAT GIF " + r.file + " " + r.node + " /C:" + params);
    r.Remove(params);
    const int code = r.ReadTestResult(1, "GIFTEST Test Results: ");
    // Compression is tried after any test result but -1. It works on a copy, so a GIFLITE run that
    // fails leaves the upload as it was.
    if (r.s.CompressGifs && code != -1) {
      r.Heading("Compressing GIF using GIFLITE");
      r.ChangeOnCopy(
          [&](const std::string& copy) { return "GIFLITE " + r.s.GifLiteParams + " " + copy; });
    }
    r.EmptyLine();
    return false;
  }
  if (!r.IsArchive() || !r.s.TestIntegrity) return true;
  r.Heading("Testing " + r.type.TypeName + " Integrity", false);
  r.Show("Archiver: " + r.type.ArchiveInfo, kInfoColour, false);
  // Done before the test, so that the test sees the file as it will go on through the run.
  if (r.type.FileType == 1 && r.s.StripZipAuth) {
    r.Show("STRIPAV -P (Strip Authentication Data)", kInfoColour, false);
    r.ChangeOnCopy([](const std::string& copy) { return "stripav -p " + copy + " >NUL"; });
  }
  r.Print("  Archive Integrity: ", kLabelColour);
  r.Shell(r.home + "CRCTEST.BAT " + r.type.TypeName + " " + r.file + " " + r.node);
  const int code = r.ReadTestResult(1, "Archive Integrity: ");
  if (code == 2) {
    // With type -1, IsArchive() is false from here on, and ScanForViruses hands the file to the
    // scanners as it is instead of unpacking it.
    r.type.FileType = -1;
    return false;
  }
  return true;
}

// Has two cases: a file of type -1 is packed into a ZIP, and an archive is repacked to
// RepackTarget. Both only set target, and the check at the end decides for both. On success just
// r.file and a.NewName change; name, path and ext still describe the old file, which is why the
// run has to restart.
bool ConvertFile(Run& r) {
  std::string new_ext;
  const std::string old_file = r.file, old_name = r.name;
  // Swaps the extension, dot included: "C:\UP\GAME.LZH" with ext ".LZH" and e ".ZIP" becomes
  // "C:\UP\GAME.ZIP".
  auto new_path = [&](const std::string& e) {
    return r.file.substr(0, r.file.size() - r.ext.size()) + e;
  };
  auto new_name = [&](const std::string& e) {
    return r.name.size() >= r.ext.size() ? r.name.substr(0, r.name.size() - r.ext.size()) + e
                                         : r.name;
  };
  // Packs or repacks into the work directory and puts the result at its
  // new name in one step; a file already at that name is never replaced.
  auto place = [&](const std::string& target, const std::string& built) {
    // SizeOf gives -1 for a missing file and 0 for an empty one. After a failed packer nothing is
    // copied, target doesn't come into being, and the size check at the end reports the failure.
    if (r.SizeOf(built) <= 0) return;
    r.Hook("replace");
    dos::CopyFile(r.ui.fs, built, target);
    r.Remove(built);
  };
  std::string target;
  if (r.type.FileType == -1) {
    // The extension is looked up together with its dot here, while RepackExtensions below is
    // searched without the dot.
    if (r.ext.empty() || !Contains(screen::UpperCase(r.s.PackExtensions), r.ext)) return false;
    r.Show("■ VEVOREV: PACKING UNCOMPRESSED "_cp.str() + r.ext + " to .ZIP", kErrorColour, true,
           false);
    new_ext = ".ZIP";
    target = new_path(new_ext);
    if (!r.Exists(target)) {
      if (!r.ui.fs.IsDirectory(r.work_dir)) r.ui.fs.MkDir(r.work_dir);
      const std::string built = r.work_dir + "\\" + new_name(new_ext);
      // A leftover of the same name has to go first, as a packer adds to an archive that already
      // exists.
      r.Remove(built);
      // No blank is added after zip_packer, so it must end in one. Where a blank is added in the
      // command, the code trims zip_packer first.
      r.Shell(r.zip_packer + built + " " + old_file + " >NUL");
      place(target, built);
    } else {
      // An empty target marks the name as taken. The run then ends in the failure message, with
      // the old file kept.
      target.clear();
    }
  } else {
    const std::string& kinds = r.s.RepackExtensions;
    const std::string t = r.type.TypeName;
    if (kinds.empty() || r.ext.empty() || r.s.RepackTarget == r.ext) return false;
    if (screen::UpperCase(kinds) != "ALL" && !Contains(kinds, r.ext.substr(1))) return false;
    // Goes by the detected type, not the extension, so a renamed file of another type isn't
    // repacked.
    if (t != "ZIP" && t != "ARC" && t != "ARJ" && t != "LHARC" && t != "RAR") return false;
    r.EmptyLine();
    r.Show("■ VEVOREV: REPACKING "_cp.str() + r.ext + " to " + r.s.RepackTarget, kErrorColour, true,
           false);
    new_ext = r.s.RepackTarget;
    target = new_path(new_ext);
    if (r.Exists(target)) {
      target.clear();
    } else if (!RTrim(r.s.ConversionCommand).empty()) {
      std::string cmd = screen::UpperCase(RTrim(r.s.ConversionCommand));
      // The file name is added only when the command has no |F of its own. This must be settled
      // before Expanded replaces the macros.
      if (!Contains(cmd, "|F")) cmd += " " + r.file;
      cmd = Expanded(cmd, r.v);
      // The site's command runs in the upload's own directory. Drive and directory are saved first
      // and put back afterwards, the drive before the directory, because later steps use bare
      // names such as "filelist." plus the node, which depend on the current directory.
      const char drive = r.ui.fs.CurrentDrive();
      const std::string dir = r.ui.fs.CurrentDir();
      if (r.file.size() > 1 && r.file[1] == ':') r.ui.fs.ChDrive(r.file[0]);
      // A path of two characters is a bare drive such as "C:", which in DOS means the current
      // directory of that drive; the added backslash makes it the root.
      r.ui.fs.ChDir(r.path.size() == 2 ? r.path + "\\" : r.path);
      r.Shell(cmd);
      r.ui.fs.ChDrive(drive);
      r.ui.fs.ChDir(dir);
    } else {
      const auto& row = r.type.Row;
      if (!r.ui.fs.IsDirectory(r.temp_dir)) r.ui.fs.MkDir(r.temp_dir);
      if (!r.ui.fs.IsDirectory(r.work_dir)) r.ui.fs.MkDir(r.work_dir);
      r.Print("  Unpacking " + r.ext + "... ", kInfoColour);
      r.Shell(row.Unpacker + " " + row.ExtractOption + " " + old_file + " " + r.temp_dir +
              "\\ >NUL");
      r.Print("(ok)", kValueColour);
      r.EndLine();
      r.Print("  Repacking to " + new_ext + "... ", kInfoColour);
      const std::string built = r.work_dir + "\\" + new_name(new_ext);
      r.Remove(built);
      r.Shell(r.zip_packer + built + " " + r.temp_dir + "\\*.* >NUL");
      r.Print("(ok)", kValueColour);
      r.EndLine();
      place(target, built);
      // The directory must not stay behind: ScanForViruses unpacks into the same one and tells
      // from its being empty that nothing was extracted.
      r.RemoveDir(r.temp_dir);
    }
  }
  // The old file is deleted only once the new one is known to exist with some content. A missing
  // or empty result, or a name already taken, ends in the failure below.
  if (!target.empty() && r.SizeOf(target) > 0) {
    r.Remove(old_file);
    r.a.NewName = new_name(new_ext);
    r.file = target;
    return true;
  }
  r.Show("CONVERSION FAILED!!!", kErrorColour);
  r.EmptyLine();
  r.file = old_file;
  r.a.NewName = old_name;
  return false;
}

namespace {

// Lists the archive through its unpacker into a file and takes members, ratio, original size and
// file count from it. The note about the unpacker is set first and cleared last, so it is still
// there if reading the listing ends in an error.
void ListOnce(Run& r, const std::string& file) {
  const auto& row = r.type.Row;
  r.command_note = " - CAN'T RUN " + row.Unpacker + ".EXE!";
  const std::string list = "filelist." + r.node;
  r.Remove(list);
  // The shell creates the redirected file even for a command it cannot
  // find (status 127): then there is no listing, as DOS would leave none.
  if (r.ShellStatus(row.Unpacker + " " + row.ListOption + " " + file + " >" + list) == 127) {
    r.Remove(list);
  }
  std::vector<std::string> lines = dos::ReadAllLines(r.ui.fs, list);  // 53: no unpacker
  MemberList m = ParseListing(lines, row, r.v.OriginalSize);
  r.members = std::move(m.Members);
  r.v.Ratio = m.Ratio;
  r.v.OriginalSize = m.OriginalSize;
  r.v.FileCount = static_cast<int>(r.members.size());
  r.command_note.clear();
}

}  // namespace

void ListMembers(Run& r) {
  ListOnce(r, r.file);
  // A ZIP that has bytes but lists no members gets one second try. Setting its comment from empty
  // input makes the packer write the archive again, on a copy, and the listing is then taken anew.
  if (r.type.FileType == 1 && r.members.empty() && r.type.FileSize > 0) {
    r.EmptyLine();
    r.Show("■ ERROR Reading .ZIP - Retrying ..."_cp.str(), kErrorColour, true, false);
    r.ChangeOnCopy(
        [&](const std::string& copy) { return r.zip_packer + "-z " + copy + " <NUL >NUL"; });
    r.Print("(ok)", kValueColour);
    r.EndLine();
    ListOnce(r, r.file);
  }
  DescriptionFile d = FindDescriptionFile(r.members);
  r.desc_index = d.Index;
  r.desc_name = d.Name;
  if (d.Index > 0) {
    std::string local = d.Name;
    std::string dir;
    SplitPath(local, dir);
    // The path is cut off first, so this deletes a file with the description's bare name in the
    // current directory, not anything in the archive.
    r.Remove(local);
  }
}

// Three passes mark members as ads: the zap list (names, patterns, CRCs), names with high
// characters, and text found inside text files. Each hit goes through report, which collects the
// names, and one packer command at the end deletes them all from a copy of the upload.
void RemoveBbsAds(Run& r) {
  const std::string kill_list = "KRAXZAP." + r.node;
  r.Remove(kill_list);
  int kills = 0;
  bool heading = false;
  std::vector<std::string> kill_names;
  const std::vector<std::string> protect =
      r.s.ProtectList.empty() ? std::vector<std::string>{} : r.ReadLines(r.s.ProtectList);
  // Prints the heading once, whichever pass comes first. If no pass runs, heading stays false and
  // nothing is shown at all.
  auto show_heading = [&] {
    if (heading) return;
    heading = true;
    r.EmptyLine();
    r.StepHeading();
    const std::string text = "Scanning " + r.type.TypeName + " for BBS Ads";
    r.Print(text + "... ", kHeadingColour);
    r.Log(text);
  };
  // Protected names are turned away here, so the protect list holds for all three passes. Only
  // what gets past it is counted, shown and put on the kill list.
  auto report = [&](std::size_t i, const std::string& label) {
    std::string& entry = r.members[i];
    const std::string name = MemberName(entry);
    if (name.empty()) return;
    for (const auto& p : protect) {
      if (!Trim(p).empty() && MatchNamePattern(Trim(p), name)) return;
    }
    ++kills;
    // The first hit ends the heading line, which is still open; without any hit "(None)" ends it
    // below.
    if (kills == 1) {
      r.Print("(ok)", kValueColour);
      r.EndLine();
    }
    // The entry is blanked, not erased, so the positions of the other members and desc_index stay
    // right. A blanked entry has no name, which keeps later passes from counting the same member
    // twice.
    entry = std::string(24, ' ');
    // Pads to the 12 characters of a DOS name: "AD.TXT" has 6 and gets 6 dots before the "... ".
    std::string dots = name.size() < 12 ? std::string(12 - name.size(), '.') : "";
    r.Print("  » "_cp.str() + name, kLabelColour);
    r.Print(dots + "... ", 2);
    r.Print(label, kValueColour);
    r.EndLine();
    r.Log("» "_cp.str() + name + dots + "... " + label);
    std::string listed = ListName(name);
    if (listed.find('.') == std::string::npos && listed.size() > 8 &&
        listed.find_first_of(":\\") == std::string::npos) {
      // A long name without a dot gets one after its eighth character: "LONGNAMEEXT" becomes
      // "LONGNAME.EXT".
      listed.insert(8, ".");
    }
    kill_names.push_back(listed);
  };

  if (!r.s.ZapList.empty()) {
    show_heading();
    if (!r.Exists(r.s.ZapList)) {
      const std::string msg = "(Error Loading File! - " + r.s.ZapList + ")";
      r.Beep();
      r.Print(msg, kErrorColour);
      r.EndLine();
      r.Log(msg);
      r.Wait(2);
      // A zap list that is named but missing ends the whole step, so the two other passes don't
      // run either.
      return;
    }
    for (std::string entry : r.ReadLines(r.s.ZapList)) {
      entry = screen::UpperCase(Trim(entry));
      // "*.*" is ignored because it would mark every member for deletion.
      if (entry.empty() || entry == "*.*" || entry == "-*-") continue;
      const bool crc = entry.rfind("CRC:", 0) == 0;
      // Only "*" makes an entry a pattern; one with just "?" is compared letter by letter.
      const bool pattern = !crc && Contains(entry, "*");
      for (std::size_t i = 0; i < r.members.size(); ++i) {
        const std::string name = MemberName(r.members[i]);
        if (name.empty()) continue;
        bool hit = false;
        if (crc) {
          const std::string digits = entry.substr(4);
          // A CRC of zero never counts as a hit, since it is the value of any empty file.
          hit = digits != "00000000" && MemberCrc(r.members[i]) == digits;
        } else if (pattern) {
          hit = MatchNamePattern(entry, name);
        } else {
          // An entry also matches behind a path. "AD.TXT" has 6 characters and "BBS/AD.TXT" has
          // 10, so the 7 characters from position 3, "/AD.TXT", are compared.
          hit = name == entry ||
                (name.size() > entry.size() &&
                 name.compare(name.size() - entry.size() - 1, entry.size() + 1, "/" + entry) == 0);
        }
        if (!hit) continue;
        report(i, crc ? "(CRC match)" : "(file found)");
        // From the first hit on, a plain entry stands for the full stored name. "AD.TXT" found as
        // "BBS/AD.TXT" no longer matches "NEW/AD.TXT".
        if (!crc && !pattern) entry = name;
      }
    }
  }
  if (r.s.DeleteHighNames) {
    show_heading();
    for (std::size_t i = 0; i < r.members.size(); ++i) {
      const std::string name = MemberName(r.members[i]);
      if (std::any_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) > 127; })) {
        report(i, "(hi-bit file)");
      }
    }
  }
  if (r.type.FileType == 1 && !r.s.AdTextList.empty() && r.Exists(r.s.AdTextList)) {
    show_heading();
    r.log.Line("Scanning text for random BBS ads");
    const std::string txt = "txtfiles." + r.node;
    if (!r.type.TextMembers.empty()) {
      {
        dos::TextWriter out(r.ui.fs, txt);
        for (const auto& n : r.type.TextMembers) out.WriteLine(ListName(n));
        out.Close();
      }
      if (!r.ui.fs.IsDirectory(r.temp_dir)) r.ui.fs.MkDir(r.temp_dir);
      const auto& row = r.type.Row;
      r.Shell(row.Unpacker + " " + row.ExtractOption + " " + r.file + " " + row.ListFilePrefix +
              "Txtfiles." + r.node + " " + r.temp_dir + " >NUL");
      std::vector<std::string> ads;
      for (const auto& l : r.ReadLines(r.s.AdTextList)) {
        // Very short lines are dropped. An empty one would be found in every text and mark all
        // text members as ads.
        if (RTrim(l).size() >= 3) ads.push_back(screen::UpperCase(RTrim(l)));
      }
      for (const auto& stored : r.type.TextMembers) {
        std::string base = stored, dir;
        SplitPath(base, dir);
        // The text files are looked for directly in temp_dir under their bare names, without the
        // path stored in the archive.
        const std::string unpacked = r.temp_dir + "\\" + base;
        if (!r.Exists(unpacked)) continue;
        bool found = false;
        for (const auto& line : r.ReadLines(unpacked)) {
          const std::string upper = screen::UpperCase(line);
          for (const auto& ad : ads) {
            if (!Contains(upper, ad)) continue;
            const std::string want = screen::UpperCase(stored);
            for (std::size_t i = 0; i < r.members.size(); ++i) {
              if (MemberName(r.members[i]) == want) report(i, "(text match)");
            }
            found = true;
            // One phrase is enough; the rest of the phrases and of the file are passed over.
            break;
          }
          if (found) break;
        }
      }
      r.RemoveDir(r.temp_dir);
    }
    r.Remove(txt);
  }
  r.v.FileCount -= kills;
  if (kills == 0) {
    if (heading) {
      r.Print("(None)", kValueColour);
      r.EndLine();
    }
    return;
  }
  {
    dos::TextWriter out(r.ui.fs, kill_list);
    for (const auto& n : kill_names) out.WriteLine(n);
    out.Close();
  }
  // Both forms must begin with a blank, as "Deleting" is put right in front; NumberText is counted
  // on to supply its own.
  const std::string what = kills == 1 ? " one file" : screen::NumberText(kills) + " files";
  const std::string line = "Deleting" + what + ", one moment... ";
  r.Print("  " + line, kInfoColour);
  const auto& row = r.type.Row;
  const std::string packer = row.Type == 1 ? RTrim(r.zip_packer) : row.Packer;
  const bool ok = r.ChangeOnCopy([&](const std::string& copy) {
    return packer + " " + row.DeleteOption + " " + copy + " " + row.ListFilePrefix + "KRAXZAP." +
           r.node + " >NUL";
  });
  // The packer reads the list while the command runs, so it can go only after ChangeOnCopy has
  // returned.
  r.Remove(kill_list);
  r.Print(ok ? "(Done)" : "(ERROR!)", ok ? kValueColour : kErrorColour);
  r.EndLine();
  r.Log(line + (ok ? "(Done)" : "(ERROR!)"));
}

// Only writes the translated text to its target; the upload isn't touched, and a missing macro
// file is shown but doesn't count as a failure.
void TranslateMacroFile(Run& r) {
  if (Trim(r.s.MacroFile).empty()) return;
  r.EmptyLine();
  r.StepHeading();
  r.Print("Translating Macro File... ", kHeadingColour);
  const std::string target = MacroFileTarget(r.s.MacroFile);
  // DOS names know no case: "ads.cmt" would be translated over itself.
  if (screen::UpperCase(target) == screen::UpperCase(r.s.MacroFile)) {
    r.EmptyLine();
    r.Show("■ ERROR: Cannot use .CMT as a translate file extension"_cp.str(), kErrorColour, true,
           false);
    return;
  }
  if (TranslateTemplate(r.ui.fs, r.s.MacroFile, target, 60, r.v)) {
    r.Print("(Done)", kValueColour);
  } else {
    r.Print("(ERROR - MISSING " + screen::UpperCase(r.s.MacroFile) + ")", kErrorColour);
  }
  r.EndLine();
}

// Translates the template into a file for this node and has the packer put it in as the archive's
// comment. Other types, or a blank template, are left alone without a message.
void AddArchiveComment(Run& r) {
  const std::string t = r.type.TypeName;
  if ((t != "ZIP" && t != "ARJ" && t != "RAR") || Trim(r.s.CommentTemplate).empty()) return;
  r.EmptyLine();
  r.StepHeading();
  r.Print("Adding New " + t + " Comment... ", kHeadingColour);
  const std::string cmt = "Klzipcmt." + r.node;
  if (!TranslateTemplate(r.ui.fs, r.s.CommentTemplate, cmt, 25, r.v)) {
    r.Print("(ERROR - MISSING " + screen::UpperCase(r.s.CommentTemplate) + ")", kErrorColour);
    r.EndLine();
    return;
  }
  const auto& row = r.type.Row;
  const bool ok = r.ChangeOnCopy([&](const std::string& copy) {
    // The ZIP packer reads the comment from its standard input, while ARJ and RAR are given the
    // file's name with -z.
    if (t == "ZIP") return RTrim(r.zip_packer) + " -k -z " + copy + " <" + cmt + " >NUL";
    if (t == "ARJ") return row.Packer + " c -z" + cmt + " " + copy + " >NUL";
    return row.Packer + " c -tk " + copy + " -z" + cmt + " >NUL";
  });
  r.Remove(cmt);
  r.Print(ok ? "(Done)" : "(ERROR!)", ok ? kValueColour : kErrorColour);
  r.EndLine();
}

void AddBbsAds(Run& r) {
  const std::string list = Trim(r.s.AddFilesList);
  if (list.empty()) {
    if (r.mode == "P") r.Wait(1);
    return;
  }
  r.EmptyLine();
  r.StepHeading();
  r.Print("Adding BBS Ads to " + r.type.TypeName + "... ", kHeadingColour);
  // Catches a missing list (-1) as well as one too short to name a file.
  if (r.SizeOf(list) < 4) {
    r.Print("(ERROR!)", kErrorColour);
    r.EndLine();
    r.Log("Adding files to Archive - ERROR!");
    return;
  }
  const auto& row = r.type.Row;
  // Type 1 uses the run's own ZIP packer instead of the one in the type's row. It is trimmed
  // because the command below adds the blank.
  const std::string packer = row.Type == 1 ? RTrim(r.zip_packer) : row.Packer;
  const bool ok = r.ChangeOnCopy([&](const std::string& copy) {
    return packer + " " + row.AddOption + " " + copy + " " + row.ListFilePrefix + list + " >NUL";
  });
  r.Print(ok ? "(Done)" : "(ERROR!)", ok ? kValueColour : kErrorColour);
  r.EndLine();
}

}  // namespace lab
