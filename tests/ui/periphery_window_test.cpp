// The About box, the system test menu, the conversion result in a text editor,
// and the desktop behind them (a fake one, and the real one over stand-in
// programs on the search path).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <map>

#include "base/desktop_launcher.h"
#include "base/scripted_user_port.h"
#include "base/text.h"
#include "codegen/conversion_run.h"
#include "editor/display.h"
#include "help/about_box.h"
#include "support/fake_desktop.h"
#include "support/ladder_drawing.h"
#include "support/temp_dir.h"
#include "ui/about_window.h"
#include "ui/conversion_controller.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"
#include "ui/qt_desktop.h"
#include "ui/qt_text.h"
#include "ui/splash_window.h"
#include "when_modal.h"

namespace tavrin {
namespace {

using testing::FakeDesktop;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Sets an environment variable for one test.
class ScopedEnv {
 public:
  // Saves the old value and, separately, whether the variable was set at all, because qgetenv
  // returns an empty array both for an unset variable and for one set to empty.
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  // Restores the saved value, or unsets the variable if it had none before. In a fixture, members
  // declared after this one are destroyed first, so they still see the test's value while they are
  // torn down.
  ~ScopedEnv() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  // Holds the caller's pointer, not a copy, so the name must outlive the object; every name passed
  // in this file is a string literal.
  const char* name_;
  QByteArray old_;
  bool had_;
};

// Members are built in declaration order: the temp dir exists before XDG_DATA_HOME is pointed into
// it, and the port exists before the window that uses it. Destruction runs the other way, so the
// window goes before the environment is restored and before the folder is removed.
class PeripheryTest : public ::testing::Test {
 protected:
  PeripheryTest()
      : data("XDG_DATA_HOME", QFile::encodeName(ToQString(dir.file("data")))), window(port) {
    window.Load(u"/TESTMODE");
    // The fixture keeps a raw pointer before moving ownership into the window, so tests can read
    // the fake's attempts and change its behaviour later; the pointer is valid only while the
    // window keeps the desktop.
    auto fake = std::make_unique<FakeDesktop>();
    // Tests that need the failure path set this back to false, as the TestSave test does.
    fake->handlesEverything = true;
    desktop = fake.get();
    window.setDesktop(std::move(fake));
  }

