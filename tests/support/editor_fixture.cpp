/*
 * Provides shared helpers for editor tests. Two PrintTo overloads let gtest print screen cells and
 * line-number boxes readably in failure messages. Small builders make ladder cells and whole
 * circuits, and flatteners turn rows into text so programs can be compared as strings.
 * EditorTest::Draw replays drawing steps through the editor's symbol commands, feeding each step's
 * answer through the scripted port.
 */
#include "support/editor_fixture.h"

#include <utility>

#include "base/text.h"

namespace tavrin {

void PrintTo(const ScreenCell& cell, std::ostream* os) {
  *os << ToUtf8(std::u16string{cell.Symbol, cell.Node, cell.LowerLink})
      << " io=" << ToUtf8(cell.IoText) << " pictures=" << ToUtf8(PictureName(cell.Left)) << ","
      << ToUtf8(PictureName(cell.Lower)) << "," << ToUtf8(PictureName(cell.SymL)) << ","
      << ToUtf8(PictureName(cell.Sym)) << "," << ToUtf8(PictureName(cell.SymR)) << " comment=\""
      << ToUtf8(cell.Comment) << "\"";
}

void PrintTo(const LineNumberBox& box, std::ostream* os) {
  // Indexed by the integer value of box.Colour.
  static const char* kColours[] = {"light grey", "white", "cyan", "yellow"};
  *os << "\"" << ToUtf8(box.Text) << "\" " << kColours[static_cast<int>(box.Colour)];
}

}  // namespace tavrin

namespace tavrin::testing {

// Each U, D, L or R in links sets the matching link field to that letter, and other characters are
// skipped, so "LR" sets the left and right links.
LadderCell MakeCell(char16_t symbol, std::u16string_view links, std::u16string io) {
  LadderCell cell;
  cell.Symbol = symbol;
  for (char16_t link : links) {
    if (link == u'U') cell.UpLink = u'U';
    if (link == u'D') cell.DownLink = u'D';
    if (link == u'L') cell.LeftLink = u'L';
    if (link == u'R') cell.RightLink = u'R';
  }
  cell.IoText = std::move(io);
  return cell;
}

// Each row is an "A io" contact followed by five '-' cells, with coil M100 on row 0 and M101 on
// later rows. Every row after the first adds the pair {r, 1}, so 3 rows give {1, 1} and {2, 1}.
void AppendCircuitOfRows(LadderProgram& program, int rows, const std::u16string& io) {
  std::vector<std::vector<std::u16string>> tokens;
  std::vector<std::pair<int, int>> links;
  for (int r = 0; r < rows; ++r) {
    tokens.push_back({u"A " + io, u"-", u"-", u"-", u"-", u"-", r == 0 ? u"M100" : u"M101"});
    if (r > 0) links.push_back({r, 1});
  }
  DrawCircuit(program, tokens, links);
}

void AppendCircuits(LadderProgram& program, const std::vector<int>& heights) {
  for (int height : heights) AppendCircuitOfRows(program, height);
}

// Each cell becomes its symbol plus its four link characters, with "/io" appended when it has I/O
// text, and cells are separated by single spaces.
std::u16string RowText(const LadderRow& row) {
  std::u16string text;
  for (const LadderCell& cell : row) {
    if (!text.empty()) text += u' ';
    text += cell.Symbol;
    text += cell.UpLink;
    text += cell.DownLink;
    text += cell.LeftLink;
    text += cell.RightLink;
    if (!cell.IoText.empty()) text += u"/" + cell.IoText;
  }
  return text;
}

std::vector<std::u16string> RowTexts(const LadderProgram& program) {
  std::vector<std::u16string> rows;
  for (int r = 0; r < program.RowCount; ++r)
    rows.push_back(RowText(program.Cells[static_cast<size_t>(r)]));
  return rows;
}

void EditorTest::Draw(const std::vector<DrawStep>& steps) {
  for (const DrawStep& step : steps) {
    state.Buffer.CursorRow = static_cast<int16_t>(step.Row);
    state.Buffer.CursorCol = static_cast<int16_t>(step.Col);
    port.texts.push_back(step.Answer);
    RunSymbolCommand(state, program, port, step.Command);
    // A command that does not ask leaves its (empty) answer unused.
    if (!port.texts.empty()) {
      // If the command never asked, its answer is still queued, so it must be empty. Popping it
      // keeps the next step's answer at the front.
      ASSERT_EQ(port.texts.front(), u"") << "unused answer";
      port.texts.pop_front();
    }
  }
}

}  // namespace tavrin::testing
