/*
 * Carries out the system test menu. TestSave renders the edit buffer through a TextImage into
 * numbered lines, writes them to a file and opens the file in a text editor. The
 * internal-variables message is assembled from four values. PrepareTestComments builds a sorted
 * comment list that covers every I/O number of four areas.
 */
#include "commands/test_menu.h"

#include "base/desktop_launcher.h"
#include "base/text.h"
#include "base/text_file.h"
#include "base/user_port.h"
#include "model/edit_buffer.h"
#include "model/ladder_program.h"
#include "model/text_image.h"

namespace tavrin {
namespace {

struct Area {
  char16_t letter;
  int count;
};
// The four areas in the order the test comments walk them.
constexpr Area kAreas[] = {{u'M', 0x800}, {u'S', 0x80}, {u'T', 0x80}, {u'C', 0x80}};

std::u16string IoNumberOf(char16_t letter, int index) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  // The letter plus three hex digits of the low 12 bits of the index, e.g. S with 0x7F gives S07F.
  return {letter, kHex[(index >> 8) & 15], kHex[(index >> 4) & 15], kHex[index & 15]};
}

}  // namespace

std::vector<std::u16string> TestSaveLines(const EditBuffer& buffer, const LadderProgram& program) {
  TextImage image;
  BuildTextImage(buffer, image);
  // The image is numbered from row 0.
  return RenderTextImage(image, 0, program);
}

std::u16string TestSave(const EditBuffer& buffer, const LadderProgram& program,
                        const std::u16string& folder, Desktop& desktop, UserPort& port) {
  const std::u16string path = folder + u"/" + kTestFileName;
  if (!WriteTextLines(path, TestSaveLines(buffer, program))) {
    port.inform(kMsgTestFileWriteFailed + path, Icon::Warning);
    // On failure, the path is reported, nothing is opened, and the empty text is returned.
    return {};
  }
  OpenInTextEditor(desktop, port, path, {});
  return path;
}

std::u16string InternalVariablesText(bool modified, int rowCount, int clipRows,
                                     int lastOutputLines) {
  // The modified flag shows as True or False, and the lines are joined with CR LF.
  return std::u16string(u"現在の内部変数\r\n") + u"プログラム変更フラグ：" +
         (modified ? u"True" : u"False") + u"\r\n" + u"ラダー図の未使用エリアの先頭：" +
         NumberText(rowCount) + u"\r\n" + u"クリップボードの未使用エリアの先頭：" +
         NumberText(clipRows) + u"\r\n" + u"アセンブリ言語プログラムの未使用エリアの先頭：" +
         NumberText(lastOutputLines);
}

void ShowInternalVariables(UserPort& port, bool modified, int rowCount, int clipRows,
                           int lastOutputLines) {
  port.inform(InternalVariablesText(modified, rowCount, clipRows, lastOutputLines),
              Icon::Information);
}

void PrepareTestComments(LadderProgram& program, std::optional<CommentList>& prepared) {
  program.Modified = true;
  // emplace replaces any list already prepared with an empty one.
  prepared.emplace();
  for (const Area& area : kAreas)
    for (int index = 0; index < area.count; ++index) {
      std::u16string number = IoNumberOf(area.letter, index);
      // Each comment is the prefix followed by the number, and AddSorted keeps the list ordered as
      // it grows.
      prepared->AddSorted({number, kTestCommentPrefix + number});
    }
}

}  // namespace tavrin