  TempDir dir;
  ScopedEnv data;
  ScriptedUserPort port;
  LadderWindow window;
  FakeDesktop* desktop;
};

// The WhenModal callback runs while the About dialog is open modally, so every measurement is
// copied into locals before Escape closes it; the expectations run only after runCommand returns.
TEST_F(PeripheryTest, AboutBoxIsLaidOutAsItShouldBe) {
  window.resize(900, 700);
  window.show();
  std::map<QString, QString> texts;
  QWidget* box = nullptr;
  QRect boxGeometry;
  bool fixedSize = false, noMinMax = false, defaultOk = false, link = false;
  std::vector<int> tops;
  int iconRight = 0, labelsLeft = 0;
  WhenModal([&](QWidget* dialog) {
    box = dialog;
    boxGeometry = dialog->frameGeometry();
    for (const char* name :
         {"lblProductName", "lblVersion", "lblLegal", "lblSupport", "lblSupport2"}) {
      auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
      texts[QString::fromLatin1(name)] = label ? label->text() : QStringLiteral("(none)");
      // Only labels that were found add a top, and the OK button's top is pushed last, so
      // is_sorted checks that the labels run top to bottom with OK below them all.
      if (label) tops.push_back(label->geometry().top());
    }
    // The modal widget opened by mnuHelpAbout is taken to be the AboutWindow, so its controls can
    // be reached directly.
    auto* about = static_cast<AboutWindow*>(dialog);
    tops.push_back(about->cmdOK->geometry().top());
    iconRight = about->imgAbout->geometry().right();
    labelsLeft = about->lblProductName->geometry().left();
    texts[QStringLiteral("tip")] = about->lblSupport2->toolTip();
    texts[QStringLiteral("caption")] = dialog->windowTitle();
    link = about->lblSupport2->font().underline() &&
           about->lblSupport2->palette().color(QPalette::WindowText) == QColor(Qt::blue);
    // Equal minimum and maximum sizes mean the box cannot be resized.
    fixedSize = dialog->minimumSize() == dialog->maximumSize();
    noMinMax =
        !(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    defaultOk = about->cmdOK->isDefault() && about->cmdOK->text() == QStringLiteral("OK") &&
                !about->imgAbout->pixmap().isNull();
    QTest::keyClick(dialog, Qt::Key_Escape);  // OK is the cancel button too
  });
  ASSERT_TRUE(window.runCommand(u"mnuHelpAbout"));
  EXPECT_EQ(texts[QStringLiteral("caption")], QStringLiteral("Tavrin [ ﾊﾞｰｼﾞｮﾝ情報 ]"));
  EXPECT_EQ(texts[QStringLiteral("lblProductName")], QStringLiteral("Tavrin"));
  EXPECT_EQ(texts[QStringLiteral("lblVersion")], QStringLiteral("Version 1.5.0"));
  EXPECT_EQ(texts[QStringLiteral("lblLegal")], ToQString(kLegalNotice));
  EXPECT_EQ(texts[QStringLiteral("lblSupport")], QStringLiteral("ｻﾎﾟｰﾄﾎｰﾑﾍﾟｰｼﾞ "));
  EXPECT_EQ(texts[QStringLiteral("lblSupport2")], ToQString(SupportPageAddress()));
  EXPECT_EQ(texts[QStringLiteral("tip")], QStringLiteral("ｻﾎﾟｰﾄﾎｰﾑﾍﾟｰｼﾞを見る"));
  EXPECT_TRUE(link);
  EXPECT_TRUE(fixedSize);
  EXPECT_TRUE(noMinMax);
  EXPECT_TRUE(defaultOk);
  EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end())) << "labels from the top, OK last";
  EXPECT_LT(iconRight, labelsLeft);  // the icon stands at the left
  // Allows rounding when the box is centred: an offset of (1, 1) passes, but (2, 1) fails.
  EXPECT_LE((boxGeometry.center() - window.frameGeometry().center()).manhattanLength(), 2);
  EXPECT_TRUE(port.log.empty());
}

TEST_F(PeripheryTest, TheAddressOpensInTheBrowserAfterOk) {
  const std::u16string address = u"file:///usr/share/doc/tavrin/README.md";
  AboutWindow about(address, port, *desktop, &window);
  // Answers are used in order: the first click's question gets Cancel, so nothing opens; the
  // second gets Ok, so there is exactly one open attempt, and port.log[1] is that second question.
  port.answers = {Answer::Cancel, Answer::Ok};
  QTest::mouseClick(about.lblSupport2, Qt::LeftButton);
  EXPECT_TRUE(desktop->attempts.empty());
  QTest::mouseClick(about.lblSupport2, Qt::LeftButton);
  EXPECT_EQ(desktop->attempts, std::vector<std::u16string>{u"open " + address});
  ASSERT_EQ(port.log.size(), 2u);
  EXPECT_EQ(port.log[1].text, u"ＷＷＷブラウザを起動します。");
  EXPECT_EQ(port.log[1].buttons, Buttons::OkCancel);
  EXPECT_EQ(port.log[1].icon, Icon::Question);
}

// The three checks trace the lookup order. With neither file present, the answer is the installed
// path. With only the copy beside the program, that copy wins. Once the installed file exists, it
// wins again.
TEST_F(PeripheryTest, TheSupportPageIsTheInstalledReadmeElseTheOneBesideTheProgram) {
  const std::u16string root = dir.file("prefix");
  std::filesystem::create_directories(dir.path() / "prefix/bin");
  std::filesystem::create_directories(dir.path() / "prefix/share/doc/tavrin");
  const std::u16string beside = root + u"/bin/README.md";
  const std::u16string installed = root + u"/share/doc/tavrin/README.md";
  const QString program = ToQString(root + u"/bin");
  // Neither there: the installed place, which a later install fills.
  EXPECT_EQ(SupportPageAddress(program), FileUrl(installed));
  WriteBytes(beside, "# Tavrin\n");
  EXPECT_EQ(SupportPageAddress(program), FileUrl(beside));
  WriteBytes(installed, "# Tavrin\n");
  EXPECT_EQ(SupportPageAddress(program), FileUrl(installed));
}

TEST_F(PeripheryTest, TheSupportPageOfABuildTreeRunIsTheReadmeTheBuildCopiedBesideIt) {
  // The build tree has no share/doc: the program finds the copy beside it, the same
  // bytes as the sources' README, whatever folders the sources and build are in.
  const QString program = QStringLiteral(TAVRIN_PROGRAM_DIR);
  const std::u16string copy = FromQString(program) + u"/README.md";
  EXPECT_EQ(SupportPageAddress(program), FileUrl(copy));
  const std::string readme =
      ReadBytes(FromQString(QStringLiteral(TAVRIN_SOURCE_DIR)) + u"/README.md");
  // Checked so that two failed reads, both empty, cannot compare equal and pass.
  EXPECT_FALSE(readme.empty());
  EXPECT_TRUE(ReadBytes(copy) == readme) << ToUtf8(copy) << " is not the sources' README";
}

TEST_F(PeripheryTest, TestSaveWritesTheBufferInEveryModeAndOpensIt) {
  const std::u16string path = dir.file("data") + u"/tavrin/test.txt";
  ASSERT_TRUE(window.runCommand(u"mnuTestSave"));
  const std::string blank(96, ' ');
  // The save writes four buffer lines of 96 characters, each ended by CRLF. The second line starts
  // with row number 0, right-aligned in five columns, followed by 91 spaces (5 + 91 = 96).
  EXPECT_EQ(ReadBytes(path),
            blank + "\r\n    0" + std::string(91, ' ') + "\r\n" + blank + "\r\n" + blank + "\r\n");
  EXPECT_EQ(desktop->attempts, std::vector<std::u16string>{u"open " + path + u" (no focus)"});

  // Insert mode lets a cell be placed in the buffer, so the second save must show the drawn
  // contact on row 0's line.
  CngEditMode(window.state(), window.program(), EditorMode::Insert);
  window.state().Buffer.At(0, 0) = {u'A', u'U', u'D', u'N', u'R', u"M000"};
  ASSERT_TRUE(window.runCommand(u"mnuTestSave"));
  EXPECT_NE(ReadBytes(path).find("    0+----| |-----"), std::string::npos);

  // Once the fake refuses, the window reports the message with the path. The log holds exactly one
  // entry because the two earlier saves logged nothing.
  desktop->handlesEverything = false;
  ASSERT_TRUE(window.runCommand(u"mnuTestSave"));
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, kMsgNoTextEditor + path);
}

