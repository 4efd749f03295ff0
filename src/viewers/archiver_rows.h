// The archive viewer's archiver table and how it picks a row for a file.
//
//   No. program   list          delete         extract one  add            extract all    prefix
//   1   Pkunzip   Pkunzip -v    pkzip -d -k    pkunzip -o   pkzip -a       pkunzip -d -o  @
//   2   arj       arj l -y      arj d -s1      -            arj a -y       arj e -y       !
//   3   lha       lha l /m      lha d /m /n1   -            lha a /m /n1   lha e /m       @
//   4   pkunpak   pkunpak -v    pkpak -d       pkunpak -r   pkpak -a       pkunpak -er    @
//   5   pak       pak l         pak d          pak e /wa    pak a /wa      pak e /wa      @
//   6   rar       rar l -y      rar d -y       rar e -y     rar a -ep -y   rar x -y       @
//
// The six numbers are columns of the stored line (one tag character in
// front of the archiver's output): name, CRC and size, each column/length.
#pragma once

#include <string>
#include <string_view>

#include "dos/paths.h"

namespace viewers {

struct ArchiverRow {
  int number = 0;  // 1-6, 0 = none
  std::string program, list, del, extract_one, add, extract_all, prefix;
  int name_col = 0, name_len = 0, crc_col = 0, crc_len = 0, size_col = 0, size_len = 0;
};

// Row 1-6 of the table; with `tilde` (PKZIP "-~"), row 1's add and delete
// commands get " -~".
ArchiverRow ArchiverRowOf(int number, bool tilde);

// DetectArchiver: the first 2 bytes and the 55 from offset 3 of the file,
// and its extension, in the table's order (LHA, ZIP, ARC, ARJ, PAK, RAR);
// 0 when none matches or the file cannot be read.
int DetectArchiver(const dos::Fs& fs, std::string_view path_and_file);
int DetectArchiverFromBytes(std::string_view name, std::string_view first2,
                            std::string_view head55);

// The file-type lists of ViewByType.
bool IsAnsiExtension(std::string_view ext);     // .ANS .ICE ...
bool IsTextExtension(std::string_view ext);     // .TXT .LST .DOC .DOX .NFO
bool IsArchiveExtension(std::string_view ext);  // .ZIP .ARC .ARJ .LHA .LZH .PAK .RAR
bool IsPictureExtension(std::string_view ext);  // .GIF .PCX ...
bool IsMusicExtension(std::string_view ext);    // .MOD .STM .NST .AMF

// The upper-cased last four characters of a name (".ZIP").
std::string LastFour(std::string_view name);

}  // namespace viewers
