/*
 * Tests SimTick, which applies the requests waiting in a ForceMailbox to the memory, runs one scan
 * and advances the scan counter. Forced relays and forced elapsed values of timers and counters
 * are in place before the scan reads them, and the program's own outputs then overwrite them. A
 * later post of the same kind replaces an earlier one. A tick outside a simulating run with edit
 * mode 0 returns false, leaves the request waiting and keeps the counter.
 */
#include "sim/sim_tick.h"

#include <gtest/gtest.h>

#include "sim/force_request.h"
#include "sim/sim_memory.h"
#include "support/sim_programs.h"

namespace tavrin {
namespace {

using testing::StartRun;

TEST(SimTick, ForcedValuesAreInPlaceBeforeTheScan) {
  auto m = StartRun({u"LD M000", u"OUT M001", u"LD S01F", u"OUTT T001 7", u"LD T001", u"OUT M002",
                     u"LD S01F", u"OUTC C002 3", u"LD C002", u"OUT M003", u"LD M7FF", u"CLRC C002",
                     u"END"});
  ForceMailbox mailbox;
  int16_t counter = 0;
  mailbox.SetResReq.Post(u"M000", 1);
  mailbox.TimerReq.Post(u"T001", 7);
  mailbox.CounterReq.Post(u"C002", 2);
  ASSERT_TRUE(SimTick(0, true, mailbox, *m, counter));
  EXPECT_TRUE(ReadDevice(*m, u"M001"));    // the scan read the forced M000
  EXPECT_TRUE(ReadDevice(*m, u"M002"));    // the timer compared the forced elapsed value
  // C002 is forced to 2, and the always-on S01F gives this run's first rising edge, so the scan
  // counts 2 to 3. That reaches the preset 3 and turns C002 on for M003.
  EXPECT_EQ(ReadElapsed(*m, u"C002"), 3);  // forced 2, then the first edge
  EXPECT_TRUE(ReadDevice(*m, u"M003"));
  EXPECT_FALSE(mailbox.SetResReq.Waiting());
  EXPECT_FALSE(mailbox.TimerReq.Waiting());
  EXPECT_FALSE(mailbox.CounterReq.Waiting());
  // One working tick moves the counter from 0 to 1.
  EXPECT_EQ(counter, 1);
}

TEST(SimTick, ProgramOutputOverwritesAForcedRelay) {
  auto m = StartRun({u"LD M001", u"OUT M000", u"LD M000", u"OUT M002", u"END"});
  ForceMailbox mailbox;
  int16_t counter = 0;
  mailbox.SetResReq.Post(u"M000", 1);
  SimTick(0, true, mailbox, *m, counter);
  // OUT M000 writes M001's off value, so the forced on lasts only until the scan reaches that
  // line. LD M000 comes after it, so M002 is off too.
  EXPECT_FALSE(ReadDevice(*m, u"M000"));
  EXPECT_FALSE(ReadDevice(*m, u"M002"));
}

TEST(SimTick, SecondRequestReplacesTheFirst) {
  auto m = StartRun({u"END"});
  ForceMailbox mailbox;
  int16_t counter = 0;
  mailbox.SetResReq.Post(u"M010", 1);
  mailbox.SetResReq.Post(u"M011", 1);
  mailbox.TimerReq.Post(u"T000", 5);
  mailbox.TimerReq.Post(u"T000", 9);
  SimTick(0, true, mailbox, *m, counter);
  // The second post replaced M010's request before any tick, so M010 was never written.
  EXPECT_FALSE(ReadDevice(*m, u"M010"));
  EXPECT_TRUE(ReadDevice(*m, u"M011"));
  EXPECT_EQ(ReadElapsed(*m, u"T000"), 9);
}

TEST(SimTick, DoesNothingOutsideAReadModeRun) {
  auto m = StartRun({u"LD S01F", u"OUT M000", u"END"});
  ForceMailbox mailbox;
  int16_t counter = 0;
  mailbox.SetResReq.Post(u"M005", 1);
  struct Case {
    int16_t editMode;
    bool simulating;
  };
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
    EXPECT_FALSE(SimTick(c.editMode, c.simulating, mailbox, *m, counter));
  }
  EXPECT_FALSE(ReadDevice(*m, u"M000"));
  EXPECT_FALSE(ReadDevice(*m, u"M005"));
  EXPECT_TRUE(mailbox.SetResReq.Waiting());  // stays until a working tick applies it
  EXPECT_EQ(counter, 0);
  EXPECT_TRUE(SimTick(0, true, mailbox, *m, counter));
  EXPECT_TRUE(ReadDevice(*m, u"M005"));
}

TEST(SimTick, ScanCounterWrapsFrom999To0) {
  auto m = StartRun({u"END"});
  ForceMailbox mailbox;
  int16_t counter = 998;
  SimTick(0, true, mailbox, *m, counter);
  EXPECT_EQ(counter, 999);
  SimTick(0, true, mailbox, *m, counter);
  EXPECT_EQ(counter, 0);
}

}  // namespace
}  // namespace tavrin
