#pragma once
// The commands of the I/O comment window (frmCmnt) on its list. |selected| is the
// selected item's index, or -1 when none is selected. Each command that changes
// the list sets |modified| (the program's Modified flag), except the special-memory
// comments; every refusal is a message and leaves the list as it was.

#include "comments/comment_list.h"

namespace tavrin {

class CommentInputDialog;
class UserPort;

/// Add (mnuEditIns): the dialog opens empty; a key already listed is refused.
/// Gives the new item's index, or -1 when nothing was added.
int AddComment(CommentList& list, bool& modified, CommentInputDialog& dialog, UserPort& port);

/// Change (mnuEditCng, or a double-click): the dialog opens with the item's key
/// locked and its text; the item is replaced. Gives the new item's index, or -1.
int ChangeComment(CommentList& list, int selected, bool& modified, CommentInputDialog& dialog,
                  UserPort& port);

/// Delete (mnuEditDel). Gives whether the item was removed.
bool DeleteComment(CommentList& list, int selected, bool& modified, UserPort& port);

/// Clear all (mnuFileClearAll), after an OK/Cancel confirmation. Gives whether the
/// list was emptied.
bool ClearAllComments(CommentList& list, bool& modified, UserPort& port);

/// Special-memory comments (mnuFileSpecial): every item whose key begins with "S"
/// is removed and the eight special-relay comments are added. Modified is left alone.
void AddSpecialComments(CommentList& list);

/// Closing the window, in whatever way: the table is rebuilt from the list. A list
/// longer than the table is refused with a message, the table is left as it was and
/// false tells the window to stay open.
bool CloseCommentWindow(const CommentList& list, LadderProgram& program, UserPort& port);

}  // namespace tavrin
