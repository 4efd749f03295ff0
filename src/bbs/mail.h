// ZAVOVUZI, the mail hand-over, as a built-in command of the DOS shell:
//
//   ZAVOVUZI base home N<node>     after a nuke, bonus or warning
//   ZAVOVUZI base home<conf>       the conference screen's P key
//
// It reads the record in ZAVOVUZI.LOG (current directory; the layout is in
// action_record.h) and delivers a message about it to the uploader: an
// RFC 5322 message appended to a mailbox file (mbox), and, when ZOLT.INI
// names a command, also handed to that command on its standard input
// (run with an argument vector, never through a shell):
//
//   [mail]
//   mailbox = C:\PCB\MAILBOX        DOS path or host path; default: home + MAILBOX
//   command = /usr/sbin/sendmail -t words split at blanks
//   from = sysop@bbs.example        default: sysop@localhost
//   domain = bbs.example            the uploader's address is name@domain
//                                   (default localhost; "JANE SMITH" -> jane.smith)
//   name = Harbor Light BBS          the sender's display name
//
// A missing or malformed record is reported on one line and nothing is sent.
#pragma once

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "bbs/action_record.h"
#include "dos/shell/shell.h"

namespace bbs {

// The [mail] section of ZOLT.INI in the current directory, keys
// lower-cased; empty when there is none.
std::map<std::string, std::string> ReadIniSection(const dos::Fs& fs, const std::string& section);

struct MailSettings {
  std::string mailbox_host;          // host path of the mbox file
  std::vector<std::string> command;  // argv of the delivery command, may be empty
  std::string from = "sysop@localhost";
  std::string domain = "localhost";
  std::string name;  // the sender's display name; default "Sysop"
};

// The settings for a hand-over whose BBS home is `home` (a DOS path).
MailSettings MailSettingsOf(const dos::Fs& fs, std::string_view home);

// The mailbox part of an address: lower case, blanks as ".", only
// letters, digits, ".", "-" and "_" ("user" when nothing is left).
std::string MailLocalPart(std::string_view name);

// The message (LF line ends, no mbox "From " line) for the record.
std::string MailMessage(const ActionRecord& r, const MailSettings& m, std::string_view bbs_name,
                        std::time_t now);

// The mbox form: the "From " line, the message with body lines that start
// with "From " quoted as ">From ", and an empty line.
std::string MboxEntry(std::string_view message, std::string_view from, std::time_t now);

int CmdZavovuzi(dos::CommandContext& ctx);

// Adds ZAVOVUZI to the shell's table.
void RegisterMailCommand(dos::Shell& shell);

}  // namespace bbs
