#include "browser/command_table.h"

#include <utility>

namespace browser {

void CommandTable::Register(const std::string& key, Command command) {
  commands_[key] = std::move(command);
}

void CommandTable::Register(const std::string& key, CommandHandler run, std::string name) {
  Command c;
  c.run = std::move(run);
  c.name = std::move(name);
  Register(key, std::move(c));
}

const Command* CommandTable::Find(std::string_view key) const {
  auto it = commands_.find(key);
  return it == commands_.end() ? nullptr : &it->second;
}

}  // namespace browser
