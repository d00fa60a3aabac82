#include "sim/timing_record.h"

#include <gtest/gtest.h>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "sim/sim_memory.h"
#include "support/sim_programs.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

// A timer fed by the S010 clock, an always-on coil, and M000 as the timer's input.
std::unique_ptr<SimMemory> TimerRun() {
  auto memory = StartRun(
      {u"LD S010", u"OUT S000", u"LD M000", u"OUTT T001 3", u"LD S01F", u"OUT M020", u"END"});
  WriteDevice(*memory, u"M000", true);
  return memory;
}

TEST(TimingRecord, HoldsTheLastThousandScansAndDumpsThemAsTheWriterDoesALiveRun) {
  const std::vector<std::u16string> devices = {u"T001", u"M020", u"S010"};
  auto memory = TimerRun();
  TempDir dir;
  TimingRecord record;
  record.Start(devices, *memory);
  // A live dump of scans 501 to 1500, sampled straight from the memory.
  VcdWriter live;
  ASSERT_TRUE(live.Open(dir.file("live.vcd"), VcdSignalsOf(devices)));
  std::vector<std::vector<int>> expected;  // per scan 501.., the signals' values
  for (int64_t scan = 1; scan <= 1500; ++scan) {
    RunScan(*memory);
    if (scan == 700) WriteElapsed(*memory, u"T001", 65534);  // near the top, to see it stop
    record.Sample(scan, *memory);
    if (scan > 500) {
      live.Sample(scan, *memory);
      std::vector<int> row;
      for (const VcdSignal& signal : record.Signals()) row.push_back(SignalValue(*memory, signal));
      expected.push_back(row);
    }
  }
  ASSERT_TRUE(live.Finish(1500));

  EXPECT_EQ(record.FirstScan(), 501);
  EXPECT_EQ(record.LastScan(), 1500);
  EXPECT_EQ(record.ValueAt(0, 500), kUnknownValue);
  // Past the last scan too, though the ring's slots of scans 1501 and 2500 hold
  // scans 501 and 1500.
  for (int64_t after : {1501, 2500})
    for (size_t s = 0; s < record.Signals().size(); ++s)
      EXPECT_EQ(record.ValueAt(s, after), kUnknownValue) << "scan " << after << " signal " << s;
  for (int64_t scan = 501; scan <= 1500; ++scan)
    for (size_t s = 0; s < record.Signals().size(); ++s)
      ASSERT_EQ(record.ValueAt(s, scan), expected[static_cast<size_t>(scan - 501)][s])
          << "scan " << scan << " signal " << s;
  EXPECT_EQ(record.ValueAt(1, 1500), 65535);  // T001's elapsed value stopped at the top

  ASSERT_TRUE(record.SaveVcd(dir.file("record.vcd")));
  EXPECT_EQ(ReadBytes(dir.file("record.vcd")), ReadBytes(dir.file("live.vcd")));
}

TEST(TimingRecord, ChangingTheDevicesKeepsTheHistoryOfThoseThatStay) {
  auto memory = TimerRun();
  TimingRecord record;
  record.Start({u"M020", u"S010"}, *memory);
  for (int64_t scan = 1; scan <= 3; ++scan) {
    RunScan(*memory);
    record.Sample(scan, *memory);
  }
  record.Select({u"S010", u"T001"});
  ASSERT_EQ(record.Signals().size(), 3u);
  // S010 as the scans saw it: 0 (start), 0, 1, 0.
  EXPECT_EQ(record.ValueAt(0, 0), 0);
  EXPECT_EQ(record.ValueAt(0, 2), 1);
  EXPECT_EQ(record.ValueAt(0, 3), 0);
  EXPECT_EQ(record.ValueAt(1, 3), kUnknownValue);  // T001 was not traced yet
  // A paused run: the newly traced device takes its value at the last scan.
  record.FillLast(*memory);
  EXPECT_EQ(record.ValueAt(1, 3), 0);
  EXPECT_EQ(record.ValueAt(2, 3), 1);  // elapsed 1: S000 changed from the third scan on
  EXPECT_EQ(record.ValueAt(2, 2), kUnknownValue);

  // A scan that does not follow the last one starts the history afresh.
  RunScan(*memory);
  record.Sample(9, *memory);
  EXPECT_EQ(record.FirstScan(), 9);
  EXPECT_EQ(record.ValueAt(0, 3), kUnknownValue);
}

TEST(TimingRecord, SavingAsksForAFileAndSaysWhatWentWrong) {
  TempDir dir;
  ScriptedUserPort port;
  TimingRecord record;
  EXPECT_FALSE(SaveRecordedRun(record, u"/work/motor.lad", port));
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{kMsgNoRecordedRun});
  EXPECT_EQ(port.log.size(), 1u);  // no dialog for nothing

  auto memory = TimerRun();
  record.Start({u"M020"}, *memory);
  port.log.clear();
  EXPECT_FALSE(SaveRecordedRun(record, u"/work/motor.lad", port));  // cancelled
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].kind, ScriptedUserPort::Kind::SaveDialog);
  EXPECT_EQ(port.log[0].text, u"Tavrin [ ﾀｲﾐﾝｸﾞﾁｬｰﾄをVCD形式で保存 ]");
  EXPECT_EQ(port.log[0].initialName, u"motor.vcd");

  port.texts.push_back(u"/nonexistent-folder/run.vcd");
  EXPECT_FALSE(SaveRecordedRun(record, u"", port));
  EXPECT_EQ(port.messages().back(), kMsgVcdWriteFailed);

  port.texts.push_back(dir.file("run.vcd"));
  EXPECT_TRUE(SaveRecordedRun(record, u"", port));
  EXPECT_NE(ReadBytes(dir.file("run.vcd")).find("#0\n$dumpvars\n0!\n$end\n"), std::string::npos);
}

// Given programs saved under various names and one never saved, then the dialog
// offers the program's name with .vcd in place of its extension, and "tavrin.vcd"
// for a program without a name.
TEST(TimingRecord, SavingOffersTheProgramsNameOrTavrin) {
  auto memory = TimerRun();
  TimingRecord record;
  record.Start({u"M020"}, *memory);
  const struct {
    const char16_t* programPath;
    const char16_t* offered;
  } cases[] = {
      {u"/work/motor.lad", u"motor.vcd"},
      {u"", u"tavrin.vcd"},
      {u"/work/line.2.lad", u"line.2.vcd"},
      {u"/work/pump", u"pump.vcd"},
  };
  for (const auto& c : cases) {
    ScriptedUserPort port;  // cancels the dialog
    EXPECT_FALSE(SaveRecordedRun(record, c.programPath, port));
    ASSERT_EQ(port.log.size(), 1u);
    EXPECT_EQ(port.log[0].initialName, c.offered) << ToUtf8(c.programPath);
  }
}

TEST(TimingRecord, CursorTexts) {
  EXPECT_EQ(TimingValueText(1, false), u"1");
  EXPECT_EQ(TimingValueText(0, false), u"0");
  EXPECT_EQ(TimingValueText(65535, true), u"65535");
  EXPECT_EQ(TimingValueText(kUnknownValue, true), u"-");
  EXPECT_EQ(TimingSignalName({u"C001", true}), u"C001 経過値");
}

}  // namespace
}  // namespace tavrin::testing
