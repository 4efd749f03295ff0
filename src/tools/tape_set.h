// AskTapeSet: the tape and set number of files moved to off-line storage.
// LASTTAPE.DAT (current directory) keeps the last answer as its only line.
#pragma once

#include <string>
#include <string_view>

#include "screen/ui.h"

namespace tools {

struct TapeSetAnswer {
  std::string note;    // "■ TAPE #: 12, SET #: 3  [DATE: 03-15-95]"; "" = cancelled
  std::string answer;  // the text as typed
};

// The note of an answer ("12/3", "12,3" or "12"): the tape before the
// first "/" (else the first ","), the set after it. "" for an empty answer.
std::string TapeNote(std::string_view answer, std::string_view today_display);

// The prompt "Input Tape #, Set # :", defaulting to LASTTAPE.DAT's line.
// A non-empty answer is written back to LASTTAPE.DAT.
TapeSetAnswer AskTapeSet(screen::Ui& ui);

}  // namespace tools
