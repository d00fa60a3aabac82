// The help viewer opened from the help entries of the main window and the I/O
// comment window: at its contents, usable beside a modal window, and a clear
// message instead of a window when the help file cannot be read.

#include "ui/help_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "model/ladder_program.h"
#include "support/temp_dir.h"
#include "ui/comment_window.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"
#include "when_modal.h"

namespace tavrin {
namespace {

using testing::TempDir;
using testing::WriteBytes;

class HelpWindowTest : public ::testing::Test {
 protected:
  HelpWindowTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(u"");
    window.show();
  }
  ~HelpWindowTest() override { SetHelpFileCandidates({}); }

  // The help window shows the contents page with the table of contents in front.
  static void ExpectAtContents(HelpWindow* help) {
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Tavrin [ ﾍﾙﾌﾟ ]"));
    EXPECT_EQ(help->currentTopic(), u"contents");
    EXPECT_EQ(help->tabFinder->currentWidget(), help->tvwContents);
    ASSERT_NE(help->tvwContents->currentItem(), nullptr);
    EXPECT_EQ(help->tvwContents->currentItem()->text(0), QStringLiteral("Tavrin ヘルプ"));
    EXPECT_TRUE(help->txtPage->toPlainText().startsWith(QStringLiteral("Tavrin ヘルプ")));
  }

  // Clicks the contents entry of topic |title| as the mouse does, through the
  // window system, where a window blocked by a modal window gets no clicks.
  static void ClickContents(HelpWindow* help, const QString& title) {
    const QList<QTreeWidgetItem*> items =
        help->tvwContents->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1);
    const QRect rect = help->tvwContents->visualItemRect(items[0]);
    const QPoint at = help->tvwContents->viewport()->mapTo(help, rect.center());
    QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, at);
  }

  TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

TEST_F(HelpWindowTest, MainWindowOpensTheHelpAtItsContentsInEveryMode) {
  ASSERT_TRUE(window.runCommand(u"mnuHelpHelp"));
  HelpWindow* help = HelpWindow::instance();
  ExpectAtContents(help);
  EXPECT_EQ(help->parentWidget(), &window);
  EXPECT_TRUE(port.log.empty());

  // Away from the contents, then the menu again: one window, back at the contents.
  emit help->txtPage->anchorClicked(QUrl(QStringLiteral("help:error-list")));
  EXPECT_EQ(help->currentTopic(), u"error-list");
  help->tabFinder->setCurrentIndex(1);
  ASSERT_TRUE(window.runCommand(u"mnuEditInsMode"));
  ASSERT_TRUE(window.runCommand(u"mnuHelpHelp"));
  EXPECT_EQ(HelpWindow::instance(), help);
  ExpectAtContents(help);
}

