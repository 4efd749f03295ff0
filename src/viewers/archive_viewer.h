// The archive viewer: an archive's listing (through its archiver's list
// command) as a scrolling list whose member lines can be tagged and acted
// on: extract, view, type, run, edit, add, delete, test, virus-scan, the
// ZAP and protect list entries; an archive inside the archive opens a
// nested viewer, a file that is no archive is shown by its type. Mode 3
// only uncompresses the archive (the browser's U).
#pragma once

#include <string>

#include "screen/ui.h"
#include "viewers/archiver_rows.h"

namespace viewers {

struct ViewerInputs {
  int mode = 1;      // 1 archive viewer, 2 directory viewer, 3 uncompress and return
  std::string path;  // the archive's directory, with its trailing "\"
  std::string file;
  // The configured programs (ZOLT.CFG).
  std::string picture_viewer, picture_options, mod_player, mod_options, voc_player, voc_options;
  std::string dos_shell, text_editor, viewer_command16, rip_viewer, list_command, jpeg_viewer,
      text_viewer;
  std::string scanner_dir, scanner_command;
  double free_bytes = 0;  // free bytes on the archive's drive, 0 = unknown
  std::string zap_list, protect_list;
  bool pkzip_tilde = false;  // " -~" on PKZIP's add and delete
  bool hibit_ads = false;    // names with characters above 127 are ads
};

// How a call ended: kStop asks the caller (the browser's U over the
// tagged files) to stop its loop.
enum class ViewerEnd { kDone, kStop };

ViewerEnd RunViewer(screen::Ui& ui, const ViewerInputs& in);

// Picks and runs the program for a file by its type (pictures, music, RIP,
// VOC, text, ANSI); `viewing` for V and P (the text viewer may be used).
// Returns false when the file is an archive (the caller lists it).
bool ViewByType(screen::Ui& ui, const ViewerInputs& in, const std::string& path_and_file,
                bool viewing);

// The add command of an archive by its extension (ARC, ARJ, LZH, PAK,
// RAR; any other name takes `zip`'s).
std::string AddCommandFor(const std::string& file, const ArchiverRow& zip);

// The scanner's command line for a target: `ScannerDir` and
// `ScannerCommand` without their trailing blanks, a blank between, then a
// blank and the target.
std::string ScannerLine(const ViewerInputs& in, const std::string& target);

// The built-in reader for .PCB and text files: pages with "[More]", the
// @X colour codes, an ANSI file handed to TYPE.
void ShowTextFile(screen::Ui& ui, const std::string& file);

}  // namespace viewers
