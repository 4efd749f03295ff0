/*
 * Maps a file to an archiver number, and that number to command lines and listing columns.
 * DetectArchiver reads the head of a file and hands it with the name to DetectArchiverFromBytes,
 * whose result, 0 to 6, is the number ArchiverRowOf takes. The extension tests at the end share
 * InList and do not open the file.
 */
#include "viewers/archiver_rows.h"

#include <fstream>

#include "dos/error.h"
#include "screen/text_case.h"

namespace viewers {

namespace {

// The list must be upper case, as ext is raised before the search. A hit counts when it ends at
// the next dot or at the list's end, so ".LH" is not found in ".LHA.LZH"; an empty ext or a lone
// dot is refused at once.
bool InList(std::string_view list, std::string_view ext) {
  if (ext.size() < 2 || ext[0] != '.') return false;
  std::string e = screen::UpperCase(std::string(ext));
  for (std::size_t at = list.find(e); at != std::string_view::npos; at = list.find(e, at + 1)) {
    std::size_t end = at + e.size();
    if (end == list.size() || list[end] == '.') return true;
  }
  return false;
}

}  // namespace

ArchiverRow ArchiverRowOf(int number, bool tilde) {
  ArchiverRow r;
  switch (number) {
    case 1:
      // The values are positional and must keep the order of ArchiverRow's fields; two swapped
      // strings would still compile.
      r = {1,
           "Pkunzip",
           "Pkunzip -v",
           "pkzip -d -k",
           "pkunzip -o",
           "pkzip -a",
           "pkunzip -d -o",
           "@",
           64,
           80,
           49,
           9,
           19,
           7};
      if (tilde) {
        r.add += " -~";
        r.del += " -~";
      }
      break;
    case 2:
      r = {2,   "arj", "arj l -y", "arj d -s1", "", "arj a -y", "arj e -y",
           "!", 2,     12,         61,          8,  26,         10};
      break;
    case 3:
      r = {3, "lha", "lha l /m", "lha d /m /n1", "", "lha a /m /n1", "lha e /m", "@", 4, 12, 73,
           4, 27,    10};
      break;
    case 4:
      r = {4, "pkunpak", "pkunpak -v", "pkpak -d", "pkunpak -r", "pkpak -a", "pkunpak -er", "@",
           2, 12,        72,           4,          35,           9};
      break;
    case 5:
      r = {5,   "pak", "pak l", "pak d", "pak e /wa", "pak a /wa", "pak e /wa",
           "@", 2,     12,      70,      4,           59,          10};
      break;
    case 6:
      r = {6,  "rar", "rar l -y", "rar d -y", "rar e -y", "rar a -ep -y", "rar x -y", "@", 3,
           12, 63,    8,          24,         9};
      break;
    default:
      break;
  }
  return r;
}

std::string LastFour(std::string_view name) {
  return screen::UpperCase(std::string(name.size() > 4 ? name.substr(name.size() - 4) : name));
}

int DetectArchiverFromBytes(std::string_view name, std::string_view first2,
                            std::string_view head55) {
  std::string ext = LastFour(name);
  // LHA is tested first because the MZ test below would claim an LHarc self-extractor for row 1.
  // head55 starts at the third byte, where an LHA header holds its method, such as "-lh5-".
  if (ext == ".LZH" || ext == ".LHA" || head55.substr(0, 3) == "-lh" ||
      head55.find("LHarc's SFX") != std::string_view::npos)
    return 3;
  if (ext == ".ZIP" || first2 == "PK" || first2 == "MZ") return 1;
  if (ext == ".ARC" || first2 == std::string_view("\x1a\x08", 2)) return 4;
  if (ext == ".ARJ" || first2 == std::string_view("\x60\xea", 2)) return 2;
  if (ext == ".PAK") return 5;
  if (ext == ".RAR" || first2 == "Ra") return 6;
  return 0;
}

int DetectArchiver(const dos::Fs& fs, std::string_view path_and_file) {
  std::string head;
  try {
    std::string host = fs.FindHost(path_and_file);
    if (!host.empty() && !fs.IsDirectory(path_and_file)) {
      std::ifstream in(host, std::ios::binary);
      head.resize(58);
      in.read(head.data(), 58);
      // gcount cuts the buffer to what was read, 0 after a failed open; the head is then empty and
      // the extension alone decides.
      head.resize(static_cast<std::size_t>(in.gcount()));
    }
  } catch (const dos::Error&) {
  }
  std::string first2 = head.substr(0, 2);
  std::string head55 = head.size() > 2 ? head.substr(2, 55) : "";
  return DetectArchiverFromBytes(path_and_file, first2, head55);
}

bool IsAnsiExtension(std::string_view ext) {
  return InList(".ANS.ICE.LGC.MIR.CAA.NEM.VNT.BAD.SCA.NIT.ALI.VOR", ext);
}
bool IsTextExtension(std::string_view ext) {
  return InList(".TXT.LST.DOC.DOX.NFO", ext);
}
bool IsArchiveExtension(std::string_view ext) {
  return InList(".ZIP.ARC.ARJ.LHA.LZH.PAK.RAR", ext);
}
bool IsPictureExtension(std::string_view ext) {
  return InList(".GIF.PCX.PIC.BMP.TIF.LBM.RLE.JPG", ext);
}
bool IsMusicExtension(std::string_view ext) {
  return InList(".MOD.STM.NST.AMF", ext);
}

}  // namespace viewers
