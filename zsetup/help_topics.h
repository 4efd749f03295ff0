// The help texts that `zsetup ?ZOLT [topic]` shows, one per screen of zolt.
#pragma once

#include <string>

namespace zsetup {

// Topics zolt sends: 0 general (also for no topic), 10 conference screen,
// 11 file browser, 12 archive and directory viewers, 13 logs and reports,
// 14 description editor, 22 area screen.
inline constexpr int kHelpTopics[] = {0, 10, 11, 12, 13, 14, 22};

// The text of a topic (plain ASCII lines joined by '\n'); an unknown topic
// gives the general text with a note in front.
std::string HelpText(int topic);
// The topic of a "?ZOLT" argument list; missing or not a number gives 0.
int HelpTopicOf(const char* arg);

}  // namespace zsetup
