/*
 * Checks MonitorSlots, the fixed set of monitored device numbers. AddNumber and EditSlot read a
 * number from an input box, and ClearAll asks for confirmation. ShowLive and ShowStopped set the
 * data shown for each slot, and Devices and Addresses report what is registered. The
 * ScriptedUserPort answers boxes from the queued texts and answers and logs every box it shows, so
 * each test can check both the slots and the dialogs that were opened.
 */
#include "simrun/monitor_slots.h"

#include <gtest/gtest.h>

#include <string>

#include "base/app_info.h"
#include "base/scripted_user_port.h"
#include "base/text.h"

namespace tavrin {
namespace {

using Kind = ScriptedUserPort::Kind;

class MonitorSlotsTest : public ::testing::Test {
 protected:
  // The answer is queued before the call because AddNumber reads it from the port's input box.
  bool Add(const std::u16string& answer, bool fromKey = false) {
    port.texts.push_back(answer);
    return slots.AddNumber(port, fromKey);
  }
  bool Edit(int index, const std::u16string& answer) {
    port.texts.push_back(answer);
    return slots.EditSlot(index, port);
  }
  // Registers M100, M101 and so on in order until every slot is used. The log is then cleared so
  // later checks see only the boxes that follow.
  void Fill() {
    for (int i = 0; i < kMonitorSlots; ++i) ASSERT_TRUE(Add(u"M" + NumberText(100 + i)));
    port.log.clear();
  }

  ScriptedUserPort port;
  MonitorSlots slots;
};

TEST_F(MonitorSlotsTest, AddRegistersValidNumbersOnlyAndSaysNothing) {
  struct Case {
    std::u16string answer;
    std::u16string registered;  // empty: nothing changes
  };
  const Case cases[] = {
      {u"m1a", u"M01A"}, {u"M800", u""}, {u"X1", u""},     {u"", u""},
      {u"t7f", u"T07F"}, {u"S80", u""},  {u"c0", u"C000"},
  };
  // The slot the next accepted number should land in; refused answers must not move it.
  int next = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.answer));
    port.log.clear();
    EXPECT_EQ(Add(c.answer), !c.registered.empty());
    ASSERT_EQ(port.log.size(), 1u);  // the input box alone
    EXPECT_EQ(port.log[0].kind, Kind::Input);
    EXPECT_EQ(port.log[0].text, kPromptMonitorAdd);
    EXPECT_EQ(port.log[0].detail, kAppTitle);
    // The add box always opens empty.
    EXPECT_EQ(port.log[0].initialName, u"");
    if (!c.registered.empty()) {
      EXPECT_EQ(slots[next].Address, c.registered);
      EXPECT_TRUE(slots[next].Registered());
      ++next;
    }
    // The slot after the last accepted number stays free, which shows that refused answers
    // registered nothing.
    EXPECT_FALSE(slots[next].Registered());
  }
}

TEST_F(MonitorSlotsTest, FullMonitorRefusesWithTheIconOfItsCommandAndAFreedSlotIsReused) {
  Fill();
  // A full monitor refuses before any input box opens. The icon depends on fromKey: false shows a
  // warning, true shows no icon.
  EXPECT_FALSE(slots.AddNumber(port, false));
  EXPECT_FALSE(slots.AddNumber(port, true));
  ASSERT_EQ(port.log.size(), 2u);  // no input box was asked
  EXPECT_EQ(port.log[0].text, kMsgMonitorFull);
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
  EXPECT_EQ(port.log[1].text, kMsgMonitorFull);
  EXPECT_EQ(port.log[1].icon, Icon::None);

  // OK on the unchanged number frees slot 5; the next addition goes there.
  port.log.clear();
  ASSERT_TRUE(Edit(5, u"M105"));
  EXPECT_EQ(port.log[0].text, kPromptMonitorEdit);
  // The edit box opens with the slot's current number.
  EXPECT_EQ(port.log[0].initialName, u"M105");
  EXPECT_FALSE(slots[5].Registered());
  // A new number goes to the lowest free slot (5), not after the last used slot.
  ASSERT_TRUE(Add(u"C7F"));
  EXPECT_EQ(slots[5].Address, u"C07F");
  EXPECT_EQ(slots[6].Address, u"M106");
}

