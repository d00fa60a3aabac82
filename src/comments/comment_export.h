#pragma once
// Comment export (mnuEditExport): the window's list written as a comment file,
// one "I/O number,comment" line per item, in code page 932 with CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class CommentList;
class UserPort;

/// The lines of the comment file for |list|: key and text without their leading and
/// trailing blanks, joined by a comma; nothing quoted. An empty list gives no line.
std::vector<std::u16string> CommentFileLines(const CommentList& list);

/// Writes |list| to |path| (an empty list gives a file of length 0). On failure
/// shows the write-failure message, leaves any old file as it was, and gives false.
bool WriteCommentFile(const CommentList& list, const std::u16string& path, UserPort& port);

/// The name the export offers for the program at |programPath|: the same name with the
/// extension .csv ("/work/motor.lad" gives "/work/motor.csv").
std::u16string CommentFileNameFor(std::u16string_view programPath);

/// The export command: the save dialog proposes CommentFileNameFor(|programPath|), then
/// WriteCommentFile.
/// Gives false when cancelled or failed. Modified is never touched.
bool ExportComments(const CommentList& list, const std::u16string& programPath, UserPort& port);

}  // namespace tavrin
