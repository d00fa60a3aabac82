// Given a forced number and value, then the forcing dialogs and the command-line
// tool's --force accept the same ones, with the same number and value, and refuse
// the others with the same message.

#include "simrun/force_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cli/sim_session.h"
#include "sim/force_request.h"
#include "simrun/force_forms.h"

namespace tavrin {
namespace {

using K = ForceDialogKind;

struct RuleCase {
  K kind;
  std::u16string address;
  std::u16string value;     // the elapsed text; for frmSetRes "1" is cmdSet, "0" cmdRes
  const char16_t* message;  // nullptr: accepted
  std::u16string number;    // what is accepted
  int32_t accepted;
};

const RuleCase kCases[] = {
    {K::SetRes, u"m1a", u"1", nullptr, u"M01A", 1},
    {K::SetRes, u"M7FF", u"0", nullptr, u"M7FF", 0},
    {K::SetRes, u"M0", u"1", nullptr, u"M000", 1},
    {K::SetRes, u"M800", u"1", kMsgForceIoFormat, u"", 0},
    {K::SetRes, u"M0000", u"1", kMsgForceIoFormat, u"", 0},
    {K::SetRes, u"S01", u"1", kMsgForceIoFormat, u"", 0},  // only M numbers
    {K::SetRes, u"X1", u"0", kMsgForceIoFormat, u"", 0},
    {K::SetRes, u"", u"0", kMsgForceIoFormat, u"", 0},
    {K::Timer, u"T07F", u"65535", nullptr, u"T07F", 65535},
    {K::Timer, u"t7f", u"0", nullptr, u"T07F", 0},
    {K::Timer, u"T1", u"10", nullptr, u"T001", 10},
    {K::Timer, u"T000", u"", nullptr, u"T000", 0},  // the empty text writes 0
    {K::Timer, u"T000", u"007", kMsgForceElapsedFormat, u"", 0},
    {K::Timer, u"T000", u"00", kMsgForceElapsedFormat, u"", 0},
    {K::Timer, u"T000", u"65536", kMsgForceElapsedFormat, u"", 0},
    {K::Timer, u"T000", u"123456", kMsgForceElapsedFormat, u"", 0},
    {K::Timer, u"T000", u"12a", kMsgForceElapsedFormat, u"", 0},
    {K::Timer, u"T000", u"-1", kMsgForceElapsedFormat, u"", 0},
    {K::Timer, u"T000", u"+5", kMsgForceElapsedFormat, u"", 0},
    {K::Timer, u"T000", u" 5", kMsgForceElapsedFormat, u"", 0},
    {K::Timer, u"T000", u"５", kMsgForceElapsedFormat, u"", 0},  // a full-width digit
    {K::Timer, u"T80", u"5", kMsgForceIoFormat, u"", 0},
    {K::Timer, u"T80", u"007", kMsgForceIoFormat, u"", 0},  // the number is judged first
    {K::Counter, u"c7f", u"65535", nullptr, u"C07F", 65535},
    {K::Counter, u"C000", u"", nullptr, u"C000", 0},
    {K::Counter, u"C000", u"010", kMsgForceElapsedFormat, u"", 0},
    {K::Counter, u"C080", u"1", kMsgForceIoFormat, u"", 0},
};

TEST(ForceRules, TheToolTakesWhatTheDialogsTakeWithTheirMessages) {
  for (const RuleCase& c : kCases) {
    const std::string cli = ToUtf8(c.address) + "=" + ToUtf8(c.value) + "@3";
    SCOPED_TRACE(cli);
    // The tool picks the dialog by the number's area; a case of another area
    // would compare two different dialogs.
    const std::optional<K> routed = ForceDialogFor(c.address);
    ASSERT_TRUE(!routed || *routed == c.kind);

    ScriptedUserPort port;
    ForceMailbox mailbox;
    const bool posted = c.kind == K::SetRes
                            ? PostSetRes(mailbox, c.address, c.value == u"1", port)
                            : PostElapsed(mailbox, c.kind, c.address, c.value, port);
    cli::Force force;
    std::string error;
    const bool parsed = cli::ParseForce(cli, force, error);

    EXPECT_EQ(posted, c.message == nullptr);
    EXPECT_EQ(parsed, c.message == nullptr);
    if (c.message) {
      ASSERT_EQ(port.log.size(), 1u);
      EXPECT_EQ(port.log[0].text, c.message);
      EXPECT_EQ(error, "--force " + cli + ": " + ToUtf8(c.message));
      continue;
    }
    const ForceRequest& slot = RequestOf(mailbox, c.kind);
    EXPECT_EQ(slot.Text, c.number);
    EXPECT_EQ(slot.Value, c.accepted);
    EXPECT_EQ(force.Device, c.number);
    EXPECT_EQ(force.Value, c.accepted);
    EXPECT_EQ(force.Scan, 3);
  }
}

// The dialog's two buttons write 1 and 0: of a relay the tool takes those two
// values only, after the number has passed the dialog's rule.
TEST(ForceRules, TheToolTakesARelayValueOfZeroOrOneOnly) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"M0=01@1", "--force: the value of M000 must be 0 or 1 in 'M0=01@1'"},
      {"M0=2@1", "--force: the value of M000 must be 0 or 1 in 'M0=2@1'"},
      {"M0=@1", "--force: the value of M000 must be 0 or 1 in 'M0=@1'"},
      {"M800=2@1", "--force M800=2@1: Ｉ／Ｏ番号の書式に誤りがあります。"},
  };
  for (const auto& c : cases) {
    cli::Force force;
    std::string error;
    EXPECT_FALSE(cli::ParseForce(c.text, force, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace tavrin
