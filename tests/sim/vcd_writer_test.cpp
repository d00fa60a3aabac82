// The dump written from recorded values: only changes after the first step, the
// elapsed value as a binary register, and the end time stamped after the last change.

#include "sim/vcd_writer.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/app_info.h"
#include "base/text.h"
#include "compiler/instruction_list.h"
#include "sim/sim_memory.h"
#include "support/sim_programs.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

TEST(VcdWriter, SignalsOfDevicesAddElapsedValuesOfTimersAndCounters) {
  EXPECT_EQ(VcdSignalsOf({u"M000", u"T001", u"C07F", u"S010"}),
            (std::vector<VcdSignal>{{u"M000", false},
                                    {u"T001", false},
                                    {u"T001", true},
                                    {u"C07F", false},
                                    {u"C07F", true},
                                    {u"S010", false}}));
}

TEST(VcdWriter, WritesChangesOnlyAndStampsTheEnd) {
  TempDir dir;
  const std::u16string path = dir.file("run.vcd");
  VcdWriter vcd;
  ASSERT_TRUE(vcd.Open(path, VcdSignalsOf({u"M000", u"T001"})));
  vcd.Sample(0, std::vector<int>{0, 0, 0});
  vcd.Sample(1, std::vector<int>{1, 0, 0});
  vcd.Sample(2, std::vector<int>{1, 0, 0});
  vcd.Sample(3, std::vector<int>{1, 1, 5});
  ASSERT_TRUE(vcd.Finish(6));
  EXPECT_EQ(ReadBytes(dir.file("run.vcd")), "$version " + ToUtf8(kAppTitle) + " " +
                                                ToUtf8(FullVersionText()) +
                                                " $end\n"
                                                "$comment one time step per scan $end\n"
                                                "$timescale 100 ms $end\n"
                                                "$scope module tavrin $end\n"
                                                "$var wire 1 ! M000 $end\n"
                                                "$var wire 1 \" T001 $end\n"
                                                "$var reg 16 # T001_elapsed $end\n"
                                                "$upscope $end\n$enddefinitions $end\n"
                                                "#0\n$dumpvars\n0!\n0\"\nb0 #\n$end\n"
                                                "#1\n1!\n"
                                                "#3\n1\"\nb101 #\n"
                                                "#6\n");
}

// Given a run whose watched devices change at different rates (clock relays, a timer
// at its limit, a counter, relays of no change), then the dump read from the memory
// record is byte for byte the dump of the values read one by one; also when the two
// ways take turns.
TEST(VcdWriter, ReadingTheRecordWritesWhatTheValuesWrite) {
  auto memory = StartRun({u"LD S010", u"OUT S000", u"LD S01F", u"OUTT T000 3", u"LD S011",
                          u"OUTC C001 4", u"LD S012", u"CLRC C001", u"LD T000", u"OUT M7FF",
                          u"LD S013", u"SET M010", u"END"});
  const std::vector<VcdSignal> signals =
      VcdSignalsOf({u"S000", u"S010", u"S011", u"S01E", u"S01F", u"T000", u"C001", u"M7FF", u"M010",
                    u"M000", u"T07F", u"S07F"});
  TempDir dir;
  VcdWriter byRecord, byValues, byTurns;
  ASSERT_TRUE(byRecord.Open(dir.file("record.vcd"), signals));
  ASSERT_TRUE(byValues.Open(dir.file("values.vcd"), signals));
  ASSERT_TRUE(byTurns.Open(dir.file("turns.vcd"), signals));
  auto sample = [&](int64_t time) {
    std::vector<int> values;
    for (const VcdSignal& signal : signals) values.push_back(SignalValue(*memory, signal));
    byRecord.Sample(time, *memory);
    byValues.Sample(time, values);
    if (time % 7 < 3) {
      byTurns.Sample(time, values);
    } else {
      byTurns.Sample(time, *memory);
    }
  };
  sample(0);
  for (int scan = 1; scan <= 3000; ++scan) {
    if (scan == 1500) WriteElapsed(*memory, u"T000", 65534);
    RunScan(*memory);
    sample(scan);
  }
  ASSERT_TRUE(byRecord.Finish(3000));
  ASSERT_TRUE(byValues.Finish(3000));
  ASSERT_TRUE(byTurns.Finish(3000));
  const std::string expected = ReadBytes(dir.file("values.vcd"));
  EXPECT_GT(expected.size(), 10000u);
  EXPECT_TRUE(ReadBytes(dir.file("record.vcd")) == expected);
  EXPECT_TRUE(ReadBytes(dir.file("turns.vcd")) == expected);
}

// Given dumps of ever more signals, then every identifier is one token of the
// printable characters '!' to '~' and no two are the same: past 94 signals they take a
// second character, past 94 * 94 a third.
TEST(VcdWriter, IdentifiersStayPrintableAndDistinctForManySignals) {
  TempDir dir;
  for (size_t count : {94u, 95u, 200u, 1000u, 94u * 94u + 1u}) {
    SCOPED_TRACE(std::to_string(count) + " signals");
    std::vector<VcdSignal> signals;
    for (size_t i = 0; i < count; ++i) signals.push_back({u"D" + NumberText(i), false});
    VcdWriter vcd;
    ASSERT_TRUE(vcd.Open(dir.file("many.vcd"), signals));
    ASSERT_TRUE(vcd.Finish(0));
    std::istringstream dump(ReadBytes(dir.file("many.vcd")));
    std::set<std::string> ids;
    std::string line;
    while (std::getline(dump, line)) {
      std::istringstream words(line);
      std::string keyword, kind, width, id;
      if (!(words >> keyword >> kind >> width >> id) || keyword != "$var") continue;
      for (char ch : id) ASSERT_TRUE(ch >= '!' && ch <= '~') << "identifier " << id;
      ids.insert(id);
    }
    EXPECT_EQ(ids.size(), count);
  }
}

// Given a program that writes devices with every kind of output, then each is traced
// by default, once, in the order of its first output: a relay that the program only
// resets too. Contacts and counter clears write nothing; lines past the count are
// not part of the program.
TEST(VcdWriter, DefaultDevicesAreWhatEveryKindOfOutputWrites) {
  InstructionList list;
  for (const char16_t* line :
       {u"LD M000", u"RES M005", u"AND M006", u"SET M003", u"OUT M004", u"OUTT T001 3",
        u"CLRC C003", u"OUTC C002 2", u"RES M003", u"END", u"OUT M007"})
    list.Append(line);
  EXPECT_EQ(CoilDevices(list, list.Count() - 1),
            (std::vector<std::u16string>{u"M005", u"M003", u"M004", u"T001", u"C002"}));
}

TEST(VcdWriter, UnwritableFolderFailsAtOpen) {
  VcdWriter vcd;
  EXPECT_FALSE(vcd.Open(u"/nonexistent-folder/run.vcd", VcdSignalsOf({u"M000"})));
}

}  // namespace
}  // namespace tavrin::testing
