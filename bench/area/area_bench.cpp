// area_bench: what the sysop waits for on a large area, timed from outside
// on the real binaries, against `LC_ALL=C sort` and `cp` of the same
// listing in the same run.
//
//   area_bench ZOLT ZSETUP [RUNS] [ENTRIES ...]
//
// For each size it writes the demo BBS (`zsetup demo`) once and puts a
// generated listing in conference 0 area 1 (unique random names, 0-18
// continuation lines, already in the form the listing writer writes), then,
// taking turns run by run:
//   zolt SORT 0(1)  batch run, stdout a file; the listing is put back
//                   before every run (not timed); checked each time against
//                   the listing sorted here by name, the .BAK against the
//                   input, the .IDX by its size
//   LC_ALL=C sort   of the listing into a new file
//   cp              of the listing into a new file
//   open            `zolt REMOTE` on pipes: the time from typing the area's
//                   digit on the area screen until the browser shows the
//                   area's first entry (checked by its name), then QY
// and prints the medians, the medians of the run-by-run ratios, the peak
// resident memory of each zolt process and the cost per entry. Exits 1
// when an output is wrong (never because a goal is missed: the goals are
// printed beside the figures).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/generated_area.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "area_bench: %s\n", what.c_str());
  std::exit(2);
}

struct Outcome {
  double seconds = 0;
  long max_rss_kb = 0;
  int status = -1;
};

// A child process with optional working directory, environment additions
// and standard streams (files or pipe ends); reaped with its resource use.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::string& cwd,
        const std::vector<std::string>& extra_env, int in_fd, int out_fd) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    if (in_fd >= 0) posix_spawn_file_actions_adddup2(&fa, in_fd, 0);
    if (out_fd >= 0) {
      posix_spawn_file_actions_adddup2(&fa, out_fd, 1);
      posix_spawn_file_actions_adddup2(&fa, out_fd, 2);
    }
    std::vector<std::string> env = extra_env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string v = *e;
      const std::string key = v.substr(0, v.find('=') + 1);
      bool replaced = false;
      for (const std::string& x : extra_env) replaced = replaced || x.rfind(key, 0) == 0;
      if (!replaced) env.push_back(v);
    }
    std::vector<char*> args, envp;
    std::vector<std::string> a = argv;
    for (auto& s : a) args.push_back(s.data());
    args.push_back(nullptr);
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    start_ = Clock::now();
    if (posix_spawnp(&pid_, a[0].c_str(), &fa, nullptr, args.data(), envp.data()) != 0) {
      Die("cannot start " + a[0]);
    }
    posix_spawn_file_actions_destroy(&fa);
  }
  Outcome Wait() {
    Outcome o;
    int st = 0;
    rusage ru{};
    while (wait4(pid_, &st, 0, &ru) < 0) {
      if (errno != EINTR) Die("wait4");
    }
    o.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    o.max_rss_kb = ru.ru_maxrss;
    o.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return o;
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
  Clock::time_point start_;
};

Outcome Run(const std::vector<std::string>& argv, const std::string& cwd,
            const std::vector<std::string>& env = {}, const std::string& log = "/dev/null") {
  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (in < 0 || out < 0) Die("cannot open " + log);
  Child c(argv, cwd, env, in, out);
  close(in);
  close(out);
  return c.Wait();
}

// Writes the generated area into `dir`: LISTING as the BBS holds it,
// SORTED the same entries sorted by name, FIRST the first entry's name. Run
// in a process of its own (see main), so the memory it takes never counts
// in the figures of the processes timed after it.
int Generate(long entries, unsigned seed, const std::string& dir) {
  std::vector<bench::GeneratedEntry> all = bench::GenerateEntries(entries, seed);
  const auto write_all = [&](const std::string& name) {
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    out << bench::kGeneratedHeader;
    for (const auto& e : all) out << e.text;
    return static_cast<bool>(out);
  };
  std::ofstream(dir + "/FIRST") << (all.empty() ? "" : all.front().name);
  if (!write_all("LISTING")) return 1;
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return write_all("SORTED") ? 0 : 1;
}

