#include "ui/qt_user_port.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "model/app_info.h"
#include "ui/file_filter.h"
#include "ui/qt_text.h"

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

}  // namespace

Answer QtUserPort::ask(const std::u16string& text, Buttons buttons, Icon icon) {
  QMessageBox box(QtIcon(icon), ToQString(kAppTitle), DisplayText(text), QtButtons(buttons),
                  parent_);
  box.setDefaultButton(FirstButton(buttons));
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

std::u16string QtUserPort::inputText(const std::u16string& prompt, const std::u16string& title,
                                     const std::u16string& defaultText) {
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(ToQString(title));
  dialog.setLabelText(DisplayText(prompt));
  dialog.setTextValue(ToQString(defaultText));
  dialog.setInputMode(QInputDialog::TextInput);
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
  QFileDialog dialog(parent_, ToQString(title), QString(), QtFileFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  SelectInitialName(dialog, initialName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return FromQString(dialog.selectedFiles().constFirst());
}

std::u16string QtUserPort::chooseSavePath(const std::u16string& title, const std::u16string& filter,
                                          const std::u16string& initialName) {
  QFileDialog dialog(parent_, ToQString(title), QString(), QtFileFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  SelectInitialName(dialog, initialName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return FromQString(dialog.selectedFiles().constFirst());
}

}  // namespace tavrin
