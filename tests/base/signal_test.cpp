// The signal's connections: who is called, in what order, and how a token ends its
// connection whichever of the signal and the receiver goes first.

#include "base/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {
namespace {

TEST(SignalTest, SlotsAreCalledInConnectionOrderWithTheArguments) {
  Signal<int, const std::string&> signal;
  std::vector<std::string> calls;
  Connection first = signal.connect(
      [&](int n, const std::string& s) { calls.push_back("first " + std::to_string(n) + s); });
  Connection second = signal.connect(
      [&](int n, const std::string& s) { calls.push_back("second " + std::to_string(n) + s); });
  signal.notify(7, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"first 7x", "second 7x"}));
}

TEST(SignalTest, EndingAConnectionStopsOnlyItsSlot) {
  // Given two slots, then each way of ending one leaves the other connected.
  enum class End { Disconnect, Destroy, MoveOver };
  for (End end : {End::Disconnect, End::Destroy, End::MoveOver}) {
    SCOPED_TRACE(static_cast<int>(end));
    Signal<> signal;
    std::vector<char> calls;
    Connection kept = signal.connect([&] { calls.push_back('k'); });
    auto ended = std::make_optional(signal.connect([&] { calls.push_back('e'); }));
    switch (end) {
      case End::Disconnect:
        ended->disconnect();
        break;
      case End::Destroy:
        ended.reset();
        break;
      case End::MoveOver:
        *ended = Connection();
        break;
    }
    signal.notify();
    EXPECT_EQ(calls, std::vector<char>{'k'});
    EXPECT_EQ(signal.size(), 1u);
    EXPECT_TRUE(kept.connected());
  }
}

TEST(SignalTest, AMovedTokenKeepsTheConnection) {
  Signal<> signal;
  int calls = 0;
  Connection moved;
  {
    Connection first = signal.connect([&] { ++calls; });
    moved = std::move(first);
    EXPECT_FALSE(first.connected());
  }
  signal.notify();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(moved.connected());
}

TEST(SignalTest, ATokenOutlivingItsSignalEndsQuietly) {
  Connection token;
  {
    Signal<> signal;
    token = signal.connect([] {});
    EXPECT_TRUE(token.connected());
  }
  EXPECT_FALSE(token.connected());
  token.disconnect();  // the signal is gone: nothing to do, nothing to crash on
}

TEST(SignalTest, ASlotMayEndConnectionsWhileTheSignalRuns) {
  // Given a slot that ends its own connection and the next one, then neither runs
  // again and the one it ended does not run in this emission either.
  Signal<> signal;
  std::vector<char> calls;
  Connection second;
  Connection first = signal.connect([&] {
    calls.push_back('1');
    first.disconnect();
    second.disconnect();
  });
  second = signal.connect([&] { calls.push_back('2'); });
  Connection third = signal.connect([&] { calls.push_back('3'); });
  signal.notify();
  signal.notify();
  EXPECT_EQ(calls, (std::vector<char>{'1', '3', '3'}));
}

TEST(SignalTest, ASlotConnectedDuringAnEmissionIsCalledFromTheNextOne) {
  Signal<> signal;
  std::vector<char> calls;
  std::vector<Connection> added;
  Connection adder = signal.connect([&] {
    calls.push_back('a');
    if (added.empty()) added.push_back(signal.connect([&] { calls.push_back('n'); }));
  });
  signal.notify();
  signal.notify();
  EXPECT_EQ(calls, (std::vector<char>{'a', 'a', 'n'}));
}

TEST(SignalTest, ACopyOfAnOwnerStartsWithoutTheOriginalsSlots) {
  struct Owner {
    Signal<> changed;
  };
  Owner original;
  int calls = 0;
  Connection token = original.changed.connect([&] { ++calls; });
  Owner copy = original;
  copy.changed.notify();
  EXPECT_EQ(calls, 0);
  copy = Owner();  // assigning a value keeps the receivers of the one assigned to
  original = copy;
  original.changed.notify();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tavrin
