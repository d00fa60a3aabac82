// The Value Change Dump of simulate --vcd, parsed back as a waveform viewer reads it.

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "cli_harness.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

struct Variable {
  std::string type;
  int size = 0;
  std::string name;
};

// A dump read back: its declarations, and every variable's value at each time step
// from 0 to the last time stamp (values carry over between changes).
struct Dump {
  std::string timescale;
  std::string scope;
  std::map<std::string, Variable> vars;             // by identifier code
  std::vector<std::string> order;                   // names in declaration order
  std::map<std::string, std::vector<long>> series;  // by name
  std::string error;                                // empty when well-formed
};

std::string Section(std::istringstream& in) {
  std::string word, text;
  while (in >> word && word != "$end") text += (text.empty() ? "" : " ") + word;
  return text;
}

Dump ParseDump(const std::string& bytes) {
  Dump dump;
  std::istringstream in(bytes);
  std::string word;
  bool definitions = true;
  bool upscoped = false;
  long time = -1;
  std::map<std::string, long> current;
  auto stamp = [&](long next) {
    for (long t = time; t < next; ++t) {
      if (t < 0) continue;
      for (const auto& [id, var] : dump.vars) {
        if (!current.count(id))
          dump.error = "no value of " + var.name + " at #" + std::to_string(t);
        dump.series[var.name].push_back(current[id]);
      }
    }
    time = next;
  };
  while (in >> word) {
    if (definitions) {
      if (word == "$version" || word == "$comment" || word == "$date") {
        Section(in);
      } else if (word == "$timescale") {
        dump.timescale = Section(in);
      } else if (word == "$scope") {
        dump.scope = Section(in);
      } else if (word == "$var") {
        Variable v;
        std::string id, end;
        in >> v.type >> v.size >> id >> v.name >> end;
        if (end != "$end" || dump.vars.count(id)) dump.error = "bad $var " + v.name;
        dump.vars[id] = v;
        dump.order.push_back(v.name);
      } else if (word == "$upscope") {
        upscoped = Section(in).empty();
      } else if (word == "$enddefinitions") {
        Section(in);
        definitions = false;
      } else {
        dump.error = "unexpected " + word + " among the definitions";
      }
      continue;
    }
    if (word == "$dumpvars" || word == "$end") continue;
    if (word[0] == '#') {
      const long next = std::stol(word.substr(1));
      if (next <= time) dump.error = "time " + word + " does not advance";
      stamp(next);
    } else if (word[0] == 'b') {
      std::string id;
      in >> id;
      if (!dump.vars.count(id) || dump.vars[id].size != 16) dump.error = "bad vector " + id;
      current[id] = std::stol(word.substr(1), nullptr, 2);
    } else if (word[0] == '0' || word[0] == '1') {
      const std::string id = word.substr(1);
      if (!dump.vars.count(id) || dump.vars[id].size != 1) dump.error = "bad scalar " + id;
      current[id] = word[0] - '0';
    } else {
      dump.error = "unexpected " + word;
    }
  }
  stamp(time + 1);
  if (!upscoped || definitions) dump.error = "definitions not closed";
  return dump;
}

// Given the S010-driven timer for 8 scans, then the dump holds the run start at #0
// and every scan's values after it, ending at #8.
TEST(VcdDumpTest, TimerRunReadsBack) {
  TempDir dir;
  const std::vector<std::u16string> end = {u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"};
  ASSERT_TRUE(SaveProgram(DrawProgram({{u"A S010", u"-", u"-", u"-", u"-", u"-", u"S000"},
                                       {u"A S01F", u"-", u"-", u"-", u"-", u"-", u"T000 5"},
                                       end}),
                          dir.file("timer.lad")));
  const std::string vcd = ToUtf8(dir.file("run.vcd"));
  const CliRun run = RunCli({"simulate", ToUtf8(dir.file("timer.lad")), "--scans", "8", "--every",
                             "100", "--watch", "S000,T000,S01F", "--vcd", vcd});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "scan S000 T000 T000.elapsed S01F\n");

  const Dump dump = ParseDump(ReadBytes(dir.file("run.vcd")));
  ASSERT_EQ(dump.error, "");
  EXPECT_EQ(dump.timescale, "100 ms");
  EXPECT_EQ(dump.scope, "module tavrin");
  EXPECT_EQ(dump.order, (std::vector<std::string>{"S000", "T000", "T000_elapsed", "S01F"}));
  const std::map<std::string, std::vector<long>> expected = {
      {"S000", {0, 0, 1, 0, 1, 0, 1, 0, 1}},
      {"T000", {0, 0, 0, 0, 0, 0, 0, 1, 1}},
      {"T000_elapsed", {0, 0, 0, 1, 2, 3, 4, 5, 6}},
      // S01F as the monitors show it: off before the first END has run.
      {"S01F", {0, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  EXPECT_EQ(dump.series, expected);
  // Only the program and the dump: no temporary file is left beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            2);

  // GTKWave's own reader: the dump converted to its FST format and back holds the
  // same waveforms.
  const CliRun toFst = RunProgram("vcd2fst", {vcd, ToUtf8(dir.file("run.fst"))});
  if (toFst.ExitCode == -1) GTEST_SKIP() << "vcd2fst (package gtkwave) is not installed";
  ASSERT_EQ(toFst.ExitCode, 0) << toFst.Err;
  const CliRun back = RunProgram("fst2vcd", {ToUtf8(dir.file("run.fst"))});
  ASSERT_EQ(back.ExitCode, 0) << back.Err;
  const Dump reread = ParseDump(back.Out);
  ASSERT_EQ(reread.error, "");
  EXPECT_EQ(reread.order, dump.order);
  EXPECT_EQ(reread.series, expected);
}

TEST(VcdDumpTest, UnwritableDumpExits2) {
  TempDir dir;
  const std::vector<std::u16string> end = {u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"};
  ASSERT_TRUE(SaveProgram(DrawProgram({end}), dir.file("end.lad")));
  const std::string vcd = ToUtf8(dir.file("no/such/folder/run.vcd"));
  const CliRun run =
      RunCli({"simulate", ToUtf8(dir.file("end.lad")), "--scans", "3", "--vcd", vcd});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "tavrin-cli: cannot write " + vcd + "\n");
}

}  // namespace
}  // namespace tavrin::testing
