// zolt: builds the platform (drive map, file system, clock, terminal,
// command shell), hands it to Main and carries out what Main asks for at
// the end: restore the terminal, leave the last screen readable, exit or
// chain to zsetup.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archive/commands/personalities.h"
#include "bbs/mail.h"
#include "commands/batch_console.h"
#include "dos/clock.h"
#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/paths.h"
#include "dos/shell/host_program.h"
#include "dos/shell/shell.h"
#include "outside/commands.h"
#include "program/program.h"
#include "screen/screen_state.h"
#include "screen/ui.h"
#include "startup/app.h"
#include "startup/command_line.h"
#include "startup/fatal_error.h"
#include "startup/main_sequence.h"
#include "startup/setup_chain.h"
#include "startup/usage.h"
#include "tools/shell_on_screen.h"
#include "video/charset.h"
#include "video/terminal.h"

namespace {

// The words that are the terminal's (character set switches) are not
// part of the DOS command tail.
std::string CommandTail(int argc, char** argv) {
  std::vector<const char*> words{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (video::CharsetSwitch(argv[i])) continue;
    words.push_back(argv[i]);
  }
  return startup::JoinArguments(static_cast<int>(words.size()), words.data());
}

// ZSETUP is the zsetup program beside zolt (else on PATH), run on the
// terminal with the screen handed over meanwhile.
int RunSetupProgram(video::Console& console, const std::vector<std::string>& args) {
  const char* path_env = std::getenv("PATH");
  std::string program =
      startup::FindProgram("zsetup", startup::ProgramDir(), path_env ? path_env : "");
  if (program.empty()) return 127;
  dos::SpawnRequest req;
  req.program = program;
  req.argv = {"zsetup"};
  req.argv.insert(req.argv.end(), args.begin(), args.end());
  for (char** e = environ; e && *e; ++e) req.env.emplace_back(*e);
  console.SuspendForShell();
  std::string error;
  int status = dos::SpawnAndWait(req, error);
  console.Resume();
  return status < 0 ? 127 : status;
}

// Plugs the run modes of the program's subsystems into the start-up.
void WireRunModes(startup::App& app, dos::Shell& shell, program::Program& prog, bool quiet) {
  program::WireProgram(prog);
  app.hooks.RunCommand = [&shell](startup::App&, const std::string& line) { shell.Run(line); };
  if (quiet) {
    prog.Batch.Progress = [](const std::string& line) {
      std::fprintf(stderr, "%s\n", line.c_str());
    };
    prog.Reports.Progress = prog.Batch.Progress;
  }
}

int Run(int argc, char** argv) {
  std::string tail = CommandTail(argc, argv);
  // A file size limit (ulimit -f) shows as a failed write, which the
  // program reports as a full disk, instead of killing it without a word.
  std::signal(SIGXFSZ, SIG_IGN);

  std::string home = std::filesystem::current_path().string();
  std::unique_ptr<dos::Fs> fs;
  try {
    fs = std::make_unique<dos::Fs>(dos::DriveMap::Load(home));
  } catch (const dos::Error& e) {
    std::fprintf(stderr, "zolt: %s\n", e.what());
    std::fprintf(stderr,
                 "zolt: start it in its home directory (where ZOLT.CFG is), inside a drive of "
                 "the drive map (ZOLT.INI [drives] or ZOLT_DRIVES)\n");
    return startup::kExitRefused;
  }

  dos::RealClock clock;
  video::TerminalOptions options =
      video::TerminalOptionsFromArgs(argc, const_cast<const char* const*>(argv));
  std::unique_ptr<video::Console> console;
  // Batch maintenance and the report runs work without a terminal (cron).
  const startup::RunMode mode = startup::RunModeOf(startup::MakeCommandLine(tail));
  const bool quiet = (mode == startup::RunMode::kBatch || mode == startup::RunMode::kReport) &&
                     isatty(STDOUT_FILENO) == 0;
  try {
    if (quiet) {
      console = std::make_unique<commands::BatchConsole>(clock, stderr);
    } else {
      console = video::OpenTerminal(clock, options);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zolt: cannot use the terminal: %s\n", e.what());
    return startup::kExitRefused;
  }

  dos::Shell shell(*fs, clock);
  shell.SetHelperDir(startup::ProgramDir());
  if (options.remote && !quiet) shell.SetConsoleErrorFd(options.out_fd);
  outside::RegisterCommands(shell);
  bbs::RegisterMailCommand(shell);
  archive::RegisterCommands(shell, home);
  video::Console* con = console.get();
  shell.hooks().before_host = [con](bool uses_console) {
    if (uses_console) con->SuspendForShell();
  };
  shell.hooks().after_host = [con](bool uses_console) {
    if (uses_console) {
      con->Resume();
    } else {
      // Whatever it wrote on the terminal after all is painted over.
      con->Repaint();
      con->Present();
    }
  };
  shell.Register("ZSETUP",
                 [con](dos::CommandContext& ctx) { return RunSetupProgram(*con, ctx.args); });

  screen::ScreenState state;
  screen::Ui ui{*console, *fs, shell, state};
  if (!quiet) {
    // Messages of the shell and of outside programs, and built-in output,
    // go onto the program's screen (never past it onto the terminal).
    auto onto_screen = [&ui](std::string_view bytes) { tools::WriteToScreen(ui, bytes); };
    shell.hooks().console_write = onto_screen;
    shell.hooks().error_write = onto_screen;
  }
  startup::App app(ui);
  program::Program prog(app);
  WireRunModes(app, shell, prog, quiet);

  startup::MainOutcome outcome = startup::Main(app, tail);
  if (outcome.keep_screen) {
    console->FinishShowingScreen();
  } else {
    console->Finish();
  }
  // A batch run without a terminal: the fatal screen was nobody's, so its
  // message and detail go to stderr as well.
  if (quiet && outcome.status == startup::kExitFatalError) {
    std::string why = startup::FatalErrorMessage(app.start.ErrorCode, 0);
    if (!app.start.ErrorDetail.empty()) why += " " + app.start.ErrorDetail;
    std::fprintf(stderr, "zolt: %s\n", dos::Cp437ToUtf8(why).c_str());
  }
  // A run ended by a signal says so, as the shell's 128 + signal number.
  if (int sig = console->EndingSignal(); sig != 0 && !outcome.chain_setup)
    outcome.status = 128 + sig;
  console.reset();

  if (outcome.chain_setup) {
    std::string why = startup::ExecSetup(outcome.setup_reason);
    std::fprintf(stderr, "%s\n", why.c_str());
    return startup::kExitSetupFailed;
  }
  return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
  // Without TZ the C library looks at /etc/localtime again on every time
  // conversion; archive listings convert one time per member.
  if (std::getenv("TZ") == nullptr) ::setenv("TZ", ":/etc/localtime", 0);
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(startup::kUsageText, stdout);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("ZOLT %s\n", startup::kVersionText);
    return 0;
  }
  return Run(argc, argv);
}
