// AskCreditAction: the reason and credit multiplier of a nuke, bonus or
// warning, asked in the macro window over the open credit window; the nuke
// banner written into the entry, the action record logged and the mail
// hand-over run. The user file change itself is the caller's (UserFile).
#pragma once

#include <string>

#include "bbs/action_record.h"
#include "listing/entry.h"
#include "screen/ui.h"

namespace bbs {

// The settings the action needs, from ZOLT.CFG.
struct CreditSettings {
  int BbsType = 1;
  bool MailSetting1 = false;  // ZAVOVUZI.LOG and the e-mail offer
  std::string MailSetting2;
  std::string MailSetting3;
  std::string BbsHome;
  std::string MacroSetting;  // directory of ZOLTNUKE.LOG
  std::string ProgramVersion;
};

// What the first tagged file's answers were; reused with `repeat`.
struct CreditAnswers {
  std::string reason;
  double multiplier = 1;   // -1 for a warning
  std::string email;       // the "E-Mail User (Y/n)?" key
  bool cancelled = false;  // Esc: the caller leaves this and later entries alone
};

struct CreditActionResult {
  bool logged = false;    // the action record was written
  bool mailed = false;    // the hand-over ran
  std::string log_error;  // why the record could not be written
};

// Works on entry.EntryText (1 name, 2 size, 3 date, 4..10 the banner of a
// nuke with a multiplier above 0). With `repeat` nothing is asked and
// `answers` is used as it stands; otherwise it is filled (cancelled on Esc).
CreditActionResult AskCreditAction(screen::Ui& ui, CreditKind kind, const CreditSettings& settings,
                                   std::string_view uploader, bool repeat, CreditAnswers& answers,
                                   listing::CurrentEntry& entry);

}  // namespace bbs
