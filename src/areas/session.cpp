/*
 * Runs the selection screens as a state machine. Loop holds a Position, the step to run and the
 * conference it concerns, and each step's result sets the next Position until a quit or setup
 * result ends the loop. Both entry points differ only in the Position they start from.
 */
#include "areas/session.h"

#include "dos/val.h"
#include "areas/area_screen.h"
#include "areas/conference_screen.h"
#include "areas/open_conference.h"
#include "screen/format.h"
#include "screen/sound.h"

namespace areas {
namespace {

enum class Step { kConferences, kOpen, kAreas, kJoin };

struct Position {
  Step step = Step::kConferences;
  int conf = 0;  // the conference to open, then the one that is open
};

// After the browser: A, Esc, Ctrl+Q reopen the conference; J asks.
Position AfterBrowser(BrowserExit how, int conf) {
  // Anything but a join reopens the conference, so callers must deal with kQuit before they come
  // here.
  return how == BrowserExit::kJoinConference ? Position{Step::kJoin, conf}
                                             : Position{Step::kOpen, conf};
}

SelectionEnd Loop(Selection& s, Position at) {
  for (;;) {
    switch (at.step) {
      case Step::kConferences: {
        const ConferenceResult r = ConferenceScreen(s);
        if (r.action == ConferenceAction::kQuit) return SelectionEnd::kQuit;
        if (r.action == ConferenceAction::kSetup) return SelectionEnd::kSetup;
        at = {Step::kOpen, r.conf};
        break;
      }
      case Step::kOpen:
        // A refused conference leads to the conference screen, also when the start was the main
        // board.
        at.step = OpenConference(s, at.conf) ? Step::kAreas : Step::kConferences;
        break;
      case Step::kAreas: {
        const AreaScreenResult r = AreaScreen(s);
        if (r.action == AreaAction::kQuit) return SelectionEnd::kQuit;
        if (r.action == AreaAction::kBack) {
          at.step = Step::kConferences;
        } else if (r.action == AreaAction::kOpenConference) {
          // The area screen can name another conference itself; it goes through OpenConference
          // like one picked on the conference screen.
          at = {Step::kOpen, r.conf};
        } else {
          const BrowserExit how =
              s.hooks.Browse ? s.hooks.Browse(r.selected) : BrowserExit::kReopenConference;
          if (how == BrowserExit::kQuit) return SelectionEnd::kQuit;
          at = AfterBrowser(how, at.conf);
        }
        break;
      }
      case Step::kJoin: {
        const int c = AskJoinConference(s);
        // With ConfMax 5 an answer of 7 beeps and a negative one passes silently. In both cases
        // at.conf keeps its value, so the step below reopens the conference that was open.
        if (c >= 0 && (c > s.app.settings.ConfMax || !ConferenceEnabled(s.app, c))) {
          screen::Beep(s.app.ui);
        } else if (c >= 0) {
          at.conf = c;
        }
        at.step = Step::kOpen;
        break;
      }
    }
  }
}

}  // namespace

SelectionEnd RunSelection(Selection& s, SelectionStart start) {
  return Loop(s, start == SelectionStart::kMainBoard ? Position{Step::kOpen, 0}
                                                     : Position{Step::kConferences, 0});
}

SelectionEnd ContinueAfterBrowser(Selection& s, BrowserExit how) {
  if (how == BrowserExit::kQuit) return SelectionEnd::kQuit;
  // The number comes from the text because OpenConference stores the requested conference there,
  // while CurrentConf is forced to 0 when ConfMax is 0.
  return Loop(s, AfterBrowser(how, static_cast<int>(dos::Val(s.conf.CurrentConfText))));
}

}  // namespace areas
