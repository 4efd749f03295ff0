/*
 * Asks for the reason and credit factor of one action, then carries the answers into the entry,
 * the record log and the mail command. AskCreditAction reads the macros once, lists them in a
 * window and hands the same set to Ask, which looks up typed numbers in it. The answers stay in
 * the caller's CreditAnswers, so a later call with repeat goes straight to the writing part. The
 * record has to be written before the mail command runs, because that command reads it back from
 * ZAVOVUZI.LOG.
 */
#include "bbs/credit_action.h"

#include "bbs/macros.h"
#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/shell/shell.h"
#include "screen/edit_field.h"
#include "screen/format.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/window.h"

namespace bbs {

namespace {

// The body colour is used only when ColourFlag is 1. A warning has an empty credit_label, since
// Ask returns before it would print one.
struct KindLook {
  const char* title;
  const char* credit_label;
  int body;
};

KindLook LookOf(CreditKind kind) {
  switch (kind) {
    case CreditKind::kNuke:
      return {"« NUKE MACROS »", "Nuke", 5};
    case CreditKind::kBonus:
      return {"« BONUS MACROS »", "BONUS", 2};
    case CreditKind::kWarning:
      break;
  }
  return {"« WARNING MACROS »", "", 5};
}

// Covers rows p + 2 to p + 7 and columns 5 to 74. The frame colour is the body colour plus 8, so
// body 5 gets frame 13; without colour both fall back to 7 on 0.
void DrawMacroWindow(screen::Ui& ui, const KindLook& look) {
  video::Video& v = ui.video();
  const int p = ui.state.PromptRowOffset;
  const int frame = ui.state.ColourFlag == 1 ? look.body + 8 : 7;
  const int body = ui.state.ColourFlag == 1 ? look.body : 0;
  auto line = [](const char* left, const char* fill, const char* right) {
    std::string s = dos::Utf8ToCp437(left);
    const std::string f = dos::Utf8ToCp437(fill);
    // The fill is repeated after its conversion to CP437, where it is one byte, so the line is 1 +
    // 68 + 1 = 70 cells wide and ends in column 74.
    for (int i = 0; i < 68; ++i) s += f;
    return s + dos::Utf8ToCp437(right);
  };
  screen::PrintAt(ui, p + 2, 5, line("╒", "═", "╕"), frame, body);
  for (int r = p + 3; r <= p + 6; ++r) {
    screen::PrintAt(ui, r, 5, "│"_cp, frame, body);
    screen::PrintAt(ui, r, 6, std::string(68, ' '), 7, body);
    screen::PrintAt(ui, r, 74, "│"_cp, frame, body);
  }
  screen::PrintAt(ui, p + 7, 5, line("╘", "═", "╛"), frame, body);
  // The shadow: what is already on the screen, in dark grey.
  auto shade = [&](int r, int c) {
    const int ch = v.ScreenChar(r, c);
    if (ch == 0) return;
    screen::PrintAt(ui, r, c, std::string(1, static_cast<char>(ch)), 8, 0);
  };
  // The shadow lies one row below and two columns right of the frame. It has to be drawn after the
  // window and must stay outside it, as it recolours whatever character it finds.
  for (int r = p + 3; r <= p + 8; ++r) {
    shade(r, 75);
    shade(r, 76);
  }
  for (int c = 7; c <= 76; ++c) shade(p + 8, c);
  const std::string title = dos::Utf8ToCp437(look.title);
  // Centred by its CP437 length, one byte per cell: the 15 characters of the nuke title start at
  // 40 - 7 = 33. It is printed last because it overwrites part of the top border.
  screen::PrintAt(ui, p + 2, 40 - static_cast<int>(title.size()) / 2, title, 15, 0);
}

// Fills four rows downwards before moving 16 columns right: the sixth macro (i = 5) lands in row p
// + 4, column 23.
void ShowMacros(screen::Ui& ui, const MacroSet& set, int body) {
  const int p = ui.state.PromptRowOffset;
  if (!set.file_found) {
    screen::PrintAt(ui, p + 3, 7, "(No Macros Found)", 7, body);
    return;
  }
  int i = 0;
  for (const Macro& m : set.macros) {
    const int row = p + 3 + i % 4;
    const int col = 7 + 16 * (i / 4);
    screen::PrintAt(ui, row, col, screen::FormatUsing("##", m.number), 0, 7);
    screen::PrintAt(ui, row, col + 2, "-", 15, body);
    std::string text = MacroLabelText(m.label);
    text.resize(14, ' ');
    screen::PrintAt(ui, row, col + 3, text, 7, body);
    ++i;
  }
}

// With duplicate numbers the first in file order wins. The pointer refers into the set, so it is
// good only while the set lives unchanged.
const Macro* MacroNumbered(const MacroSet& set, int n) {
  for (const Macro& m : set.macros) {
    if (m.number == n) return &m;
  }
  return nullptr;
}

// The questions; false after Esc.
bool Ask(screen::Ui& ui, CreditKind kind, const KindLook& look, const MacroSet& set,
         CreditAnswers& a) {
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  const bool has_macros = !set.macros.empty();
  // Each pass starts again at the reason with a fresh field. Up in either field and an unusable
  // macro number all lead back here.
  for (;;) {
    screen::PrintAt(ui, p + 13, 20, "Reason >", 14, bg);
    screen::Field f;
    f.column = 27;
    f.row = p + 13;
    f.max_length = 35;
    f.style = bg;
    f.insert = -1;
    screen::EditField(ui, f);
    if (f.result == screen::kFieldEsc) return false;
    if (f.result == screen::kFieldUp) continue;
    std::string reason = f.text;
    double proposal = 0;
    bool from_macro = false;
    if (reason.empty()) reason = "NO REASON GIVEN";
    const double value = screen::NumberValue(reason);
    // One or two characters with a value from 1 to 15 select a macro, so "7" means macro 7 while
    // "16" stays a typed reason. When the set is empty, "7" is itself the reason.
    if (has_macros && f.text.size() < 3 && value >= 1 && value <= 15) {
      const Macro* m = MacroNumbered(set, static_cast<int>(value));
      if (m == nullptr || m->reason.find_first_not_of(' ') == std::string::npos) {
        screen::Beep(ui);
        continue;
      }
      reason = m->reason;
      proposal = m->multiplier;
      from_macro = true;
    }
    // Only the displayed copy is cut or padded to 35 characters; a macro's longer reason is stored
    // in full.
    std::string shown = reason.substr(0, 35);
    shown.resize(35, ' ');
    screen::PrintAt(ui, p + 13, 28, shown, 15, bg);
    a.reason = reason;
    if (kind == CreditKind::kWarning) {
      a.multiplier = -1;
      return true;
    }
    // A stock reason with multiplier 0 is a first warning: no credit question.
    if (from_macro && proposal == 0) {
      // Zero comes only from a macro, because typed values below 1 are raised to 1 further down.
      // AskCreditAction relies on it to leave out the nuke banner.
      a.multiplier = 0;
      return true;
    }
    const std::string question = std::string(look.credit_label) + " Credit x (Enter=1) >";
    screen::PrintAt(ui, p + 14, 20, question + std::string(30, ' '), 14, bg);
    screen::Field m;
    // Points at the ">" that ends the question: "Nuke Credit x (Enter=1) >" has 25 characters, so
    // the column is 20 + 25 - 1 = 44. The reason field follows the same rule with column 27.
    m.column = 20 + static_cast<int>(question.size()) - 1;
    m.row = p + 14;
    m.max_length = 4;
    m.style = bg;
    m.insert = -1;
    // Typed reasons leave the proposal at 0, so the field is prefilled only from a macro whose
    // multiplier is at least 1.
    if (proposal >= 1) m.text = screen::NumberTextTrimmed(proposal);
    screen::EditField(ui, m);
    if (m.result == screen::kFieldEsc) return false;
    if (m.result == screen::kFieldUp) continue;
    double mult = screen::NumberValue(m.text);
    if (m.text.empty() || mult < 1) mult = 1;
    a.multiplier = mult;
    return true;
  }
}

}  // namespace

CreditActionResult AskCreditAction(screen::Ui& ui, CreditKind kind, const CreditSettings& s,
                                   std::string_view uploader, bool repeat, CreditAnswers& a,
                                   listing::CurrentEntry& entry) {
  CreditActionResult result;
  const KindLook look = LookOf(kind);
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  if (!repeat) {
    a = CreditAnswers{};
    DrawMacroWindow(ui, look);
    const MacroSet set = ReadMacros(ui.fs, kind);
    ShowMacros(ui, set, ui.state.ColourFlag == 1 ? look.body : 0);
    screen::Tone(ui, 960.0 * ui.state.SoundOn, 1);
    if (!set.macros.empty()) screen::PrintAt(ui, p + 14, 20, "(Enter Reason or Macro #)", 7, bg);
    if (!Ask(ui, kind, look, set, a)) {
      // The flag stays in the caller's answers, so a later call with repeat also stops before it
      // changes the entry or writes a record.
      a.cancelled = true;
      return result;
    }
  }
  if (a.cancelled) return result;

  ActionRecord rec;
  rec.action = ActionText(kind, a.multiplier);
  if (kind == CreditKind::kNuke && a.multiplier > 0) {
    const auto banner = NukeBanner(s.ProgramVersion, a.multiplier, a.reason);
    // The banner goes in from index 4, which leaves the name, size and date in 1 to 3 intact for
    // the record below.
    for (std::size_t i = 0; i < banner.size(); ++i) entry.EntryText[4 + i] = banner[i];
  }
  // Without an uploader the banner stands, but there is no record and no mail. The result then has
  // logged false and an empty log_error, which tells it apart from a failed write.
  if (uploader.empty()) return result;

  const bool mail_on = s.MailSetting1;
  rec.file = entry.EntryText[1];
  rec.size = entry.EntryText[2];
  rec.date = entry.EntryText[3];
  rec.uploader = std::string(uploader);
  rec.reason = a.reason;
  rec.version = s.ProgramVersion;
  try {
    WriteActionRecord(ui.fs, rec, mail_on, s.MacroSetting);
    result.logged = true;
  } catch (const dos::Error& e) {
    result.log_error = e.what();
    screen::PrintAt(ui, p + 16, 20, " LOG NOT WRITTEN! ", 31, 4);
    screen::Beep(ui);
    ui.clock().Sleep(1000);
    // Leaving here keeps the mail command from running for a record that was not written.
    return result;
  }

  if (mail_on && s.BbsType == 1) {
    if (!repeat) {
      screen::At(ui, p + 15, 20, 14, bg);
      ui.video().PrintNoNewline("E-Mail User (Y/n)? ");
      a.email = screen::GetKey(ui, true);
    }
    // Only the exact text "N" declines; any other key means yes. With repeat the earlier key
    // decides.
    if (a.email != "N") {
      screen::PrintAt(ui, p + 16, 20, "Writing E-Mail... ", 14, bg);
      ui.shell.Run("ZAVOVUZI " + s.MailSetting3 + " " + s.BbsHome + " N" + s.MailSetting2,
                   {s.MailSetting3, s.BbsHome, s.MailSetting2});
      // Set once the command has been run, whatever its outcome.
      result.mailed = true;
    }
  }
  return result;
}

}  // namespace bbs
