// Picture information (size and colours) from the first bytes of a GIF or
// JPEG (JFIF) file.
#pragma once

#include <string>
#include <string_view>

namespace screen {

struct PictureData {
  std::string width = "0";
  std::string height = "0";
  std::string colours = "0";
  std::string tag;      // "[640x480x256]" (GIF), "[800x600]" (JPEG); kept when not found
  std::string version;  // "GIF v.89a", "JPEG v1.2"; kept when not recognised
};

// Reads the header bytes (as many as the caller read; missing bytes count
// as 0). Width, height and colours are reset to "0" first; tag and
// version keep their values unless the header sets them.
void PictureInfo(std::string_view header, PictureData& data);

}  // namespace screen
