#include "commands/browser_keys.h"

#include "commands/sort_key.h"

namespace commands {

void RegisterBrowserKeys(browser::CommandTable& table) {
  RegisterSortKey(table);
}

}  // namespace commands
