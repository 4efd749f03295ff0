#include "demo/lab_config.h"

#include "dos/cp437.h"

namespace zolt::demo {

LabLines DefaultLabLines() {
  LabLines l{};
  l[2] = "SITEAD.TXT";  // site ad after the results of archives
  l[3] = "730";         // age enforcer: two years
  l[4] = "ADDADS.LST";  // files added to every archive
  l[5] = "ZAP.LST";     // members to delete
  l[6] = "Y";           // scan all members
  l[9] = "SCAN";        // parameters of the single scanner
  l[12] = "Y";
  l[13] = "1";  // scanner 1 through KRAXSCAN
  l[14] = "Y";
  l[15] = "Uploaded by: |NM";
  l[17] = "N";
  l[19] = "ARJ LZH";  // repack these to line 55
  l[20] = "NEW";
  l[21] = "N";
  l[22] = "N";
  l[23] = "ADTEXT.LST";
  l[24] = "0";  // U.S. dates
  l[25] = "Y";  // keep KRAXLOG
  l[26] = "N";
  l[27] = "N";
  l[28] = "Y";  // test integrity through CRCTEST
  l[29] = "N";
  l[30] = ".PIF.SCR";
  l[31] = "Y";
  l[32] = "BLACK.LST";
  l[33] = "No description given";
  l[34] = "20";
  l[35] = ".GIF.JPG";
  l[36] = "N";
  l[37] = "N";
  l[39] = "N";
  l[41] = "Z";  // duplicates through Dozazidu
  l[44] = "Y";
  l[45] = "N";
  l[46] = "PRIVUSER.LST";
  l[48] = "S";
  l[52] = "PROTECT.LST";
  l[54] = "Y";
  l[55] = ".ZIP";
  l[57] = "N";
  l[59] = "Y";
  l[60] = "N";
  l[62] = "Y";
  l[64] = "Y";
  return l;
}

std::string LabConfigText(const LabLines& lines) {
  std::string out;
  for (int i = 1; i <= 65; ++i) out += lines[static_cast<std::size_t>(i)] + "\r\n";
  return out;
}

std::string LabOptionsLine(std::initializer_list<int> off) {
  std::string s;
  for (int i = 0; i < 20; ++i) s += "√"_cp.str();
  for (int k : off) {
    if (k >= 1 && k <= 20) s[static_cast<std::size_t>(k - 1)] = '-';
  }
  return s;
}

}  // namespace zolt::demo
