// The whole output of every language for the example programs, under the
// defaults and under other conditions (no label prefix or suffix, C-style
// comment markers, a 16-character label field, no ladder pictures).
#include <gtest/gtest.h>

#include "codegen/conversion_conditions.h"
#include "codegen/convert_program.h"
#include "codegen_test_util.h"

namespace tavrin {
namespace {

ConversionConditions OtherConditions() {
  ConversionConditions c;
  c.RsvLbl = u"なし";
  c.Lbl = u"なし";
  c.Cmnt1 = u"/*";
  c.Cmnt2 = u"*/";
  c.LblFld = u"16";
  c.OptLad = u"0";
  return c;
}

std::string BaseName(const std::string& fileName) { return fileName.substr(0, fileName.find('.')); }

void ExpectGoldenConversions(const std::string& fileName, const ConversionConditions& conditions,
                             const std::string& suffix) {
  InstructionList list;
  ASSERT_TRUE(ExpandExample(fileName, conditions.OptLad == u"1", list));
  const struct {
    const char16_t* language;
    const char* extension;
  } languages[] = {{kMpuZ80, ".asm"}, {kMpuC, ".c"}, {kMpuIL, ".il"}};
  for (const auto& l : languages) {
    ConversionOutput out;
    ASSERT_EQ(ConvertProgramIn(l.language, list, list.Count(), conditions, out),
              ConvertStatus::kOk);
    ExpectGolden(out.Lines(), BaseName(fileName) + suffix + l.extension);
  }
}

TEST(ExampleConversionTest, EveryLanguageUnderTheDefaults) {
  for (const std::string& name : ExampleFileNames())
    ExpectGoldenConversions(name, ConversionConditions(), "");
}

TEST(ExampleConversionTest, EveryLanguageUnderOtherConditions) {
  for (const char* name : {"motor_start_stop.lad", "counting_station.lad"})
    ExpectGoldenConversions(name, OtherConditions(), "_other");
}

}  // namespace
}  // namespace tavrin
