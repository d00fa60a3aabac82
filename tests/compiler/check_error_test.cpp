/*
 * Checks the messages for compiler check errors: ShowCheckError puts exactly one Ok box with an
 * information icon through the user port, whose text is "エラー", the code, a blank line and the
 * code's text. CheckErrorText gives 126 and 129 the same text, and gives 0, negative and unlisted
 * codes the fatal-error text.
 */
#include "compiler/check_error.h"

#include <gtest/gtest.h>

#include "base/scripted_user_port.h"
#include "base/text.h"

namespace tavrin {
namespace {

TEST(CheckError, ShowsCodeAndTextInOneInformationBox) {
  ScriptedUserPort port;
  ShowCheckError(port, 101);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(ToUtf8(port.log[0].text), "エラー  101\r\n\r\n・シンボルが壊れています。");
  EXPECT_EQ(port.log[0].buttons, Buttons::Ok);
  EXPECT_EQ(port.log[0].icon, Icon::Information);
}

TEST(CheckError, EveryCodeHasItsText) {
  const std::pair<int, const char*> cases[] = {
      {1, "・予期しないエラー（重度）が発生しました。"},
      {104, "・シンボルが壊れています。"},
      {108, "・接続要素が壊れています。"},
      {109, "・左母線が壊れています。"},
      {121, "・回路接続に誤りがあるか、仕様上の制約により変換できません。"},
      {126, "・同一回路内に、［ＭＣＲ］［ＥＮＤ］と他のコイルが共存しています。"},
      {129, "・同一回路内に、［ＭＣＲ］［ＥＮＤ］と他のコイルが共存しています。"},
      {130, "・回路の行数が７行を超えています。"},
      {131, "・命令語の行数が上限を超えました。"},
      {200, "・ラダー図がありません。"},
      {208, "・コイルが２重コイルになっています。"},
      {0, "・致命的なエラーが発生しました。"},
      {110, "・致命的なエラーが発生しました。"},
      {-5, "・致命的なエラーが発生しました。"},
      {209, "・致命的なエラーが発生しました。"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(ToUtf8(CheckErrorText(code)), text) << code;
  EXPECT_EQ(ToUtf8(CheckErrorMessage(0)), "エラー  0\r\n\r\n・致命的なエラーが発生しました。");
}

}  // namespace
}  // namespace tavrin
