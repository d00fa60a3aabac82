#pragma once
// The compiler's error codes and their texts, and the one message box that shows
// them to the user.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {

class UserPort;

/// Error codes of the translation (101-131), the grammar check (200-208) and the
/// ladder check (1). 0 means no error.
enum CheckCode : int16_t {
  kCodeOk = 0,
  kCodeNoRowForLine = 1,
  kCodeBadSymbol = 101,
  kCodeBadElementLink = 102,
  kCodeBadBlankLink = 103,
  kCodeBadCoilSymbol = 104,
  kCodeBadCoilLink = 105,
  kCodeBadCoilBlankLink = 106,
  kCodeBadLinkLetter = 107,
  kCodeBadVerticalLink = 108,
  kCodeBadLeftRail = 109,
  kCodeTextOnBlank = 111,
  kCodeBadContactIo = 112,
  kCodeBadCoilIo = 113,
  kCodeBrokenCircuit = 120,
  kCodeNetworkLeftOver = 121,
  kCodeNoPathToCoil = 122,
  kCodeNoCoil = 123,
  kCodeMcsWithOthers = 124,
  kCodeFirstCoilUnusable = 125,
  kCodeParallelCoilUnusable = 126,
  kCodeCoilJoinedToNothing = 127,
  kCodeCoilOnBareRail = 128,
  kCodeBareLineWithOthers = 129,
  // Not among the codes the drawing rules raise: a circuit of a foreign program
  // file taller than an EditBuffer, and an expansion that would overflow its list.
  kCodeCircuitTooTall = 130,
  kCodeProgramTooLong = 131,
  kCodeEmptyProgram = 200,
  kCodeBadOperand = 201,
  kCodeBadLoadCount = 202,
  kCodeBadOrder = 203,
  kCodeMcsMcrUnpaired = 204,
  kCodeBadEnd = 205,
  kCodeCounterMisused = 206,
  kCodeTimerTwice = 207,
  kCodeCoilTwice = 208,
};

/// The text of an error code, such as "・シンボルが壊れています。" for 101; the
/// fatal-error text for any code without one of its own (0 among them).
std::u16string CheckErrorText(int code);

/// Every code that has a text of its own, ascending (the others share the fatal-error
/// text).
std::vector<int> CheckErrorCodes();

/// The whole message of ShowCheckError: "エラー ", a blank, the code, two line
/// breaks and the code's text.
std::u16string CheckErrorMessage(int code);

/// Shows CheckErrorMessage(code) with the information icon and an OK button.
void ShowCheckError(UserPort& port, int code);

}  // namespace tavrin
