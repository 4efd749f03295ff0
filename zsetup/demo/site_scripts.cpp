/*
 * Supplies the text of two shell scripts and of the signature database that the scan script loads.
 * Both scripts delete their old result file, pick a tool that the machine has, and translate its
 * exit status into a "text,code" record named after the node. They exit with 0 even after a
 * finding, so the outcome has to be read from the result file and not from the status.
 */
#include "demo/site_scripts.h"

#include <cstdio>

#include "demo/archives.h"

namespace zolt::demo {

// The script saves its first argument, then shifts until an argument names an existing path once a
// trailing "*.*", backslash or slash is stripped. Node and output directory are taken relative to
// that target, so the number of words before it may vary. SCANFAIL is written on each path,
// including a missing target or scanner, which give code 2.
std::string KraxscanScript() {
  // The SH delimiter is needed because the script itself contains a closing parenthesis followed
  // by a quote. Backslashes pass through untouched, so printf in the shell makes the CR LF. In the
  // report, "a.com: X.UNOFFICIAL FOUND" becomes "a.com Found the X virus".
  return R"SH(#!/bin/sh
# KRAXSCAN: virus scan for the upload lab, run as
#   KRAXSCAN.BAT <scanner parameters> <scanner no> <target> <node> <home\> [extras]
# The target is a file, or a directory followed by \*.* or \ .
# Scans with ClamAV and this site's own signatures, offline, and with
# ClamAV's own database too when the machine has one. With the parameter
# CLAMD (SCANNERS.CFG "1,CLAMD") the running clamd scans, when it answers.
here=$(cd "$(dirname "$0")" && pwd)
sigs="$here/DEMOSIGS.NDB"
params=$1
target="" node="0" outdir="."
while [ $# -gt 0 ]; do
  t=$1
  t=${t%'*.*'}; t=${t%'\'}; t=${t%/}
  if [ -z "$target" ] && [ -n "$t" ] && [ -e "$t" ]; then
    target=$t
    [ $# -ge 2 ] && node=$2
    [ $# -ge 3 ] && [ -d "$3" ] && outdir=$3
    break
  fi
  shift
done
fail="$outdir/SCANFAIL.$node"
log="$outdir/SCANLOG.$node"
rm -f "$fail" "$log"
if [ -z "$target" ]; then
  printf 'NOTHING TO SCAN,2\r\n' > "$fail"
  exit 0
fi
if ! command -v clamscan >/dev/null 2>&1; then
  printf 'CLAMSCAN NOT INSTALLED,2\r\n' > "$fail"
  exit 0
fi
version=$(clamscan --version 2>/dev/null | sed -n 's/^ClamAV \([0-9.]*\).*/\1/p')
if [ "$params" = CLAMD ] && command -v clamdscan >/dev/null 2>&1 &&
   clamdscan --ping 1 >/dev/null 2>&1; then
  out=$(clamdscan --no-summary --stdout --fdpass -- "$target" 2>/dev/null)
  rc=$?
else
  set -- -d "$sigs"
  for db in /var/lib/clamav/*.cvd /var/lib/clamav/*.cld; do
    if [ -f "$db" ]; then set -- "$@" -d /var/lib/clamav; break; fi
  done
  out=$(clamscan -r --no-summary --stdout "$@" -- "$target" 2>/dev/null)
  rc=$?
fi
{
  printf 'ClamAV SCAN %s with %s\r\n' "$version" "DEMOSIGS.NDB"
  printf '%s\n' "$out" | sed -n 's/^\(.*\): \(.*\) FOUND$/\1 Found the \2 virus/p' |
    sed 's/\.UNOFFICIAL virus$/ virus/; s/$/\r/'
} > "$log"
case $rc in
  0) printf 'PASSED,0\r\n' > "$fail" ;;
  1) printf 'VIRUS FOUND!,1\r\n' > "$fail" ;;
  *) printf 'SCAN ERROR,2\r\n' > "$fail" ;;
esac
exit 0
)SH";
}

// A pass leaves no CRCFAIL file, so the early rm matters: a leftover from an earlier run would
// read as a failure of this one. zdos decides on status 0, 2 or 3; otherwise the first host tool
// found does, and any non-zero status from it counts as a CRC error. A GIF is judged only by its
// six-byte signature and final ";". Unknown types and missing tools give -1.
std::string CrctestScript() {
  return R"SH(#!/bin/sh
# CRCTEST: archive integrity test for the upload lab, run as
#   CRCTEST.BAT <type> <file> <node> [(EMBEDDED) | /C:<params>]
# Leaves CRCFAIL.<node> ("text,code") only when the file did not pass.
type=$1 file=$2 node=${3:-0}
result="CRCFAIL.$node"
rm -f "$result"
have() { command -v "$1" >/dev/null 2>&1; }
if [ ! -f "$file" ]; then
  printf 'FILE NOT FOUND,1\r\n' > "$result"
  exit 0
fi
# The program's own archivers (zdos, installed beside zolt) test with the
# decoders the lab unpacks with: they know the DOS-era methods (reduce,
# -lh1-, squashed) that the Debian tools get wrong. Their status:
# 0 good, 3 CRC or data errors, 2 members they cannot decode.
tester=""
case $type in
  ZIP) tester="PKUNZIP -t" ;;
  ARJ) tester="ARJ t" ;;
  LHARC) tester="LHA t" ;;
  ARC) tester="PKUNPAK -t" ;;
  PAK) tester="PAK t" ;;
  RAR) tester="RAR t" ;;
esac
# Any other status (the file outside the drives zdos knows) leaves the
# test to the Debian tools below.
if [ -n "$tester" ] && have zdos; then
  zdos $tester "$file" >/dev/null 2>&1
  case $? in
    0) exit 0 ;;
    2) printf 'NOT TESTED,-1\r\n' > "$result"; exit 0 ;;
    3) printf 'CRC ERRORS FOUND!,1\r\n' > "$result"; exit 0 ;;
  esac
fi
case $type in
  ZIP)
    if have unzip; then unzip -tqq "$file" >/dev/null 2>&1; ok=$?
    elif have 7z; then 7z t "$file" >/dev/null 2>&1; ok=$?
    else ok=-1; fi ;;
  ARJ)
    if have arj; then arj t "$file" >/dev/null 2>&1; ok=$?
    elif have 7z; then 7z t "$file" >/dev/null 2>&1; ok=$?
    else ok=-1; fi ;;
  LHARC|RAR|ARC|PAK)
    if have lsar; then lsar -t "$file" >/dev/null 2>&1; ok=$?
    elif have 7z; then 7z t "$file" >/dev/null 2>&1; ok=$?
    else ok=-1; fi ;;
  GIF)
    head=$(head -c 6 "$file")
    tail=$(tail -c 1 "$file" | od -An -c | tr -d ' ')
    if { [ "$head" = GIF87a ] || [ "$head" = GIF89a ]; } && [ "$tail" = ";" ]; then ok=0
    else ok=1; fi ;;
  *) ok=-1 ;;
esac
case $ok in
  0) ;;
  -1) printf 'NOT TESTED,-1\r\n' > "$result" ;;
  *) printf 'CRC ERRORS FOUND!,1\r\n' > "$result" ;;
esac
exit 0
)SH";
}

std::string DemoSignatures() {
  std::string hex;
  char buf[3];
  for (unsigned char c : EicarBytes()) {
    // Two digits per byte, with a leading zero where needed, keep the pattern aligned; buf holds
    // them plus the terminating NUL.
    std::snprintf(buf, sizeof buf, "%02x", c);
    hex += buf;
  }
  return "ZOLT.Sample.EICAR-Test:0:*:" + hex + "\n";
}

}  // namespace zolt::demo
