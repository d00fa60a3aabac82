#include "comments/program_comment.h"

#include <algorithm>

#include "base/kept_bytes.h"
#include "comments/comment_texts.h"
#include "model/ladder_program.h"

namespace tavrin {
namespace {

// |edited| (the box's text as a comment) with the kept bytes of |old| restored where
// the user left the text alone: the box shows them as marks, and only the stretch
// between the longest unchanged beginning and end takes the box's characters. A lead
// byte kept alone stays out of the restored beginning, so that no typed character
// can join it into another.
std::u16string KeepUntouchedBytes(std::u16string_view old, std::u16string_view edited) {
  if (std::none_of(old.begin(), old.end(), IsKept)) return std::u16string(edited);
  const std::u16string shown = ShowKeptBytes(old);
  const size_t most = std::min(shown.size(), edited.size());
  size_t head = 0;
  while (head < most && shown[head] == edited[head]) ++head;
  size_t tail = 0;
  while (tail < most - head && shown[shown.size() - 1 - tail] == edited[edited.size() - 1 - tail])
    ++tail;
  while (head > 0 && IsKeptByte(old[head - 1]) &&
         IsLeadByte(static_cast<uint8_t>(old[head - 1] - kKeptByteFirst)))
    --head;
  std::u16string text(old.substr(0, head));
  text += edited.substr(head, edited.size() - head - tail);
  text += old.substr(old.size() - tail);
  return text;
}

}  // namespace

void OpenProgramCommentWindow(ProgramCommentWindow& window, const LadderProgram& program) {
  window.Text = program.ProgramComment;
  if (window.Open) return;
  window.Open = true;
  window.Editable = false;
}

void EnterProgramCommentEditMode(ProgramCommentWindow& window) {
  if (window.Open) window.Editable = true;
}

std::u16string ProgramCommentCaption(const ProgramCommentWindow& window) {
  return window.Editable ? kProgramCommentEditCaption : kProgramCommentReadCaption;
}

bool StoreProgramCommentText(const ProgramCommentWindow& window, LadderProgram& program) {
  if (!window.Open || window.Text == program.ProgramComment) return false;
  program.ProgramComment = window.Text;
  program.Modified = true;
  program.NotifyProgramChanged();
  return true;
}

bool CloseProgramCommentWindow(ProgramCommentWindow& window, LadderProgram& program) {
  const bool stored = StoreProgramCommentText(window, program);
  window.Open = false;
  window.Editable = false;
  return stored;
}

void TakeBoxText(ProgramCommentWindow& window, std::u16string_view boxText) {
  if (boxText != window.ShownBoxText)
    window.Text = KeepUntouchedBytes(window.Text, BoxTextToProgramComment(boxText));
}

std::u16string ProgramCommentToBoxText(std::u16string_view comment) {
  std::u16string box;
  box.reserve(comment.size());
  for (size_t i = 0; i < comment.size(); ++i) {
    if (comment[i] == u'\r') {
      box += u'\n';
      if (i + 1 < comment.size() && comment[i + 1] == u'\n') ++i;
    } else {
      box += comment[i];
    }
  }
  return ShowKeptBytes(box);
}

std::u16string BoxTextToProgramComment(std::u16string_view boxText) {
  std::u16string comment;
  comment.reserve(boxText.size() + boxText.size() / 8);
  for (char16_t ch : boxText) {
    if (ch == u'\n') comment += u'\r';
    comment += ch;
  }
  return comment;
}

}  // namespace tavrin
