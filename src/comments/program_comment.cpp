#include "comments/program_comment.h"

#include "comments/comment_texts.h"
#include "model/ladder_program.h"

namespace tavrin {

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
  if (boxText != window.ShownBoxText) window.Text = BoxTextToProgramComment(boxText);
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
  return box;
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
