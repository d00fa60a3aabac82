// Held relays: releasing one of several leaves the others held at their own values,
// and what Apply writes before a scan is exactly what the list shows.

#include "sim/hold_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "sim/sim_memory.h"

namespace tavrin {
namespace {

// given three relays held (out of number order) and one released, then the list
// and the memory Apply writes name the same relays at the same values.
TEST(HoldList, ReleasingOneOfSeveralKeepsTheOthersInStep) {
  const struct {
    const char16_t* released;
    std::vector<HeldRelay> left;
  } cases[] = {
      {u"M005", {{u"M010", false}, {u"M7FF", true}}},
      {u"M010", {{u"M005", true}, {u"M7FF", true}}},
      {u"M7FF", {{u"M005", true}, {u"M010", false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.released));
    HoldList holds;
    holds.Hold(u"M7FF", true);
    holds.Hold(u"M005", true);
    holds.Hold(u"M010", false);
    ASSERT_TRUE(holds.Release(c.released));
    EXPECT_FALSE(holds.Release(c.released));
    EXPECT_EQ(holds.Entries(), c.left);
    EXPECT_FALSE(holds.Find(c.released).has_value());

    auto memory = std::make_unique<SimMemory>();
    memory->MRelay.fill(false);
    memory->MRelay[0x010] = true;  // the program left it on; the hold writes it off
    memory->MRelay[0x005] = false;
    memory->MRelay[0x7FF] = false;
    holds.Apply(*memory);
    // A held relay gets its held value, a released one keeps what the program left.
    const struct {
      const char16_t* device;
      int index;
      bool leftByProgram;
    } relays[] = {{u"M005", 0x005, false}, {u"M010", 0x010, true}, {u"M7FF", 0x7FF, false}};
    for (const auto& r : relays) {
      SCOPED_TRACE(ToUtf8(r.device));
      const auto held = holds.Find(r.device);
      EXPECT_EQ(holds.Holds(r.index), held.has_value());
      EXPECT_EQ(memory->MRelay[static_cast<size_t>(r.index)], held.value_or(r.leftByProgram));
    }
    EXPECT_FALSE(memory->MRelay[0x006]);
  }
}

}  // namespace
}  // namespace tavrin
