// The order a listing sort puts the entries in, from their key lines (see
// sort_keys.h): through the line sorter as the command line names it, or,
// when that is the built-in VIVOZIDO, sorted here in memory the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands/sort_keys.h"
#include "commands/sort_listing.h"

namespace commands {

// Deletes every SORT*.TXT of the current directory (none is no error).
void DeleteSorterFiles(const dos::Fs& fs);

// Appends the key line (with its CR LF) of record n, whose stored first line
// is `first`, to `keys`.
void AppendFirstLineKey(std::string& keys, const SortCommand& cmd,
                        const listing::ListingLayout& layout, std::string_view first,
                        std::int64_t n);

// The key field alone (without the record number), LF ended: the form in
// which keys are gathered while the record numbers are not known yet.
void AppendFirstLineKeyField(std::string& fields, const SortCommand& cmd,
                             const listing::ListingLayout& layout, std::string_view first);

// `keys` is SORT.TXT's text: the key line of record n on line n, count
// lines. With the built-in VIVOZIDO in the shell the lines are ordered in
// memory exactly as it orders them, and neither SORT.TXT nor SORTED.TXT is
// written (the sort deletes both at its end anyway). With any other command
// in its place, SORT.TXT is written, "VIVOZIDO SORT.TXT SORTED.TXT" + the
// arguments runs through the shell and SORTED.TXT is read back: no
// SORTED.TXT sets ErrorCode 53 with kSorterMissing and takes the exit path;
// too few lines is dos::Error 62; a record number out of range or repeated
// is dos::Error 63. Element i is the record number (from 1) of the entry
// that goes i-th.
std::vector<std::int64_t> SortedRecordOrder(SortEnv& env, const SortCommand& cmd,
                                            const std::string& keys, std::int64_t count);

// The same from key fields (AppendFirstLineKeyField, record n on line n):
// the record numbers rise with the lines, so the fields and their order
// of lines give the order the whole key lines give.
std::vector<std::int64_t> SortedRecordOrderOfFields(SortEnv& env, const SortCommand& cmd,
                                                    const std::string& fields, std::int64_t count);

}  // namespace commands
