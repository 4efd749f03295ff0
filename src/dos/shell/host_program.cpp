/*
 * Resolves a command word to a host executable, translates its arguments and runs it as a child
 * process. FindHostProgram picks the directories to search and TryDirectory tests every spelling
 * from HostCandidates in one of them before the next is tried. SpawnAndWait takes a filled
 * SpawnRequest, wires up descriptors, directory and signals, and blocks until the child ends.
 * Errors from the Fs are caught here and become "not found" or an unchanged word, so callers of
 * the lookups need not handle them.
 */
#include "dos/shell/host_program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "dos/error.h"

namespace dos {

namespace {

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string StripDosExtension(std::string_view name) {
  // A name that is nothing but ".EXE" keeps it, since cutting it would leave an empty name.
  if (name.size() > 4) {
    std::string ext = Lower(name.substr(name.size() - 4));
    if (ext == ".exe" || ext == ".com" || ext == ".bat")
      return std::string(name.substr(0, name.size() - 4));
  }
  return std::string(name);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file counts as one.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EndsWithSh(const std::string& path) {
  return path.size() > 3 && path.compare(path.size() - 3, 3, ".sh") == 0;
}

std::optional<HostProgram> TryDirectory(const std::string& dir, std::string_view base) {
  // Spelling decides before executability: a script without the execute bit under an earlier name
  // wins over an executable under a later one.
  for (const std::string& name : HostCandidates(base)) {
    std::string path = dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
    if (!IsRegularFile(path)) continue;
    if (::access(path.c_str(), X_OK) == 0) return HostProgram{path, false};
    if (EndsWithSh(path)) return HostProgram{path, true};
  }
  return std::nullopt;
}

bool HasDrive(std::string_view word) {
  return word.size() >= 2 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':';
}

// SIGINT and SIGQUIT ignored for its lifetime, the old handling back after.
class IgnoreWhileWaiting {
 public:
  // Signal handling belongs to the whole process, so the old actions are saved here and must be
  // restored in reverse order if such objects are nested.
  IgnoreWhileWaiting() {
    struct sigaction ign {};
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    sigaction(SIGINT, &ign, &old_int_);
    sigaction(SIGQUIT, &ign, &old_quit_);
  }
  ~IgnoreWhileWaiting() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGQUIT, &old_quit_, nullptr);
  }
  IgnoreWhileWaiting(const IgnoreWhileWaiting&) = delete;
  IgnoreWhileWaiting& operator=(const IgnoreWhileWaiting&) = delete;

 private:
  struct sigaction old_int_ {};
  struct sigaction old_quit_ {};
};

}  // namespace

std::vector<std::string> HostCandidates(std::string_view base) {
  std::string stripped = StripDosExtension(base);
  // "PKUNZIP.EXE" gives PKUNZIP.EXE, pkunzip.exe, PKUNZIP, pkunzip, PKUNZIP.sh, pkunzip.sh; "more"
  // gives only more and more.sh, because repeats are dropped below.
  std::vector<std::string> all = {std::string(base), Lower(base),      stripped,
                                  Lower(stripped),   stripped + ".sh", Lower(stripped) + ".sh"};
  std::vector<std::string> out;
  for (auto& n : all) {
    if (n.empty()) continue;
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  }
  return out;
}

std::optional<HostProgram> FindHostProgram(const Fs& fs, std::string_view word,
                                           const std::string& cwd_host, std::string_view path_env) {
  if (word.empty()) return std::nullopt;
  // A host absolute path (a site setting such as /usr/bin/feh).
  if (word[0] == '/') {
    // When this test fails the word is not rejected yet; its slashes then make it a DOS path with
    // a directory.
    std::string path(word);
    if (IsRegularFile(path) && ::access(path.c_str(), X_OK) == 0) return HostProgram{path, false};
  }
  std::size_t cut = word.find_last_of("\\/");
  if (cut == std::string_view::npos && HasDrive(word)) cut = 1;
  if (cut != std::string_view::npos) {
    // A DOS directory in front: look there only.
    std::string dir(word.substr(0, cut + 1));
    std::string base(word.substr(cut + 1));
    if (base.empty()) return std::nullopt;
    std::string host_dir;
    try {
      host_dir = fs.FindHost(dir);
    } catch (const Error&) {
      return std::nullopt;
    }
    if (host_dir.empty()) return std::nullopt;
    return TryDirectory(host_dir, base);
  }
  if (auto p = TryDirectory(cwd_host, word)) return p;
  std::size_t start = 0;
  // The "<=" lets an empty last entry be visited and still ends, as start then becomes size + 1.
  // Empty and relative entries are skipped: "/usr/bin::bin" searches only /usr/bin.
  while (start <= path_env.size()) {
    std::size_t end = path_env.find(':', start);
    if (end == std::string_view::npos) end = path_env.size();
    std::string dir(path_env.substr(start, end - start));
    if (!dir.empty() && dir[0] == '/') {
      if (auto p = TryDirectory(dir, word)) return p;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::string HostArgument(const Fs& fs, const std::string& word) {
  if (!HasDrive(word)) return word;
  try {
    return fs.HostPath(word);
  } catch (const Error&) {
  }
  // A pattern or a name DOS would not accept: map the directory and keep
  // the last component as written.
  std::size_t cut = word.find_last_of("\\/");
  if (cut == std::string::npos) cut = 1;
  try {
    std::string dir = fs.FindHost(word.substr(0, cut + 1));
    if (!dir.empty()) return dir + (dir.back() == '/' ? "" : "/") + word.substr(cut + 1);
  } catch (const Error&) {
  }
  return word;
}

int SpawnAndWait(const SpawnRequest& request, std::string& error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Order matters: a descriptor may be used twice (out and err alike).
  int fds[3] = {request.in_fd, request.out_fd, request.err_fd};
  for (int target = 0; target < 3; ++target) {
    // dup2 clears close-on-exec on the copy, which is how descriptors opened with that flag still
    // reach the child as 0, 1 and 2.
    if (fds[target] != target) posix_spawn_file_actions_adddup2(&actions, fds[target], target);
  }
  // The directory changes in the child only; this process stays where it is.
  if (!request.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.cwd.c_str());

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child starts with default signal handling whatever the program set.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGTSTP);
  sigaddset(&defaults, SIGWINCH);
  sigaddset(&defaults, SIGXFSZ);
  sigset_t none;
  sigemptyset(&none);
  // Ignored signals stay ignored across exec, so without this the child would inherit the SIG_IGN
  // set below and Ctrl+C could not stop it.
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  // These pointers refer into the request's strings, which must stay unchanged until posix_spawn
  // returns.
  for (const auto& a : request.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : request.env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  // As system() does: while the child runs, Ctrl+C and Ctrl+\ are its
  // business; the program neither dies of them nor reacts.
  IgnoreWhileWaiting ignore;
  pid_t pid = 0;
  int rc = posix_spawn(&pid, request.program.c_str(), &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number itself instead of setting errno.
  if (rc != 0) {
    error = std::strerror(rc);
    return -1;
  }
  int status = 0;
  // A signal handler may interrupt the wait; giving up then would leave the child unreaped.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = std::strerror(errno);
      return -1;
    }
  }
  if (WIFEXITED(status)) {
    // glibc's posix_spawn reports exec failures as exit status 127.
    return WEXITSTATUS(status);
  }
  // A child killed by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace dos
