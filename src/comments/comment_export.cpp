#include "comments/comment_export.h"

#include "base/app_info.h"
#include "base/save_name.h"
#include "base/text.h"
#include "base/text_file.h"
#include "base/user_port.h"
#include "comments/comment_list.h"
#include "comments/comment_texts.h"

namespace tavrin {

std::vector<std::u16string> CommentFileLines(const CommentList& list) {
  std::vector<std::u16string> lines;
  lines.reserve(static_cast<size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i)
    lines.push_back(TrimBlanks(list.Item(i).Key) + u"," + TrimBlanks(list.Item(i).Text));
  return lines;
}

bool WriteCommentFile(const CommentList& list, const std::u16string& path, UserPort& port) {
  // The whole file is written beside the old one and then put in its place, so a
  // failed export never leaves a half-written comment file behind.
  const bool ok = list.Empty() ? TruncateFile(path) : WriteTextLines(path, CommentFileLines(list));
  if (!ok) port.inform(kMsgCommentWriteFailed, Icon::Warning);
  return ok;
}

std::u16string CommentFileNameFor(std::u16string_view programPath) {
  return ReplaceExtension(programPath, u"csv");
}

bool ExportComments(const CommentList& list, const std::u16string& programPath, UserPort& port) {
  // The program's own name with .csv: proposing the program file itself put it one
  // Enter and one Yes away from being overwritten with comment lines.
  const std::u16string path =
      port.chooseSavePath(std::u16string(kAppTitle) + kExportDialogCaption, kCommentFileFilter,
                          CommentFileNameFor(programPath));
  if (path.empty()) return false;
  return WriteCommentFile(list, path, port);
}

}  // namespace tavrin
