/*
 * Asks for the cursor cell's I/O number in one of three forms, chosen by the cell. A [SET], [RES]
 * or [CLR] tag keeps its tag, a cell whose symbol is 'C' takes a number and an optional preset,
 * and any other cell takes a single number. Each typed answer is made half-width before
 * NormalizeIo checks it, and the buffer is shown again unless the entry ended early.
 */
#include "editor/io_entry.h"

#include "base/app_info.h"
#include "base/text.h"
#include "base/user_port.h"
#include "base/width_forms.h"
#include "editor/display.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

constexpr char16_t kAskIo[] = u"Ｉ／Ｏ番号を入力してください。";
constexpr char16_t kAskIoAndPreset[] = u"Ｉ／Ｏ番号（と設定値）を入力してください。";
constexpr char16_t kFormatHead[] = u"\r\n\r\n書式";
constexpr char16_t kFormatM[] = u"\r\n ・Ｍ０～Ｍ７ＦＦ";
constexpr char16_t kFormatS[] = u"\r\n ・Ｓ０～Ｓ７Ｆ";
constexpr char16_t kFormatContactT[] = u"\r\n ・Ｔ０～Ｃ７Ｆ";
constexpr char16_t kFormatC[] = u"\r\n ・Ｃ０～Ｃ７Ｆ";
constexpr char16_t kFormatTimer[] = u"\r\n ・Ｔ０～Ｔ７Ｆ＋空白＋０～６５５３５";
constexpr char16_t kFormatCounter[] = u"\r\n ・Ｃ０～Ｃ７Ｆ＋空白＋０～６５５３５";

std::u16string Title() { return std::u16string(kAppTitle) + u" [ I/O番号 ]"; }

bool IsBareInstruction(std::u16string_view text) {
  return text == u"[MCS]" || text == u"[MCR]" || text == u"[END]";
}

// The tag of a counter-clear, set or reset coil, or empty.
std::u16string_view TagOf(std::u16string_view text) {
  // A text shorter than five characters comes back whole and matches none of the tags.
  const std::u16string_view tag = text.substr(0, 5);
  return tag == u"[SET]" || tag == u"[RES]" || tag == u"[CLR]" ? tag : std::u16string_view();
}

// The typed answer in half-width form; empty when cancelled.
std::u16string Ask(UserPort& port, const std::u16string& prompt,
                   const std::u16string& defaultText) {
  return ToHalfWidth(port.inputText(prompt, Title(), defaultText));
}

}  // namespace

Redraw EnterIoNumber(EditorState& state, const LadderProgram& program, UserPort& port) {
  // In read mode nothing happens and nothing needs redrawing.
  if (!InEditMode(state)) return {};
  EditBuffer& buffer = state.Buffer;
  KeepCursorInBuffer(buffer);
  LadderCell& cell = buffer.At(buffer.CursorRow, buffer.CursorCol);
  // A copy, since cell.IoText is overwritten below.
  const std::u16string text = cell.IoText;

  // [MCS], [MCR] and [END] are refused only in the last column.
  if (IsBareInstruction(text) && buffer.CursorCol == kColumns - 1) {
    port.inform(kMsgNoIoNumberHere, Icon::Warning);
    return {};
  }

  if (const std::u16string tag(TagOf(text)); !tag.empty()) {
    const std::u16string prompt =
        std::u16string(kAskIo) + kFormatHead + (tag == u"[CLR]" ? kFormatC : kFormatM);
    const std::u16string answer =
        Ask(port, prompt, TrimBlanks(std::u16string_view(text).substr(5)));
    if (answer.empty()) return {};
    const std::u16string io = NormalizeIo(answer);
    if (io.empty()) {
      port.inform(kMsgBadIoNumber, Icon::Warning);
    } else {
      cell.IoText = tag + u" " + io;
    }
  } else if (cell.Symbol != u'C') {
    const std::u16string prompt =
        std::u16string(kAskIo) + kFormatHead + kFormatM + kFormatS + kFormatContactT + kFormatC;
    const std::u16string answer = Ask(port, prompt, text);
    if (answer.empty()) return {};
    // Words after the first are ignored.
    const std::u16string word = FirstWord(answer);
    if (word.empty()) return {};  // blanks only: nothing to take
    const std::u16string io = NormalizeIo(word);
    if (io.empty()) {
      port.inform(kMsgBadIoNumber, Icon::Warning);
    } else {
      cell.IoText = io;
      CursorRight(buffer);
    }
  } else {
    const std::u16string prompt = std::u16string(kAskIoAndPreset) + kFormatHead + kFormatM +
                                  kFormatS + kFormatTimer + kFormatCounter;
    const std::u16string answer = Ask(port, prompt, text);
    if (answer.empty()) return {};
    const std::u16string io = NormalizeIo(FirstWord(answer));
    const std::u16string preset = SecondWord(answer);
    if (io.empty()) {
      port.inform(kMsgBadIoNumber, Icon::Warning);
    } else if (preset.empty()) {
      // Without a preset the number is stored alone; with one, the preset is stored as typed once
      // IsPresetText gives a non-empty answer.
      cell.IoText = io;
    } else if (!IsPresetText(preset).empty()) {
      cell.IoText = io + u" " + preset;
    } else {
      port.inform(kMsgBadPreset, Icon::Warning);
    }
  }
  // The buffer is shown again after a stored number and after a warning alike.
  DispEditBuf(state, program);
  return {.Screen = true};
}

}  // namespace tavrin
