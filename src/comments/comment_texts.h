#pragma once
// The texts the comment windows show: messages, captions after the application
// title, and the file-dialog filter of comment files.

namespace tavrin {

// Messages of the I/O comment window, its input dialog and the comment check.
constexpr char16_t kMsgCommentExists[] = u"コメントはすでに登録されています。";
constexpr char16_t kMsgNoComments[] = u"コメントはありません。";
constexpr char16_t kMsgSelectToChange[] = u"変更対象を選択してください。";
constexpr char16_t kMsgSelectToDelete[] = u"削除対象を選択してください。";
constexpr char16_t kMsgClearAllComments[] = u"全コメントを消去します。";
constexpr char16_t kMsgBadIoNumber[] = u"Ｉ／Ｏ番号に誤りがあります。";
constexpr char16_t kMsgBadComment[] = u"コメントに誤りがあります。";
constexpr char16_t kMsgFullWidthRefused[] = u"全角文字は入力できません。";
constexpr char16_t kAskAcceptTextSuffix[] = u"'としてもよいですか。";

// Messages of comment export and import; the import ones are built as prefix + item + suffix.
constexpr char16_t kMsgCommentWriteFailed[] = u"コメント保存中に異常が発生しました。";
constexpr char16_t kMsgNoCommentData[] = u"コメントデータがありません。";
constexpr char16_t kMsgBadImportIoPrefix[] = u"規定外のＩ／Ｏ番号 ";
constexpr char16_t kMsgBadImportIoSuffix[] = u" があるため、インポートを打ち切ります。";
constexpr char16_t kMsgBadImportCommentPrefix[] = u"Ｉ／Ｏ番号 ";
constexpr char16_t kMsgBadImportCommentSuffix[] =
    u" のコメントが規定外であるため、インポートを打ち切ります。";
constexpr char16_t kMsgImportReadError[] =
    u"ファイルがこわれているか、コメントファイルでないため、インポートを打ち切ります。";
// Shown when the window closes with more comments than the table holds.
constexpr char16_t kMsgTooManyComments[] =
    u"コメントの数が2433を超えているため、保存できません。コメントを削除してから閉じてください。";

// Window and dialog captions, each following the application title.
constexpr char16_t kCommentWindowCaption[] = u" [ I/Oｺﾒﾝﾄ ]";
constexpr char16_t kCommentInputCaption[] = u" [ I/Oｺﾒﾝﾄ入力 ]";
constexpr char16_t kExportDialogCaption[] = u" [ I/Oｺﾒﾝﾄをﾌｧｲﾙへ書込(ｴｸｽﾎﾟｰﾄ) ]";
constexpr char16_t kImportDialogCaption[] = u" [ I/Oｺﾒﾝﾄをﾌｧｲﾙから追加読込(ｲﾝﾎﾟｰﾄ) ]";
constexpr char16_t kCommentFileFilter[] = u"CSV形式(*.csv)|*.csv|すべてのﾌｧｲﾙ(*.*)|*.*";
constexpr char16_t kProgramCommentReadCaption[] = u" [ ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ ] 読出ﾓｰﾄﾞ";
constexpr char16_t kProgramCommentEditCaption[] = u" [ ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ ] 編集ﾓｰﾄﾞ";

}  // namespace tavrin
