#pragma once
// The system test menu (shown after a start with "/TESTMODE"): the edit buffer
// written to a file as it would print, the internal variables, and a comment for
// every I/O number prepared for the I/O comment window.

#include <optional>
#include <string>
#include <vector>

#include "comments/comment_list.h"

namespace tavrin {

class Desktop;
class UserPort;
struct EditBuffer;
struct LadderProgram;

constexpr char16_t kTestFileName[] = u"test.txt";
constexpr char16_t kMsgTestFileWriteFailed[] = u"テストファイルを書き込めません。\r\n";
constexpr char16_t kTestCommentPrefix[] = u"ｺﾚﾊ";
/// The number of I/O numbers of the four areas.
constexpr int kAllIoNumbers = 2432;

/// The lines of the test file: the text image of |buffer| numbered from row 0,
/// without indent.
std::vector<std::u16string> TestSaveLines(const EditBuffer& buffer, const LadderProgram& program);

/// mnuTestSave: writes TestSaveLines to |folder|/test.txt (created or replaced) and
/// opens it in a text editor without taking the focus. A failed write is reported
/// and opens nothing. Gives the file's path, or the empty text when it was not written.
std::u16string TestSave(const EditBuffer& buffer, const LadderProgram& program,
                        const std::u16string& folder, Desktop& desktop, UserPort& port);

/// The five lines of mnuTestVar, joined with CR LF.
std::u16string InternalVariablesText(bool modified, int rowCount, int clipRows,
                                     int lastOutputLines);

/// mnuTestVar: InternalVariablesText in an information message.
void ShowInternalVariables(UserPort& port, bool modified, int rowCount, int clipRows,
                           int lastOutputLines);

/// mnuTestCmnt: Modified becomes true and |prepared| becomes the I/O comment
/// window's next list: for every I/O number from M000 to C07F, the number and the
/// 7-character text "ｺﾚﾊ" and the number, each at its sorted place. The comment
/// table itself is left as it is.
void PrepareTestComments(LadderProgram& program, std::optional<CommentList>& prepared);

}  // namespace tavrin
