// A small pager on the terminal: a page of text at a time, a key between
// pages and at the end. Works on a terminal (raw key reads) and on pipes
// (one byte of input per key; the end of input ends the pager).
#pragma once

#include <string>

namespace zsetup {

// Shows `text` (lines joined by '\n') on out_fd; keys from in_fd. Esc or
// Q ends early. Returns when done. With `wait_at_end` false the last page
// neither waits nor is cleared away, and leaves a row free: the caller asks
// its question below it.
void ShowPaged(const std::string& text, int in_fd, int out_fd, bool wait_at_end = true);

// One key from in_fd (raw mode on a terminal); -1 at the end of input.
int ReadKey(int in_fd);

}  // namespace zsetup
