// The BBS's user file and logs as the sample site writes them.
//
//   user record (UserRecLength bytes, positions 1-based):
//     1-25  name, blank-padded          UserUploadsPos     uploads (int16 LE)
//     UserUploadsPos + 2  downloads     UserBytesPos - 8   downloaded bytes (MBF double)
//     UserBytesPos        uploaded bytes (MBF double); the rest blanks
//   transfer log line: "(U)" or "(D)",user,MM-DD-YY,HH:MM,file,node,conference,cps
#pragma once

#include <string>

#include "demo/zolt_cfg_writer.h"

namespace zolt::demo {

struct UserDef {
  std::string name;
  int uploads = 0, downloads = 0;
  double uploaded_bytes = 0, downloaded_bytes = 0;
};

std::string UserRecord(const ZoltCfg& cfg, const UserDef& user);

struct TransferDef {
  bool upload = false;
  std::string user, date, time, file;
  int node = 1, conference = 0, cps = 1520;
};

std::string TransferLine(const TransferDef& t);

}  // namespace zolt::demo
