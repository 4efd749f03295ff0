// Confs.dat: the program's conference list in the current directory,
// 100-byte records, record c + 1 = conference c.
//   0  35  conference name, blank-padded
//  35  65  path of the conference's area list, blank-padded (blank = no areas)
#pragma once

#include <string>

#include "dos/paths.h"

namespace areas {

inline constexpr std::size_t kConfRecordLength = 100;

struct Conference {
  std::string Name;      // trailing blanks removed
  std::string ListPath;  // trailing blanks removed, upper case
};

// Reads record c + 1 of Confs.dat. A record past the end of the file is a
// conference without name and areas. A missing Confs.dat is dos::Error 53.
Conference LookupConference(const dos::Fs& fs, int c);

}  // namespace areas
