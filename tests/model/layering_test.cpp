// Given the sources under src/, then the folders include each other one way only:
// no folder includes a header of a folder that (directly or not) includes one of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// Maps each top folder under src to the other src folders its .h and .cpp files include through
// quoted paths.
Graph FolderIncludes(const fs::path& src) {
  Graph graph;
  // Captures the first path part of a quoted include made of lowercase letters and underscores;
  // angle-bracket includes never match.
  const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/)re");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    // The first part of the path relative to src is the file's own folder.
    const std::string folder = fs::relative(entry.path(), src).begin()->string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      // An include of the file's own folder, or of a first part that is no folder under src, adds
      // no edge.
      if (std::regex_search(line, m, include) && m[1] != folder &&
          fs::is_directory(src / m[1].str()))
        graph[folder].insert(m[1]);
    }
  }
  return graph;
}

bool Reaches(const Graph& graph, const std::string& from, const std::string& to,
             std::set<std::string>& seen) {
  if (from == to) return true;
  // The seen set stops revisits, so a cycle not involving the target cannot recurse forever.
  if (!seen.insert(from).second) return false;
  auto it = graph.find(from);
  if (it == graph.end()) return false;
  for (const auto& next : it->second)
    if (Reaches(graph, next, to, seen)) return true;
  return false;
}

TEST(Layering, FolderIncludesFormNoCycle) {
  const Graph graph = FolderIncludes(fs::path(TAVRIN_SOURCE_DIR) / "src");
  ASSERT_FALSE(graph.empty());
  std::vector<std::string> cycles;
  for (const auto& [folder, uses] : graph)
    for (const auto& used : uses) {
      std::set<std::string> seen;
      // A used folder that reaches back to its user closes a cycle; each edge on a cycle gives one
      // entry.
      if (Reaches(graph, used, folder, seen)) cycles.push_back(folder + " <-> " + used);
    }
  EXPECT_EQ(cycles, std::vector<std::string>{});
}

}  // namespace
