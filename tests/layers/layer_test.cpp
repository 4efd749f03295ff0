// The layer rule on the real tree, and the checker itself on small cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "layers/include_check.h"

namespace layers_test {
namespace {

namespace fs = std::filesystem;

// Parsed on the first call and kept for the whole run, so the returned reference stays valid in
// every test.
const std::vector<std::string>& Table() {
  static const std::vector<std::string> layers = ParseLayerTable(ZOLT_LAYER_TABLE);
  return layers;
}

std::vector<SourceFile> SourceTree() {
  const char* env = std::getenv("ZOLT_SRC");
  // "src" is appended in both cases, so ZOLT_SRC must name the directory above src, not src
  // itself.
  const fs::path src = fs::path(env != nullptr ? env : ZOLT_SRC_DIR) / "src";
  std::vector<SourceFile> files;
  // Throws when the directory does not exist, so a wrong root fails the test and does not pass as
  // an empty tree.
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    // LayerOf splits on '/', so the path must be relative to src and use forward slashes on every
    // platform.
    files.push_back({fs::relative(e.path(), src).generic_string(), text.str()});
  }
  return files;
}

TEST(Layers, NoFileIncludesALayerAboveItsOwn) {
  const std::vector<SourceFile> files = SourceTree();
  // With few or no files read, the loop below would find nothing and pass; at least 101 are
  // required before the result counts.
  ASSERT_GT(files.size(), 100u);
  for (const Violation& v : UpwardIncludes(Table(), files)) {
    // ADD_FAILURE lets the loop go on, so one run lists all the upward includes.
    ADD_FAILURE() << "src/" << v.file << ":" << v.line << ": #include \"" << v.include
                  << "\": " << v.message;
  }
}

TEST(Layers, EveryFolderIsInTheLayerTable) {
  // Files in such a folder have no layer, and the include check above passes over them silently.
  // This test closes that gap.
  for (const std::string& folder : FoldersOutsideTheTable(Table(), SourceTree())) {
    ADD_FAILURE() << "src/" << folder << " is in no layer: add it to ZOLT_LAYERS in CMakeLists.txt";
  }
}

TEST(Layers, TheCheckerFindsUpwardIncludes) {
  const std::vector<std::string> layers = {"dos", "dos/shell", "screen", "browser", "commands"};
  struct Case {
    const char* path;
    const char* text;
    std::size_t violations;
  };
  const Case cases[] = {
      {"browser/a.cpp", "#include \"dos/paths.h\"\n#include \"screen/ui.h\"\n", 0},
      {"browser/a.cpp", "#include \"browser/b.h\"\n", 0},  // its own layer
      {"browser/a.cpp", "#include \"commands/sort_key.h\"\n", 1},
      {"dos/a.cpp", "#include \"dos/shell/shell.h\"\n", 1},  // a nested layer above
      {"dos/shell/a.cpp", "#include \"dos/paths.h\"\n", 0},
      {"screen/a.h", "  #  include \"browser/x.h\" // indented\n", 1},
      {"screen/a.h", "#include <browser/x.h>\n#include \"demo/x.h\"\n", 0},
      {"main.cpp", "#include \"commands/batch.h\"\n", 0},  // the top
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpwardIncludes(layers, {{c.path, c.text}}).size(), c.violations)
        << c.path << ": " << c.text;
  }
  // The empty first line shows that numbering starts at 1 and counts lines without an include.
  const auto v = UpwardIncludes(layers, {{"browser/a.cpp", "\n#include \"commands/x.h\"\n"}});
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].line, 2);
  EXPECT_EQ(v[0].message, "browser includes commands (a layer above it)");
}

TEST(Layers, FoldersOutsideTheTableAreNamed) {
  const std::vector<std::string> layers = {"dos", "screen"};
  const auto outside = FoldersOutsideTheTable(
      layers, {{"dos/a.cpp", ""}, {"dos/shell/b.cpp", ""}, {"lab/c.cpp", ""}, {"main.cpp", ""}});
  // "dos/shell" has no entry of its own here but falls under "dos", and main.cpp has no folder,
  // which leaves "lab".
  EXPECT_EQ(outside, std::vector<std::string>{"lab"});
}

}  // namespace
}  // namespace layers_test
