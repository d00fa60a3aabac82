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
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "centred_on.h"
#include "support/temp_dir.h"
#include "ui/qt_text.h"
#include "ui/qt_translations.h"
#include "when_modal.h"

namespace tavrin {
namespace {

// Filters alternate description and pattern, separated by "|"; the file dialog shows each
// description, and "*.*" comes through as "(*)".
constexpr char16_t kProgramFilter[] = u"ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)|*.lad|すべてのﾌｧｲﾙ(*.*)|*.*";
constexpr char16_t kSaveTitle[] = u"Tavrin [ ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙを保存 ]";

// Types |name| into the file dialog and presses its open or save button. Typed
// text is what the dialog takes at once; a file selected in its list is known only
// once the dialog's folder model has caught up, which a loaded machine delays.
void TypeAndSave(QFileDialog* dialog, const QString& name) {
  // Only the name field is set, so the dialog reads exactly the typed text and does not wait for
  // its folder listing.
  dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
  // accept is called through the meta-object, so the dialog's own accept handling runs, including
  // the overwrite question in the overwrite test.
  QMetaObject::invokeMethod(dialog, "accept");
}

// Each case clicks one button and checks the Answer it maps to, along with the box's caption,
// text, icon and button set.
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
    // The CRLF in the message reaches the box as a single line feed.
    EXPECT_EQ(port.ask(u"一行目\r\n二行目", c.buttons, c.icon), c.answer);
    EXPECT_EQ(title, QStringLiteral("Tavrin"));
    EXPECT_EQ(text, QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(icon, c.icon == Icon::Warning    ? QMessageBox::Warning
                    : c.icon == Icon::Question ? QMessageBox::Question
                                               : QMessageBox::Information);
    // The expected set as a bitmask, e.g. YesNoCancel gives Yes | No | Cancel.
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
  // The prompt, the caption and the offered text, in that order; the offered "M0" is replaced by
  // what the user typed.
  EXPECT_EQ(port.inputText(u"番号\r\n書式", u"Tavrin [ I/O番号 ]", u"M0"), u"M012");
  EXPECT_EQ(title, QStringLiteral("Tavrin [ I/O番号 ]"));
  EXPECT_EQ(label, QStringLiteral("番号\n書式"));
  EXPECT_EQ(offered, QStringLiteral("M0"));

  // Cancelling returns an empty string, even though text was typed first.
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
    // The open dialog accepts only a file that already exists.
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    TypeAndSave(dialog, ToQString(dir.file("a.lad")));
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
    dialog->reject();
  });
  // The save dialog's mode is AcceptSave; rejecting it returns an empty path.
  EXPECT_EQ(port.chooseSavePath(kSaveTitle, u"ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)|*.lad", dir.file("a.lad")), u"");
}

TEST(QtUserPortTest, SaveDialogAddsTheChosenFiltersExtension) {
  testing::TempDir dir;
  QtUserPort port;
  struct Case {
    QString typed;
    int filter;  // the name filter chosen in the dialog
    std::u16string expected;
  };
  // With the first filter, a bare name gains ".lad", a name that already ends in ".lad" keeps its
  // single extension and another extension is left alone; the all-files filter adds nothing.
  const std::vector<Case> cases = {
      {QStringLiteral("selfhold"), 0, dir.file("selfhold.lad")},
      {QStringLiteral("selfhold.lad"), 0, dir.file("selfhold.lad")},
      {QStringLiteral("notes.txt"), 0, dir.file("notes.txt")},
      {QStringLiteral("selfhold"), 1, dir.file("selfhold")},
  };
  for (const Case& c : cases) {
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      // The dialog is pointed at the temp directory so the typed bare names resolve inside it.
      dialog->setDirectory(QString::fromStdString(dir.path().string()));
      dialog->selectNameFilter(dialog->nameFilters().at(c.filter));
      TypeAndSave(dialog, c.typed);
    });
    EXPECT_EQ(port.chooseSavePath(kSaveTitle, kProgramFilter, u""), c.expected)
        << c.typed.toStdString();
  }
}

