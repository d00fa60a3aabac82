/*
 * Read-mode navigation commands, also usable while a simulation runs. Each one returns nothing in
 * an edit mode, otherwise works out a target row and hands it to MoveTo. MoveTo sets the current
 * and top row, ends the selection and redraws the ladder. GoToLine asks for a row through the
 * UserPort and checks the answer with AcceptLineNumber, which reads its number with LeadingNumber.
 */
#include "editor/navigation.h"

#include <cmath>
#include <string>

#include "base/app_info.h"
#include "base/text.h"
#include "base/user_port.h"
#include "editor/display.h"

namespace tavrin {
namespace {

// Moves leave the mode alone, so only the grid needs repainting, not the menus.
constexpr Redraw kScreen{.Screen = true};

// Only an edit mode blocks navigation; Simulating does not.
bool Applies(const EditorState& state) { return !InEditMode(state); }

Redraw MoveTo(EditorState& state, const LadderProgram& program, int16_t current, int16_t top) {
  state.CurrentRow = current;
  state.TopRow = top;
  state.SelectionEnd = -1;
  DispLadder(state, program);
  return kScreen;
}

bool IsDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

// The number an answer begins with, read like a typed numeric field: blanks are
// skipped wherever they stand, a sign, digits, a fraction and an exponent are
// taken, the first other character ends it; 0 when it begins with no number.
double LeadingNumber(std::u16string_view answer) {
  // Blanks are dropped everywhere, so "1 2" reads as 12.
  std::string digits;
  for (char16_t ch : answer) {
    if (ch == u' ' || ch == u'\t') continue;
    // Any non-ASCII character, such as a full-width digit, ends the collected text.
    if (ch > 0x7F) break;
    digits += static_cast<char>(ch);
  }
  size_t pos = 0;
  std::string number;
  if (pos < digits.size() && (digits[pos] == '+' || digits[pos] == '-')) number += digits[pos++];
  size_t mantissa = 0;
  while (pos < digits.size() && IsDigit(static_cast<char16_t>(digits[pos])))
    number += digits[pos++], ++mantissa;
  if (pos < digits.size() && digits[pos] == '.') {
    number += digits[pos++];
    while (pos < digits.size() && IsDigit(static_cast<char16_t>(digits[pos])))
      number += digits[pos++], ++mantissa;
  }
  // No digit at all (e.g. "+", "." or "abc") gives 0, which AcceptLineNumber then refuses.
  if (mantissa == 0) return 0;
  // An exponent counts only with at least one digit, taking at most four of them: "12e" stays 12,
  // "1e2" gives 100.
  if (pos < digits.size() && (digits[pos] == 'e' || digits[pos] == 'E')) {
    std::string exponent = "e";
    size_t p = pos + 1;
    if (p < digits.size() && (digits[p] == '+' || digits[p] == '-')) exponent += digits[p++];
    size_t expDigits = 0;
    while (p < digits.size() && IsDigit(static_cast<char16_t>(digits[p])) && expDigits < 4)
      exponent += digits[p++], ++expDigits;
    if (expDigits > 0) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace

int16_t AcceptLineNumber(std::u16string_view answer, int16_t rowCount) {
  // Six or more characters are refused, blanks included, before any parsing.
  if (answer.size() >= 6) return -1;
  const double n = std::nearbyint(LeadingNumber(answer));  // ties to even
  // The range is 0..rowCount inclusive, rowCount being the row after the last circuit; e.g.
  // "9e999" overflows to infinity and is refused here.
  if (!(n >= 0 && n <= rowCount)) return -1;
  // Text with no number also parses to 0, so 0 needs the literal "0": "abc", "-0" and "0.4"
  // (rounded to 0) are all refused.
  if (n == 0 && TrimBlanks(answer) != u"0") return -1;
  return static_cast<int16_t>(n);
}

Redraw GoPrevCircuit(EditorState& state, const LadderProgram& program) {
  if (!Applies(state)) return {};
  const int16_t h = GetCircTop(program, state.CurrentRow);
  // Steps to the row above the current circuit's top and takes that circuit's top; a current
  // circuit already starting at row 0 stays at 0.
  const int16_t row = h != 0 ? GetCircTop(program, static_cast<int16_t>(h - 1)) : int16_t{0};
  return MoveTo(state, program, row, row);
}

Redraw GoNextCircuit(EditorState& state, const LadderProgram& program) {
  if (!Applies(state)) return {};
  const int16_t row = GetNextCirc(program, state.CurrentRow);
  return MoveTo(state, program, row, row);
}

Redraw GoTopCircuit(EditorState& state, const LadderProgram& program) {
  if (!Applies(state)) return {};
  return MoveTo(state, program, 0, 0);
}

Redraw GoAfterLastCircuit(EditorState& state, const LadderProgram& program) {
  if (!Applies(state)) return {};
  // RowCount is the empty row after the last circuit.
  return MoveTo(state, program, program.RowCount, program.RowCount);
}

Redraw GoToLine(EditorState& state, const LadderProgram& program, UserPort& port) {
  if (!Applies(state)) return {};
  const std::u16string answer = port.inputText(kAskLineNumber, kAppTitle, u"");
  const int16_t row = AcceptLineNumber(answer, program.RowCount);
  if (row < 0) {
    port.inform(kMsgNoSuchLine, Icon::Warning);
    return {};
  }
  return MoveTo(state, program, row, row);
}

Redraw MoveToCursor(EditorState& state, const LadderProgram& program) {
  if (!Applies(state)) return {};
  return MoveTo(state, program, state.CurrentRow, state.CurrentRow);
}

Redraw MarkErrorRow(EditorState& state, const LadderProgram& program, int16_t row) {
  // No mode check: an error row is shown whatever mode the editor is in.
  if (row < 0) return {};
  return MoveTo(state, program, row, row);
}

Redraw SetCommentDisplay(EditorState& state, const LadderProgram& program, bool on) {
  state.CommentsOn = on;
  // In an edit mode the grid is left as is and only the menu check marks are refreshed.
  if (InEditMode(state)) return {.Menus = true};
  DispLadder(state, program);
  return {.Screen = true, .Menus = true};
}

}  // namespace tavrin
