#include "sim/sim_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "support/sim_programs.h"

namespace tavrin {
namespace {

using testing::StartRun;

// Records one device after each of |scans| scans.
std::vector<int> Trace(SimMemory& memory, int scans, const std::u16string& io, bool elapsed) {
  std::vector<int> values;
  for (int i = 0; i < scans; ++i) {
    RunScan(memory);
    values.push_back(elapsed ? ReadElapsed(memory, io) : ReadDevice(memory, io));
  }
  return values;
}

TEST(SimTimer, PresetZeroTurnsOnInFirstScanWithoutClockChange) {
  auto m = StartRun({u"LD S01F", u"OUTT T000 0", u"END"});
  RunScan(*m);
  EXPECT_TRUE(ReadDevice(*m, u"T000"));
  EXPECT_EQ(ReadElapsed(*m, u"T000"), 0);
}

TEST(SimTimer, StaysAtZeroWhileClockNeverChanges) {
  auto m = StartRun({u"LD S01F", u"OUTT T000 5", u"END"});
  EXPECT_EQ(Trace(*m, 20, u"T000", true), std::vector<int>(20, 0));
  EXPECT_FALSE(ReadDevice(*m, u"T000"));
}

TEST(SimTimer, ClockDrivenFromS010CountsFromThirdScanAndTripsInSeventh) {
  // Given S000 copied from S010 and the timer's input always on,
  // then the elapsed value rises from scan 3 and the contact comes on in scan 7.
  auto m = StartRun(
      {u"LD S010", u"OUT S000", u"LD S01F", u"OUTT T000 5", u"LD T000", u"OUT M000", u"END"});
  std::vector<int> elapsed;
  std::vector<int> contact;
  for (int i = 0; i < 8; ++i) {
    RunScan(*m);
    elapsed.push_back(ReadElapsed(*m, u"T000"));
    contact.push_back(ReadDevice(*m, u"M000"));
  }
  EXPECT_EQ(elapsed, (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(contact, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1}));
}

TEST(SimTimer, InputOffResetsAndLimitHolds) {
  auto m = StartRun({u"LD S010", u"OUT S000", u"LD M001", u"OUTT T002 65535", u"END"});
  WriteDevice(*m, u"M001", true);
  WriteElapsed(*m, u"T002", 65534);
  EXPECT_EQ(Trace(*m, 5, u"T002", true), (std::vector<int>{65534, 65534, 65535, 65535, 65535}));
  EXPECT_TRUE(ReadDevice(*m, u"T002"));
  WriteDevice(*m, u"M001", false);
  RunScan(*m);
  EXPECT_EQ(ReadElapsed(*m, u"T002"), 0);
  EXPECT_FALSE(ReadDevice(*m, u"T002"));
}

TEST(SimCounter, InputHeldOnForTenScansCountsOne) {
  auto m = StartRun({u"LD S01F", u"OUTC C000 2", u"LD M000", u"CLRC C000", u"END"});
  EXPECT_EQ(Trace(*m, 10, u"C000", true), std::vector<int>(10, 1));
  EXPECT_FALSE(ReadDevice(*m, u"C000"));
}

TEST(SimCounter, CountsRisingEdgesAndStopsAt65535) {
  auto m = StartRun({u"LD S010", u"OUTC C001 65535", u"LD M000", u"CLRC C001", u"END"});
  // S010 is off, on, off, on ... as the scans see it: an edge every second scan.
  EXPECT_EQ(Trace(*m, 6, u"C001", true), (std::vector<int>{0, 1, 1, 2, 2, 3}));
  WriteElapsed(*m, u"C001", 65534);
  EXPECT_EQ(Trace(*m, 6, u"C001", true),
            (std::vector<int>{65534, 65535, 65535, 65535, 65535, 65535}));
  EXPECT_TRUE(ReadDevice(*m, u"C001"));
}

TEST(SimCounter, ClearHoldsZeroAndPresetZeroStillTurnsOn) {
  auto m = StartRun({u"LD S01F", u"CLRC C003", u"LD S010", u"OUTC C003 0", u"END"});
  WriteElapsed(*m, u"C003", 7);
  EXPECT_EQ(Trace(*m, 6, u"C003", true), std::vector<int>(6, 0));
  EXPECT_TRUE(ReadDevice(*m, u"C003"));
  EXPECT_TRUE(ReadClear(*m, u"C003"));
}

TEST(SimCounter, ClearAfterCounterActsFromTheNextScan) {
  // CLRC after OUTC: the counter sees the clear its CLRC wrote in the previous scan.
  auto m = StartRun({u"LD S01F", u"OUTC C004 1", u"LD S01E", u"CLRC C004", u"END"});
  RunScan(*m);  // first scan: counts the edge, then the clear goes on
  EXPECT_EQ(ReadElapsed(*m, u"C004"), 1);
  EXPECT_TRUE(ReadClear(*m, u"C004"));
  RunScan(*m);  // held at 0 by last scan's clear; S01E is now off, releasing it
  EXPECT_EQ(ReadElapsed(*m, u"C004"), 0);
  EXPECT_FALSE(ReadClear(*m, u"C004"));
  RunScan(*m);  // input stayed on: no new edge
  EXPECT_EQ(ReadElapsed(*m, u"C004"), 0);
}

TEST(SimSpecialRelays, FirstScanAndToggleTiming) {
  auto m = StartRun({u"LD S01E", u"OUT M000", u"LD S010", u"OUT M001", u"LD S011", u"OUT M002",
                     u"LD S01F", u"OUT M003", u"END"});
  std::vector<int> first, s10, s11, always;
  for (int i = 0; i < 22; ++i) {
    RunScan(*m);
    first.push_back(ReadDevice(*m, u"M000"));
    s10.push_back(ReadDevice(*m, u"M001"));
    s11.push_back(ReadDevice(*m, u"M002"));
    always.push_back(ReadDevice(*m, u"M003"));
  }
  std::vector<int> expectedFirst(22, 0);
  expectedFirst[0] = 1;
  EXPECT_EQ(first, expectedFirst);
  EXPECT_EQ(s10,
            (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(s11,
            (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(always, std::vector<int>(22, 1));
}

TEST(SimSpecialRelays, SlowTogglesFlipAfterTheirCount) {
  auto m = StartRun({u"END"});
  struct Case {
    const char16_t* io;
    int scans;
  };
  int done = 0;
  for (Case c : {Case{u"S012", 100}, Case{u"S013", 1000}, Case{u"S014", 10000}}) {
    while (done < c.scans - 1) {
      RunScan(*m);
      ++done;
    }
    EXPECT_FALSE(ReadDevice(*m, c.io)) << ToUtf8(c.io);
    RunScan(*m);
    ++done;
    EXPECT_TRUE(ReadDevice(*m, c.io)) << "after " << done << " scans";
  }
}

TEST(SimShowDevice, SpecialRelaysShowWhatTheLastScanSaw) {
  auto m = StartRun({u"END"});
  RunScan(*m);
  EXPECT_TRUE(ReadDevice(*m, u"S010"));   // toggled by END
  EXPECT_FALSE(ShowDevice(*m, u"S010"));  // as the scan saw it
  EXPECT_FALSE(ReadDevice(*m, u"S01E"));
  EXPECT_TRUE(ShowDevice(*m, u"S01E"));
  EXPECT_TRUE(ShowDevice(*m, u"S01F"));
  // Only the exact three-digit texts are special; other S relays read as they are.
  WriteDevice(*m, u"S020", true);
  EXPECT_TRUE(ShowDevice(*m, u"S020"));
  EXPECT_TRUE(ShowDevice(*m, u"S10"));
}

TEST(SimOutputs, SetThenResInOneScanLeavesOff) {
  auto m = StartRun({u"LD S01F", u"SET M005", u"LD S01F", u"RES M005", u"END"});
  RunScan(*m);
  EXPECT_FALSE(ReadDevice(*m, u"M005"));
}

TEST(SimOutputs, SetAndResHoldTheirRelay) {
  auto m = StartRun({u"LD M000", u"SET M7FF", u"LD M001", u"RES M7FF", u"END"});
  WriteDevice(*m, u"M000", true);
  RunScan(*m);
  EXPECT_TRUE(ReadDevice(*m, u"M7FF"));
  WriteDevice(*m, u"M000", false);
  RunScan(*m);
  EXPECT_TRUE(ReadDevice(*m, u"M7FF"));
  WriteDevice(*m, u"M001", true);
  RunScan(*m);
  EXPECT_FALSE(ReadDevice(*m, u"M7FF"));
}

TEST(SimMasterControl, OpenBlockWithConditionOffCutsEveryOutput) {
  // Given an MCS block whose condition M000 is off, then OUT writes off, SET and RES
  // do nothing, timers reset, counters do not count and CLRC releases the clear.
  auto m = StartRun({u"LD M000", u"MCS", u"LD S01F", u"OUT M010", u"SET M011", u"RES M012",
                     u"OUTT T000 0", u"OUTC C000 0", u"CLRC C000", u"MCR", u"LD S01F", u"OUT M013",
                     u"END"});
  WriteDevice(*m, u"M010", true);
  WriteDevice(*m, u"M012", true);
  WriteElapsed(*m, u"T000", 9);
  WriteElapsed(*m, u"C000", 4);
  m->CClear[0] = true;
  RunScan(*m);
  EXPECT_FALSE(ReadDevice(*m, u"M010"));
  EXPECT_FALSE(ReadDevice(*m, u"M011"));
  EXPECT_TRUE(ReadDevice(*m, u"M012"));
  EXPECT_EQ(ReadElapsed(*m, u"T000"), 0);
  EXPECT_FALSE(ReadDevice(*m, u"T000"));
  EXPECT_EQ(ReadElapsed(*m, u"C000"), 0);  // the clear of the previous scan still held it
  EXPECT_FALSE(ReadClear(*m, u"C000"));
  EXPECT_FALSE(m->CPrevIn[0]);
  EXPECT_TRUE(ReadDevice(*m, u"M013"));  // after MCR the bus is on again

  WriteDevice(*m, u"M000", true);
  RunScan(*m);
  EXPECT_TRUE(ReadDevice(*m, u"M010"));
  EXPECT_TRUE(ReadDevice(*m, u"M011"));
  EXPECT_FALSE(ReadDevice(*m, u"M012"));
  EXPECT_TRUE(ReadDevice(*m, u"T000"));
  EXPECT_EQ(ReadElapsed(*m, u"C000"), 1);  // a rising edge, the clear released last scan
}

TEST(SimRuns, ClockStateIsKeptAcrossRuns) {
  // Given a run that ended with S000 on, then the next run's first scan sees S000
  // change (it is cleared by InitSim) and a timer with its input on counts one.
  auto m = StartRun({u"LD S01F", u"OUT S000", u"END"});
  RunScan(*m);
  RunScan(*m);
  EXPECT_TRUE(m->S0Now);

  m->SimProgram.Clear();
  for (const char16_t* line : {u"LD S01F", u"OUTT T000 5", u"END"}) m->SimProgram.Append(line);
  m->SimLineCount = m->SimProgram.Count();
  InitSim(*m);
  EXPECT_FALSE(ReadDevice(*m, u"S000"));
  RunScan(*m);
  EXPECT_EQ(ReadElapsed(*m, u"T000"), 1);
  RunScan(*m);
  EXPECT_EQ(ReadElapsed(*m, u"T000"), 1);
}

TEST(SimLogic, StackAndCombinations) {
  // (M0 AND NOT M1) OR (M2 AND M3), inverted contacts in OR, through the stack.
  auto m = StartRun({u"LD M000", u"ANDNOT M001", u"LD M002", u"AND M003", u"ORSTACK", u"OUT M010",
                     u"LDNOT M000", u"ORNOT M001", u"LD M002", u"OR M003", u"ANDSTACK", u"OUT M011",
                     u"END"});
  for (int bits = 0; bits < 16; ++bits) {
    bool b[4];
    for (int i = 0; i < 4; ++i) {
      b[i] = (bits >> i) & 1;
      WriteDevice(*m, std::u16string(u"M00") + static_cast<char16_t>(u'0' + i), b[i]);
    }
    RunScan(*m);
    EXPECT_EQ(ReadDevice(*m, u"M010"), (b[0] && !b[1]) || (b[2] && b[3])) << bits;
    EXPECT_EQ(ReadDevice(*m, u"M011"), (!b[0] || !b[1]) && (b[2] || b[3])) << bits;
  }
}

TEST(SimLogic, StackIsEightDeepAndDropsTheOldest) {
  // A 1 pushed first moves one place deeper with every load and is lost at the ninth.
  std::initializer_list<std::u16string> eight = {u"LD S01F", u"LD M000", u"LD M000", u"LD M000",
                                                 u"LD M000", u"LD M000", u"LD M000", u"LD M000",
                                                 u"LD M000", u"END"};
  auto m = StartRun(eight);
  RunScan(*m);
  EXPECT_EQ(m->LogicStack, 0b1000'0000);
  auto n = StartRun({u"LD S01F", u"LD M000", u"LD M000", u"LD M000", u"LD M000", u"LD M000",
                     u"LD M000", u"LD M000", u"LD M000", u"LD M000", u"END"});
  RunScan(*n);
  EXPECT_EQ(n->LogicStack, 0);
  EXPECT_FALSE(n->ResultReg);
  EXPECT_TRUE(n->McFlag);
  auto k = StartRun({u"LD S01F", u"LD M000", u"ORSTACK", u"LD M000", u"ANDSTACK", u"END"});
  RunScan(*k);
  EXPECT_EQ(k->LogicStack, 0);  // a pop brings off into entry 8
  EXPECT_FALSE(k->ResultReg);
}

TEST(SimDevices, TextsOfNoAreaOrBeyondTheAreaAreIgnored) {
  auto m = StartRun({u"LD S01F", u"OUT X001", u"LD M800", u"OUT M000", u"LDNOT Q", u"OUT M001",
                     u"OUTT T080 0", u"END"});
  RunScan(*m);
  EXPECT_FALSE(ReadDevice(*m, u"M000"));  // M800 lies beyond the M area: reads off
  EXPECT_TRUE(ReadDevice(*m, u"M001"));
  for (const char16_t* io : {u"", u"X001", u"M800", u"S080", u"TFFFF", u"C999"}) {
    WriteDevice(*m, io, true);
    WriteElapsed(*m, io, 5);
    EXPECT_FALSE(ReadDevice(*m, io)) << ToUtf8(io);
    EXPECT_EQ(ReadElapsed(*m, io), 0);
    EXPECT_FALSE(ReadClear(*m, io));
  }
  WriteElapsed(*m, u"T001", 65536);
  WriteElapsed(*m, u"T001", -1);
  EXPECT_EQ(ReadElapsed(*m, u"T001"), 0);
}

TEST(SimDecode, CommentsEmptyLinesAndUnknownWordsDoNothing) {
  auto m =
      StartRun({u"", u"**** Line 0 ***", u"*LD M000", u"ld M000", u"LD S01F", u"OUT M002", u"END"});
  EXPECT_EQ(m->Code.Ops.size(), 3u);
  RunScan(*m);
  EXPECT_TRUE(ReadDevice(*m, u"M002"));
}

TEST(SimDecode, OnlyLinesBelowTheLineCountRun) {
  auto m = StartRun({u"LD S01F", u"OUT M000", u"LD S01F", u"OUT M001", u"END"});
  m->SimLineCount = 2;
  InitSim(*m);
  RunScan(*m);
  EXPECT_TRUE(ReadDevice(*m, u"M000"));
  EXPECT_FALSE(ReadDevice(*m, u"M001"));
}

}  // namespace
}  // namespace tavrin
