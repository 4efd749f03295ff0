#include "areas/conferences.h"

#include "dos/error.h"
#include "dos/files.h"
#include "screen/text_case.h"

namespace areas {
namespace {

std::string TrimRight(std::string_view s) {
  std::size_t n = s.size();
  // A record past the end of the file reads as NUL bytes: no name, no path.
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
  return std::string(s.substr(0, n));
}

}  // namespace

Conference LookupConference(const dos::Fs& fs, int c) {
  // Opened read-only: looking a conference up never creates Confs.dat.
  if (fs.FindHost("Confs.dat").empty()) throw dos::Error(dos::kFileNotFound, "Confs.dat");
  dos::RecordFile file(fs, "Confs.dat", kConfRecordLength, dos::RecordFile::Mode::kReadOnly);
  Conference conf;
  if (c < 0 || c + 1 > file.Count()) return conf;
  const std::string rec = file.Get(c + 1);
  conf.Name = TrimRight(std::string_view(rec).substr(0, 35));
  conf.ListPath = screen::UpperCase(TrimRight(std::string_view(rec).substr(35, 65)));
  return conf;
}

}  // namespace areas
