#pragma once
// The program comment window (frmPrgCmnt) as a working copy of ProgramComment:
// opened read-only, made editable on request, stored when it closes.

#include <string>
#include <string_view>

namespace tavrin {

struct LadderProgram;

struct ProgramCommentWindow {
  bool Open = false;
  bool Editable = false;
  /// The text box's text, lines separated by CR LF as in ProgramComment.
  std::u16string Text;
  /// What the box gave back right after it was filled: an untouched box still gives it.
  std::u16string ShownBoxText;
};

/// mnuEditPrgCmnt (the caller runs it only in read mode): the box takes
/// ProgramComment, dropping edits not yet stored. A window not yet open opens
/// read-only; an open one keeps its read-only or editable state.
void OpenProgramCommentWindow(ProgramCommentWindow& window, const LadderProgram& program);

/// mnuEditEdit: the text becomes editable until the window closes.
void EnterProgramCommentEditMode(ProgramCommentWindow& window);

/// The caption's text after the application title: read mode or edit mode.
std::u16string ProgramCommentCaption(const ProgramCommentWindow& window);

/// Stores the text of an open window as ProgramComment when it differs, setting
/// Modified; the window stays open. Gives whether ProgramComment changed.
bool StoreProgramCommentText(const ProgramCommentWindow& window, LadderProgram& program);

/// Closing in whatever way: a text that differs from ProgramComment is stored and
/// sets Modified. Gives whether ProgramComment changed; a closed window is left alone.
bool CloseProgramCommentWindow(ProgramCommentWindow& window, LadderProgram& program);

/// The text box's text |boxText| becomes the window's text, unless it is still what the
/// box showed (ShownBoxText): an untouched comment keeps every character, also line
/// ends a box cannot show as they are (a lone LF or CR). In an edited one, bytes kept
/// from the file (shown as marks) stay before and after the stretch the edits changed.
void TakeBoxText(ProgramCommentWindow& window, std::u16string_view boxText);

/// The comment as a text box shows it: every CR LF (and lone CR) as one LF, bytes
/// that stand for no character as their replacement marks.
std::u16string ProgramCommentToBoxText(std::u16string_view comment);
/// A text box's text as a comment: every LF as CR LF.
std::u16string BoxTextToProgramComment(std::u16string_view boxText);

}  // namespace tavrin
