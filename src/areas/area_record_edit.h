// Writing the BBS's area records (BbsType 1-3: a file of AreaRecLength-byte
// records, record i = area i). The BBS's nodes read these records while the
// program runs, so one record is changed in place under an fcntl lock of
// its byte range, and inserting or deleting one (which moves every later
// record) replaces the whole list atomically: a failure leaves the old list.
//
// Text fields are stored by RecLengthPrefixed: 1 a count byte then the
// text then blanks, 3 the text padded with bytes 0, otherwise the text
// padded with blanks. The sort field is one byte holding its value.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "areas/area_settings.h"
#include "dos/paths.h"

namespace areas {

struct AreaRecordFields {
  std::string DirFile;  // listing file
  std::string Path;     // download directory
  std::string Name;     // menu name
  int Sort = 0;         // sort byte (when the layout has one)
};

// An empty record: all blanks (all bytes 0 with RecLengthPrefixed 3), the
// sort byte 0.
std::string NewAreaRecord(const AreaSettings& s);

// The record with the fields stored into it; other bytes are kept.
std::string StoreAreaFields(const AreaSettings& s, std::string record, const AreaRecordFields& f);

// The fields as they stand in a record, right-trimmed, without the reading
// clean-ups of the area table.
AreaRecordFields AreaFieldsOf(const AreaSettings& s, std::string_view record);

// Number of whole records of the list (0 when it is missing).
int AreaRecordCount(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path);

// Record n of the list (1-based).
std::string GetAreaRecord(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path,
                          int n);

// Writes record n in place (n = count + 1 appends) under a lock of its
// bytes; a lock a node keeps longer than `lock_wait` is Error(70).
void PutAreaRecord(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path, int n,
                   std::string_view record,
                   std::chrono::milliseconds lock_wait = std::chrono::seconds(3));

// Puts a new record at n; records n.. move one place up.
void InsertAreaRecord(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path, int n,
                      std::string_view record);

// Removes record n; the later records move one place down.
void DeleteAreaRecord(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path, int n);

}  // namespace areas
