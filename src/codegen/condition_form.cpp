/*
 * Carries the conditions window's logic without its widgets. ConditionControls mirror the ten
 * fields as the controls hold them, and Show and Take copy values between the controls and
 * ConversionConditions. Open, Close, Save and Load are the window's commands. Both dialogs share
 * the form's FileName, so the path chosen last seeds the next dialog. Close applies the
 * label-width rule before it stores anything; Save stores without that rule; Load refreshes the
 * controls through its callback before the message appears.
 */
#include "codegen/condition_form.h"

#include "base/text.h"
#include "base/user_port.h"
#include "codegen/conditions_file.h"
#include "codegen/conversion_conditions.h"

namespace tavrin {

ConditionFrames FramesFor(std::u16string_view mpu) {
  // "命令語" hides only the assembler frame and "C言語" hides both frames; any other text, even a
  // mistyped one, shows both.
  if (mpu == kMpuIL) return {true, false};
  if (mpu == kMpuC) return {false, false};
  return {true, true};
}

void ShowConditions(const ConversionConditions& conditions, ConditionControls& controls) {
  controls.Mpu = conditions.Mpu;
  controls.Work = conditions.Work;
  controls.RsvLbl = conditions.RsvLbl;
  controls.LblFld = conditions.LblFld;
  // A text that LadderFlagValue rejects shows as 0, so taking the controls back writes "0" in its
  // place.
  controls.OptLad = LadderFlagValue(conditions.OptLad).value_or(0);
  controls.Equ = conditions.Equ;
  controls.Lbl = conditions.Lbl;
  controls.Cmnt1 = conditions.Cmnt1;
  controls.Cmnt2 = conditions.Cmnt2;
  controls.Memo = conditions.Memo;
}

void TakeConditions(const ConditionControls& controls, ConversionConditions& conditions) {
  conditions.Mpu = controls.Mpu;
  conditions.Work = controls.Work;
  conditions.RsvLbl = controls.RsvLbl;
  conditions.LblFld = controls.LblFld;
  // The value is stored as "0", "1" or "2"; only "1" later turns the ladder picture on, so a grey
  // box stores "2" and reads as off.
  conditions.OptLad = NumberText(controls.OptLad);
  conditions.Equ = controls.Equ;
  conditions.Lbl = controls.Lbl;
  conditions.Cmnt1 = controls.Cmnt1;
  conditions.Cmnt2 = controls.Cmnt2;
  conditions.Memo = controls.Memo;
}

void OpenConditionForm(ConditionForm& form, const ConversionConditions& conditions) {
  ShowConditions(conditions, form.Controls);
  form.FileName.clear();
}

bool CloseConditionForm(const ConditionForm& form, ConversionConditions& conditions,
                        UserPort& port) {
  const ConditionControls& c = form.Controls;
  // The rule is checked before TakeConditions, so a refused close leaves the stored conditions as
  // they were.
  if (!LabelFieldAccepted(c.Mpu, c.LblFld, c.RsvLbl, c.Lbl)) {
    port.inform(kMsgLabelFieldTooNarrow, Icon::Warning);
    return false;
  }
  TakeConditions(c, conditions);
  return true;
}

void SaveConditionForm(ConditionForm& form, ConversionConditions& conditions, UserPort& port) {
  TakeConditions(form.Controls, conditions);
  const std::u16string path =
      port.chooseSavePath(kConditionsSaveTitle, kConditionsDialogFilter, form.FileName);
  // A cancelled dialog gives an empty path. The controls are already stored, but the remembered
  // name stays as it was and no file is written.
  if (path.empty()) return;
  form.FileName = path;
  SaveConditionsReporting(path, conditions, port);
}

bool LoadConditionForm(ConditionForm& form, ConversionConditions& conditions, UserPort& port) {
  const std::u16string path =
      port.chooseOpenPathFrom(kConditionsOpenTitle, kConditionsDialogFilter, form.FileName);
  if (path.empty()) return false;
  // The name is remembered before reading, so even a rejected file seeds the next dialog.
  form.FileName = path;
  // A rejected file has put the defaults in place: either way the controls show
  // the current conditions before the message tells what happened.
  return LoadConditionsReporting(path, conditions, port, [&form, &conditions] {
    ShowConditions(conditions, form.Controls);
    // The signal is given only after Controls hold the new values, so a listener redraws from
    // current data.
    form.ControlsChanged.notify();
  });
}

}  // namespace tavrin
