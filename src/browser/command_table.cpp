/*
 * Keeps one command per key and tells which startup switch forbids a key, putting the reserved
 * keys ahead of registered ones.
 */
#include "browser/command_table.h"

#include <utility>

#include "video/keys.h"

namespace browser {

void CommandTable::Register(const std::string& key, Command command) {
  commands_[key] = std::move(command);
}

// The short form leaves the conditions off and the guard at kNone.
void CommandTable::Register(const std::string& key, CommandHandler run, std::string name) {
  Command c;
  c.run = std::move(run);
  c.name = std::move(name);
  Register(key, std::move(c));
}

const Command* CommandTable::Find(std::string_view key) const {
  auto it = commands_.find(key);
  // The pointer survives registering other keys, but registering this key again overwrites the
  // command it points to.
  return it == commands_.end() ? nullptr : &it->second;
}

startup::Guard KeyGuard(std::string_view key) {
  if (key == video::Extended(video::AltLetterScan('X')) || key == video::CtrlKey('X') ||
      key == "R" || key == video::CtrlKey('V'))
    return startup::Guard::kNoShell;
  if (key == video::CtrlKey('N') || key == "D") return startup::Guard::kNoDelete;
  return startup::Guard::kNone;
}

startup::Guard CommandTable::GuardOf(std::string_view key) const {
  const startup::Guard reserved = KeyGuard(key);
  // Checked first, so a registered command cannot loosen a reserved key's guard.
  if (reserved != startup::Guard::kNone) return reserved;
  const Command* c = Find(key);
  return c == nullptr ? startup::Guard::kNone : c->guard;
}

}  // namespace browser