TEST_F(MonitorSlotsTest, EditingASlot) {
  ASSERT_TRUE(Add(u"M1"));
  // Only the first element is set; the other slots get default states.
  slots.ShowLive(
      std::array<MonitorSlotState, kMonitorSlots>{MonitorSlotState{u"1", SlotColour::Green, u""}});
  ASSERT_EQ(slots[0].Data, u"1");

  // A cancelled box, an out-of-range number and an unknown device letter each return false and
  // leave both the number and its shown data as they were.
  EXPECT_FALSE(Edit(0, u""));  // cancelled on a registered slot
  EXPECT_FALSE(Edit(0, u"M900"));
  EXPECT_FALSE(Edit(0, u"Y1"));
  EXPECT_EQ(slots[0].Address, u"M001");
  EXPECT_EQ(slots[0].Data, u"1");

  // A new number stands at once; what the cells showed belonged to the old one.
  EXPECT_TRUE(Edit(0, u"t3"));
  // Changing the number clears the shown data and resets the data ground to Window.
  EXPECT_EQ(slots[0], (MonitorSlot{u"T003", u"", DataGround::Window, u""}));

  // OK on the empty default of a free slot leaves it free.
  EXPECT_TRUE(Edit(9, u""));
  EXPECT_EQ(port.log.back().initialName, u"");
  EXPECT_EQ(slots[9], MonitorSlot{});
  // No message box opened anywhere in this test, only input boxes.
  EXPECT_TRUE(port.messages().empty());
}

// With nothing registered, ClearAll shows one warning and returns false without asking for
// confirmation.
TEST_F(MonitorSlotsTest, ClearAll) {
  EXPECT_FALSE(slots.ClearAll(port));
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, kMsgMonitorNone);
  EXPECT_EQ(port.log[0].icon, Icon::Warning);

  ASSERT_TRUE(Add(u"M1"));
  ASSERT_TRUE(Add(u"M2"));
  port.log.clear();
  // The queued Cancel answers the first confirmation, so both numbers stay.
  port.answers.push_back(Answer::Cancel);
  EXPECT_FALSE(slots.ClearAll(port));
  EXPECT_EQ(slots[1].Address, u"M002");
  // The second call, with no answer queued, is expected to confirm. That makes two boxes since the
  // log was cleared.
  EXPECT_TRUE(slots.ClearAll(port));
  ASSERT_EQ(port.log.size(), 2u);
  EXPECT_EQ(port.log[1].text, kMsgMonitorClearAll);
  EXPECT_EQ(port.log[1].buttons, Buttons::OkCancel);
  EXPECT_EQ(port.log[1].icon, Icon::Warning);
  EXPECT_FALSE(slots.AnyRegistered());
}

TEST_F(MonitorSlotsTest, LiveValuesAndTheEndOfARun) {
  ASSERT_TRUE(Add(u"T1"));
  ASSERT_TRUE(Add(u"M0"));
  ASSERT_TRUE(Add(u"T1"));  // the same number may stand twice
  // Devices lists each registered number once, in slot order, so the duplicate T001 appears once.
  EXPECT_EQ(slots.Devices(), (std::vector<std::u16string>{u"T001", u"M000"}));
  std::array<MonitorSlotState, kMonitorSlots> live{};
  live[0] = {u"1", SlotColour::Green, u"(5)"};
  live[1] = {u"0", SlotColour::White, u""};
  // ShowLive turns each SlotColour into the matching DataGround. A free slot takes the white
  // ground from its default state.
  slots.ShowLive(live);
  EXPECT_EQ(slots[0], (MonitorSlot{u"T001", u"1", DataGround::Green, u"(5)"}));
  EXPECT_EQ(slots[1], (MonitorSlot{u"M000", u"0", DataGround::White, u""}));
  EXPECT_EQ(slots[3], (MonitorSlot{u"", u"", DataGround::White, u""}));  // free: white

  // ShowStopped clears the shown data and sets registered slots back to the Window ground; the
  // registered numbers stay, as Addresses shows.
  slots.ShowStopped();
  EXPECT_EQ(slots[0], (MonitorSlot{u"T001", u"", DataGround::Window, u""}));
  EXPECT_EQ(slots[3], MonitorSlot{});
  EXPECT_EQ(slots.Addresses()[2], u"T001");
}

}  // namespace
}  // namespace tavrin
