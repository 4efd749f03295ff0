// The fatal error screen: one line naming the condition, an optional detail
// line and, for run-time errors, a memory and disk report. It only draws
// and beeps; the caller decides what follows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "video/video.h"

namespace startup {

// Support contact of the code 9 and 63 messages.
inline constexpr const char* kSupportContact = "THE ZOLT MAINTAINERS";

// The message line of an error code ("" for unlisted codes of 0 or less).
std::string FatalErrorMessage(double code, double record_count);

// Figures of the memory report, measured on the host.
struct MemoryFigures {
  std::int64_t largest_free = 0;  // bytes: MemAvailable of /proc/meminfo
  std::int64_t free_stack = 0;    // bytes: stack limit minus the current depth
};
MemoryFigures MeasureMemory();

struct FatalScreenContext {
  std::string current_dir;  // "C:\ZOLT"
  MemoryFigures memory;
  std::function<void()> beep;  // one beep; may be empty
};

// ShowFatalError(code, detail, record count, free disk space).
void ShowFatalError(video::Video& video, double code, const std::string& detail,
                    double record_count, double free_space, const FatalScreenContext& ctx);

// A number as PRINT/STR$ writes it: a leading blank for the sign.
std::string NumberText(double v);

}  // namespace startup
