// Every reader and appender of a BBS file refuses what is not a regular
// file. The test holds the FIFO open itself, so a reader that does not check
// gets a descriptor (and an empty file) instead of blocking: it then fails
// the test instead of hanging it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "archive/legacy/read_file.h"
#include "archive/signature.h"
#include "bbs/append_log.h"
#include "bbs/user_file.h"
#include "common/temp_dir.h"
#include "dos/error.h"
#include "dos/paths.h"
#include "lab/byte_source.h"
#include "listing/area_image.h"
#include "reports/log_reader.h"

namespace {

struct Opener {
  const char* name;
  // Returns normally when the file was taken; throws when it was refused.
  std::function<void(const dos::Fs&, const std::string& host)> open;
};

TEST(HostileFiles, ReadersAndAppendersRefuseAFifo) {
  const std::vector<Opener> openers = {
      {"listing map", [](const dos::Fs&, const std::string& h) { listing::MappedFile f(h); }},
      {"lab byte source", [](const dos::Fs&, const std::string& h) { lab::HostFileSource s(h); }},
      {"user file",
       [](const dos::Fs& fs, const std::string&) {
         bbs::UserFile u(fs, "C:\\X", bbs::UserFileLayout{1, 128, 1, 1, ""});
       }},
      {"log reader",
       [](const dos::Fs& fs, const std::string&) { reports::LogReader r(fs, "C:\\X"); }},
      {"log append",
       [](const dos::Fs&, const std::string& h) {
         bbs::AppendRecordHost(h, "record", std::chrono::milliseconds(10));
       }},
      {"legacy archive read",
       [](const dos::Fs&, const std::string& h) {
         archive::legacy::Bytes bytes;
         std::string error;
         if (!archive::legacy::ReadWholeFile(h, bytes, error)) throw dos::Error(75, error);
       }},
  };
  for (const Opener& o : openers) {
    SCOPED_TRACE(o.name);
    test_common::TempDir dir;
    const std::string host = dir.path() + "/X";
    ASSERT_EQ(mkfifo(host.c_str(), 0644), 0);
    const int hold = ::open(host.c_str(), O_RDWR | O_NONBLOCK);  // never blocks on Linux
    ASSERT_GE(hold, 0);
    dos::DriveMap map;
    map.drives['C'] = dir.path();
    const dos::Fs fs(map, 'C', "\\");
    EXPECT_ANY_THROW(o.open(fs, host));
    ::close(hold);
  }
}

TEST(HostileFiles, AFifoIsNoArchive) {
  test_common::TempDir dir;
  const std::string host = dir.path() + "/X.ZIP";
  ASSERT_EQ(mkfifo(host.c_str(), 0644), 0);
  // No writer: a blocking open would wait here for ever.
  EXPECT_EQ(archive::DetectFileFormat(host), archive::Format::kUnknown);
}

}  // namespace
