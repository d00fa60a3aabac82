// The generated files must be accepted by real tools: the system C compiler
// (C99, warnings as errors), GNU as for Z80, and pasmo. A missing tool skips
// its test with the reason; CI installs them all.
#include <gtest/gtest.h>

#include "base/text_file.h"
#include "codegen/conversion_conditions.h"
#include "codegen/convert_c.h"
#include "codegen/convert_z80.h"
#include "codegen_test_util.h"
#include "support/temp_dir.h"
#include "verify/run_tool.h"

namespace tavrin {
namespace {

using testing::TempDir;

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
  ConversionConditions colon;
  colon.RsvLbl = u"なし";  // labels "SET:", "OUTT:" and calls "CALL SET", "CALL OUTT"
  all.push_back({"no prefix, colon suffix", colon});
  ConversionConditions block;
  block.Cmnt1 = u"/*";
  block.Cmnt2 = u"*/";
  block.Lbl = u"なし";
  block.RsvLbl = u"P_";
  all.push_back({"block comments, no suffix", block});
  return all;
}

// The programs whose output the tools must accept.
std::vector<std::pair<std::string, std::vector<std::u16string>>> Programs() {
  std::vector<std::pair<std::string, std::vector<std::u16string>>> all = {
      {"all mnemonics", AllMnemonicLines()}, {"only END", {u"END"}}, {"empty", {}}};
  for (const std::string& name : ExampleFileNames()) {
    for (bool pictures : {true, false}) {
      InstructionList list;
      if (ExpandExample(name, pictures, list))
        all.push_back({name + (pictures ? " with pictures" : ""), list.Lines()});
    }
  }
  return all;
}

// Two warnings of -Wall object to the function's fixed text and are turned off:
// the switch has no case for other commands and nothing after it (return-type),
// and a program without timers or without END leaves s0_old or the scan
// counters set but unread (unused-but-set-variable).
TEST(GeneratedCodeToolsTest, CFunctionCompilesAsC99WithoutWarnings) {
  if (!ToolInPath(kCc)) GTEST_SKIP() << "no system C compiler (cc) in PATH";
  TempDir dir;
  for (const auto& [name, lines] : Programs()) {
    ConversionConditions conditions;
    conditions.Mpu = kMpuC;
    ConversionOutput out;
    const InstructionList list = ListOf(lines);
    ASSERT_EQ(ConvertToC(list, list.Count(), conditions, out), ConvertStatus::kOk);
    ASSERT_TRUE(WriteTextLines(dir.file("plc.c"), out.Lines()));
    const ToolRun cc =
        RunTool({kCc, "-std=c99", "-pedantic", "-Wall", "-Wextra", "-Werror", "-Wno-return-type",
                 "-Wno-unused-but-set-variable", "-c", "plc.c", "-o", "plc.o"},
                dir.path());
    EXPECT_EQ(cc.ExitCode, 0) << name << "\n" << cc.Output;
  }
}

// The wrapper a controller would supply: code above the work RAM, the two
// refresh routines, and the generated file included unchanged.
std::vector<std::u16string> Wrapper(const ConversionConditions& conditions) {
  const std::u16string p = StripNone(conditions.RsvLbl);
  const std::u16string s = StripNone(conditions.Lbl);
  return {u"        ORG 1000H",
          u"        JP " + p + u"ENTRY",
          p + u"INPREF" + s,
          u"        RET",
          p + u"OUTREF" + s,
          u"        RET",
          u"        INCLUDE \"prog.asm\""};
}

TEST(GeneratedCodeToolsTest, Z80ProgramAssemblesWithGnuAs) {
  if (!ToolInPath(kGnuAs)) GTEST_SKIP() << "binutils-z80 (z80-unknown-coff-as) not installed";
  TempDir dir;
  for (const auto& [programName, lines] : Programs()) {
    for (const auto& [name, conditions] : AsmConditions()) {
      ConversionOutput out;
      const InstructionList list = ListOf(lines);
      ASSERT_EQ(ConvertToZ80(list, list.Count(), conditions, out), ConvertStatus::kOk);
      ASSERT_TRUE(WriteTextLines(dir.file("prog.asm"), out.Lines()));
      std::vector<std::string> args = {kGnuAs};
      if (StripNone(conditions.Lbl).empty()) args.push_back("-colonless");
      args.insert(args.end(), {"-o", "prog.o", "prog.asm"});
      const ToolRun as = RunTool(args, dir.path());
      EXPECT_EQ(as.ExitCode, 0) << programName << ", " << name << "\n" << as.Output;
      EXPECT_EQ(as.Output, "") << programName << ", " << name;  // not even a warning
    }
  }
}

TEST(GeneratedCodeToolsTest, Z80ProgramAssemblesWithPasmo) {
  if (!ToolInPath(kPasmo)) GTEST_SKIP() << "pasmo not installed";
  TempDir dir;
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
      const ToolRun pasmo = RunTool({kPasmo, "--bin", "wrap.asm", "prog.bin"}, dir.path());
      EXPECT_EQ(pasmo.ExitCode, 0) << programName << ", " << name << "\n" << pasmo.Output;
    }
  }
}

}  // namespace
}  // namespace tavrin

namespace tavrin {
namespace {

// A host program that drives the motor example's plc() through a start, a
// release of the start button, and a stop, printing M010 (motor) and M020/M021
// (running and stopped lamps) after each scan.
constexpr char kMotorHost[] = R"(#include <stdio.h>
unsigned char plc(unsigned char cmd, unsigned int prm1, unsigned int prm2);
static void scan(const char* what) {
  plc('S', 0, 0);
  printf("%s %d%d%d\n", what, plc('R', 0x010, 0), plc('R', 0x020, 0), plc('R', 0x021, 0));
}
int main(void) {
  plc('I', 0, 0);
  scan("idle");
  plc('W', 0x000, 1); scan("start");
  plc('W', 0x000, 0); scan("held");
  plc('W', 0x001, 1); scan("stop");
  plc('W', 0x001, 0); scan("idle");
  return 0;
}
)";

TEST(GeneratedCodeToolsTest, MotorExampleHoldsItselfOnInC) {
  if (!ToolInPath(kCc)) GTEST_SKIP() << "no system C compiler (cc) in PATH";
  TempDir dir;
  InstructionList list;
  ASSERT_TRUE(ExpandExample("motor_start_stop.lad", true, list));
  ConversionConditions conditions;
  conditions.Mpu = kMpuC;
  ConversionOutput out;
  ASSERT_EQ(ConvertToC(list, list.Count(), conditions, out), ConvertStatus::kOk);
  ASSERT_TRUE(WriteTextLines(dir.file("plc.c"), out.Lines()));
  testing::WriteBytes(dir.file("host.c"), kMotorHost);
  const ToolRun cc = RunTool({kCc, "-std=c99", "-o", "motor", "host.c", "plc.c"}, dir.path());
  ASSERT_EQ(cc.ExitCode, 0) << cc.Output;
  const ToolRun run = RunTool({(dir.path() / "motor").string()}, dir.path());
  ASSERT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, "idle 001\nstart 110\nheld 110\nstop 001\nidle 001\n");
}

}  // namespace
}  // namespace tavrin