TEST_F(HelpWindowTest, CommentWindowOpensTheHelpBesideItselfAndHandsItBack) {
  LadderProgram& program = window.program();
  CommentWindow frmCmnt(program, port, &window);
  HelpWindow* help = nullptr;
  std::u16string clicked;
  WhenModal([&](QWidget* modal) {
    auto closing = qScopeGuard([&] { frmCmnt.runCommand(QStringLiteral("mnuCloseClose")); });
    ASSERT_EQ(modal, &frmCmnt);
    QAction* entry = frmCmnt.findChild<QAction*>(QStringLiteral("mnuHelpHelp"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    entry->trigger();
    help = HelpWindow::instance();
    ExpectAtContents(help);
    EXPECT_EQ(help->parentWidget(), &frmCmnt);
    // The modal comment window does not block the help that it opened.
    ClickContents(help, QStringLiteral("Tavrin の概要"));
    clicked = help->currentTopic();
  });
  frmCmnt.exec();
  EXPECT_EQ(clicked, u"overview");
  // The help outlives the comment window: the main window owns it again.
  ASSERT_EQ(HelpWindow::instance(), help);
  EXPECT_EQ(help->parentWidget(), &window);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(port.log.empty());
}

TEST_F(HelpWindowTest, AModalWindowBlocksAHelpWindowItDidNotOpen) {
  ASSERT_TRUE(window.runCommand(u"mnuHelpHelp"));
  HelpWindow* help = HelpWindow::instance();
  CommentWindow frmCmnt(window.program(), port, &window);
  std::u16string clicked;
  WhenModal([&](QWidget*) {
    auto closing = qScopeGuard([&] { frmCmnt.runCommand(QStringLiteral("mnuCloseClose")); });
    ClickContents(help, QStringLiteral("Tavrin の概要"));
    clicked = help->currentTopic();
  });
  frmCmnt.exec();
  EXPECT_EQ(clicked, u"contents");
  ClickContents(help, QStringLiteral("Tavrin の概要"));
  EXPECT_EQ(help->currentTopic(), u"overview");
}

TEST_F(HelpWindowTest, FinderIndexSearchLinksAndHistory) {
  ASSERT_TRUE(ShowHelp(&window, port));
  HelpWindow* help = HelpWindow::instance();
  help->tabFinder->setCurrentWidget(help->lstIndex->parentWidget());
  help->txtFilter->setText(QStringLiteral("205"));
  ASSERT_EQ(help->lstIndex->count(), 1);
  EXPECT_EQ(help->lstIndex->item(0)->text(), QStringLiteral("エラー 205"));
  QTest::keyClick(help->txtFilter, Qt::Key_Return);
  EXPECT_EQ(help->currentTopic(), u"error-205");
  EXPECT_TRUE(help->txtPage->toPlainText().contains(
      QStringLiteral("・［ＥＮＤ］がないか、正しい位置にありません。")));

  help->txtSearch->setText(QStringLiteral("ペーストできません"));
  ASSERT_GE(help->lstSearch->count(), 1);
  QList<QString> titles;
  for (int i = 0; i < help->lstSearch->count(); ++i) titles << help->lstSearch->item(i)->text();
  EXPECT_TRUE(titles.contains(QStringLiteral("範囲選択・カット・コピー・ペースト")));

  emit help->txtPage->anchorClicked(QUrl(QStringLiteral("help:write-back")));
  EXPECT_EQ(help->currentTopic(), u"write-back");
  help->findChild<QAction*>(QStringLiteral("mnuGoBack"))->trigger();
  EXPECT_EQ(help->currentTopic(), u"error-205");
  help->findChild<QAction*>(QStringLiteral("mnuGoForward"))->trigger();
  EXPECT_EQ(help->currentTopic(), u"write-back");

  // A topic asked for by name, and a name no topic has.
  ASSERT_TRUE(ShowHelp(&window, port, u"simulation"));
  EXPECT_EQ(help->currentTopic(), u"simulation");
  ASSERT_TRUE(ShowHelp(&window, port, u"no-such-topic"));
  EXPECT_EQ(help->currentTopic(), u"contents");
}

// The keyword list as it stands on the keyword page of a help window just opened.
QListWidget* ShownKeywords(HelpWindow* help) {
  help->tabFinder->setCurrentWidget(help->lstIndex->parentWidget());
  QApplication::processEvents();
  return help->lstIndex;
}

QListWidgetItem* WidestItem(const QListWidget* list) {
  QListWidgetItem* widest = nullptr;
  const QFontMetrics metrics(list->font());
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    if (!widest ||
        metrics.horizontalAdvance(item->text()) > metrics.horizontalAdvance(widest->text()))
      widest = item;
  }
  return widest;
}

// |item| shows its whole text inside the list: no part lies to the right of the
// list's edge, and it is as high as its text wrapped to its width.
void ExpectShownWhole(const QListWidget* list, const QListWidgetItem* item) {
  const QRect rect = list->visualItemRect(item);
  const QRect text = QFontMetrics(list->font())
                         .boundingRect(QRect(0, 0, rect.width(), 100000),
                                       Qt::TextWordWrap | Qt::TextWrapAnywhere, item->text());
  EXPECT_LE(rect.right(), list->viewport()->width()) << item->text().toStdString();
  EXPECT_GE(rect.height(), text.height()) << item->text().toStdString();
  EXPECT_LE(text.width(), rect.width()) << item->text().toStdString();
}

TEST_F(HelpWindowTest, TheWidestKeywordOfTheHelpIsShownWhole) {
  ASSERT_TRUE(window.runCommand(u"mnuHelpHelp"));
  HelpWindow* help = HelpWindow::instance();
  QListWidget* list = ShownKeywords(help);
  QListWidgetItem* widest = WidestItem(list);
  ASSERT_NE(widest, nullptr);
  ExpectShownWhole(list, widest);
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
  // The finder grew for the keywords, and the page keeps most of the window.
  EXPECT_GT(help->tabFinder->width(), 280);
  EXPECT_GT(help->txtPage->width(), help->tabFinder->width());
  // Keywords of a usual length stand on one line.
  const QFontMetrics metrics(list->font());
  for (int i = 0; i < list->count(); ++i) {
    const QListWidgetItem* item = list->item(i);
    if (metrics.horizontalAdvance(item->text()) <= 300) {
      EXPECT_LT(list->visualItemRect(item).height(), 2 * metrics.lineSpacing())
          << item->text().toStdString();
    }
  }
}

TEST_F(HelpWindowTest, AKeywordTooLongForOneLineGoesOnOverSeveralLines) {
  const std::u16string file = dir.file("tavrin.hlp");
  const std::u16string keyword(120, u'長');
  WriteBytes(file, ToUtf8(u"%tavrin-help 1\n# Tavrin ヘルプ {#contents}\n@index " + keyword +
                          u"; --a-long-option-name-without-any-blank-in-it-anywhere-at-all\n"
                          u"本文\n"));
  SetHelpFileCandidates({file});
  ASSERT_TRUE(window.runCommand(u"mnuHelpHelp"));
  HelpWindow* help = HelpWindow::instance();
  QListWidget* list = ShownKeywords(help);
  ASSERT_EQ(list->findItems(ToQString(keyword), Qt::MatchExactly).size(), 1);
  // The finder stays within reason; the keywords wrap.
  EXPECT_LT(help->tabFinder->width(), help->width() / 2);
  for (int i = 0; i < list->count(); ++i) ExpectShownWhole(list, list->item(i));
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
}

TEST_F(HelpWindowTest, UnreadableHelpFileGivesAMessageAndNoWindow) {
  const std::u16string missing = dir.file("nowhere/tavrin.hlp");
  const std::u16string damaged = dir.file("damaged.hlp");
  WriteBytes(damaged, "#TYPE=LAD0\r\n");
  struct Case {
    std::vector<std::u16string> candidates;
    std::u16string message;
  };
  const Case cases[] = {
      {{missing},
       u"ヘルプファイル tavrin.hlp が見つかりません。\r\n次の場所を探しました。\r\n" + missing},
      {{damaged},
       u"ファイルが壊れているか、ヘルプファイルではありません。\r\n" + damaged +
           u"\r\n（1行目：先頭の行が「%tavrin-help 1」ではありません）"},
  };
  for (const Case& c : cases) {
    port.log.clear();
    SetHelpFileCandidates(c.candidates);
    ASSERT_TRUE(window.runCommand(u"mnuHelpHelp"));
    ASSERT_EQ(port.log.size(), 1u);
    EXPECT_EQ(port.log[0].text, c.message);
    EXPECT_EQ(port.log[0].icon, Icon::Warning);
    EXPECT_TRUE(HelpWindow::instance() == nullptr || !HelpWindow::instance()->isVisible());
  }
}

}  // namespace
}  // namespace tavrin
