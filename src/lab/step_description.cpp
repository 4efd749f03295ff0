// The description stage: the archive's description file taken out,
// cleaned and written to UPDESC.KRX (and put back when it changed), or
// the previous description kept; warnings, failure notes, templates and
// the site's advertisement lines.
#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "lab/description_text.h"
#include "lab/member_list.h"
#include "lab/run_state.h"
#include "screen/format.h"
#include "screen/sound.h"
#include "screen/text_case.h"

namespace lab {

namespace {

// UPDESC.KRX is a relative name, so it is built in the current directory, as are Results.krx and
// PREVDESC.KRX.
constexpr const char* kUpdesc = "UPDESC.KRX";

std::string RTrim(const std::string& s) {
  auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// Opens and closes the file for each line, so no writer is still holding it when a later step
// renames, removes or rewrites it.
void AppendLine(Run& r, const std::string& file, const std::string& line) {
  dos::TextWriter out(r.ui.fs, file, dos::TextWriter::Mode::kAppend);
  out.WriteLine(line);
  out.Close();
}

// Trailing spaces are ignored on both sides, while case and leading spaces count. The second bound
// is needed because desc_count can be set apart from the table's size, as BuildDescription does
// from prev.size().
bool InTable(const Run& r, const std::string& line) {
  for (int i = 0; i < r.desc_count && static_cast<std::size_t>(i) < r.desc.size(); ++i) {
    if (RTrim(r.desc[static_cast<std::size_t>(i)]) == RTrim(line)) return true;
  }
  return false;
}

// Lines past the sixtieth are dropped silently. Setting desc_count to 0 does not shrink the
// vector, so slots from an earlier description are overwritten first, and the vector grows only
// once the count has reached its size.
void AddToTable(Run& r, const std::string& line) {
  if (r.desc_count >= 60) return;
  if (static_cast<std::size_t>(r.desc_count) < r.desc.size()) {
    r.desc[static_cast<std::size_t>(r.desc_count)] = line;
  } else {
    r.desc.push_back(line);
  }
  ++r.desc_count;
}

int LineCount(Run& r, const std::string& file) {
  return file.empty() ? 0 : static_cast<int>(r.ReadLines(file).size());
}

// A missing list and an empty one both give no lines; `have` is what tells them apart for the
// cleaning rules.
std::vector<std::string> ListLines(Run& r, const std::string& file, bool& have) {
  have = !file.empty() && r.Exists(file);
  return have ? r.ReadLines(file) : std::vector<std::string>{};
}

// The flag lets the note in once per run. DESCFAIL.MSG takes the place of the banner text, and
// when it exists but is empty no note is written at all. Each line raises `used`, which leaves
// less room for the description that follows.
void WriteFailureNote(Run& r, int& used) {
  if (r.failure_note_written) return;
  r.failure_note_written = true;
  const std::string msg = r.home + "DESCFAIL.MSG";
  if (r.Exists(msg)) {
    for (const auto& l : r.ReadLines(msg)) {
      AppendLine(r, kUpdesc, Expanded(l, r.v));
      ++used;
    }
    return;
  }
  // Banner lines are indexed from 1, and blank ones are written and counted too, so this form of
  // the note takes five lines.
  for (int i = 1; i <= 5; ++i) {
    AppendLine(r, kUpdesc, RTrim(r.banner.Lines[static_cast<std::size_t>(i)]));
    ++used;
  }
}

// Looks for a phrase anywhere in the first line, ignoring case. It also returns true when Replaced
// was already 1 on entry, and then FirstLine is used as it stands. Without a PlaceholderText
// nothing changes and the result is false.
bool ReplacePlaceholder(Run& r) {
  static const char* kPhrases[] = {"CARRIER LOST ...", "CONTAINS FILE_ID.DIZ",
                                   "FILE HAS A FILE_ID.DIZ", "DESCRIPTION IN FILE_ID.DIZ"};
  if (!r.a.FirstLine.empty()) {
    const std::string upper = screen::UpperCase(r.a.FirstLine);
    for (const char* p : kPhrases) {
      if (upper.find(p) != std::string::npos && !r.s.PlaceholderText.empty()) {
        r.a.Replaced = 1;
        r.a.FirstLine = Expanded(r.s.PlaceholderText, r.v);
        break;
      }
    }
  }
  if (!r.s.PlaceholderText.empty() && r.a.Replaced == 1) {
    r.Show("Replaced 'Carrier Lost ...'", kInfoColour);
    return true;
  }
  return false;
}

void ShowBoxEdge(Run& r, bool top) {
  // Three blanks match the width of the "##:" number in ShowBoxLine, so the left side of the box
  // lines up.
  if (r.numbered) r.Print("   ", kInfoColour);
  r.Print((top ? "╒"_cp.str() : "╘"_cp.str()) + std::string(47, static_cast<char>(0xcd)) +
              (top ? "╕"_cp.str() : "╛"_cp.str()),
          9);
  r.EndLine();
}

// Must run before AddToTable for the same line, because the number shown is desc_count + 1. Text
// past 43 characters is cut on the screen only; the caller writes the whole line to the file.
void ShowBoxLine(Run& r, const std::string& line) {
  if (r.numbered) r.Print(screen::FormatUsing("##:", r.desc_count + 1), kValueColour);
  r.Print("│"_cp.str(), 9);
  std::string field = line.substr(0, 43);
  field.resize(43, ' ');
  r.Print(" " + field + " ", 15, 1);
  r.Print("│"_cp.str(), 9);
  r.EndLine();
}

// Puts the description table back into the archive as `name`, keeping the
// old file's date, on a copy of the upload.
void WriteBack(Run& r, const std::string& name, bool pass_through, const std::string& extracted) {
  if (pass_through) {
    r.EmptyLine();
    r.StepHeading();
    r.Print("Adding Pass-Thru Ad to DIZ... ", kHeadingColour);
    r.log.Line("Adding Pass-Thru Ad to DIZ");
    for (const auto& l : r.ReadLines(r.s.PassThroughAd)) {
      const std::string line = Expanded(l, r.v);
      // AddToTable runs inside this loop, so the check also sees ad lines just added: a line that
      // occurs twice in the ad goes in once.
      if (InTable(r, line)) continue;
      AddToTable(r, line);
      AppendLine(r, "Results.krx", line);
    }
  } else {
    r.EmptyLine();
    r.StepHeading();
    r.Print("Replacing " + name + " in Archive... ", kHeadingColour);
    r.log.Line("Replacing " + name + " in Archive");
  }
  const std::string pass = "PASS_TMP." + r.node;
  // A leftover with this node's name would stand in the way of the rename. The original is moved
  // aside, not deleted, because the DUVARIR call needs both it and the new file.
  r.Remove(pass);
  r.ui.fs.Rename(extracted, pass);
  {
    dos::TextWriter out(r.ui.fs, name);
    for (int i = 0; i < r.desc_count; ++i) out.WriteLine(r.desc[static_cast<std::size_t>(i)]);
    out.Close();
  }
  r.Shell(r.home + "DUVARIR " + pass + " " + name);
  r.Remove(pass);
  const auto& row = r.type.Row;
  // Type 1 archives use the packer held in the run state instead of the one in the type's row.
  const std::string packer = row.Type == 1 ? RTrim(r.zip_packer) : row.Packer;
  const bool ok = r.ChangeOnCopy([&](const std::string& copy) {
    return packer + " " + CommentOption(row) + " " + copy + " " + name + " >NUL";
  });
  // An archive that cannot be written (RAR) says so instead of "(Done)".
  r.Print(ok ? " (Done)" : " (ERROR!)", ok ? kValueColour : kErrorColour);
  r.EndLine();
}

}  // namespace

void BuildDescription(Run& r) {
  const bool archive = r.IsArchive();
  const bool virus_mode = r.mode == "VIRUS";
  bool take = r.s.DescFromArchive;
  const bool pass_through = !r.s.PassThroughAd.empty() && r.Exists(r.s.PassThroughAd);
  const std::string& ad_file =
      r.type.FileType == 100 || r.type.FileType == 101 ? r.s.PictureAd : r.s.SiteAd;
  const bool site_ad = !ad_file.empty() && r.Exists(ad_file);
  // Counts lines already spent in UPDESC.KRX. Warning and failure note lines add to it, and it is
  // held against the limit only when the archive's description is taken.
  int used = take ? 0 : 1;

  // 3. Search.
  bool found = false;
  if (archive && !virus_mode) {
    r.EmptyLine();
    // The match is already known from desc_index; this loop only reports it. With desc_index 2 the
    // first name shows "(None)", the second "(Found)", and the third is not shown. A value outside
    // 1 to 3 leaves `found` false.
    for (int i = 1; i <= 3; ++i) {
      const std::string& name = DescriptionName(i);
      r.StepHeading();
      r.Print("Searching for " + name + "... ", kHeadingColour);
      if (r.desc_index == i) {
        r.Print("(Found)", kValueColour);
        r.EndLine();
        r.Log(name + " Found");
        found = true;
        break;
      }
      r.Print("(None)", kValueColour);
      r.EndLine();
    }
  }
  // A description file that is there but not taken (line 12 not "Y")
  // leaves the previous description in place too: otherwise a warning or
  // failure note would start a new UPDESC.KRX and replace it.
  if (!found || !take) {
    take = false;
    // The count follows the previous description, but the table itself is not filled here. The
    // insertion step further down relies on this equality to see that the previous description is
    // still the one in use.
    r.desc_count = static_cast<int>(r.prev.size());
    if (!r.prev.empty()) {
      // The old file goes first so that the name is free for the rename. With no previous
      // description, UPDESC.KRX is left as it is.
      r.Remove(kUpdesc);
      r.ui.fs.Rename("PREVDESC.KRX", kUpdesc);
    }
    const int t = r.type.FileType;
    if (!found && ((t >= 1 && t <= 99) || t == 101 || t == 110))
      r.log.Line("No Description file found");
  }
  // 4. Placeholder.
  bool replaced = false;
  if (!take) {
    replaced = ReplacePlaceholder(r);
    if (!replaced) used = 1;
  }
  // 5. Mode VIRUS: the virus report only.
  if (virus_mode) {
    if (!r.v.VirusName.empty()) {
      const std::string add = r.home + "VIRUSADD.TXT";
      if (r.Exists(add)) {
        for (const auto& l : r.ReadLines(add)) AppendLine(r, kUpdesc, Expanded(l, r.v));
      } else if (r.a.Width > 0 && static_cast<int>(r.v.VirusName.size()) > r.a.Width) {
        std::string text = r.v.VirusName, line;
        bool fits = false;
        // After a split, `line` holds the first part and `text` the rest, hence the order of the
        // two appends. There is one split only, so the name takes at most two lines.
        WrapLine(text, line, fits, r.a.Width);
        if (fits) {
          AppendLine(r, kUpdesc, text);
        } else {
          AppendLine(r, kUpdesc, line);
          AppendLine(r, kUpdesc, text);
        }
      } else {
        AppendLine(r, kUpdesc, r.v.VirusName);
      }
    }
    return;
  }
  // 6. Warning.
  if (!r.warning.empty()) {
    AppendLine(r, kUpdesc, r.warning);
    ++used;
  }
  // 7. The placeholder's replacement as the first line.
  if (!r.s.PlaceholderText.empty() && replaced && !take) {
    AppendLine(r, kUpdesc, r.a.FirstLine);
    ++used;
    // The table must carry the replacement as well, since the template is filled from the table
    // and not from UPDESC.KRX. An empty table needs a slot before index 0 can be assigned.
    if (r.desc.empty()) r.desc.push_back(r.a.FirstLine);
    r.desc[0] = r.a.FirstLine;
    if (r.desc_count < 1) r.desc_count = 1;
  }
  // 8. Failure note.
  if (r.integrity_failed || r.age_failed || r.dupe_failed || r.virus_failed) {
    WriteFailureNote(r, used);
  }
  // 9.-12. The description file.
  const bool has_unpacker = !r.type.Row.Unpacker.empty();
  bool changed = false;
  if (take && archive && has_unpacker) {
    // Starts from the configured maximum and takes off the lines that other text will need. It can
    // reach zero or less, and then no description line is written to UPDESC.KRX.
    int limit = static_cast<int>(r.s.MaxDescLines);
    if (r.s.ReserveLineAndBlank) --limit;
    // The uploader line and the reserved line share one place: with both settings on, the limit
    // still drops by one.
    if (r.s.WriteUploaderLine || r.s.ReserveLine) --limit;
    if (!RTrim(r.a.ExtraLine).empty()) --limit;
    if (site_ad) limit -= LineCount(r, ad_file);
    if (pass_through) limit -= LineCount(r, r.s.PassThroughAd);
    const auto& row = r.type.Row;
    // The member may sit in a directory inside the archive, but the extracted file is looked for
    // by its bare name: "DOCS/FILE_ID.DIZ" becomes "FILE_ID.DIZ".
    std::string plain = r.desc_name, dir;
    {
      const auto sep = plain.find_last_of("/\\");
      if (sep != std::string::npos) plain = plain.substr(sep + 1);
    }
    r.Shell(row.Unpacker + " " + row.ExtractOption + " " + r.file + " " + r.desc_name + " >NUL");
    r.Print("(ok)", kHeadingColour);
    r.EndLine();
    // The outcome of the shell call is not looked at; the presence of the file decides whether
    // there is anything to clean.
    if (r.Exists(plain)) {
      DescriptionRules rules;
      rules.StripColourCodes = r.s.StripColourCodes;
      rules.PipeMode = PipeModeText(r.s.PipeCodes);
      rules.DropBlankLines = r.s.DropBlankLines;
      rules.DeleteHighBit = r.s.DeleteHighCharacters;
      rules.ArtMarkers = r.s.WrapAsciiArt;
      rules.Width = r.a.Width;
      rules.Translation.clear();
      bool have = false;
      for (const auto& l : ListLines(r, r.s.TranslationList, have)) {
        // Items are comma-separated; each of exactly three characters.
        std::size_t at = 0;
        // The bound includes l.size(), so an empty line or a trailing comma yields an empty item:
        // "abc," gives "abc" and "". Item length is not checked here.
        while (at <= l.size()) {
          std::size_t c = l.find(',', at);
          if (c == std::string::npos) c = l.size();
          rules.Translation.push_back(l.substr(at, c - at));
          at = c + 1;
        }
      }
      rules.HaveTranslation = have;
      rules.Removal = ListLines(r, r.s.LineRemovalList, rules.HaveRemoval);
      rules.Cut = ListLines(r, r.s.TextCutList, rules.HaveCut);
      const std::string bytes = dos::ReadAllBytes(r.ui.fs, plain);
      ExaminedDescription e = ExamineDescription(DescriptionTextPart(bytes), rules);
      if (!bytes.empty()) {
        if (r.s.WrapAsciiArt && !e.GraphicsKind.empty()) {
          r.Show("Contains " + e.GraphicsKind + " graphics, no word-wrapping", kInfoColour);
        }
        if (e.Converted) {
          r.Show("Converting " + plain + " to IBM format", kInfoColour);
          dos::WriteAllBytes(r.ui.fs, plain, e.Text);
        }
      }
      CleanedDescription c = CleanDescription(e, rules, used);
      changed = c.Changed;
      ShowBoxEdge(r, true);
      // Restarts the table, so the archive's lines replace the earlier ones and the numbering in
      // the box begins at 1.
      r.desc_count = 0;
      for (const auto& line : c.Lines) {
        ++used;
        ShowBoxLine(r, line);
        // With a limit of 5 and `used` at 1 before the loop, four lines are written. Later lines
        // are still shown and stored in the table, so the write-back and the template see them.
        if (used <= limit) AppendLine(r, kUpdesc, line);
        AddToTable(r, line);
      }
      ShowBoxEdge(r, false);
      if (r.ui.state.SoundOn != 0) screen::Tone(r.ui, 960, 0.3);
      if (c.Dropped > 0) {
        const std::string text = "Removed" + screen::NumberText(c.Dropped) +
                                 " Unwanted description " + (c.Dropped == 1 ? "line" : "lines");
        r.Heading(text);
      }
      // Only the first two names are written back. A pass-through ad forces this even when
      // cleaning changed nothing.
      if (r.desc_index <= 2 && (pass_through || (r.s.PutCleanedDesc && changed))) {
        WriteBack(r, DescriptionName(r.desc_index), pass_through, plain);
      }
      r.Remove(plain);
    }
  }
  // 13. The previous description into an archive without one.
  if (!found && r.desc_count == static_cast<int>(r.prev.size()) && !r.prev.empty()) {
    // Replaced must be 0, which keeps a replaced placeholder from being packed as if it were a
    // description.
    if (archive && !r.type.Row.Packer.empty() && r.s.PutPreviousDesc && r.a.Replaced == 0) {
      r.EmptyLine();
      r.StepHeading();
      r.Print("Inserting FILE_ID.DIZ into Archive... ", kHeadingColour);
      r.Log("Inserting FILE_ID.DIZ into Archive");
      {
        dos::TextWriter out(r.ui.fs, "FILE_ID.DIZ");
        for (int i = 0; i < r.desc_count; ++i) out.WriteLine(r.desc[static_cast<std::size_t>(i)]);
        out.Close();
      }
      const auto& row = r.type.Row;
      const std::string packer = row.Type == 1 ? RTrim(r.zip_packer) : row.Packer;
      const bool ok = r.ChangeOnCopy([&](const std::string& copy) {
        return packer + " " + CommentOption(row) + " " + copy + " FILE_ID.DIZ >NUL";
      });
      r.Remove("FILE_ID.DIZ");
      r.Print(ok ? " (Done)" : " (ERROR!)", ok ? kValueColour : kErrorColour);
      r.EndLine();
    }
  }
  // 14. Template.
  if (r.template_exists && (!r.template_applied || found)) {
    // Takes at least one line, so the table must hold at least one entry and no fewer than
    // desc_count.
    r.v.Description.assign(r.desc.begin(), r.desc.begin() + std::max(1, r.desc_count));
    if (!TranslateTemplate(r.ui.fs, r.a.Template, kUpdesc, 60, r.v)) {
      r.Print("(ERROR - MISSING " + screen::UpperCase(r.a.Template) + ")", kErrorColour);
      r.EndLine();
    }
  }
  // 15. Site advertisement.
  const int t = r.type.FileType;
  if (t >= 1 && t <= 101 && site_ad) {
    for (const auto& l : r.ReadLines(ad_file)) {
      const std::string line = Expanded(l, r.v);
      // Ad lines are not added to the table here, so this skips only what the description already
      // has; a line repeated within the ad is written each time.
      if (InTable(r, line)) continue;
      AppendLine(r, "Results.krx", line);
    }
  }
  if (r.banner_mode) r.EmptyLine();
}

}  // namespace lab