TEST(QtUserPortTest, OverwriteQuestionIsAboutTheNameWithItsExtension) {
  // given selfhold.lad on disk, then typing "selfhold" asks about selfhold.lad; No
  // keeps the dialog open for another name, Yes gives the path.
  testing::TempDir dir;
  testing::WriteBytes(dir.file("selfhold.lad"), "old");
  QtUserPort port;
  // Answered No first, then Yes, against the same existing file.
  for (const bool replace : {false, true}) {
    QString question;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool dialogStayed = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      dialog->setDirectory(QString::fromStdString(dir.path().string()));
      // Set up before the name is typed, because the overwrite question opens modally from within
      // the dialog's accept.
      WhenModal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        defaultButton = box->standardButton(box->defaultButton());
        box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
      });
      TypeAndSave(dialog, QStringLiteral("selfhold"));
      dialogStayed = dialog->isVisible();
      if (dialogStayed) dialog->reject();
    });
    EXPECT_EQ(port.chooseSavePath(kSaveTitle, kProgramFilter, u""),
              replace ? dir.file("selfhold.lad") : u"");
    EXPECT_EQ(question, QStringLiteral("'selfhold.lad' は既に存在します。\n上書きしますか？"));
    // The question's default button is No, so just pressing Enter does not overwrite.
    EXPECT_EQ(defaultButton, QMessageBox::No);
    EXPECT_EQ(dialogStayed, !replace);
  }
  // Choosing to replace only returns the path; the file on disk is untouched.
  EXPECT_EQ(testing::ReadBytes(dir.file("selfhold.lad")), "old");
}

TEST(QtUserPortTest, StandardButtonsSpeakJapanese) {
  // The translator is removed and deleted at the end, so later tests in this process see Qt's
  // untranslated texts.
  QTranslator* translator = InstallQtTranslations(*qApp);
  ASSERT_NE(translator, nullptr) << "qtbase_ja.qm (package qt6-translations-l10n) is missing";
  QtUserPort port;
  QStringList texts;
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
      texts << box->button(button)->text();
    box->button(QMessageBox::Cancel)->click();
  });
  port.ask(u"質問", Buttons::YesNoCancel, Icon::Question);
  QString fileNameLabel;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    fileNameLabel = dialog->labelText(QFileDialog::FileName);
    dialog->reject();
  });
  port.chooseOpenPath(u"Tavrin", kProgramFilter);
  QCoreApplication::removeTranslator(translator);
  delete translator;
  EXPECT_EQ(texts, QStringList({"はい(&Y)", "いいえ(&N)", "キャンセル"}));
  EXPECT_EQ(fileNameLabel, QStringLiteral("ファイル名(&N):"));
}

TEST(QtUserPortTest, MissingTranslationLeavesQtTextsAsTheyAre) {
  testing::TempDir dir;
  // An empty folder holds no Qt translation file, so nothing is installed and Qt's own texts stay
  // in English.
  EXPECT_EQ(InstallQtTranslations(*qApp, QString::fromStdString(dir.path().string())), nullptr);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

TEST(QtUserPortTest, DialogsOpenCentredOnTheirOwner) {
  QWidget owner;
  owner.setGeometry(100, 80, 600, 440);  // the middle of the 800 x 600 offscreen screen
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  // The port is given an owner window, and each of its four dialogs must open centred on that
  // window.
  QtUserPort port(&owner);
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    ExpectCentredOn(box, &owner);
    box->accept();
  });
  port.ask(u"中央に出ます。", Buttons::Ok, Icon::Information);
  WhenModal<QInputDialog>([&](QInputDialog* dialog) {
    ExpectCentredOn(dialog, &owner);
    dialog->reject();
  });
  port.inputText(u"Ｉ／Ｏ番号を入力してください。", u"Tavrin [ I/O番号 ]", u"");
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    ExpectCentredOn(dialog, &owner);
    dialog->reject();
  });
  port.chooseOpenPath(u"Tavrin", kProgramFilter);
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    ExpectCentredOn(dialog, &owner);
    dialog->reject();
  });
  port.chooseSavePath(kSaveTitle, kProgramFilter, u"");
}

TEST(QtUserPortTest, InputBoxIsWideEnoughForItsCaption) {
  // given a prompt narrower than its caption, then the box is still wider than the
  // caption in a bold face, with room for the window manager's buttons.
  QtUserPort port;
  const QString title = QStringLiteral("Tavrin [ I/O番号 ]");
  int width = 0;
  WhenModal<QInputDialog>([&](QInputDialog* dialog) {
    width = dialog->frameGeometry().width();
    dialog->reject();
  });
  port.inputText(u"番号", FromQString(title), u"");
  QFont bold = QApplication::font();
  bold.setBold(true);
  // The margin of 100 leaves room beside the bold caption for the window manager's buttons.
  EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100);
}

// chooseOpenPathFrom opens in the folder of the remembered path and preselects that file, so
// accepting at once returns it.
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
  // dir.file("") ends in a separator, which chopped(1) removes to match
  // directory().absolutePath().
  EXPECT_EQ(folder, ToQString(dir.file("")).chopped(1));
  EXPECT_EQ(selected, QStringList{ToQString(dir.file("a.cdt"))});
}

}  // namespace
}  // namespace tavrin
