// Given the sources under src/, then every folder includes only the folders below it
// in the table: the tree's layers, from the text helpers up to the programs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Layers = std::map<std::string, std::set<std::string>>;

// What each folder may include besides itself. A folder missing here is a fault too:
// a new folder must take its place in the table.
const Layers kAllowed = {
    {"base", {}},
    {"model", {"base"}},
    {"compiler", {"base", "model"}},
    {"codegen", {"base", "model", "compiler"}},
    {"comments", {"base", "model"}},
    {"print", {"base", "model"}},
    {"help", {"base"}},
    {"sim", {"base", "model", "compiler"}},
    {"expr", {"base", "model", "sim"}},
    {"editor", {"base", "model", "compiler", "comments"}},
    {"commands", {"base", "model", "compiler", "comments", "editor"}},
    {"simrun", {"base", "model", "compiler", "sim", "expr", "editor"}},
    {"cases", {"base", "model", "compiler", "sim", "expr", "editor", "simrun"}},
    {"pages", {"base", "model", "print"}},
    {"verify", {"base", "model", "compiler", "codegen", "sim"}},
    {"prove", {"base", "model", "compiler", "sim", "expr", "simrun", "cases"}},
    {"compare", {"base", "model", "compiler", "sim", "expr", "editor", "commands", "cases"}},
    {"cli",
     {"base", "model", "compiler", "codegen", "comments", "print", "help", "sim", "expr", "editor",
      "commands", "simrun", "cases", "pages", "verify", "prove", "compare"}},
    {"ui",
     {"base", "model", "compiler", "codegen", "comments", "print", "help", "sim", "expr", "editor",
      "commands", "simrun", "cases", "pages", "prove", "compare"}},
};

// One line per include that goes against |allowed|, and one per folder it does not name.
std::vector<std::string> LayerViolations(const fs::path& src, const Layers& allowed) {
  std::vector<std::string> faults;
  const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/([^"]+)")re");
  for (const auto& folder : fs::directory_iterator(src)) {
    if (!folder.is_directory()) continue;
    const std::string name = folder.path().filename().string();
    const auto layer = allowed.find(name);
    if (layer == allowed.end()) {
      faults.push_back(name + "/: a folder with no place in the layers");
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::string line;
      std::smatch m;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, m, include) || m[1] == name) continue;
        if (!fs::is_directory(src / m[1].str()) || layer->second.count(m[1])) continue;
        faults.push_back(fs::relative(entry.path(), src).string() + ": includes \"" + m[1].str() +
                         "/" + m[2].str() + "\"");
      }
    }
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

TEST(Layering, EveryFolderIncludesOnlyTheLayersBelowIt) {
  const fs::path src = fs::path(TAVRIN_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src / "base"));
  EXPECT_EQ(LayerViolations(src, kAllowed), std::vector<std::string>{});
}

// The table of layers itself runs one way: no folder allows one that allows it back.
TEST(Layering, TheTableHasNoCycle) {
  for (const auto& [folder, uses] : kAllowed)
    for (const auto& used : uses) {
      ASSERT_TRUE(kAllowed.count(used)) << folder << " allows unknown " << used;
      EXPECT_FALSE(kAllowed.at(used).count(folder)) << folder << " <-> " << used;
    }
}

// The folders the README's source-tree list names: each item of the list under
// "## The source tree" that starts with `name/` (several may share an item).
std::set<std::string> ReadmeFolders(const fs::path& readme) {
  std::ifstream in(readme);
  std::set<std::string> folders;
  std::string line;
  bool inSection = false;
  const std::regex folder(R"re(`([a-z_]+)/`)re");
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## The source tree";
    if (!inSection || line.rfind("- ", 0) != 0) continue;
    const std::string head = line.substr(0, line.find(" — "));
    for (std::sregex_iterator m(head.begin(), head.end(), folder), end; m != end; ++m)
      folders.insert((*m)[1].str());
  }
  return folders;
}

TEST(Layering, TheReadmeNamesEveryFolderOfTheTable) {
  std::set<std::string> table;
  for (const auto& [folder, uses] : kAllowed) table.insert(folder);
  EXPECT_EQ(ReadmeFolders(fs::path(TAVRIN_SOURCE_DIR) / "README.md"), table);
}

// Given a tree with one include against the layers and one unknown folder, then both
// are named.
TEST(Layering, APlantedWrongIncludeIsNamed) {
  tavrin::testing::TempDir dir;
  const fs::path src = fs::path(dir.path()) / "src";
  fs::create_directories(src / "sim");
  fs::create_directories(src / "editor");
  fs::create_directories(src / "stray");
  std::ofstream(src / "editor" / "screen_image.h") << "#pragma once\n";
  std::ofstream(src / "sim" / "scan.cpp") << "#include \"sim/scan.h\"\n"
                                          << "#include \"base/text.h\"\n"
                                          << "  #  include \"editor/screen_image.h\"\n";
  EXPECT_EQ(LayerViolations(src, kAllowed),
            (std::vector<std::string>{"sim/scan.cpp: includes \"editor/screen_image.h\"",
                                      "stray/: a folder with no place in the layers"}));
}

}  // namespace
