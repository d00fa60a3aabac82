/*
 * Reads a comment file up to a byte limit, decodes it from code page 932 and reads its fields two
 * at a time as I/O number and comment. Each pair is checked and then replaces any item of the same
 * number. The first bad pair stops the import, and the pairs taken in before it stay in the list.
 */
#include "comments/comment_import.h"

#include "base/app_info.h"
#include "base/text.h"
#include "base/text_file.h"
#include "base/user_port.h"
#include "comments/comment_field_reader.h"
#include "comments/comment_list.h"
#include "comments/comment_text.h"
#include "comments/comment_texts.h"
#include "model/io_number.h"

namespace tavrin {

int ImportCommentFile(const std::u16string& path, CommentList& list, bool& modified,
                      UserPort& port) {
  std::string bytes;
  // A missing, unreadable or oversized file all get the same message.
  if (ReadRegularFile(path, kMaxCommentFileBytes, bytes) != ReadFailure::kNone) {
    port.inform(kMsgImportReadError, Icon::Warning);
    return 0;
  }
  if (bytes.empty()) {
    port.inform(kMsgNoCommentData, Icon::Warning);
    return 0;
  }

  const std::u16string text = DecodeCp932(bytes);
  CommentFieldReader reader(text);
  int taken = 0;
  std::u16string ioField;
  std::u16string commentField;
  // Skipped pairs count too: the limit is on pairs read, not on pairs taken in.
  for (int pair = 0; pair < kMaxImportPairs && !reader.AtEnd(); ++pair) {
    // An odd number of fields fails here: a last I/O number with no comment after it makes Next
    // give End.
    if (reader.Next(ioField) != CommentFieldReader::Status::Field ||
        reader.Next(commentField) != CommentFieldReader::Status::Field) {
      port.inform(kMsgImportReadError, Icon::Warning);
      return taken;
    }
    // Tested before the I/O number, so a pair with an empty comment is skipped even when its
    // number is bad.
    if (TrimBlanks(commentField).empty()) continue;

    const std::u16string trimmedIo = TrimBlanks(ioField);
    const std::u16string io = NormalizeIo(trimmedIo);
    if (io.empty()) {
      port.inform(kMsgBadImportIoPrefix + trimmedIo + kMsgBadImportIoSuffix, Icon::Warning);
      return taken;
    }
    std::u16string stored = CheckCommentText(commentField, kCommentWidth, port);
    if (stored.empty()) {
      port.inform(kMsgBadImportCommentPrefix + io + kMsgBadImportCommentSuffix, Icon::Warning);
      return taken;
    }
    // When the key is absent FindKey gives -1 and RemoveAt removes nothing, so the pair is simply
    // added.
    list.RemoveAt(list.FindKey(io));
    list.AddSorted({io, std::move(stored)});
    modified = true;
    ++taken;
  }
  return taken;
}

int ImportComments(CommentList& list, bool& modified, UserPort& port) {
  const std::u16string path =
      port.chooseOpenPath(std::u16string(kAppTitle) + kImportDialogCaption, kCommentFileFilter);
  // A cancelled dialog gives an empty path, and the list is left as it was.
  if (path.empty()) return 0;
  return ImportCommentFile(path, list, modified, port);
}

}  // namespace tavrin
