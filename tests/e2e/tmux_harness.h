// What the terminal tests share: a private tmux server with one session
// (start a command, send keys, capture the pane, poll it with a time
// limit), the demo BBS of `zsetup demo` in a temporary directory, the door
// behind socat, a free loopback port and its listening check, tool lookup
// and shell quoting. Waits poll with a time limit; nothing sleeps fixed seconds.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zolt_e2e {

inline bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// s as one single-quoted sh word.
inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Starts argv (no shell, found on PATH) with the given file actions; its
// pid, or -1 when it cannot start.
inline pid_t SpawnWith(const std::vector<std::string>& args, const posix_spawn_file_actions_t& fa) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  return rc == 0 ? pid : -1;
}

// Starts argv in the background, all its standard files on /dev/null; its
// pid (for waitpid), or -1.
inline pid_t Spawn(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = SpawnWith(args, fa);
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

// Runs argv (no shell) and returns its standard output; its standard error
// goes to /dev/null. The pipe is close-on-exec so a tmux server forked by
// the command does not keep it open.
inline std::string Run(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = SpawnWith(args, fa);
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  std::string out;
  if (pid > 0) {
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(fds[0]);
  return out;
}

// Polls until ok holds, every step_ms; false after limit_ms.
inline bool PollUntil(const std::function<bool()>& ok, int limit_ms, int step_ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  while (std::chrono::steady_clock::now() < end) {
    if (ok()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(step_ms));
  }
  return false;
}

// A loopback port that is free right now (the kernel's pick, released for
// the server the test starts); 0 when none is.
inline int FreePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

// True when something listens on 127.0.0.1:port. Read from the kernel's
// table: a probe connection would take a one-shot server's only accept.
inline bool Listening(int port) {
  std::ifstream in("/proc/net/tcp");
  std::string line;
  char want[32];
  std::snprintf(want, sizeof want, "0100007F:%04X", static_cast<unsigned>(port));
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string slot, local, remote, state;
    f >> slot >> local >> remote >> state;
    if (local == want && state == "0A") return true;
  }
  return false;
}

// Line n (1-based) of a captured pane; empty past the last.
inline std::string Line(const std::string& pane, int n) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    start = pane.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  return pane.substr(start, pane.find('\n', start) - start);
}

// A host file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The directory of the programs under test: $ZOLT_BIN, else the build's.
inline std::string BinDir() {
  const char* bin = std::getenv("ZOLT_BIN");
  return bin ? bin : ZOLT_BIN_DIR;
}

// The demo BBS written by the real `zsetup demo` into <dir>/BBS of a fresh
// temporary directory, removed with everything in it at the end.
class DemoBoard {
 public:
  explicit DemoBoard(const std::string& prefix = "zolt-e2e") {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) dir_ = buf.data();
    home_ = dir_ + "/BBS";
  }
  ~DemoBoard() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  DemoBoard(const DemoBoard&) = delete;
  DemoBoard& operator=(const DemoBoard&) = delete;

  // Runs `zsetup demo` (from bin); false, with its output in Log(), when
  // the directory could not be made or zsetup failed.
  bool Write(const std::string& bin) {
    if (dir_.empty()) return false;
    const std::string demo = Quote(bin + "/zsetup") + " demo " + Quote(home_) + " >" +
                             Quote(dir_ + "/demo.log") + " 2>&1";
    return std::system(demo.c_str()) == 0;
  }
  std::string Log() const { return ReadFile(dir_ + "/demo.log"); }
  const std::string& dir() const { return dir_; }    // the temporary directory
  const std::string& home() const { return home_; }  // the BBS (ZOLT's home)

 private:
  std::string dir_;
  std::string home_;
};

// `command` (a sh command line) run in home with a UTF-8 locale, TERM=screen
// and no drive map from the environment (ZOLT.INI maps the drives).
inline std::string InHome(const std::string& home, const std::string& command) {
  return "cd " + Quote(home) +
         " && unset ZOLT_DRIVES; export LC_ALL=C.UTF-8 LANG=C.UTF-8 TERM=screen; " + command;
}