// Given a changed program of two rows, one row copied and a conversion run whose
// save was cancelled, then the five lines show those numbers.
TEST_F(PeripheryTest, InternalVariablesFollowTheProgramClipboardAndConversion) {
  window.state().ClipPath = dir.file("temp.clp");
  // Each DrawCircuit call appends one row, so the program has two rows and the first unused ladder
  // row reported is 2.
  testing::DrawCircuit(window.program(), {{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M001"}});
  testing::DrawCircuit(window.program(), {{u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}});
  window.program().Modified = true;
  // Selecting only row 0 copies one row, which makes the clipboard's first unused row 1.
  window.state().SelectionEnd = 0;
  ASSERT_TRUE(window.runCommand(u"mnuEditCopy"));
  ASSERT_TRUE(window.runCommand(u"mnuCnvRun"));  // the save dialog is cancelled
  const int lines = window.feature<ConversionController>().conversionRun().LastOutputLines;
  EXPECT_GT(lines, 0);
  // Anything the conversion run logged is cleared, so the only entry left is the mnuTestVar
  // message.
  port.log.clear();
  ASSERT_TRUE(window.runCommand(u"mnuTestVar"));
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text,
            u"現在の内部変数\r\nプログラム変更フラグ：True\r\nラダー図の未使用エリアの先頭：2\r\n"
            u"クリップボードの未使用エリアの先頭：1\r\n"
            u"アセンブリ言語プログラムの未使用エリアの先頭：" +
                NumberText(lines));
}

TEST_F(PeripheryTest, TestCommentsShowAtTheNextOpeningOfTheCommentWindow) {
  LadderProgram& program = window.program();
  program.RowCount = 1;
  program.Cells[0][0] = {u'A', u'U', u'D', u'N', u'R', u"M000"};
  program.Cells[0][6] = {u'C', u'N', u'N', u'N', u'N', u"T07F 10"};
  DispLadder(window.state(), program);
  // mnuTestCmnt marks the program changed but leaves CommentCount at 0. The prepared comments are
  // applied only when the comment window next opens, and preparedComments then turns false.
  ASSERT_TRUE(window.runCommand(u"mnuTestCmnt"));
  EXPECT_TRUE(program.Modified);
  EXPECT_EQ(program.CommentCount, 0);
  ASSERT_TRUE(window.preparedComments());

  int listed = 0;
  WhenModal([&listed](QWidget* frmCmnt) {
    listed = frmCmnt->findChild<QListWidget*>(QStringLiteral("lstCmnt"))->count();
    frmCmnt->close();
  });
  ASSERT_TRUE(window.runCommand(u"mnuEditCmnt"));
  EXPECT_EQ(listed, 2432);
  EXPECT_EQ(program.CommentCount, 2432);
  EXPECT_FALSE(window.preparedComments());  // used once
  EXPECT_EQ(window.state().Screen.Cells[0].Comment, u"ｺﾚﾊM000");
  EXPECT_EQ(window.state().Screen.Cells[6].Comment, u"ｺﾚﾊT07F");
}

TEST_F(PeripheryTest, ConversionResultOpensInTheEditor) {
  window.feature<ConversionController>().conversionRun().LastResultPath = u"/home/u/motor.asm";
  ASSERT_TRUE(window.runCommand(u"mnuCnvResult"));
  // The result file is opened without taking focus; once the path is cleared, the message is shown
  // instead.
  EXPECT_EQ(desktop->attempts, std::vector<std::u16string>{u"open /home/u/motor.asm (no focus)"});
  // No result and no editor to start empty.
  window.feature<ConversionController>().conversionRun().LastResultPath.clear();
  ASSERT_TRUE(window.runCommand(u"mnuCnvResult"));
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, kMsgNoConversionResult);
}

// The window's desktop over a stand-in opener: a shell script that notes its
// arguments, waits and ends with a given code.
class QtDesktopTest : public ::testing::Test {
 protected:
  // PATH is replaced by the temp bin folder alone, so only the scripts written there are found.
  // That is why the script names /bin/sh and /bin/sleep by absolute path.
  QtDesktopTest() : path("PATH", QFile::encodeName(ToQString(dir.file("bin")))) {
    std::filesystem::create_directories(dir.path() / "bin");
  }
  // A stand-in that notes its arguments and ends with |exitCode| after |delayMs|.
  void Script(const std::string& name, int exitCode, int delayMs = 0) {
    const std::u16string file = dir.file("bin/" + name);
    // Milliseconds become fractional seconds for sleep; for example, 1500 ms becomes 1.500000,
    // since std::to_string prints six decimals.
    const std::string delay =
        delayMs > 0 ? "/bin/sleep " + std::to_string(delayMs / 1000.0) + "\n" : std::string();
    // The script writes DESKTOP_STARTUP_ID and its arguments to <name>.log, which Log reads back.
    testing::WriteBytes(file, "#!/bin/sh\necho \"$DESKTOP_STARTUP_ID $*\" > \"" +
                                  ToUtf8(dir.file(name + ".log")) + "\"\n" + delay + "exit " +
                                  std::to_string(exitCode) + "\n");
    // Owner read, write and execute are set so the shell can run the file.
    QFile::setPermissions(ToQString(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The opener runs as a separate process, so this polls every 20 ms, up to 60 s, until the log
  // has content. It returns empty on timeout, and qWait keeps Qt events flowing in the meantime.
  std::string Log(const std::string& name) {
    QElapsedTimer waited;
    waited.start();
    std::string log;
    while ((log = ReadBytes(dir.file(name + ".log"))).empty() && waited.elapsed() < 60000)
      QTest::qWait(20);
    return log;
  }

  TempDir dir;
  ScopedEnv path;
  QtDesktop desktop;
};

// xdg-open without a desktop tries its list of browsers one by one and gives up
// after the first wait is over: the About box still names the address.
TEST_F(QtDesktopTest, AnOpenerThatGivesUpLateStillHasTheAddressNamed) {
  // Exit code 3 comes 1000 ms after the desktop's wait ends, so the process outlives that wait.
  // VisitSupportPage therefore returns true before the failure is known.
  Script("xdg-open", 3, QtDesktop::kOpenerWaitMs + 1000);
  ScriptedUserPort port;
  port.answers = {Answer::Ok};
  const std::u16string address = u"file:///usr/share/doc/tavrin/README.md";
  EXPECT_TRUE(VisitSupportPage(desktop, port, address));  // not known yet
  EXPECT_NE(Log("xdg-open").find(ToUtf8(address)), std::string::npos);
  EXPECT_EQ(port.log.size(), 1u);  // the question alone
  // The warning is posted only when the late exit arrives, so the test waits up to 10 s for a
  // second log entry.
  EXPECT_TRUE(QTest::qWaitFor([&] { return port.log.size() == 2; }, 10000));
  ASSERT_EQ(port.log.size(), 2u);
  EXPECT_EQ(port.log[1].text, kMsgNoBrowser + address);
  EXPECT_EQ(port.log[1].icon, Icon::Warning);
}

}  // namespace
}  // namespace tavrin
