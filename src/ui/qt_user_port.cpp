#include "ui/qt_user_port.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "base/app_info.h"
#include "base/save_name.h"
#include "ui/file_filter.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

namespace tavrin {
namespace {

QMessageBox::Icon QtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons QtButtons(Buttons buttons) {
  switch (buttons) {
    case Buttons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

// The first button is the default, as in every message box of the system.
QMessageBox::StandardButton FirstButton(Buttons buttons) {
  return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? QMessageBox::Ok
                                                                : QMessageBox::Yes;
}

// Closing the box without a button counts as its way out: Cancel, else No, else OK.
Answer EscapeAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
      return Answer::Cancel;
    case Buttons::YesNo:
      return Answer::No;
    case Buttons::Ok:
      break;
  }
  return Answer::Ok;
}

// A name as the system keeps it may use "\" between folders.
void SelectInitialName(QFileDialog& dialog, const std::u16string& initialName) {
  QString initial = ToQString(initialName);
  initial.replace(u'\\', u'/');
  if (!initial.isEmpty()) dialog.selectFile(initial);
}

Answer ShowMessage(QWidget* owner, const std::u16string& text, Buttons buttons, Icon icon,
                   QMessageBox::StandardButton defaultButton) {
  OpenedCentred<QMessageBox> box(QtIcon(icon), ToQString(kAppTitle), DisplayText(text),
                                 QtButtons(buttons), owner);
  box.setDefaultButton(defaultButton);
  box.setTextFormat(Qt::PlainText);
  switch (box.exec()) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return EscapeAnswer(buttons);
  }
}

// The save dialog. Qt's own dialog, never the desktop's, so that it speaks Japanese
// with the rest of the system and the two rules below hold: a typed name without an
// extension gets the chosen filter's, and the overwrite question, asked while the
// dialog stays open, is about that final name.
class SaveFileDialog : public OpenedCentred<QFileDialog> {
 public:
  SaveFileDialog(QWidget* owner, const std::u16string& title, const std::u16string& filter)
      : OpenedCentred<QFileDialog>(owner, ToQString(title), QString(), QtFileFilter(filter)),
        filter_(filter) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite);
  }

  /// The accepted path, extension included.
  const std::u16string& chosenPath() const { return chosen_; }

  void accept() override {
    const QStringList typed = selectedFiles();
    if (typed.isEmpty()) return;
    const int filterIndex = static_cast<int>(nameFilters().indexOf(selectedNameFilter()));
    const std::u16string path =
        SaveNameWithExtension(filter_, filterIndex, FromQString(typed.constFirst()));
    const QFileInfo target(ToQString(path));
    if (target.isDir()) {
      // A typed folder name opens that folder, as the dialog does by itself.
      if (ToQString(path) == typed.constFirst()) QFileDialog::accept();
      return;
    }
    if (target.exists() && ShowMessage(this, OverwriteQuestion(path), Buttons::YesNo, Icon::Warning,
                                       QMessageBox::No) != Answer::Yes)
      return;
    chosen_ = path;
    QFileDialog::accept();
  }

 private:
  std::u16string filter_;
  std::u16string chosen_;
};

}  // namespace

Answer QtUserPort::ask(const std::u16string& text, Buttons buttons, Icon icon) {
  return ShowMessage(parent_, text, buttons, icon, FirstButton(buttons));
}

std::u16string QtUserPort::inputText(const std::u16string& prompt, const std::u16string& title,
                                     const std::u16string& defaultText) {
  OpenedCentred<QInputDialog> dialog(parent_);
  dialog.setWindowTitle(ToQString(title));
  dialog.setLabelText(DisplayText(prompt));
  dialog.setTextValue(ToQString(defaultText));
  dialog.setInputMode(QInputDialog::TextInput);
  WidenToShowCaption(&dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  return FromQString(dialog.textValue());
}

std::u16string QtUserPort::chooseOpenPath(const std::u16string& title,
                                          const std::u16string& filter) {
  return chooseOpenPathFrom(title, filter, {});
}

std::u16string QtUserPort::chooseOpenPathFrom(const std::u16string& title,
                                              const std::u16string& filter,
                                              const std::u16string& initialName) {
  OpenedCentred<QFileDialog> dialog(parent_, ToQString(title), QString(), QtFileFilter(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  SelectInitialName(dialog, initialName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return FromQString(dialog.selectedFiles().constFirst());
}

std::u16string QtUserPort::chooseSavePath(const std::u16string& title, const std::u16string& filter,
                                          const std::u16string& initialName) {
  SaveFileDialog dialog(parent_, title, filter);
  SelectInitialName(dialog, initialName);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.chosenPath();
}

}  // namespace tavrin
