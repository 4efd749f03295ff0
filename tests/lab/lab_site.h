// A headless lab site: drive C: is a fresh directory holding Vevorev.cfg
// settings, the site's scanner and tester scripts (the demo's, ClamAV
// with the EICAR signature) and an upload directory C:\UP. RunLab runs
// on a virtual clock; the page's text and the result files are read back.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "archive/commands/personalities.h"
#include "common/headless_site.h"
#include "demo/archives.h"
#include "demo/site_scripts.h"
#include "dos/cp437.h"
#include "lab/run_lab.h"

namespace lab_test {

struct LabSite : test_common::HeadlessSite {
  startup::LabConfigLines cfg{};
  std::string options = std::string(9, '\0');

  LabSite() {
    dir.Mkdir("UP");
    cfg[3] = "730";
    cfg[6] = "Y";
    cfg[9] = "SCAN";
    cfg[12] = "Y";
    cfg[13] = "1";
    cfg[14] = "Y";
    cfg[15] = "Uploaded by: |NM";
    cfg[20] = "NEW";
    cfg[24] = "0";
    cfg[25] = "Y";
    cfg[26] = "N";
    cfg[27] = "N";
    cfg[28] = "Y";
    cfg[29] = "N";
    cfg[31] = "Y";
    cfg[34] = "20";
    cfg[36] = "N";
    cfg[41] = "N";
    cfg[44] = "Y";
    cfg[45] = "N";
    cfg[48] = "S";
    cfg[55] = ".ZIP";
    cfg[57] = "N";
    cfg[59] = "Y";
    cfg[60] = "N";
    cfg[62] = "N";
    options.clear();
    for (int i = 0; i < 9; ++i) options += "√"_cp.str();
    Script("kraxscan.sh", zolt::demo::KraxscanScript());
    Script("crctest.sh", zolt::demo::CrctestScript());
    dir.Write(zolt::demo::kSignatureFile, zolt::demo::DemoSignatures());
    clock.SetLocal({1996, 3, 20, 14, 35, 10, 0});
    archive::RegisterCommands(shell, dir.path());
  }

  void Script(const std::string& name, const std::string& text) {
    chmod(dir.Write(name, text).c_str(), 0755);
  }

  struct Outcome {
    lab::LabArgs args;
    std::string page;  // the active page's rows, one "\n" each
  };

  Outcome Run(const std::string& file, const std::string& mode = "P",
              const std::string& uploader = "", const lab::LabHooks& hooks = {}) {
    Outcome o;
    o.args.CommandLine = "C:\\ " + mode + " C:\\UP\\" + file;
    o.args.Uploader = uploader;
    o.args.Width = 45;
    o.args.Config = &cfg;
    o.args.Options = options;
    // The archivers read the country date format from the file itself.
    std::string text;
    for (int i = 1; i <= 65; ++i) text += cfg[static_cast<std::size_t>(i)] + "\r\n";
    dir.Write("Vevorev.cfg", text);
    lab::RunLab(ui, o.args, hooks);
    o.page = PageText();
    return o;
  }

  // Every row of the active page (the lab scrolls, so the last rows
  // hold the end of the run).
  std::string PageText() {
    auto& v = console.video();
    std::string out;
    for (int row = 1; row <= v.Rows(); ++row) {
      std::string line;
      for (int col = 1; col <= 80; ++col) {
        line += static_cast<char>(v.At(v.ActivePage(), row, col).ch);
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + "\n";
    }
    return out;
  }

  // Files by their DOS names (the lab writes Results.krx, the caller
  // reads RESULTS.KRX: DOS names know no case).
  bool Has(const std::string& rel) const { return !fs.FindHost(Dos(rel)).empty(); }
  std::string Read(const std::string& rel) const {
    const std::string host = fs.FindHost(Dos(rel));
    return host.empty() ? std::string() : test_common::TempDir::ReadHost(host);
  }
  static std::string Dos(std::string rel) {
    for (auto& c : rel) {
      if (c == '/') c = '\\';
    }
    return "C:\\" + rel;
  }
};

}  // namespace lab_test