// Whether two files hold the same bytes (read in pieces: the bench's own
// memory stays small).
bool SameFiles(const std::string& a, const std::string& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  if (!x || !y) return false;
  std::vector<char> p(1 << 20), q(1 << 20);
  for (;;) {
    x.read(p.data(), static_cast<std::streamsize>(p.size()));
    y.read(q.data(), static_cast<std::streamsize>(q.size()));
    if (x.gcount() != y.gcount()) return false;
    if (x.gcount() == 0) return true;
    if (std::memcmp(p.data(), q.data(), static_cast<std::size_t>(x.gcount())) != 0) return false;
  }
}

// A fresh copy (a new file, never written through a link to the .BAK).
void CopyInto(const std::string& from, const std::string& to) {
  fs::remove(to);
  if (!fs::copy_file(from, to)) Die("cannot copy " + from);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The browser of `zolt REMOTE` on pipes: from the area digit to the first
// entry's name on the screen.
class Door {
 public:
  Door(const std::string& zolt, const std::string& home) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) Die("pipe");
    child_ = std::make_unique<Child>(std::vector<std::string>{zolt, "REMOTE"}, home,
                                     std::vector<std::string>{}, in[0], out[1]);
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~Door() {
    if (to_ >= 0) close(to_);
    if (from_ >= 0) close(from_);
  }
  void Type(const std::string& keys) {
    if (write(to_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) Die("write");
  }
  // Reads until `text` arrives after what was read before; false at the
  // time limit or the end of the output.
  bool Await(const std::string& text, double limit_s) {
    const auto end = Clock::now() + std::chrono::duration<double>(limit_s);
    const std::size_t from = seen_.size() > text.size() ? seen_.size() - text.size() : 0;
    while (seen_.find(text, from) == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{from_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buf[65536];
      const ssize_t n = read(from_, buf, sizeof buf);
      if (n <= 0) return false;
      seen_.append(buf, static_cast<std::size_t>(n));
    }
    seen_.erase(0, seen_.find(text, from) + text.size());
    return true;
  }
  Outcome Finish() {
    close(to_);
    to_ = -1;
    // Drain what it still writes, so it never blocks on a full pipe.
    char buf[65536];
    while (read(from_, buf, sizeof buf) > 0) {
    }
    return child_->Wait();
  }
  void Kill() { kill(child_->pid(), SIGKILL); }

 private:
  std::unique_ptr<Child> child_;
  int to_ = -1, from_ = -1;
  std::string seen_;
};

struct Figures {
  std::vector<double> zolt_sort, host_sort, cp, open, sort_vs_sort, sort_vs_cp, open_vs_cp;
  long sort_rss_kb = 0, open_rss_kb = 0;
};

void Line(const char* what, const std::vector<double>& v, const char* extra = "") {
  std::printf("  %-24s median %8.3f s  (min %.3f, max %.3f)%s\n", what, Median(v),
              *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()), extra);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--generate") {
    return Generate(std::atol(argv[2]), 7, argv[3]);
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: area_bench ZOLT ZSETUP [RUNS] [ENTRIES ...]\n");
    return 2;
  }
  const std::string self = fs::canonical("/proc/self/exe").string();
  const std::string zolt = fs::absolute(argv[1]).string();
  const std::string zsetup = fs::absolute(argv[2]).string();
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  std::vector<long> sizes;
  for (int i = 4; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {10'000, 200'000, 1'000'000};

  std::string root = (fs::temp_directory_path() / "zolt-area-bench-XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) Die("mkdtemp");
  const std::string home = root + "/bbs";
  if (Run({zsetup, "demo", home}, root).status != 0) Die("zsetup demo failed");
  const std::string listing = home + "/PCB/MAIN/DIR1";
  const std::string copy = root + "/COPY", sorted_copy = root + "/HOSTSORT";
  bool all_right = true;

  std::printf(
      "zolt SORT and opening an area, against LC_ALL=C sort and cp of the listing;\n"
      "%d runs of each, taking turns; ratios are medians of the run-by-run ratios\n",
      runs);
  for (long entries : sizes) {
    if (Run({self, "--generate", std::to_string(entries), root}, root).status != 0) {
      Die("cannot generate the area");
    }
    const std::string input = root + "/LISTING", expected = root + "/SORTED";
    std::string first_name;
    std::ifstream(root + "/FIRST") >> first_name;
    const std::uintmax_t bytes = fs::file_size(input);
    std::printf("\n%ld entries, listing %.1f MB\n", entries, bytes / 1e6);
    Figures f;
    for (int r = 0; r < runs; ++r) {
      // zolt SORT, from the unsorted listing each time.
      CopyInto(input, listing);
      fs::remove(home + "/PCB/MAIN/DIR1.BAK");
      const Outcome zs = Run({zolt, "SORT", "0(1)"}, home, {}, root + "/sort.log");
      std::error_code ec;
      const bool right = zs.status == 0 && SameFiles(listing, expected) &&
                         SameFiles(home + "/PCB/MAIN/DIR1.BAK", input) &&
                         fs::file_size(home + "/PCB/MAIN/DIR1.IDX", ec) ==
                             static_cast<std::uintmax_t>(16 * (entries + 1));
      if (!right) {
        std::printf("  zolt SORT run %d: WRONG RESULT (status %d, see %s/sort.log)\n", r + 1,
                    zs.status, root.c_str());
        all_right = false;
      }
      f.sort_rss_kb = std::max(f.sort_rss_kb, zs.max_rss_kb);
      CopyInto(input, listing);
      fs::remove(sorted_copy);
      const Outcome hs = Run({"sort", listing, "-o", sorted_copy}, root, {"LC_ALL=C"});
      fs::remove(copy);
      const Outcome cp = Run({"cp", listing, copy}, root);
      std::error_code ec2;
      if (hs.status != 0 || cp.status != 0 || fs::file_size(copy, ec2) != bytes) {
        std::printf("  sort or cp failed\n");
        all_right = false;
      }
      // Opening the area in the browser.
      Door door(zolt, home);
      const bool at_area = door.Await("Conference # 0", 20) && (door.Type("\r"), true) &&
                           door.Await("General Files", 20);
      const auto t0 = Clock::now();
      if (at_area) door.Type("1");
      const bool shown = at_area && door.Await(first_name, 600);
      const double open_s = std::chrono::duration<double>(Clock::now() - t0).count();
      if (shown) door.Type("QY");
      if (!shown) door.Kill();
      const Outcome op = door.Finish();
      if (!shown) {
        std::printf("  open run %d: the browser never showed %s\n", r + 1, first_name.c_str());
        all_right = false;
      }
      f.open_rss_kb = std::max(f.open_rss_kb, op.max_rss_kb);
      f.zolt_sort.push_back(zs.seconds);
      f.host_sort.push_back(hs.seconds);
      f.cp.push_back(cp.seconds);
      f.open.push_back(open_s);
      f.sort_vs_sort.push_back(zs.seconds / hs.seconds);
      f.sort_vs_cp.push_back(zs.seconds / cp.seconds);
      f.open_vs_cp.push_back(open_s / cp.seconds);
    }
    char rss[64];
    std::snprintf(rss, sizeof rss, "  peak RSS %ld MB", f.sort_rss_kb / 1024);
    Line("zolt SORT 0(1)", f.zolt_sort, rss);
    Line("LC_ALL=C sort", f.host_sort);
    Line("cp", f.cp);
    std::snprintf(rss, sizeof rss, "  peak RSS %ld MB", f.open_rss_kb / 1024);
    Line("open (digit to browser)", f.open, rss);
    std::printf("  zolt SORT / sort   %6.2f x   (goal <= 0.5)\n", Median(f.sort_vs_sort));
    std::printf("  zolt SORT / cp     %6.2f x   (goal <= 3)\n", Median(f.sort_vs_cp));
    std::printf("  open / cp          %6.2f x   (goal <= 4 at 1,000,000)\n", Median(f.open_vs_cp));
    std::printf("  per entry: zolt SORT %.2f us, open %.2f us, cp %.2f us\n",
                Median(f.zolt_sort) / entries * 1e6, Median(f.open) / entries * 1e6,
                Median(f.cp) / entries * 1e6);
    std::printf("  memory goals: SORT <= 256 MB at 1,000,000, browser <= 64 MB\n");
  }
  std::error_code ec;
  if (all_right) fs::remove_all(root, ec);
  std::printf("\nresult: %s\n", all_right ? "every output right" : "WRONG OUTPUT (files kept)");
  return all_right ? 0 : 1;
}
