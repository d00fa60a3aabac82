#pragma once
// frmCondition without its widgets: the values of its controls, the frames its
// timer shows for a language text, what closing accepts and stores, and loading
// and saving through its two file dialogs, which share one remembered file name.

#include <array>
#include <string>
#include <string_view>

#include "base/signal.h"

namespace tavrin {

struct ConversionConditions;
class UserPort;

constexpr char16_t kConditionCaption[] = u" [ 変換条件 ]";

/// The offered choices of the combo boxes, in the order the lists hold them.
constexpr std::array<std::u16string_view, 3> kMpuChoices = {u"Z80ｱｾﾝﾌﾞﾘ言語", u"C言語", u"命令語"};
constexpr std::array<std::u16string_view, 2> kRsvLblChoices = {u"L_", u"なし"};
constexpr std::array<std::u16string_view, 9> kLblFldChoices = {u"8",  u"9",  u"10", u"11", u"12",
                                                               u"13", u"14", u"15", u"16"};
constexpr std::array<std::u16string_view, 2> kEquChoices = {u"EQU", u"equ"};
constexpr std::array<std::u16string_view, 2> kLblChoices = {u":", u"なし"};
constexpr std::array<std::u16string_view, 3> kCmnt1Choices = {u";", u"COMMENT", u"/*"};
constexpr std::array<std::u16string_view, 2> kCmnt2Choices = {u"*/", u"なし"};

/// The check box chkOptLad: 0 unticked, 1 ticked, 2 grey (the generators read it as off).
constexpr int kCheckGrey = 2;

/// What the window's controls hold: the texts as typed, the check box's value.
struct ConditionControls {
  std::u16string Mpu;     // cboMPU
  std::u16string Work;    // txtWork
  std::u16string RsvLbl;  // cboRsvLbl
  std::u16string LblFld;  // cboLblFld
  int OptLad = 0;         // chkOptLad
  std::u16string Equ;     // cboEqu
  std::u16string Lbl;     // cboLbl
  std::u16string Cmnt1;   // cboCmnt1
  std::u16string Cmnt2;   // cboCmnt2
  std::u16string Memo;    // txtMemo

  bool operator==(const ConditionControls&) const = default;
};

/// The state of an open conditions window.
struct ConditionForm {
  ConditionControls Controls;
  /// The path chosen last in either file dialog: the next dialog's initial name.
  std::u16string FileName;
  /// Given when Controls changed, so that the window shows them at once, before a
  /// message that follows in the same command.
  Signal<> ControlsChanged;
};

/// Which frames the frame timer shows; fraBasic and fraMemo are always shown.
struct ConditionFrames {
  bool Cmnt = true;  // fraCmnt
  bool Asm = true;   // fraAsm

  bool operator==(const ConditionFrames&) const = default;
};

/// The frames for a cboMPU text: "命令語" hides the assembler frame, "C言語" also
/// the comment frame, any other text shows both.
ConditionFrames FramesFor(std::u16string_view mpu);

/// Copies the ten fields into the controls; OptLad through its numeric value (a
/// text the check box cannot show, which no accepted file holds, shows unticked).
void ShowConditions(const ConversionConditions& conditions, ConditionControls& controls);

/// Copies the controls into the conditions, the check box as its decimal value.
void TakeConditions(const ConditionControls& controls, ConversionConditions& conditions);

/// Opening the window: the controls show the conditions; no file name is remembered yet.
void OpenConditionForm(ConditionForm& form, const ConversionConditions& conditions);

/// Closing the window in whatever way. When the label width is too narrow for a
/// language other than "命令語" and "C言語", warns and gives false: the window stays
/// open and nothing changes. Otherwise stores the controls and gives true.
bool CloseConditionForm(const ConditionForm& form, ConversionConditions& conditions,
                        UserPort& port);

/// mnuFileSaveAs: stores the controls at once (without the width rule), asks for a
/// file from the remembered name, writes it and tells how that went.
void SaveConditionForm(ConditionForm& form, ConversionConditions& conditions, UserPort& port);

/// mnuFileOpen: asks for a file from the remembered name and reads it; the
/// controls then show the file's conditions, or the defaults after a rejected
/// file, and the message follows. Gives whether a file was read and accepted.
bool LoadConditionForm(ConditionForm& form, ConversionConditions& conditions, UserPort& port);

}  // namespace tavrin
