#pragma once
// The conversion-condition file (.cdt): a type line, the ten fields, "#END" and
// the line checksum.

#include <functional>
#include <string>
#include <vector>

namespace tavrin {

struct ConversionConditions;
class UserPort;

constexpr char16_t kMsgConditionsSaved[] = u"現在の変換条件を保存しました。";
constexpr char16_t kMsgConditionsLoaded[] = u"変換条件ファイルを読み込みました。";
constexpr char16_t kMsgConditionsRejected[] =
    u"ファイルが壊れているか、変換条件ファイルではありません。\r\n"
    u"（変換条件をリセットしました。必要に応じて、再設定または再読込してください。）";
/// A failed save never leaves a broken file (the new content takes the target's
/// place only once it is complete), so the warning's second line says what is
/// there instead.
constexpr char16_t kMsgConditionsWriteFailed[] = u"現在の変換条件保存中に異常が発生しました。";
constexpr char16_t kMsgConditionsOldFileKept[] =
    u"（保存先にあったファイルは、元のまま残っています。）";
constexpr char16_t kMsgConditionsNoFileWritten[] = u"（ファイルは作成されていません。）";

constexpr char16_t kConditionsDialogFilter[] = u"変換条件ﾌｧｲﾙ(*.cdt)|*.cdt|すべてのﾌｧｲﾙ(*.*)|*.*";
constexpr char16_t kConditionsSaveTitle[] = u"変換条件ﾌｧｲﾙを保存";
constexpr char16_t kConditionsOpenTitle[] = u"変換条件ﾌｧｲﾙを開く";

/// The 13 lines of the .cdt file for |conditions|, the checksum line last.
std::vector<std::u16string> ConditionsFileLines(const ConversionConditions& conditions);

/// Writes |conditions| to |path|. Returns false when the file cannot be written
/// (or a field holds a character code page 932 cannot encode); an old file is
/// then left as it was.
bool SaveConditionsFile(const std::u16string& path, const ConversionConditions& conditions);

/// SaveConditionsFile that also gives, on failure, the whole warning to show:
/// the first line, CR LF, and whether an old file at |path| was kept.
bool SaveConditionsFile(const std::u16string& path, const ConversionConditions& conditions,
                        std::u16string& failure);

/// Reads |path| into |conditions|. On rejection (a missing or unreadable file,
/// a wrong type or end line, a short file, a wrong sum, a ladder flag the check
/// box cannot show) |conditions| holds the defaults and false is returned.
bool LoadConditionsFile(const std::u16string& path, ConversionConditions& conditions);

/// Saving as the conditions window does it after its dialog: writes the file and
/// shows the success or failure message. Returns whether the file was written.
bool SaveConditionsReporting(const std::u16string& path, const ConversionConditions& conditions,
                             UserPort& port);

/// Loading as the conditions window does it after its dialog: reads the file and
/// shows the success message, or resets to the defaults and shows the warning.
/// |read|, when given, runs between the reading and the message (the window shows
/// the new conditions behind it).
bool LoadConditionsReporting(const std::u16string& path, ConversionConditions& conditions,
                             UserPort& port, const std::function<void()>& read = {});

}  // namespace tavrin
