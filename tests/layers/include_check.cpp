/*
 * Finds includes that point from a lower layer to a higher one, working on text already in memory.
 * ParseLayerTable gives the layer list, lowest first. LayerOf maps a file's path and an include's
 * path to entries of that list by folder, and UpwardIncludes compares their two positions.
 * FoldersOutsideTheTable uses the same mapping to name the folders whose files UpwardIncludes
 * skips.
 */
#include "layers/include_check.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace layers_test {
namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Gives -1 for an unknown layer. UpwardIncludes passes only names that LayerOf took from the same
// list, so there the position is valid.
int IndexOf(const std::vector<std::string>& layers, const std::string& layer) {
  auto it = std::find(layers.begin(), layers.end(), layer);
  return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

// The quoted include of a line, or "".
std::string QuotedInclude(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return {};
  i = line.find_first_not_of(" \t", i + 1);
  // compare accepts a rest shorter than seven characters and reports it as different, so a lone
  // "#x" is refused without a length check.
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
  const auto open = line.find('"', i + 7);
  if (open == std::string::npos) return {};
  const auto close = line.find('"', open + 1);
  if (close == std::string::npos) return {};
  return line.substr(open + 1, close - open - 1);
}

}  // namespace

std::vector<std::string> ParseLayerTable(const std::string& text) {
  std::vector<std::string> layers;
  std::stringstream in(text);
  std::string item;
  // Items are not trimmed: "dos,,video" gives two layers, but "dos, video" gives a second one
  // named " video" that matches no folder.
  while (std::getline(in, item, ',')) {
    if (!item.empty()) layers.push_back(item);
  }
  return layers;
}

std::string LayerOf(const std::vector<std::string>& layers, const std::string& path) {
  const std::string folder = FolderOf(path);
  std::string best;
  for (const std::string& layer : layers) {
    // The slash test keeps "dos2/x.cpp" out of "dos". The size test must come first, so that the
    // index stays inside the folder name.
    const bool inside = folder == layer || (folder.size() > layer.size() &&
                                            folder.compare(0, layer.size(), layer) == 0 &&
                                            folder[layer.size()] == '/');
    // The longest match wins whatever the table order: "dos/shell/x.cpp" fits both "dos" and
    // "dos/shell" and gets the latter.
    if (inside && layer.size() > best.size()) best = layer;
  }
  return best;
}

std::vector<Violation> UpwardIncludes(const std::vector<std::string>& layers,
                                      const std::vector<SourceFile>& files) {
  std::vector<Violation> out;
  for (const SourceFile& f : files) {
    const std::string own = LayerOf(layers, f.path);
    if (own.empty()) continue;  // the binaries' main files are the top
    const int own_index = IndexOf(layers, own);
    std::stringstream in(f.text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      // Counted before any line is skipped, so blank lines and other code keep the reported number
      // right.
      ++n;
      const std::string include = QuotedInclude(line);
      if (include.empty()) continue;
      const std::string target = LayerOf(layers, include);
      if (target.empty() || IndexOf(layers, target) <= own_index) continue;
      out.push_back({f.path, n, include, own + " includes " + target + " (a layer above it)"});
    }
  }
  return out;
}

std::vector<std::string> FoldersOutsideTheTable(const std::vector<std::string>& layers,
                                                const std::vector<SourceFile>& files) {
  std::set<std::string> folders;
  for (const SourceFile& f : files) {
    const std::string folder = FolderOf(f.path);
    if (!folder.empty() && LayerOf(layers, f.path).empty()) folders.insert(folder);
  }
  return {folders.begin(), folders.end()};
}

}  // namespace layers_test
