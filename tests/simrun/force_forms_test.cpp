/*
 * Checks the three force dialogs (set/reset, timer, counter). Each dialog validates a device
 * number and, for timers and counters, an elapsed value, then either posts a request into its own
 * ForceMailbox slot or shows one message through the ScriptedUserPort and posts nothing. The
 * table-driven test covers what each dialog accepts and how numbers are normalised, for example
 * "m1a" becoming "M01A". The second test covers how a waiting request is replaced and dropped.
 */
#include "simrun/force_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "sim/force_request.h"

namespace tavrin {
namespace {

using K = ForceDialogKind;

// One row of kCases: the dialog, the typed number and data, the expected message or none, and the
// request text and value expected in the slot.
struct DialogCase {
  K kind;
  std::u16string address;
  std::u16string data;      // the elapsed text; for frmSetRes "1" is cmdSet, "0" cmdRes
  // When set, this is the text of the only message box expected, and the slot must stay empty.
  const char16_t* message;  // nullptr: posted
  std::u16string posted;
  int32_t value;
};

// Given a dialog, a number and a value, then either the request posted into its
// slot or the one message and nothing posted.
const DialogCase kCases[] = {
    {K::SetRes, u"m1a", u"1", nullptr, u"M01A", 1},
    {K::SetRes, u"M7FF", u"0", nullptr, u"M7FF", 0},
    {K::SetRes, u"S01", u"1", kMsgForceIoFormat, u"", 0},
    {K::SetRes, u"M800", u"1", kMsgForceIoFormat, u"", 0},
    {K::SetRes, u"X1", u"1", kMsgForceIoFormat, u"", 0},
    {K::SetRes, u"", u"0", kMsgForceIoFormat, u"", 0},
    {K::Timer, u"T07F", u"65535", nullptr, u"T07F", 65535},
    {K::Timer, u"t7f", u"0", nullptr, u"T07F", 0},
    {K::Timer, u"T07F", u"65536", kMsgForceElapsedFormat, u"", 0},
    {K::Timer, u"T07F", u"007", kMsgForceElapsedFormat, u"", 0},
    {K::Timer, u"T07F", u"", nullptr, u"T07F", 0},
    {K::Timer, u"T07F", u"12a", kMsgForceElapsedFormat, u"", 0},  // refused, not read as 0
    {K::Timer, u"T07F", u"123456", kMsgForceElapsedFormat, u"", 0},
    {K::Timer, u"T07F", u"-1", kMsgForceElapsedFormat, u"", 0},
    {K::Timer, u"T80", u"5", kMsgForceIoFormat, u"", 0},
    {K::Timer, u"C001", u"5", kMsgForceIoFormat, u"", 0},
    {K::Timer, u"T80", u"12a", kMsgForceIoFormat, u"", 0},  // the number is checked first
    {K::Counter, u"c7f", u"65535", nullptr, u"C07F", 65535},
    {K::Counter, u"C000", u"", nullptr, u"C000", 0},
    {K::Counter, u"C000", u"12a", kMsgForceElapsedFormat, u"", 0},
    {K::Counter, u"C80", u"1", kMsgForceIoFormat, u"", 0},
    {K::Counter, u"T001", u"1", kMsgForceIoFormat, u"", 0},
};

TEST(ForceDialogs, WhatEachDialogAcceptsAndPosts) {
  for (const DialogCase& c : kCases) {
    // Names the failing row by its number and data, since every row runs in the same test.
    SCOPED_TRACE(ToUtf8(c.address + u" / " + c.data));
    ScriptedUserPort port;
    ForceMailbox mailbox;
    // The set/reset dialog takes a boolean, so its data text is turned into true only for "1".
    const bool posted = c.kind == K::SetRes ? PostSetRes(mailbox, c.address, c.data == u"1", port)
                                            : PostElapsed(mailbox, c.kind, c.address, c.data, port);
    // A post is reported exactly when the row expects no message.
    EXPECT_EQ(posted, c.message == nullptr);
    if (c.message) {
      ASSERT_EQ(port.log.size(), 1u);
      EXPECT_EQ(port.log[0].text, c.message);
      // Refusals use a plain OK box with no icon.
      EXPECT_EQ(port.log[0].buttons, Buttons::Ok);
      EXPECT_EQ(port.log[0].icon, Icon::None);
    } else {
      EXPECT_TRUE(port.log.empty());
    }
    // RequestOf picks the mailbox slot that matches the dialog kind.
    const ForceRequest& slot = RequestOf(mailbox, c.kind);
    EXPECT_EQ(slot.Text, c.posted);
    // The value is compared only when a request was posted.
    if (!c.posted.empty()) {
      EXPECT_EQ(slot.Value, c.value);
    }
    // The other two slots stay empty.
    int waiting =
        mailbox.SetResReq.Waiting() + mailbox.TimerReq.Waiting() + mailbox.CounterReq.Waiting();
    // Each row starts from a fresh mailbox, so a post leaves exactly one slot waiting and a
    // refusal leaves none.
    EXPECT_EQ(waiting, c.message ? 0 : 1);
  }
}

TEST(ForceDialogs, ASecondWriteReplacesTheFirstAndOpeningOrClosingDropsIt) {
  ScriptedUserPort port;
  ForceMailbox mailbox;
  // "T1" and then "T2" into the timer slot: the slot keeps only the second request, normalised to
  // "T002".
  ASSERT_TRUE(PostElapsed(mailbox, K::Timer, u"T1", u"10", port));
  ASSERT_TRUE(PostElapsed(mailbox, K::Timer, u"T2", u"20", port));
  EXPECT_EQ(mailbox.TimerReq.Text, u"T002");
  EXPECT_EQ(mailbox.TimerReq.Value, 20);
  // A refused write leaves the waiting request alone.
  EXPECT_FALSE(PostElapsed(mailbox, K::Timer, u"T3", u"x", port));
  EXPECT_EQ(mailbox.TimerReq.Text, u"T002");

  ASSERT_TRUE(PostSetRes(mailbox, u"M1", true, port));
  ASSERT_TRUE(PostElapsed(mailbox, K::Counter, u"C1", u"1", port));
  // Closing the timer dialog drops only the timer request; the set/reset request stays.
  CloseForceDialog(mailbox, K::Timer);
  EXPECT_FALSE(mailbox.TimerReq.Waiting());
  EXPECT_TRUE(mailbox.SetResReq.Waiting());
  // Opening the set/reset dialog drops its own waiting request but not the counter's.
  OpenForceDialog(mailbox, K::SetRes);
  EXPECT_FALSE(mailbox.SetResReq.Waiting());
  EXPECT_TRUE(mailbox.CounterReq.Waiting());
}

}  // namespace
}  // namespace tavrin
