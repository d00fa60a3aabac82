#pragma once
// Building blocks for the editor tests: a program with circuits of chosen heights,
// an editor state wired to a scripted user and a temporary clipboard file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "editor/editor_state.h"
#include "editor/symbol_commands.h"
#include "model/ladder_program.h"
#include "support/ladder_drawing.h"
#include "support/temp_dir.h"

namespace tavrin {
// Readable failures for the screen data.
void PrintTo(const ScreenCell& cell, std::ostream* os);
void PrintTo(const LineNumberBox& box, std::ostream* os);
}  // namespace tavrin

namespace tavrin::testing {

/// A cell from a symbol letter, the link letters it carries ("UDLR" in any order)
/// and its I/O text.
LadderCell MakeCell(char16_t symbol, std::u16string_view links = u"", std::u16string io = u"");

/// Appends a circuit of |rows| rows (more than seven too, as only a foreign file
/// holds them): every row holds a contact with |io| in column 0 wired across to a
/// coil in column 6 (M100, then M101); rows are joined by a vertical link in column 1.
void AppendCircuitOfRows(LadderProgram& program, int rows, const std::u16string& io = u"M000");

/// Appends circuits of the given heights.
void AppendCircuits(LadderProgram& program, const std::vector<int>& heights);

/// The rows of |program| 0..RowCount-1 as text, one string per row, for exact
/// comparisons: each cell as symbol, links and "/" I/O text.
std::vector<std::u16string> RowTexts(const LadderProgram& program);
std::u16string RowText(const LadderRow& row);

/// A scripted user that also notes the default answer of every input box.
class EditorPort : public ScriptedUserPort {
 public:
  std::u16string inputText(const std::u16string& prompt, const std::u16string& title,
                           const std::u16string& defaultText) override {
    defaults.push_back(defaultText);
    return ScriptedUserPort::inputText(prompt, title, defaultText);
  }
  std::vector<std::u16string> defaults;
};

/// One drawing step of the user: put the cursor on (Row, Col), run Command and,
/// when it asks for an I/O number, give Answer.
struct DrawStep {
  int Row, Col;
  SymbolCommand Command;
  std::u16string Answer;
};

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() { state.ClipPath = temp.file("temp.clp"); }

  /// Runs the steps through the symbol commands, as the user would.
  void Draw(const std::vector<DrawStep>& steps);

  TempDir temp;
  LadderProgram program;
  EditorState state;
  EditorPort port;
};

}  // namespace tavrin::testing
