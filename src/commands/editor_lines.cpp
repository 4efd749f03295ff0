/*
 * Does the line arithmetic of the description editor without any drawing. BlockOperation builds
 * copy, delete, move and paste out of RemoveLines and InsertLines, which shift text within the
 * limit max_last and keep EntryLast in step. Callers redraw afterwards.
 */
#include "commands/editor_lines.h"

#include <algorithm>

namespace commands {

namespace {

std::string& Line(EditorLines& l, int n) {
  return l.entry.EntryText[static_cast<std::size_t>(n)];
}

void Normalize(EditorLines& l, int& current) {
  l.entry.EntryLast = std::max(4, l.entry.EntryLast);
  current = std::max(4, current);
}

}  // namespace

bool JoinLines(std::string& a, std::string& b, std::size_t width) {
  const std::size_t room = width > a.size() ? width - a.size() : 0;
  if (room >= b.size()) {
    a += b;
    b.clear();
    return true;
  }
  // With width 10, a = "abcdef" and b = "to go on", room is 4 and head is "to g"; its last blank
  // is at 2, so "to " moves up and b keeps "go on".
  const std::string head = b.substr(0, room);
  const auto k = head.rfind(' ');
  if (k == std::string::npos) return false;
  a += head.substr(0, k + 1);
  b = b.substr(k + 1);
  return true;
}

void RemoveLines(EditorLines& l, int start, int end) {
  const int n = end - start + 1;
  if (n <= 0) return;
  // Each line takes the text n lines below it. With max_last 8, removing 5..6 gives 5 and 6 the
  // text of 7 and 8 and empties 7 and 8.
  for (int i = start; i <= l.max_last; ++i) {
    Line(l, i) = i + n <= l.max_last ? Line(l, i + n) : std::string();
  }
  l.entry.EntryLast = std::max(4, l.entry.EntryLast - n);
}

void DeleteLine(EditorLines& l, int n) {
  RemoveLines(l, n, n);
}

void InsertLines(EditorLines& l, int at, const std::vector<std::string>& lines) {
  // Going backwards and inserting at the same place leaves the lines in their original order.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    for (int i = l.max_last; i > at; --i) Line(l, i) = Line(l, i - 1);
    Line(l, at) = *it;
    l.entry.EntryLast = std::min(l.max_last, l.entry.EntryLast + 1);
  }
}

void BlockOperation(EditorLines& l, BlockOp op, int start, int end, int& current,
                    EditorClipboard& clip) {
  auto& buf = clip.PasteBuffer;
  if (op == BlockOp::kPaste) {
    InsertLines(l, current, buf);
    Normalize(l, current);
    return;
  }
  if (end == 0) end = start;
  if (end < start) std::swap(start, end);
  const int n = end - start + 1;
  std::vector<std::string> marked;
  for (int i = start; i <= end; ++i) marked.push_back(Line(l, i));
  if (op == BlockOp::kAppend) {
    for (const auto& m : marked) {
      if (buf.size() < kPasteLines) buf.push_back(m);
    }
    return;
  }
  buf.assign(marked.begin(), marked.begin() + std::min<std::size_t>(marked.size(), kPasteLines));
  if (op == BlockOp::kCopy) return;
  RemoveLines(l, start, end);
  if (op == BlockOp::kDelete) {
    current = start - 1;
  } else {  // move
    int at = current;
    if (current >= start && current <= end) {
      at = start;
    } else if (current > end) {
      at = current - n;
    }
    current = at;
    InsertLines(l, at, buf);
  }
  Normalize(l, current);
}

}  // namespace commands
