/*
 * Binds Alt+S to a transform whose action calls ShrinkEntry with the entry number it is handed,
 * leaving the choice of entries and the title to RunTransform.
 */
#include "commands/shrink_key.h"

#include "commands/shrink.h"
#include "commands/transform_frame.h"
#include "startup/settings.h"
#include "video/keys.h"

namespace commands {

void RegisterShrinkKey(browser::CommandTable& table) {
  RegisterTransformKey(
      table, video::Extended(video::AltLetterScan('S')),
      [](browser::Browser& b, std::string_view) {
        Transform t;
        t.title = "SHRINK Desc's";
        t.load = false;  // the shrink reads the entries it compares
        t.action = [](browser::Browser& br, std::int64_t n) {
          ShrinkEntry(br.ui().fs, br.layout, br.index, n,
                      startup::RunsVersionStep(br.app.settings));
          // Returned whether or not the entry was shrunk; ShrinkEntry's own result is not passed
          // on.
          return true;
        };
        return RunTransform(b, t);
      },
      "shrink descriptions");
}

}  // namespace commands
