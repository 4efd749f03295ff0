// The layer check: which includes of a source tree point up the layer
// table. A file's layer is the longest table entry that is a prefix of its
// folder (src/dos/shell/x.cpp is in "dos/shell", src/dos/x.cpp in "dos");
// an include "a/b/c.h" names the layer of the folder a/b the same way.
// Includes that name no layer (system headers, "demo/...") are not checked.
#pragma once

#include <string>
#include <vector>

namespace layers_test {

// The layers, lowest first: "dos,dos/shell,video,...".
std::vector<std::string> ParseLayerTable(const std::string& text);

// The layer of a path relative to src/ (a file, or an include path), or
// "" when it is in none.
std::string LayerOf(const std::vector<std::string>& layers, const std::string& path);

struct SourceFile {
  std::string path;  // relative to src/, "browser/key_loop.cpp"
  std::string text;
};

struct Violation {
  std::string file;
  int line = 0;
  std::string include;
  std::string message;  // "browser includes program (a layer above it)"
};

// Every include of a layer listed after the file's own layer.
std::vector<Violation> UpwardIncludes(const std::vector<std::string>& layers,
                                      const std::vector<SourceFile>& files);

// The folders (relative to src/) holding source files that are in no
// layer; files directly in src/ (the binaries' main files) are the top.
std::vector<std::string> FoldersOutsideTheTable(const std::vector<std::string>& layers,
                                                const std::vector<SourceFile>& files);

}  // namespace layers_test
