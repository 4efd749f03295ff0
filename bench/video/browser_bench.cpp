// browser_bench: PgDn in the browser at 80 x 50, in the description view and
// in the file-check view, from the key to the terminal bytes of the frame.
//
//   browser_bench [ENTRIES] [PAGES]      (defaults 200000, 200)
//
// The whole program runs in process as zolt wires it, on the demo BBS with
// ZOLT.CFG asking for 50 rows and a generated area 1 (every other entry's
// file present in the download directory). A console of its own types the
// keys once the program waits for one, and renders every frame with the
// terminal renderer (local UTF-8): a PgDn's time runs from handing the key
// over to the end of rendering the frame that follows it. Prints the median
// and the slowest PgDn and the bytes per frame of each view; exits 1 when a
// page showed the wrong entry.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/generated_area.h"
#include "demo/demo_site.h"
#include "dos/clock.h"
#include "dos/cp437.h"
#include "dos/paths.h"
#include "dos/shell/shell.h"
#include "outside/commands.h"
#include "program/program.h"
#include "screen/screen_state.h"
#include "screen/ui.h"
#include "startup/app.h"
#include "startup/main_sequence.h"
#include "video/console.h"
#include "video/headless.h"
#include "video/renderer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Key {
  std::string key;
  const char* timed;  // the figure it counts in, or null
};

struct Frame {
  const char* what;
  double us;
  std::size_t bytes;
  std::string header_name;  // the cursor entry's name in the header row
};

// Types a key each time the program has asked three times in a row without
// getting one (it waits in its key loop), and renders every frame.
class BenchConsole final : public video::Console {
 public:
  BenchConsole(dos::VirtualClock& clock, std::deque<Key> keys)
      : video::Console(clock, 50, true, false),
        clock_(clock),
        keys_(std::move(keys)),
        renderer_(
            video::RenderOptions{video::Charset::kUtf8, video::Flavour::kLocal, false, false}) {}
  std::vector<Frame> frames;
  const screen::ScreenState* state = nullptr;  // for the geometry of the timed frames
  int rows = 0, list_rows = 0;

 protected:
  void ReadKeys(std::deque<std::string>& out, std::int64_t timeout_ms) override {
    if (keys_.empty()) {
      SetHungUp();
      return;
    }
    if (++empty_asks_ < 3) {
      clock_.Sleep(std::max<std::int64_t>(timeout_ms, 0));
      return;
    }
    empty_asks_ = 0;
    const Key k = keys_.front();
    keys_.pop_front();
    out.push_back(k.key);
    timed_ = k.timed;
    t0_ = Clock::now();
  }
  void Render(const video::Video& video, bool full) override {
    const std::string bytes = renderer_.Frame(video, full);
    if (timed_ == nullptr) return;
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0_).count();
    std::string name;
    for (int c = 51; c < 63; ++c) name += static_cast<char>(video.At(video.VisualPage(), 2, c).ch);
    frames.push_back(Frame{timed_, us, bytes.size(), name});
    rows = video.Rows();
    list_rows = state != nullptr ? state->ListRows : 0;
    timed_ = nullptr;
  }
  void Bell(double, double) override {}

 private:
  dos::VirtualClock& clock_;
  std::deque<Key> keys_;
  video::Renderer renderer_;
  const char* timed_ = nullptr;
  Clock::time_point t0_;
  int empty_asks_ = 0;
};

// ZOLT.CFG line 33 (ConfiguredRows) set to 50.
void AskFiftyRows(const std::string& cfg) {
  std::ifstream in(cfg, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  for (int line = 1; line < 33; ++line) at = text.find('\n', at) + 1;
  const std::size_t end = text.find('\r', at);
  text.replace(at, end - at, "50");
  std::ofstream(cfg, std::ios::binary | std::ios::trunc) << text;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const long entries = argc > 1 ? std::atol(argv[1]) : 200000;
  const int pages = argc > 2 ? std::atoi(argv[2]) : 200;
  std::string root = (fs::temp_directory_path() / "zolt-browser-bench-XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) return 2;
  const std::string home = root + "/BBS";
  std::ostringstream log;
  zolt::demo::DemoOptions options;
  options.use_arj = false;
  zolt::demo::BuildDemoSite(home, options, log);
  AskFiftyRows(home + "/ZOLT.CFG");
  const std::vector<bench::GeneratedEntry> area = bench::GenerateEntries(entries, 7);
  {
    std::ofstream out(home + "/PCB/MAIN/DIR1", std::ios::binary | std::ios::trunc);
    out << bench::kGeneratedHeader;
    for (const auto& e : area) out << e.text;
  }
  // Every other file of the first pages is there (the view stats them).
  const std::size_t shown = std::min<std::size_t>(area.size(), 2 * 47 * (pages + 2));
  for (std::size_t i = 0; i < shown; i += 2) {
    std::ofstream(home + "/PCB/MAIN/GENERAL/" + area[i].name) << "x";
  }

  std::deque<Key> keys{{"\r", nullptr}, {"1", nullptr}};
  for (int i = 0; i < pages; ++i) keys.push_back({std::string("\0Q", 2), "description view"});
  keys.push_back({"\t", nullptr});
  keys.push_back({std::string("\0G", 2), nullptr});  // Home
  for (int i = 0; i < pages; ++i) keys.push_back({std::string("\0Q", 2), "file-check view"});
  keys.push_back({"Q", nullptr});
  keys.push_back({"Y", nullptr});

  dos::VirtualClock clock;
  BenchConsole console(clock, keys);
  dos::Fs fs(dos::DriveMap::Load(home), 'C', "\\");
  dos::Shell shell(fs, clock);
  outside::RegisterCommands(shell);
  screen::ScreenState state;
  screen::Ui ui{console, fs, shell, state};
  console.state = &state;
  startup::App app{ui};
  program::Program prog{app};
  program::WireProgram(prog);
  app.hooks.RunCommand = [&shell](startup::App&, const std::string& line) { shell.Run(line); };
  fs::current_path(home);
  startup::Main(app, "");

  bool right = true;
  std::printf("browser PgDn at 80 x %d, %ld entries, %d pages in each view\n", console.rows,
              entries, pages);
  for (const char* view : {"description view", "file-check view"}) {
    std::vector<double> us;
    std::vector<double> bytes;
    std::size_t page = 0;
    for (const Frame& f : console.frames) {
      if (std::string(f.what) != view) continue;
      us.push_back(f.us);
      bytes.push_back(static_cast<double>(f.bytes));
      ++page;
      // The cursor goes down a page each time, on the same row (the first).
      const std::size_t entry = page * static_cast<std::size_t>(console.list_rows);
      std::string want = entry < area.size() ? area[entry].name : "";
      want.resize(12, ' ');
      if (f.header_name != want) right = false;
    }
    if (us.empty()) {
      std::printf("  %-17s no frames\n", view);
      right = false;
      continue;
    }
    std::printf("  %-17s PgDn median %7.1f us, slowest %7.1f us; median %6.0f bytes a frame\n",
                view, Median(us), *std::max_element(us.begin(), us.end()), Median(bytes));
  }
  std::printf("  goal: < 1000 us in either view\n");
  std::printf("  result: %s\n", right ? "every page showed its entries" : "WRONG PAGE");
  std::error_code ec;
  fs::remove_all(root, ec);
  return right ? 0 : 1;
}
