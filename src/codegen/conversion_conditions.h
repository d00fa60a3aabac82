#pragma once
// The conversion conditions: the user's choices for code generation, their
// defaults, the reading of the word "なし", and the label-width rule that the
// conditions window applies when it closes.

#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

constexpr char16_t kMpuZ80[] = u"Z80ｱｾﾝﾌﾞﾘ言語";
constexpr char16_t kMpuC[] = u"C言語";
constexpr char16_t kMpuIL[] = u"命令語";

/// The word that stands for the empty text in RsvLbl, Lbl, Cmnt1 and Cmnt2.
constexpr char16_t kNoneWord[] = u"なし";

/// The widest label field the generators lay out. A typed width beyond it is
/// read as this width, so that a mistyped huge number cannot make every
/// generated line gigabytes long.
constexpr int kMaxLabelField = 255;

constexpr char16_t kMsgLabelFieldTooNarrow[] =
    u"「ラベルフィールド文字数」を「予約ラベル先頭文字列」＋「ラベル末尾識別記号」＋６文字以上にし"
    u"てください。";

/// The ten settings of a conversion, in the order of the .cdt file. Every field
/// is kept as typed; nothing is validated on entry.
struct ConversionConditions {
  std::u16string Mpu;
  std::u16string Work;
  std::u16string RsvLbl;
  std::u16string LblFld;
  std::u16string OptLad;
  std::u16string Equ;
  std::u16string Lbl;
  std::u16string Cmnt1;
  std::u16string Cmnt2;
  std::u16string Memo;

  ConversionConditions() { SetDefaults(); }
  void SetDefaults();

  bool operator==(const ConversionConditions&) const = default;
};

/// Stores the ten defaults into |conditions|.
void SetDefaultConditions(ConversionConditions& conditions);

/// The empty text when |text| without leading and trailing blanks is "なし",
/// otherwise |text| unchanged.
std::u16string StripNone(std::u16string_view text);

/// The label field width W of a LblFld text: the decimal number the text begins
/// with (after leading blanks; a sign, a fraction or anything else ends it), 0
/// when it begins with none, at most kMaxLabelField. "12.7" gives 12, "abc" 0.
int LabelFieldWidth(std::u16string_view lblFld);

/// The closing rule of the conditions window: true when the window may close
/// with these texts of its controls. For "C言語" and "命令語" any width passes;
/// otherwise W must exceed the lengths of the stripped prefix and suffix plus 5.
bool LabelFieldAccepted(std::u16string_view mpu, std::u16string_view lblFld,
                        std::u16string_view rsvLbl, std::u16string_view lbl);

/// The check-box value an OptLad text shows: the decimal number (blanks around it
/// allowed) rounded half to even, when that is 0 (unticked), 1 (ticked) or 2
/// (grey); nothing for any other text.
std::optional<int> LadderFlagValue(std::u16string_view optLad);

/// The ladder-flag rule: true when the check box can show |optLad|. The generators
/// and the expansion still read only "1" as on.
bool LadderFlagShowable(std::u16string_view optLad);

/// Whether the conversion keeps the ladder picture: the expansion adds the drawing
/// of each circuit as comment lines and the generators pass them on. Only OptLad
/// exactly "1" is on; " 1", "1.0" and a grey "2" are off.
bool WantsLadderPicture(const ConversionConditions& conditions);

}  // namespace tavrin