// socat on 127.0.0.1:port running the door, `zolt REMOTE` through a script
// home/door.sh that records its status in home/door.status, in home and in
// a process group of its own (socat and the door it started are stopped
// together). socat's standard error goes to `log` when one is given; `env`
// holds lines the script runs before the door ("export NAME=value\n").
class Door {
 public:
  Door() = default;
  ~Door() { Stop(); }
  Door(const Door&) = delete;
  Door& operator=(const Door&) = delete;

  void Start(const std::string& home, const std::string& bin, int port, const std::string& log = {},
             const std::string& env = {}) {
    const std::string script = home + "/door.sh";
    {
      std::ofstream out(script);
      out << "#!/bin/sh\nunset ZOLT_DRIVES\n"
          << env << Quote(bin + "/zolt") << " REMOTE\necho $? >door.status\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::string listen = "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr";
    const std::string exec = "EXEC:" + script + ",pty,raw,echo=0";
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);
      if (chdir(home.c_str()) != 0) _exit(126);
      if (!log.empty()) {
        FILE* f = std::freopen(log.c_str(), "w", stderr);
        (void)f;
      }
      execlp("socat", "socat", listen.c_str(), exec.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    setpgid(pid_, pid_);
  }
  // Waits for socat to end by itself; true when it did.
  bool Wait() {
    int status = 0;
    const bool ended = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return ended;
  }
  void Stop() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// A tmux server of the test's own (its socket in a fresh directory, no
// configuration file, UTF-8 output) with one session. The server is killed
// and the directory removed by KillServer or at the end.
class Tmux {
 public:
  explicit Tmux(std::string session = "t") : session_(std::move(session)) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zolt-tmux-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) dir_ = buf.data();
    socket_ = dir_ + "/sock";
  }
  ~Tmux() { KillServer(); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  void KillServer() {
    if (started_) Cmd({"kill-server"});
    started_ = false;
    if (!dir_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
      dir_.clear();
    }
  }

  // A tmux command (argv, no shell) to this server; its output.
  std::string Cmd(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    args.insert(args.begin(), {"tmux", "-u", "-S", socket_, "-f", "/dev/null"});
    if (!env.empty()) {
      args.insert(args.begin(), env.begin(), env.end());
      args.insert(args.begin(), "env");
    }
    return Run(args);
  }
  // Runs `command` (a sh command line) in the session's pane of width x
  // height; env (NAME=value) goes to the server started for it. EXIT=n
  // shows when the command ends and the pane stays (tmux may miss the last
  // output of a pane whose process has ended).
  void Start(const std::string& command, int width = 100, int height = 30,
             const std::vector<std::string>& env = {}) {
    started_ = true;
    Cmd({"new-session", "-d", "-s", session_, "-x", std::to_string(width), "-y",
         std::to_string(height), "sh -c " + Quote(command + "; echo EXIT=$?; exec sleep 600")},
        env);
  }
  std::string Capture(bool escapes = false) {
    if (escapes) return Cmd({"capture-pane", "-p", "-e", "-t", session_});
    return Cmd({"capture-pane", "-p", "-t", session_});
  }
  // `command` run InHome(home) in an 80 x 25 pane, as a sysop's console.
  void StartInHome(const std::string& home, const std::string& command) {
    Start(InHome(home, command), 80, 25, {"LC_ALL=C.UTF-8"});
  }
  // Polls the pane until it shows text; false after the time limit.
  bool WaitFor(const std::string& text, int limit_ms = 10000, int step_ms = 20) {
    return PollUntil([&] { return Capture().find(text) != std::string::npos; }, limit_ms, step_ms);
  }
  // Key names, separated by blanks ("PageDown Down", "C-z").
  void Keys(const std::string& keys) {
    std::vector<std::string> args = {"send-keys", "-t", session_};
    std::istringstream in(keys);
    for (std::string k; in >> k;) args.push_back(k);
    Cmd(args);
  }
  // Text typed as it stands.
  void Type(const std::string& text) { Cmd({"send-keys", "-t", session_, "-l", text}); }

 private:
  std::string session_;
  std::string dir_;
  std::string socket_;
  bool started_ = false;
};

}  // namespace zolt_e2e
