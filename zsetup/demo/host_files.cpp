/*
 * Creates directories and writes whole files on the host, and prepares the text and paths that go
 * with them. CrLfText and ToCrLf build the bytes, HostOf gives the host path, and WriteHostFile
 * stores bytes unchanged after creating the parent directory through MakeDirs. Directory and write
 * failures are thrown as std::runtime_error.
 */
#include "demo/host_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace zolt::demo {

void MakeDirs(const std::string& host_dir) {
  std::error_code ec;
  std::filesystem::create_directories(host_dir, ec);
  if (ec) throw std::runtime_error("cannot create " + host_dir + ": " + ec.message());
}

void WriteHostFile(const std::string& host_path, std::string_view bytes) {
  auto parent = std::filesystem::path(host_path).parent_path();
  if (!parent.empty()) MakeDirs(parent.string());
  std::ofstream out(host_path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + host_path + ": " + std::strerror(errno));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late failure such as a full disk still reaches the check
  // below.
  out.close();
  if (!out) throw std::runtime_error("write failed: " + host_path);
}

std::string CrLfText(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

std::string ToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // The CR of a pair is dropped because its LF adds a new one; a lone CR stays. "a\r\nb\n"
    // becomes "a\r\nb\r\n".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string HostOf(const std::string& c_root, std::string_view dos_path) {
  std::string_view rest = dos_path;
  if (rest.size() >= 2 && rest[1] == ':') rest.remove_prefix(2);
  std::string out = c_root;
  if (!out.empty() && out.back() == '/') out.pop_back();
  // A path without a leading separator still needs one after the root: "/srv/c/" with "C:X" gives
  // "/srv/c/X".
  if (rest.empty() || (rest.front() != '\\' && rest.front() != '/')) out += '/';
  for (char c : rest) out += (c == '\\') ? '/' : c;
  return out;
}

}  // namespace zolt::demo
