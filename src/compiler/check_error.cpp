/*
 * Maps a check code to its message text by binary search over kCodeTexts, and falls back to the
 * single kFatalText for any code the table lacks, 0 included. CheckErrorCodes lists the table's
 * codes in table order. CheckErrorMessage puts the code's number and two line breaks in front of
 * that text. ShowCheckError passes the finished message to the UserPort with the information icon.
 */
#include "compiler/check_error.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/text.h"
#include "base/user_port.h"

namespace tavrin {
namespace {

// One table entry; text views a string literal, so it stays valid for the whole run and is copied
// into a std::u16string only when returned.
struct CodeText {
  int code;
  std::u16string_view text;
};

// Sorted by code.
constexpr CodeText kCodeTexts[] = {
    {1, u"・予期しないエラー（重度）が発生しました。"},
    {101, u"・シンボルが壊れています。"},
    {102, u"・接続要素が壊れています。"},
    {103, u"・接続要素が壊れています。"},
    {104, u"・シンボルが壊れています。"},
    {105, u"・接続要素が壊れています。"},
    {106, u"・接続要素が壊れています。"},
    {107, u"・接続要素が壊れています。"},
    {108, u"・接続要素が壊れています。"},
    {109, u"・左母線が壊れています。"},
    {111, u"・不要なＩ／Ｏ番号があります。"},
    {112, u"・接点のＩ／Ｏ番号に誤りがあります。"},
    {113, u"・コイルのＩ／Ｏ番号に誤りがあります。"},
    {120, u"・回路が壊れています。"},
    {121, u"・回路接続に誤りがあるか、仕様上の制約により変換できません。"},
    {122, u"・回路がないか、回路接続に誤りがあります。"},
    {123, u"・コイルがないか、誤った位置にあります。"},
    {124, u"・［ＭＣＳ］に不要なコイル、線が接続されています。"},
    {125, u"・コイルのＩ／Ｏ番号に誤りがあるか、［ＭＣＲ］［ＥＮＤ］と接点が一緒にあります。"},
    {126, u"・同一回路内に、［ＭＣＲ］［ＥＮＤ］と他のコイルが共存しています。"},
    {127, u"・コイル接続に誤りがあります。"},
    {128, u"・コイルが左母線と直結しています。"},
    {129, u"・同一回路内に、［ＭＣＲ］［ＥＮＤ］と他のコイルが共存しています。"},
    {130, u"・回路の行数が７行を超えています。"},
    {131, u"・命令語の行数が上限を超えました。"},
    {200, u"・ラダー図がありません。"},
    {201, u"・Ｉ／Ｏ番号に誤りがあります。"},
    {202, u"・命令語の組み合わせが正しくありません。"},
    {203, u"・必要な接点がないか、不要な接点があります。"},
    {204, u"・［ＭＣＳ］と［ＭＣＲ］が対になっていません。"},
    {205, u"・［ＥＮＤ］がないか、正しい位置にありません。"},
    {206, u"・カウンタが２重コイルになっているか、カウンタと［ＣＬＲ］が対になっていません。"},
    {207, u"・タイマが２重コイルになっています。"},
    {208, u"・コイルが２重コイルになっています。"},
};

constexpr std::u16string_view kFatalText = u"・致命的なエラーが発生しました。";

}  // namespace

std::u16string CheckErrorText(int code) {
  const auto* end = std::end(kCodeTexts);
  // lower_bound only works because kCodeTexts is sorted ascending; an entry out of order could
  // make a listed code fall through to the fatal text.
  const auto* found = std::lower_bound(std::begin(kCodeTexts), end, code,
                                       [](const CodeText& e, int c) { return e.code < c; });
  // lower_bound returns the first entry not below code, so the equality test is needed: code 110
  // lands on 111 and gets the fatal text.
  if (found != end && found->code == code) return std::u16string(found->text);
  return std::u16string(kFatalText);
}

std::vector<int> CheckErrorCodes() {
  std::vector<int> codes;
  for (const CodeText& entry : kCodeTexts) codes.push_back(entry.code);
  return codes;
}

std::u16string CheckErrorMessage(int code) {
  return u"エラー  " + NumberText(code) + u"\r\n\r\n" + CheckErrorText(code);
}

void ShowCheckError(UserPort& port, int code) {
  port.inform(CheckErrorMessage(code), Icon::Information);
}

}  // namespace tavrin
