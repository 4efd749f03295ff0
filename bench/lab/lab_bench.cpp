// A P-mode lab run on a ZIP of 50 members (about 5 MB) against the sum of
// `unzip -tqq`, `unzip -qq -d` and `clamscan` with the same signatures on
// the same file, in the same run.
//
//   lab_bench DIR
//
// DIR becomes drive C: (it must exist and be empty): the lab's home with
// the demo's scanner and tester scripts and signature file.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/commands/personalities.h"
#include "demo/site_scripts.h"
#include "dos/clock.h"
#include "dos/cp437.h"
#include "dos/paths.h"
#include "dos/shell/shell.h"
#include "lab/run_lab.h"
#include "outside/commands.h"
#include "screen/ui.h"
#include "video/headless.h"

// Handed to posix_spawnp, so the tools run with this process's own environment, PATH included.
extern char** environ;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Wall time from just before the spawn until the child is reaped, so process start-up counts. It
// returns -1 when the program cannot be started; a tool's own exit status does not change the
// result. The arguments are taken by value because argv needs writable strings that outlive the
// spawn.
double TimeRun(std::vector<std::string> args, const std::string& cwd) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // Changes the directory in the child only; the bench itself stays where it was started.
  posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&fa);
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lab_bench DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  // Throws when DIR does not exist. The absolute path is needed because the tools run with DIR as
  // their working directory, where a relative one would resolve differently.
  const std::string dir = fs::canonical(argv[1]).string();
  fs::create_directories(dir + "/UP");
  fs::create_directories(dir + "/SRC");
  // 50 members of 100 KB that do not compress, and a FILE_ID.DIZ.
  unsigned seed = 4242;
  for (int m = 1; m <= 50; ++m) {
    std::string data(100 * 1024, '\0');
    for (auto& c : data) {
      // Unsigned wrap-around is well defined, and the fixed start value gives the same members on
      // every run. The byte comes from bits 16 to 23 because the low bits of such a generator
      // repeat quickly: the lowest eight have a period of only 256.
      seed = seed * 1103515245u + 12345u;
      c = static_cast<char>(seed >> 16);
    }
    std::ofstream(dir + "/SRC/MEMBER" + std::to_string(m) + ".BIN", std::ios::binary) << data;
  }
  std::ofstream(dir + "/SRC/FILE_ID.DIZ", std::ios::binary) << "Benchmark upload\r\n";
  // The shell is needed to expand the *. Zipping from inside SRC keeps directory names out of the
  // members, and -0 stores them, so the archive is slightly over 50 * 102,400 = 5,120,000 bytes.
  if (TimeRun({"sh", "-c", "cd SRC && exec zip -q -0 ../UP/BENCH.ZIP *"}, dir) < 0) return 1;
  for (const auto& [name, text] :
       {std::pair<std::string, std::string>{"kraxscan.sh", zolt::demo::KraxscanScript()},
        {"crctest.sh", zolt::demo::CrctestScript()}}) {
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
    // A new file gets no execute bit from ofstream. The temporary stream above is already closed
    // here, so the script is complete.
    chmod((dir + "/" + name).c_str(), 0755);
  }
  std::ofstream(dir + "/" + zolt::demo::kSignatureFile, std::ios::binary)
      << zolt::demo::DemoSignatures();

  dos::VirtualClock clock;  // the lab's pauses cost nothing here
  video::HeadlessConsole console(clock);
  dos::DriveMap map;
  map.drives['C'] = dir;
  dos::Fs fs_dos(map, 'C', "\\");
  dos::Shell shell(fs_dos, clock);
  outside::RegisterCommands(shell);
  archive::RegisterCommands(shell, dir);
  screen::ScreenState state;
  screen::Ui ui{console, fs_dos, shell, state};
  startup::LabConfigLines cfg{};
  cfg[6] = "Y";
  cfg[9] = "SCAN";
  cfg[12] = "Y";
  cfg[13] = "1";
  cfg[24] = "0";
  cfg[28] = "Y";
  cfg[34] = "20";
  cfg[41] = "N";
  std::string options;
  for (int i = 0; i < 9; ++i) options += "√"_cp.str();

  double best_lab = 1e9, best_tools = 1e9;
  for (int round = 0; round < 3; ++round) {
    lab::LabArgs a;
    a.CommandLine = "C:\\ P C:\\UP\\BENCH.ZIP";
    a.Width = 45;
    a.Config = &cfg;
    a.Options = options;
    auto start = std::chrono::steady_clock::now();
    lab::RunLab(ui, a);
    best_lab = std::min(best_lab, Seconds(start));
    // Outside the lab's timing. Without it, unzip would find the previous round's files and ask
    // about overwriting them.
    fs::remove_all(dir + "/OUT");
    const std::string zip = dir + "/UP/BENCH.ZIP";
    double tools = TimeRun({"unzip", "-tqq", zip}, dir);
    tools += TimeRun({"unzip", "-qq", "-d", dir + "/OUT", zip}, dir);
    // Has to follow the extraction, since it scans the files unpacked into OUT.
    tools += TimeRun({"clamscan", "-r", "--no-summary", "-d",
                      dir + "/" + zolt::demo::kSignatureFile, dir + "/OUT"},
                     dir);
    // Each side keeps its own fastest round, so the two figures of the ratio may come from
    // different rounds.
    best_tools = std::min(best_tools, tools);
  }
  std::printf(
      "lab P run on a %ld-byte ZIP of 51 members: %.3f s, unzip -t + unzip + clamscan "
      "%.3f s, ratio %.2f (goal <= 1.5)\n",
      static_cast<long>(fs::file_size(dir + "/UP/BENCH.ZIP")), best_lab, best_tools,
      best_lab / best_tools);
  return 0;
}
