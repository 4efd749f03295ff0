/*
 * Runs an external program found on PATH and captures its output through pipes. RunTool starts it
 * in the caller's directory or in a PrivateDir of its own, hands standard output to a callback
 * block by block, keeps the start of standard error for the result, and reaps the process before
 * returning. A missing program or a failed start comes back as a message in the result, whereas a
 * private directory that can't be made throws.
 */
#include "archive/host_tool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

extern char** environ;

namespace archive {

namespace {

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

bool MakePipe(Fd& r, Fd& w) {
  int p[2];
  if (::pipe2(p, O_CLOEXEC) != 0) return false;
  r.Reset(p[0]);
  w.Reset(p[1]);
  return true;
}

}  // namespace

std::string FindTool(const ToolName& tool) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    std::size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    // Empty entries, which a shell takes as the current directory, are skipped: "/a::/b" tries /a
    // and /b.
    if (!dir.empty()) {
      std::string candidate = dir + "/" + tool.program;
      struct stat st {};
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

bool HaveTool(const ToolName& tool) {
  return !FindTool(tool).empty();
}

PrivateDir::PrivateDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp ? tmp : "/tmp";
  std::string templ = base + "/zolt-arc-XXXXXX";
  if (!::mkdtemp(templ.data())) {
    throw std::system_error(errno, std::generic_category(), "private directory in " + base);
  }
  // mkdtemp has replaced the X's in place, so templ now holds the real name.
  path_ = templ;
}

PrivateDir::~PrivateDir() {
  // With an error code remove_all reports a failed removal here and doesn't throw from the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ToolResult RunTool(const ToolName& tool, const std::vector<std::string>& args,
                   const std::function<bool(std::string_view)>& out, const std::string& cwd) {
  ToolResult result;
  std::string program = FindTool(tool);
  if (program.empty()) {
    result.err = std::string(tool.program) + ": not installed";
    return result;
  }
  // Lives until RunTool returns, so the directory outlasts the process and is removed after it.
  std::unique_ptr<PrivateDir> own_dir;
  std::string dir = cwd;
  if (dir.empty()) {
    own_dir = std::make_unique<PrivateDir>();
    dir = own_dir->path();
  }

  Fd out_r, out_w, err_r, err_w;
  if (!MakePipe(out_r, out_w) || !MakePipe(err_r, err_w)) {
    result.err = "pipe failed";
    return result;
  }
  Fd null_in(::open("/dev/null", O_RDONLY | O_CLOEXEC));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 lose close-on-exec, so the program gets 0, 1 and 2 while the pipe
  // originals close at exec.
  posix_spawn_file_actions_adddup2(&actions, null_in.get(), 0);
  posix_spawn_file_actions_adddup2(&actions, out_w.get(), 1);
  posix_spawn_file_actions_adddup2(&actions, err_w.get(), 2);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // Blocked and ignored signals are inherited across exec; the program starts with none blocked
  // and default actions.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> argv_store;
  argv_store.push_back(tool.program);
  argv_store.insert(argv_store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers go into argv_store's strings, so the store must be complete before this and
  // unchanged until the spawn.
  for (auto& a : argv_store) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // While the parent holds a write end, the reads below would never see end of file and the loop
  // would not finish.
  out_w.Reset();
  err_w.Reset();
  if (rc != 0) {
    result.err = std::string("cannot start ") + tool.program;
    return result;
  }

  std::string buf(1 << 16, '\0');
  bool out_open = true, err_open = true;
  while (out_open || err_open) {
    // poll skips an entry whose descriptor is -1, so a finished pipe drops out.
    pollfd fds[2] = {{out_open ? out_r.get() : -1, POLLIN, 0},
                     {err_open ? err_r.get() : -1, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = ::read(fds[k].fd, buf.data(), buf.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        (k == 0 ? out_open : err_open) = false;
        continue;
      }
      std::string_view block(buf.data(), static_cast<std::size_t>(n));
      if (k == 1) {
        // Text past 65536 bytes is dropped but still read, since a full pipe would block the
        // program.
        if (result.err.size() < 65536)
          result.err.append(block.substr(0, 65536 - result.err.size()));
      } else if (!result.stopped && out && !out(block)) {
        // The loop goes on to end of file after the kill, without calling the callback again.
        result.stopped = true;
        ::kill(pid, SIGKILL);
      }
    }
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A death by signal gives 128 plus its number, so SIGKILL shows as 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace archive
