// The start of the system: the instance lock, the splash window and the command line.

#include "ui/startup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "model/program_file.h"
#include "support/temp_dir.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"
#include "ui/single_instance.h"
#include "ui/splash_window.h"

namespace tavrin {
namespace {

using testing::TempDir;

// Each test gets its own temporary folder, so the lock file from `lockPath` is shared only by the
// instances started within one test.
class StartupTest : public ::testing::Test {
 protected:
  QString lockPath() const { return ToQString(dir.file("tavrin.lock")); }

  TempDir dir;
  ScriptedUserPort port;
};

// `start` shows the splash at once and keeps the main window hidden; `mainWindowShown` then
// arrives on the second tick, when the splash gives way to the window with no message.
TEST_F(StartupTest, MainWindowAppearsAtTheSecondTick) {
  Startup startup(port, lockPath(), 30);
  ASSERT_TRUE(startup.start(u""));
  ASSERT_NE(startup.splash(), nullptr);
  ASSERT_NE(startup.window(), nullptr);
  EXPECT_TRUE(startup.splash()->isVisible());
  EXPECT_FALSE(startup.window()->isVisible());

  // `start` has already returned with the window still hidden, so the spy cannot miss the signal;
  // the wait allows three seconds.
  QSignalSpy shown(&startup, &Startup::mainWindowShown);
  ASSERT_TRUE(shown.wait(3000));
  EXPECT_EQ(startup.ticks(), 2);
  EXPECT_TRUE(startup.window()->isVisible());
  EXPECT_FALSE(startup.splash()->isVisible());
  EXPECT_TRUE(port.log.empty());
}

TEST_F(StartupTest, ASecondInstanceIsRefused) {
  // `first` stays alive and keeps the lock, so the second start is refused with one warning and
  // builds neither a splash nor a window.
  Startup first(port, lockPath(), 30);
  ASSERT_TRUE(first.start(u""));

  ScriptedUserPort secondPort;
  Startup second(secondPort, lockPath(), 30);
  EXPECT_FALSE(second.start(u""));
  ASSERT_EQ(secondPort.log.size(), 1u);
  EXPECT_EQ(secondPort.log[0].text, u"二重に起動できません｡ ");
  EXPECT_EQ(secondPort.log[0].icon, Icon::Warning);
  EXPECT_EQ(second.splash(), nullptr);
  EXPECT_EQ(second.window(), nullptr);
}

TEST_F(StartupTest, TheLockIsFreedWithItsHolder) {
  {
    SingleInstanceLock held(lockPath());
    ASSERT_TRUE(held.tryAcquire());
    SingleInstanceLock other(lockPath());
    EXPECT_FALSE(other.tryAcquire());
  }
  SingleInstanceLock later(lockPath());
  EXPECT_TRUE(later.tryAcquire());
}

// given a command line, then the test menu, the program loaded and the messages.
TEST_F(StartupTest, CommandLines) {
  // A one-row program saved under a name with a space, so the command line has to quote the path.
  LadderProgram saved;
  saved.RowCount = 1;
  saved.Cells[0][0] = {u'A', u'U', u'D', u'N', u'R', u"M000"};
  saved.Cells[0][1] = {u'C', u'N', u'N', u'L', u'R', u"M100"};
  saved.FilePath = dir.file("my program.lad");
  ScriptedUserPort quiet;
  ASSERT_TRUE(WriteProgramFile(saved, quiet));

  struct Case {
    std::u16string line;
    bool testMenu;
    int16_t rows;
    std::vector<std::u16string> messages;
    QString caption;
  };
  const QString untitled = QStringLiteral("未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ");
  const QString named = QStringLiteral("my program.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ");
  // Only the exact upper-case switch shows the test menu; the lower-case one is read as a file
  // name and gives the damaged-file message. A path loads with or without its closing quote.
  const std::vector<Case> cases = {
      {u"", false, 0, {}, untitled},
      {u"/TESTMODE", true, 0, {}, untitled},
      {u"/testmode", false, 0, {kMsgDamagedFile}, untitled},
      {u"\"" + dir.file("my program.lad") + u"\"", false, 1, {}, named},
      {u"\"" + dir.file("my program.lad"), false, 1, {}, named},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.line));
    ScriptedUserPort answers;
    // This `Startup` ends with the iteration, which frees the lock so the next case can start.
    Startup startup(answers, lockPath(), 30);
    ASSERT_TRUE(startup.start(c.line));
    LadderWindow& window = *startup.window();
    QMenu* test = window.menu(u"mnuTest");
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->menuAction()->isVisible(), c.testMenu);
    EXPECT_EQ(test->menuAction()->isEnabled(), c.testMenu);
    EXPECT_EQ(window.program().RowCount, c.rows);
    EXPECT_FALSE(window.program().Modified);
    EXPECT_EQ(answers.messages(), c.messages);
    EXPECT_EQ(window.windowTitle(), c.caption);
    EXPECT_TRUE(window.item(u"mnuDispCmntOn")->isChecked());
    EXPECT_FALSE(window.item(u"mnuDispCmntOff")->isChecked());
  }
}

}  // namespace
}  // namespace tavrin
