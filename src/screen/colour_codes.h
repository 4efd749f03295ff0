// In-text colour codes: "@X" + background digit + foreground digit
// ("@X1F" bright white on blue), and the "|nn" pipe codes some texts carry.
#pragma once

#include <string>
#include <string_view>

namespace video {
class Video;
}

namespace screen {

// Colours of the code starting at `code` ("@X1F"): background is the
// decimal value of the third character (0 for a non-digit), foreground the
// position of the fourth in "123456789ABCDEF" (0 for any other character).
void ColourCodeColours(std::string_view code, int& background, int& foreground);

// Prints `text` from the cursor with its colour codes applied: the text
// between codes in the colours in force, the rest after the last code
// through a field that ends at column limit + 1. A text without any code
// prints nothing. `start` (1-based) is where the scan begins and is left
// after the last code. The text is handed back with its codes stripped.
void PrintColourCoded(video::Video& video, int& start, std::string& text, int limit);

// Removes colour codes: an "@" followed by "X", or one that has another
// "@" three places after it, takes four characters away.
void StripColourCodes(std::string& text);

// "|nn" with nn from 01 to 15 becomes "@X0" + the hexadecimal digit, or
// is deleted when mode is "C".
void ConvertPipeCodes(std::string& text, std::string_view mode);

}  // namespace screen
