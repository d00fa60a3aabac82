// Given a decoded program, then a scan allocates nothing, except the native scan of a
// run with coverage that makes the code again without completed operations: the
// counting operator new below sees every allocation of this test program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "sim/force_request.h"
#include "sim/sim_memory.h"
#include "sim/sim_tick.h"

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace tavrin {
namespace {

TEST(SimScan, ScansAndTicksDoNotAllocate) {
  for (const auto& [engine, coverage] :
       {std::pair{SimEngine::Interpreter, false}, std::pair{SimEngine::Native, false},
        std::pair{SimEngine::Interpreter, true}, std::pair{SimEngine::Native, true}}) {
    SCOPED_TRACE(std::string(engine == SimEngine::Native ? "native" : "interpreter") +
                 (coverage ? ", coverage" : ""));
    auto m = std::make_unique<SimMemory>();
    m->Coverage = coverage;
    for (const char16_t* line :
         {u"LD S010", u"OUT S000", u"LD M000", u"ANDNOT M001", u"LD T000", u"OR C000", u"ORSTACK",
          u"OUTT T000 3", u"OUT M002", u"OUTC C000 2", u"LD S01E", u"CLRC C000", u"LD M002", u"MCS",
          u"LD S01F", u"SET M003", u"RES M004", u"MCR", u"END"})
      m->SimProgram.Append(line);
    m->SimLineCount = m->SimProgram.Count();
    m->Engine = engine;
    InitSim(*m);
    ForceMailbox mailbox;
    mailbox.SetResReq.Post(u"M000", 1);
    mailbox.TimerReq.Post(u"T000", 2);
    mailbox.CounterReq.Post(u"C000", 1);
    int16_t counter = 0;
    long seamCheck = gAllocations.load();
    auto probe = std::make_unique<int>(1);
    ASSERT_EQ(gAllocations.load() - seamCheck, 1) << "the counting operator new is not in use";

    // A scan that remade the code may allocate; every other scan must not.
    int remade = 0;
    for (int i = 0; i < 100; ++i) {
      WriteDevice(*m, u"M000", i % 3 == 0);
      const int recompiles = m->CoverageRecompiles;
      const long before = gAllocations.load();
      RunScan(*m);
      if (m->CoverageRecompiles != recompiles) {
        ++remade;
        continue;
      }
      EXPECT_EQ(gAllocations.load() - before, 0) << "scan " << i;
    }
    EXPECT_EQ(remade > 0, engine == SimEngine::Native && coverage)
        << "the code was remade " << remade << " times";
    long before = gAllocations.load();
    SimTick(0, true, mailbox, *m, counter);
    EXPECT_EQ(gAllocations.load() - before, 0);
  }
}

}  // namespace
}  // namespace tavrin
