/*
 * Registers the one-line command as a transform: PickVersionLine works on the entry in memory, and
 * StoreWholeEntry then writes it back. The action returns true for each entry, so it never stops
 * the pass itself.
 */
#include "commands/compress_key.h"

#include "browser/entry_ops.h"
#include "commands/transform_frame.h"
#include "commands/version_line.h"
#include "video/keys.h"

namespace commands {

void RegisterCompressKey(browser::CommandTable& table) {
  RegisterTransformKey(
      table, video::Extended(video::scan::kShiftF5),
      [](browser::Browser& b, std::string_view) {
        Transform t;
        t.title = "Compress descs to 1 line";
        t.action = [](browser::Browser& br, std::int64_t) {
          PickVersionLine(br.index.Current);
          browser::StoreWholeEntry(br);
          return true;
        };
        return RunTransform(b, t);
      },
      "compress descriptions");
}

}  // namespace commands
