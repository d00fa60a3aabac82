/*
 * Carries out the I/O comment window's commands on its CommentList. Each command first checks the
 * list and the selection and, on refusal, informs through the port and returns -1 or false before
 * anything changes. On success it sets |modified| before changing the list. Closing writes the
 * list back into the program's table and tells the program only when that store succeeds.
 */
#include "comments/comment_commands.h"

#include "base/kept_bytes.h"
#include "base/user_port.h"
#include "comments/comment_input.h"
#include "comments/comment_texts.h"
#include "comments/special_comments.h"

namespace tavrin {
namespace {

// -1, the value for no selection, fails here just as an index past the end does.
bool ValidSelection(const CommentList& list, int selected) {
  return selected >= 0 && selected < list.Count();
}

}  // namespace

int AddComment(CommentList& list, bool& modified, CommentInputDialog& dialog, UserPort& port) {
  CommentInput input = dialog.Show(u"", u"", false);
  if (input.Cancelled()) return -1;
  // Duplicate keys are refused here, since FindKey and the import only ever reach the first item
  // with a key.
  if (list.FindKey(input.Io) >= 0) {
    port.inform(kMsgCommentExists, Icon::Warning);
    return -1;
  }
  modified = true;
  return list.AddSorted({std::move(input.Io), std::move(input.Text)});
}

int ChangeComment(CommentList& list, int selected, bool& modified, CommentInputDialog& dialog,
                  UserPort& port) {
  if (list.Empty()) {
    port.inform(kMsgNoComments, Icon::Warning);
    return -1;
  }
  if (!ValidSelection(list, selected)) {
    port.inform(kMsgSelectToChange, Icon::Warning);
    return -1;
  }
  const CommentEntry& item = list.Item(selected);
  // The box shows what the list shows: the text's kept bytes as their marks.
  CommentInput input = dialog.Show(item.Key, ShowKeptBytes(item.Text), true);
  if (input.Cancelled()) return -1;
  modified = true;
  // Removal followed by AddSorted: with a changed text the item may sort to a new place, so the
  // returned index can differ from |selected|.
  list.RemoveAt(selected);
  return list.AddSorted({std::move(input.Io), std::move(input.Text)});
}

bool DeleteComment(CommentList& list, int selected, bool& modified, UserPort& port) {
  if (list.Empty()) {
    port.inform(kMsgNoComments, Icon::Warning);
    return false;
  }
  if (!ValidSelection(list, selected)) {
    port.inform(kMsgSelectToDelete, Icon::Warning);
    return false;
  }
  modified = true;
  list.RemoveAt(selected);
  return true;
}

bool ClearAllComments(CommentList& list, bool& modified, UserPort& port) {
  if (list.Empty()) {
    port.inform(kMsgNoComments, Icon::Warning);
    return false;
  }
  // Any answer but Ok leaves the list and |modified| untouched.
  if (port.ask(kMsgClearAllComments, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return false;
  modified = true;
  list.Clear();
  return true;
}

void AddSpecialComments(CommentList& list) {
  // Walked backwards so that RemoveAt shifts only items already visited.
  for (int i = list.Count() - 1; i >= 0; --i)
    if (list.Item(i).Key.starts_with(u'S')) list.RemoveAt(i);
  for (const CommentEntry& entry : kSpecialComments) list.AddSorted(entry);
}

bool CloseCommentWindow(const CommentList& list, LadderProgram& program, UserPort& port) {
  // The program hears of the change only after the whole list fitted into its table.
  if (StoreCommentList(list, program)) {
    program.NotifyProgramChanged();
    return true;
  }
  port.inform(kMsgTooManyComments, Icon::Warning);
  return false;
}

}  // namespace tavrin
