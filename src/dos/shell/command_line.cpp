#include "dos/shell/command_line.h"

#include <cctype>

#include "dos/paths.h"

namespace dos {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsSpecial(char c) {
  return c == '>' || c == '<' || c == '|';
}

// Reads one word from line at pos (blanks already skipped). Returns false
// when no word starts here (end of line or a special character).
bool ReadWord(std::string_view line, std::size_t& pos, std::string& word) {
  word.clear();
  bool any = false;
  while (pos < line.size()) {
    char c = line[pos];
    if (c == '"') {
      any = true;
      ++pos;
      // A quoted span; "" inside it stands for one quote. An unclosed
      // quote runs to the end of the line, as DOS was lenient about it.
      while (pos < line.size()) {
        if (line[pos] == '"') {
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            word.push_back('"');
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        word.push_back(line[pos++]);
      }
      continue;
    }
    if (IsBlank(c) || IsSpecial(c)) break;
    word.push_back(c);
    any = true;
    ++pos;
  }
  return any;
}

void SkipBlanks(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
}

}  // namespace

bool IsNulDevice(std::string_view target) {
  return DeviceOf(target) == Device::kNul;
}

bool HasCommandSyntax(std::string_view data) {
  return data.find_first_of("|<>\"") != std::string_view::npos;
}

ParsedLine ParseCommandLine(std::string_view line) {
  ParsedLine result;
  Stage stage;
  bool stage_started = false;  // something (word or redirection) in this stage
  std::size_t pos = 0;
  std::string word;
  for (;;) {
    SkipBlanks(line, pos);
    if (pos >= line.size()) break;
    char c = line[pos];
    if (c == '|') {
      if (!stage_started || stage.words.empty()) {
        result.error = "Syntax error";
        return result;
      }
      result.stages.push_back(std::move(stage));
      stage = Stage{};
      stage_started = false;
      ++pos;
      SkipBlanks(line, pos);
      if (pos >= line.size()) {
        result.error = "Syntax error";
        return result;
      }
      continue;
    }
    if (c == '>' || c == '<') {
      bool input = c == '<';
      bool append = false;
      ++pos;
      if (!input && pos < line.size() && line[pos] == '>') {
        append = true;
        ++pos;
      }
      SkipBlanks(line, pos);
      if (!ReadWord(line, pos, word) || word.empty()) {
        result.error = "Syntax error";
        return result;
      }
      if (input) {
        stage.in = word;
      } else {
        stage.out = word;
        stage.append = append;
      }
      stage_started = true;
      continue;
    }
    ReadWord(line, pos, word);
    stage.words.push_back(word);
    stage_started = true;
  }
  if (stage_started) result.stages.push_back(std::move(stage));
  return result;
}

}  // namespace dos
