// The texts of `zolt --help` and `zolt --version`.
#pragma once

namespace startup {

// The same four characters that EntrySequence keeps of ProgramVersion, which settings.h requires
// to begin with "1.05 ". A new release number therefore has to change here and in that check
// together, or the version shown and the ZOLT.CFG accepted drift apart.
inline constexpr const char* kVersionText = "1.05";

// One string: the compiler joins the adjacent literals, so each line needs its own "\n" and a
// comma between them would break the build. Nothing ties the text to the code, so keep it in step
// by hand: the words with the HasWord tests in EntrySequence, the exit statuses with the kExit
// constants of main_sequence.h, and the reasons 15, -2 and -1 with setup_chain.h. Reason 0, the
// sysop's own request, is not listed because ExecSetup then unsets ZOLT_SETUP_REASON. Status 2 is
// seen only if the exec fails; once it succeeds, the process is zsetup and ends with that
// program's status.
inline constexpr const char* kUsageText =
    "Usage: zolt [WORDS...]        run ZOLT in its home directory (where ZOLT.CFG is)\n"
    "       zolt --help | -h | --version\n"
    "\n"
    "Run modes (words may be written in any case, anywhere on the line):\n"
    "  (no mode word)        interactive: pick a conference and an area, browse its files\n"
    "  SORT [LIST]           batch: index and sort the listings of the selected areas\n"
    "  SHRINK [LIST]         batch: as SORT, and shrink the descriptions\n"
    "       LIST selects conferences: 0,2-3,5(1,4-6) = conferences 0, 2, 3 and areas\n"
    "       1, 4, 5, 6 of conference 5; nothing = every conference; UPLOAD = only the\n"
    "       upload area of each selected conference\n"
    "  TIMESDL               report: update the download counter\n"
    "  STATS                 report: file statistics\n"
    "  LIST                  report: master file list\n"
    "  CONFS LIST, -C LIST   offer only the listed conferences on the conference screen\n"
    "  ? or HELP             show the help text (zsetup ?ZOLT)\n"
    "\n"
    "Switches:\n"
    "  NOSHELL, -NS          no DOS shell or outside viewers\n"
    "  NODEL, -ND            no file deletion\n"
    "  NOCFG, -NC            no configuration changes\n"
    "  MONO                  monochrome display (so does a non-empty NO_COLOR)\n"
    "  REMOTE, -R            run as a door for a remote sysop on stdin/stdout (raw CP437,\n"
    "                        25 rows, the bottom row kept free)\n"
    "  --cp437, --utf8, --ascii  character set of the terminal (default: from the locale)\n"
    "\n"
    "Files and environment:\n"
    "  ZOLT.CFG, Vevorev.cfg, VEVOREV.OPT   settings, in the current directory; write a\n"
    "                        starter set with `zsetup init DIR`, check it with `zsetup check`\n"
    "  ZOLT.INI              [drives] section, lines such as C=/srv/bbs: the host directory\n"
    "                        of each DOS drive letter (without it, C: is the current directory)\n"
    "  ZOLT_DRIVES           C=/srv/bbs;D=/mnt/cdrom - read after ZOLT.INI, its entries win\n"
    "  NO_COLOR              non-empty: monochrome display\n"
    "  ESCDELAY              milliseconds that tell a lone Esc from a key sequence\n"
    "\n"
    "When ZOLT.CFG is missing, unreadable or written for another release, zolt shows the\n"
    "fatal error screen and then runs zsetup (beside zolt, else on PATH) with\n"
    "ZOLT_SETUP_REASON set to 15, -2 or -1.\n"
    "\n"
    "Exit status:\n"
    "  0  normal end\n"
    "  1  ended after the fatal error screen (a run-time error)\n"
    "  2  configuration failure and zsetup could not be started (otherwise zsetup's status)\n"
    "  3  Vevorev.cfg missing or unreadable\n"
    "  4  start refused (current directory outside the drive map, no usable terminal)\n";

}  // namespace startup
