// The interactive program from its start to its end on the demo BBS.
#include <gtest/gtest.h>

#include <iostream>

#include "program/program_site.h"

namespace program_test {
namespace {

class Walkthrough : public ::testing::Test, public ProgramSite {};

TEST_F(Walkthrough, Probe) {
  auto dump = [this](const char* what) {
    return [this, what] { std::cout << "==== " << what << "\n" << console.Text(); };
  };
  console.Step("start", "", dump("start"));
  console.Step("conf", "{Enter}", dump("area screen"));
  console.Step("area", "1", dump("browser"));
  console.Step("pgdn", "{PgDn}{Down}{Down}", dump("pgdn"));
  console.Step("tab", "{Tab}", dump("tab"));
  console.Step("tag", " {Space}", dump("tag"));
  console.Step("z", "Z", dump("z window"));
  console.Step("zs", "MORSE{Enter}", dump("found"));
  console.Step("ctrlz", "{Ctrl+Z}", dump("ctrlz"));
  console.Step("ctrls", "{Ctrl+S}", dump("ctrls"));
  console.Step("esc", "{Esc}", dump("esc"));
  console.Step("y", "Y", dump("yes"));
  console.Step("q", "Q", dump("q"));
  auto out = RunMain();
  std::cout << "status " << out.status << "\n" << console.Text();
}

}  // namespace
}  // namespace program_test
