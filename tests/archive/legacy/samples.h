// The public sample archives the legacy decoder tests read (the folder the
// build found, or ZOLT_ARCHIVES), and a member's raw packed data.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive/legacy/containers.h"
#include "archive/legacy/legacy.h"
#include "archive/legacy/read_file.h"

namespace legacy_test {

inline std::filesystem::path ArchivesDir() {
  if (const char* env = std::getenv("ZOLT_ARCHIVES")) return env;
  return ZOLT_ARCHIVES_DIR;
}

inline archive::legacy::Bytes ReadSample(const std::string& name) {
  archive::legacy::Bytes b;
  std::string error;
  archive::legacy::ReadWholeFile(ArchivesDir() / name, b, error);
  return b;
}

// A member of a sample with its packed data copied out.
struct SampleMember {
  archive::legacy::Format format = archive::legacy::Format::kZip;
  archive::legacy::Member member;
  archive::legacy::Bytes raw;
};

inline SampleMember LoadMember(const std::string& sample, std::size_t index) {
  SampleMember s;
  archive::legacy::Listing l = archive::legacy::ListMembers(ArchivesDir() / sample);
  if (index >= l.members.size()) return s;
  archive::legacy::Bytes file = ReadSample(sample);
  s.format = l.format;
  s.member = l.members[index];
  s.raw.assign(
      file.begin() + static_cast<std::ptrdiff_t>(s.member.data_offset),
      file.begin() + static_cast<std::ptrdiff_t>(s.member.data_offset + s.member.packed_size));
  return s;
}

}  // namespace legacy_test
