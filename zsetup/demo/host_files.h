// Host-side file writing for the sample sites: plain bytes into host paths,
// with the directories on the way created. Text lines are CP437 bytes and
// get CR LF, as the BBS's own files have them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zolt::demo {

// Creates the directory and its parents; throws std::runtime_error on failure.
void MakeDirs(const std::string& host_dir);

// Writes `bytes` as the whole file, creating its directory first.
void WriteHostFile(const std::string& host_path, std::string_view bytes);

// Lines joined with CR LF after each line.
std::string CrLfText(const std::vector<std::string>& lines);

// Turns LF or CR LF line ends into CR LF (for listings given as plain strings).
std::string ToCrLf(std::string_view text);

// Host path of a DOS path on drive C: mapped to `c_root`: "C:\PCB\X" ->
// c_root + "/PCB/X". Only for the sites written here, whose host names are
// created exactly as the DOS paths spell them.
std::string HostOf(const std::string& c_root, std::string_view dos_path);

}  // namespace zolt::demo
