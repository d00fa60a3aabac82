// The real dialogs of the application, answered by a simulated user.

#include "ui/qt_user_port.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "support/temp_dir.h"
#include "ui/qt_text.h"
#include "when_modal.h"

namespace tavrin {
namespace {

TEST(QtUserPortTest, MessageBoxLooksAndAnswers) {
  QtUserPort port;
  struct Case {
    Buttons buttons;
    Icon icon;
    QMessageBox::StandardButton click;
    Answer answer;
  };
  const std::vector<Case> cases = {
      {Buttons::YesNoCancel, Icon::Question, QMessageBox::No, Answer::No},
      {Buttons::YesNoCancel, Icon::Question, QMessageBox::Cancel, Answer::Cancel},
      {Buttons::OkCancel, Icon::Warning, QMessageBox::Ok, Answer::Ok},
      {Buttons::YesNo, Icon::Question, QMessageBox::Yes, Answer::Yes},
      {Buttons::Ok, Icon::Information, QMessageBox::Ok, Answer::Ok},
  };
  for (const Case& c : cases) {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    WhenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = static_cast<int>(box->standardButtons());
      box->button(c.click)->click();
    });
    EXPECT_EQ(port.ask(u"一行目\r\n二行目", c.buttons, c.icon), c.answer);
    EXPECT_EQ(title, QStringLiteral("Tavrin"));
    EXPECT_EQ(text, QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(icon, c.icon == Icon::Warning    ? QMessageBox::Warning
                    : c.icon == Icon::Question ? QMessageBox::Question
                                               : QMessageBox::Information);
    const int expected = c.buttons == Buttons::YesNoCancel
                             ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                         : c.buttons == Buttons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                         : c.buttons == Buttons::YesNo    ? QMessageBox::Yes | QMessageBox::No
                                                          : int(QMessageBox::Ok);
    EXPECT_EQ(buttons, expected);
  }
}

TEST(QtUserPortTest, InputBoxGivesTheTextOrNothing) {
  QtUserPort port;
  QString title, label, offered;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QInputDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    label = dialog->labelText();
    offered = dialog->textValue();
    dialog->setTextValue(QStringLiteral("M012"));
    dialog->accept();
  });
  EXPECT_EQ(port.inputText(u"番号\r\n書式", u"Tavrin [ I/O番号 ]", u"M0"), u"M012");
  EXPECT_EQ(title, QStringLiteral("Tavrin [ I/O番号 ]"));
  EXPECT_EQ(label, QStringLiteral("番号\n書式"));
  EXPECT_EQ(offered, QStringLiteral("M0"));

  WhenModal([](QWidget* modal) {
    qobject_cast<QInputDialog*>(modal)->setTextValue(QStringLiteral("typed"));
    qobject_cast<QDialog*>(modal)->reject();
  });
  EXPECT_EQ(port.inputText(u"番号", u"Tavrin", u"M0"), u"");
}

TEST(QtUserPortTest, FileDialogsGiveThePathOrNothing) {
  testing::TempDir dir;
  testing::WriteBytes(dir.file("a.lad"), "x");
  QtUserPort port;
  QString title;
  QStringList filters;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->selectFile(ToQString(dir.file("a.lad")));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  EXPECT_EQ(port.chooseOpenPath(u"Tavrin [ ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙを開く ]",
                                u"ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)|*.lad|すべてのﾌｧｲﾙ(*.*)|*.*"),
            dir.file("a.lad"));
  EXPECT_EQ(title, QStringLiteral("Tavrin [ ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙを開く ]"));
  EXPECT_EQ(filters, QStringList({"ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)", "すべてのﾌｧｲﾙ(*.*) (*)"}));

  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    dialog->reject();
  });
  EXPECT_EQ(port.chooseSavePath(u"Tavrin [ ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙを保存 ]", u"ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)|*.lad",
                                dir.file("a.lad")),
            u"");
}

TEST(QtUserPortTest, OpenDialogStartsFromTheRememberedName) {
  testing::TempDir dir;
  testing::WriteBytes(dir.file("a.cdt"), "x");
  QtUserPort port;
  QString folder;
  QStringList selected;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    folder = dialog->directory().absolutePath();
    selected = dialog->selectedFiles();
    QMetaObject::invokeMethod(dialog, "accept");
  });
  EXPECT_EQ(port.chooseOpenPathFrom(u"変換条件ﾌｧｲﾙを開く", u"変換条件ﾌｧｲﾙ(*.cdt)|*.cdt",
                                    dir.file("a.cdt")),
            dir.file("a.cdt"));
  EXPECT_EQ(folder, ToQString(dir.file("")).chopped(1));
  EXPECT_EQ(selected, QStringList{ToQString(dir.file("a.cdt"))});
}

}  // namespace
}  // namespace tavrin
