/*
 * Edits one line of text in place on the screen, key by key, until a key, a prepared buffer or a
 * pending hot key ends it. Each turn of the loop places the cursor, obtains one key, and then
 * either changes the text and redraws it or sets a result and leaves. The caller's Field carries
 * text, insert mode and result in and out, while the screen state supplies the shared key buffer
 * and the hot key. Function-key traps are held by a scoped object, so they are restored however
 * the function is left.
 */
#include "screen/edit_field.h"

#include <array>
#include <cstdint>

#include "screen/sound.h"
#include "video/keys.h"

namespace screen {
namespace {

// F-key events held while a field is open; each is put back as it was.
class HeldTraps {
 public:
  HeldTraps(video::KeyTraps& traps, bool with_f3) : traps_(traps) {
    Hold(9);
    Hold(10);
    if (with_f3) Hold(3);
  }
  ~HeldTraps() {
    for (int i = 0; i < count_; ++i) traps_.On(held_[static_cast<std::size_t>(i)]);
  }
  HeldTraps(const HeldTraps&) = delete;
  HeldTraps& operator=(const HeldTraps&) = delete;

 private:
  void Hold(int n) {
    // Only a trap that is on is stopped and noted, so the destructor never switches on one that
    // was off before the edit.
    if (traps_.State(n) != video::TrapState::kOn) return;
    traps_.Stop(n);
    held_[static_cast<std::size_t>(count_++)] = n;
  }
  video::KeyTraps& traps_;
  // Room for the three keys the constructor can hold; holding another needs a larger array.
  std::array<int, 3> held_{};
  int count_ = 0;
};

// Pause between empty polls of the keyboard.
constexpr std::int64_t kPollMs = 10;

struct Look {
  char filler = ' ';
  int fg = 0;
  int bg = 7;
};

Look LookOf(int style) {
  if (style == 0) return {' ', 0, 7};
  if (style == -1) return {static_cast<char>(0xB0), 15, 0};  // ░
  if (style == -2) return {' ', 14, 5};
  return {' ', 15, 5};
}

void RightTrim(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

void RejectTone(Ui& ui) {
  Tone(ui, 920, 0.2);
}  // whatever SoundOn says

}  // namespace

void DrawInsertIndicator(Ui& ui, int insert) {
  video::Video& v = ui.video();
  v.Locate(ui.state.BottomRow(), 60);
  v.Colour(15, 7);
  v.PrintNoNewline("▌"_cp);
  v.Colour(0, 7);
  v.PrintNoNewline(insert == 1 ? " <Insert> " : "<Typeover>");
  v.Colour(8, 7);
  v.PrintNoNewline("▐"_cp);
  v.Colour(0, ui.state.BarColour);
  v.PrintNoNewline("░"_cp);
}

void EditField(Ui& ui, Field& f) {
  ScreenState& st = ui.state;
  video::Video& v = ui.video();
  std::string& buffer = f.key_buffer ? *f.key_buffer : st.KeyBuffer;
  HeldTraps held(ui.console.traps(), st.ColourFlag > 0 && f.mode > 0);
  f.result = 0;
  const Look look = LookOf(f.style);
  if (f.insert != -1 && st.BarColour != -1) DrawInsertIndicator(ui, f.insert);
  // Clamped before the cast below, where a negative length would become a huge size.
  if (f.max_length < 0) f.max_length = 0;
  const auto max = static_cast<std::size_t>(f.max_length);
  std::string& t = f.text;
  if (f.position < 0) f.position = 0;

  // Redraws the whole width, cutting the text to max first so that the filler count cannot go
  // below zero. It leaves the cursor hidden until show_cursor runs at the top of the loop.
  auto full_redraw = [&] {
    if (t.size() > max) t.resize(max);
    v.ShowCursor(false);
    v.Locate(f.row, f.column + 1);
    v.Colour(look.fg, look.bg);
    v.PrintNoNewline(t + std::string(max - t.size(), look.filler));
  };
  // One filler after the text is enough here, because the edits that use this shorten the text by
  // at most one character.
  auto partial_redraw = [&] {
    v.Locate(f.row, f.column + 1);
    v.Colour(look.fg, look.bg);
    v.PrintNoNewline(t);
    if (t.size() < max) v.PrintNoNewline(std::string(1, look.filler));
  };
  // The position is pulled back to the end of the text first, since the text may have become
  // shorter than the position handed in. The key handling below relies on this when it indexes and
  // inserts at pos.
  auto show_cursor = [&] {
    if (f.position > static_cast<int>(t.size())) f.position = static_cast<int>(t.size());
    v.Locate(f.row, f.column + f.position + 1);
    if (f.insert == 1) {
      v.SetCursorShape(0, 6);
    } else {
      v.SetCursorShape(6, 7);
    }
    v.ShowCursor(true);
  };

  full_redraw();
  bool done = false;
  while (!done) {
    show_cursor();
    std::string key;
    // The key buffer stands in for the next key; otherwise poll, ending at
    // once when a function-key handler has left a hot key.
    while (key.empty()) {
      // Tested before the buffer and the keyboard, so a pending hot key leaves the next key
      // unread. The result may still be 0 then, the same as Enter; a caller that must tell them
      // apart has to look at PendingHotKey.
      if (f.result > 6 || st.PendingHotKey != 0) {
        done = true;
        break;
      }
      if (!buffer.empty()) {
        // A lone "*" is not a fill command and goes on as a typed character.
        if (buffer[0] == '*' && buffer.size() > 1) {
          t = buffer.substr(1);
          buffer.clear();
          full_redraw();
          done = true;
          break;
        }
        // The whole buffer counts as one key, which lets it hold a two-character extended key.
        // Ordinary text of several characters is dropped by the size test further down; only the
        // "*" form enters a text.
        key = buffer;
        buffer.clear();
        break;
      }
      key = ui.console.InKey();
      // Poll again shortly: a trap handler that runs inside InKey may have
      // set the hot key, which must be seen before any further key.
      if (key.empty()) ui.clock().Sleep(kPollMs);
    }
    if (done) break;

    const auto pos = static_cast<std::size_t>(f.position);
    // Unsigned, so characters from 128 up are accepted as text instead of turning negative and
    // failing the c < 32 test.
    const auto c = static_cast<unsigned char>(key[0]);
    if (video::IsExtended(key)) {
      const int sc = video::ScanCode(key);
      if (f.editor_keys &&
          (sc == video::scan::kF4 || sc == video::scan::kF9 || sc == video::scan::kF10)) {
        f.result = sc == video::scan::kF4   ? kFieldLoad
                   : sc == video::scan::kF9 ? kFieldAbort
                                            : kFieldSave;
      } else if (sc == video::scan::kDown) {
        f.result = kFieldDown;
      } else if (sc == video::scan::kUp) {
        f.result = kFieldUp;
      } else if (sc >= 22 && sc <= 50) {
        // Scan codes 22 to 50 come back as 322 to 350, clear of the kField values and of the 401
        // to 404 given for control keys 1 to 4.
        f.result = 300 + sc;
      } else if (sc == video::scan::kLeft && f.position > 0) {
        --f.position;
        full_redraw();
      } else if (sc == video::scan::kRight && pos < t.size()) {
        ++f.position;
        full_redraw();
      } else if (sc == video::scan::kRight && f.insert == -1) {
        f.result = kFieldTab;
      } else if (sc == video::scan::kIns && f.insert != -1) {
        f.insert = f.insert == 1 ? 0 : 1;
        if (f.style != 15 && st.BarColour != -1) {
          v.Locate(st.BottomRow(), 61);
          v.Colour(0, 7);
          v.PrintNoNewline(f.insert == 1 ? " <Insert> " : "<Typeover>");
        }
      } else if (sc == video::scan::kDel) {
        if (pos >= t.size() && f.mode == 2) {
          f.result = kFieldDelAtEnd;
        } else if (pos < t.size()) {
          t.erase(pos, 1);
          partial_redraw();
        }
      } else if (sc == video::scan::kEnd) {
        f.position = static_cast<int>(t.size());
      } else if (sc == video::scan::kHome) {
        f.position = 0;
      } else if (sc == video::scan::kRight) {
        // At the end of the text: nothing to move over.
      } else if (sc == video::scan::kPgUp) {
        f.result = kFieldPgUp;
      } else if (sc == video::scan::kPgDn) {
        f.result = kFieldPgDn;
      } else {
        RejectTone(ui);
      }
      if (f.result != 0) done = true;
      continue;
    }
    if (key.size() != 1) continue;
    switch (c) {
      case 13:
        done = true;
        continue;
      case 24:
        t.clear();
        f.position = 0;
        full_redraw();
        continue;
      case 27:
        // The text keeps what was typed up to here, so callers must test the result instead of
        // expecting the old text back.
        f.result = kFieldEsc;
        done = true;
        continue;
      case 9:
        f.result = kFieldTab;
        done = true;
        continue;
      case 7:
      case 16:
      case 25:
      case 26:
        f.result = c;
        partial_redraw();
        done = true;
        continue;
      case 1:
      case 2:
      case 3:
      case 4:
        f.result = 400 + c;
        done = true;
        continue;
      default:
        break;
    }
    // Backspace at the start of a non-empty text is silently ignored; in an empty text it falls
    // through to the control-key test and sounds the tone.
    if (c == 8 && !t.empty()) {
      if (pos > 0) {
        t.erase(pos - 1, 1);
        --f.position;
        partial_redraw();
      }
      continue;
    }
    if (c < 32) {
      RejectTone(ui);
      continue;
    }
    // Overwriting works even in a full field, as the length stays the same. With max 3 and "ABC",
    // a key at position 1 replaces B in typeover mode but is refused in insert mode.
    if (f.insert != 1 && pos < t.size()) {
      t[pos] = static_cast<char>(c);
      ++f.position;
    } else if (t.size() < max) {
      t.insert(pos, 1, static_cast<char>(c));
      ++f.position;
    } else {
      RejectTone(ui);
      continue;
    }
    partial_redraw();
  }

  v.Locate(f.row, f.column + 1);
  v.ShowCursor(false);
  // Del at the end keeps trailing blanks, so the caller gets the line exactly as it stood.
  if (f.result != kFieldDelAtEnd) RightTrim(t);
  // The next edit of the same Field starts at its first character unless the caller sets a
  // position.
  f.position = 0;
}

}  // namespace screen
