// UPDESC.KRX, the new description the lab or the DIZ maker leaves in the
// current directory, folded into the current entry.
#pragma once

#include "browser/browser.h"

namespace commands {

// UPDESC.KRX becomes the current entry's description lines (up to
// MaxDescLines) and the entry is stored; the file is deleted. A missing,
// unreadable or empty file changes nothing and stays; returns whether the
// description was replaced.
bool MergeNewDescription(browser::Browser& b);

}  // namespace commands
