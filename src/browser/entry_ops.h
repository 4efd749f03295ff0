// Changes to the current entry that several browser commands share: the
// first description line written back, the description cloned from the
// entry above, emptied, and the picture-information tag placed.
#pragma once

#include <cstddef>
#include <string>

#include "browser/command_table.h"
#include "startup/settings.h"

namespace browser {

// Writes EntryText(4) into the current record's first line (from
// FieldColumn(4) to the end of the 90 characters, so colour codes stay),
// with the continuation count EntryLast - 4, and marks the listing changed.
void StoreFirstLine(Browser& b);
// Writes the continuation lines and the record of the current entry.
void StoreWholeEntry(Browser& b);

// The current entry (number n > 1) takes the description of entry n - 1,
// first line included; stored when `store` (an open editor stores it when
// it saves, and an aborted edit leaves the entry as it was). False
// (nothing changed) for entry 1.
bool CloneFromAbove(Browser& b, bool store = true);

// Only the first line of the current entry's description stays; stored.
void EmptyDescription(Browser& b);

// The picture-information tag of a file in the download directory
// ("[640x480x256]"), or "" when it is not a GIF or JPEG picture or cannot
// be read.
std::string PictureTagOf(Browser& b, const std::string& name);

// The first description line with the tag placed: kRightEnd pads the text
// to the line width and puts the tag at its right end; kAfterText drops the
// text from the first "[" on and appends " " + tag, shortening the text so
// that both fit in `width`.
std::string PlacePictureTag(std::string line, const std::string& tag,
                            startup::PictureTagPlace placement, std::size_t width);

// F6, I and "=": the cursor file's picture tag placed in its first
// description line and stored; a tone when a tag was found. False when the
// file is no picture.
bool AddPictureTag(Browser& b);

}  // namespace browser
