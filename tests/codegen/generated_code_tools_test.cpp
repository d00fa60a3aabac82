// The generated files must be accepted by real tools: the system C compiler
// (C99, warnings as errors), GNU as for Z80, and pasmo. A missing tool skips
// its test with the reason; CI installs them all.
#include <gtest/gtest.h>

#include "codegen/conversion_conditions.h"
#include "codegen/convert_c.h"
#include "codegen/convert_z80.h"
#include "codegen_test_util.h"
#include "external_tool.h"
#include "model/text_file.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::ReadBytes;
using testing::RunTool;
using testing::TempDir;
using testing::ToolAvailable;

constexpr char kGnuAs[] = "z80-unknown-coff-as";
constexpr char kPasmo[] = "pasmo";
constexpr char kCc[] = "cc";

struct NamedConditions {
  const char* name;
  ConversionConditions conditions;
};

std::vector<NamedConditions> AsmConditions() {
  std::vector<NamedConditions> all;
  all.push_back({"defaults", ConversionConditions()});
  ConversionConditions wide;
  wide.LblFld = u"16";
  wide.Equ = u"equ";
  wide.Work = u"8000H";
  wide.OptLad = u"0";
  all.push_back({"width 16, equ, 8000H", wide});
  ConversionConditions bare;
  bare.RsvLbl = u"なし";
  bare.Lbl = u"なし";
  all.push_back({"no prefix, no suffix", bare});
  ConversionConditions block;
  block.Cmnt1 = u"/*";
  block.Cmnt2 = u"*/";
  block.Lbl = u"なし";
  block.RsvLbl = u"P_";
  all.push_back({"block comments, no suffix", block});
  return all;
}

// The programs whose output the tools must accept.
std::vector<std::pair<const char*, std::vector<std::u16string>>> Programs() {
  return {{"all mnemonics", AllMnemonicLines()},
          {"only END", {u"END"}},
          {"empty", {}}};
}

std::string Log(const std::string& path) { return ReadBytes(FromUtf8(path)); }

// Two warnings of -Wall object to the function's fixed text and are turned off:
// the switch has no case for other commands and nothing after it (return-type),
// and a program without timers or without END leaves s0_old or the scan
// counters set but unread (unused-but-set-variable).
TEST(GeneratedCodeToolsTest, CFunctionCompilesAsC99WithoutWarnings) {
  if (!ToolAvailable(kCc)) GTEST_SKIP() << "no system C compiler (cc) in PATH";
  TempDir dir;
  const std::string folder = dir.path().string();
  for (const auto& [name, lines] : Programs()) {
    ConversionConditions conditions;
    conditions.Mpu = kMpuC;
    ConversionOutput out;
    const InstructionList list = ListOf(lines);
    ASSERT_EQ(ConvertToC(list, list.Count(), conditions, out), ConvertStatus::kOk);
    ASSERT_TRUE(WriteTextLines(dir.file("plc.c"), out.Lines()));
    const std::string log = folder + "/cc.log";
    EXPECT_EQ(RunTool({kCc, "-std=c99", "-pedantic", "-Wall", "-Wextra", "-Werror",
                       "-Wno-return-type", "-Wno-unused-but-set-variable", "-c", "plc.c", "-o",
                       "plc.o"},
                      folder, log),
              0)
        << name << "\n"
        << Log(log);
  }
}

// The wrapper a controller would supply: code above the work RAM, the two
// refresh routines, and the generated file included unchanged.
std::vector<std::u16string> Wrapper(const ConversionConditions& conditions) {
  const std::u16string p = StripNone(conditions.RsvLbl);
  const std::u16string s = StripNone(conditions.Lbl);
  return {u"        ORG 1000H", u"        JP " + p + u"ENTRY", p + u"INPREF" + s, u"        RET",
          p + u"OUTREF" + s, u"        RET", u"        INCLUDE \"prog.asm\""};
}

TEST(GeneratedCodeToolsTest, Z80ProgramAssemblesWithGnuAs) {
  if (!ToolAvailable(kGnuAs)) GTEST_SKIP() << "binutils-z80 (z80-unknown-coff-as) not installed";
  TempDir dir;
  const std::string folder = dir.path().string();
  for (const auto& [programName, lines] : Programs()) {
    for (const auto& [name, conditions] : AsmConditions()) {
      ConversionOutput out;
      const InstructionList list = ListOf(lines);
      ASSERT_EQ(ConvertToZ80(list, list.Count(), conditions, out), ConvertStatus::kOk);
      ASSERT_TRUE(WriteTextLines(dir.file("prog.asm"), out.Lines()));
      std::vector<std::string> args = {kGnuAs};
      if (StripNone(conditions.Lbl).empty()) args.push_back("-colonless");
      args.insert(args.end(), {"-o", "prog.o", "prog.asm"});
      const std::string log = folder + "/as.log";
      EXPECT_EQ(RunTool(args, folder, log), 0) << programName << ", " << name << "\n" << Log(log);
      EXPECT_EQ(Log(log), "") << programName << ", " << name;  // not even a warning
    }
  }
}

TEST(GeneratedCodeToolsTest, Z80ProgramAssemblesWithPasmo) {
  if (!ToolAvailable(kPasmo)) GTEST_SKIP() << "pasmo not installed";
  TempDir dir;
  const std::string folder = dir.path().string();
  for (const auto& [programName, lines] : Programs()) {
    for (const auto& [name, conditions] : AsmConditions()) {
      // pasmo takes neither labels named like instructions (an empty prefix)
      // nor C-style comments.
      if (StripNone(conditions.RsvLbl).empty() || conditions.Cmnt1 != u";") continue;
      ConversionOutput out;
      const InstructionList list = ListOf(lines);
      ASSERT_EQ(ConvertToZ80(list, list.Count(), conditions, out), ConvertStatus::kOk);
      ASSERT_TRUE(WriteTextLines(dir.file("prog.asm"), out.Lines()));
      ASSERT_TRUE(WriteTextLines(dir.file("wrap.asm"), Wrapper(conditions)));
      const std::string log = folder + "/pasmo.log";
      EXPECT_EQ(RunTool({kPasmo, "--bin", "wrap.asm", "prog.bin"}, folder, log), 0)
          << programName << ", " << name << "\n"
          << Log(log);
    }
  }
}

}  // namespace
}  // namespace tavrin
