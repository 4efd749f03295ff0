// Listing lines in the example column layout (name 1-12, size 14-21 right
// aligned, date 24-31, description from 34), each without its line end:
//
//   GAME12.ZIP      48213  03-02-26  Space game v1.2
//                                 | second description line
#pragma once

#include <string>

namespace zolt::demo {

// `size` is the size column's text ("48213", "*NUKED*"); `date` the date
// column ("03-02-26", "OFF-LINE", "DELETED ").
std::string FirstLine(const std::string& name, const std::string& size, const std::string& date,
                      const std::string& desc);

// 31 blanks, the marker "| " and the text.
std::string ContLine(const std::string& text);

// MM-DD-YY of a day counted from 1970-01-01.
std::string ListingDate(long days_since_epoch);

}  // namespace zolt::demo
