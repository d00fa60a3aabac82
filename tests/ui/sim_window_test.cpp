// The simulation in the main window, driven offscreen through its menus, dialogs
// and the monitor window, with the tick called directly instead of waited for.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "commands/menu_table.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "editor/display.h"
#include "model/io_number.h"
#include "sim/sim_memory.h"
#include "sim/sim_tick.h"
#include "simrun/force_forms.h"
#include "simrun/monitor_slots.h"
#include "simrun/sim_run.h"
#include "simrun/sim_start.h"
#include "support/sim_programs.h"
#include "support/temp_dir.h"
#include "ui/force_dialogs.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"
#include "ui/monitor_window.h"
#include "ui/qt_text.h"
#include "ui/sim_controller.h"
#include "ui/timing_chart_window.h"

namespace tavrin {
namespace {

using testing::LiveStatesProgram;
using testing::ProgramOfRows;
using testing::ReadBytes;
using testing::TempDir;

constexpr char16_t kRunningCaption[] =
    u"未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ - 実行中(ｼﾐｭﾚｰｼｮﾝ)";
constexpr char16_t kStoppedCaption[] = u"未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ";

class SimWindowTest : public ::testing::Test {
 protected:
  SimWindowTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(u"");
    window.show();
    Use(LiveStatesProgram());
  }

  void Use(const LadderProgram& drawn) {
    LadderProgram& program = window.program();
    program.Cells = drawn.Cells;
    program.RowCount = drawn.RowCount;
    ResetView(window.state(), program);
  }

  void Start() {
    ASSERT_TRUE(window.runCommand(u"mnuSimRun"));
    ASSERT_TRUE(window.state().Simulating);
  }
  void Tick(int times = 1) {
    for (int i = 0; i < times; ++i) window.feature<SimController>().tick();
  }

  const ScreenImage& Screen() const { return *window.grid()->image(); }
  Picture Sym(int row, int column) const { return Screen().Cells[row * 7 + column].Sym; }
  QString Title() const { return window.windowTitle(); }
  bool Enabled(const char16_t* name) const { return window.item(name)->isEnabled(); }

  ForceDialog* Dialog(const char16_t* command, ForceDialogKind kind) {
    EXPECT_TRUE(window.runCommand(command));
    return window.feature<SimController>().forceDialog(kind);
  }
  // frmSetRes posts with cmdSet or cmdRes, frmTK and frmCK with cmdWrite.
  void Write(ForceDialog* dialog, const QString& address, const QString& data = {}) {
    dialog->txtAddr->setText(address);
    if (dialog->kind() == ForceDialogKind::SetRes) {
      QTest::mouseClick(data == u"0" ? dialog->cmdRes : dialog->cmdSet, Qt::LeftButton);
    } else {
      dialog->txtData->setText(data);
      QTest::mouseClick(dialog->cmdWrite, Qt::LeftButton);
    }
  }

  MonitorWindow* Monitor() {
    EXPECT_TRUE(window.runCommand(u"mnuSimMon"));
    return window.feature<SimController>().monitorWindow();
  }
  void AddToMonitor(const std::u16string& number) {
    port.texts.push_back(number);
    window.feature<SimController>().monitorWindow()->runCommand(QStringLiteral("nmuNumIns"));
  }
  static QColor Ground(const QLabel* label) { return label->palette().color(QPalette::Window); }

  TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

TEST_F(SimWindowTest, MoreThanTwoHundredRowsAskFirstAndOnlyYesStarts) {
  struct Case {
    int rows;
    std::optional<Answer> answer;  // nullopt: no question
    bool starts;
  };
  const Case cases[] = {{200, std::nullopt, true},
                        {201, Answer::No, false},
                        {201, Answer::Cancel, false},
                        {201, Answer::Yes, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    Use(ProgramOfRows(c.rows));
    port.log.clear();
    if (c.answer) port.answers.push_back(*c.answer);
    ASSERT_TRUE(window.runCommand(u"mnuSimRun"));
    if (c.answer) {
      ASSERT_EQ(port.log.size(), 1u);
      EXPECT_EQ(port.log[0].text, kMsgSimSlowStart);
      EXPECT_EQ(port.log[0].buttons, Buttons::YesNoCancel);
      EXPECT_EQ(port.log[0].icon, Icon::Question);
    } else {
      EXPECT_TRUE(port.log.empty());
    }
    EXPECT_EQ(window.state().Simulating, c.starts);
    EXPECT_EQ(Title(), ToQString(c.starts ? kRunningCaption : kStoppedCaption));
    EXPECT_EQ(Enabled(u"mnuSimRun"), !c.starts);
    EXPECT_EQ(Enabled(u"mnuSimEnd"), c.starts);
    EXPECT_EQ(Enabled(u"mnuCnv"), !c.starts);
    EXPECT_EQ(Enabled(u"mnuEditInsMode"), !c.starts);
    const int64_t scans = window.feature<SimController>().run().scans();
    Tick();
    EXPECT_EQ(window.feature<SimController>().run().scans(), scans + (c.starts ? 1 : 0));
    if (c.starts) window.runCommand(u"mnuSimEnd");
  }
}

TEST_F(SimWindowTest, AFaultyProgramIsRefusedWithTheMenusAndTheLadderUnchanged) {
  LadderProgram faulty = LiveStatesProgram();
  faulty.Cells[6][6].IoText = u"";  // the [END] coil becomes a coil without a number
  Use(faulty);
  window.state().CurrentRow = 4;
  window.state().TopRow = 2;
  DispLadder(window.state(), window.program());
  std::map<QString, bool> before;
  for (const MenuEntry& entry : MainMenuEntries())
    if (!entry.Name.empty()) before[ToQString(entry.Name)] = Enabled(entry.Name.data());
  const ScreenImage screen = Screen();

  ASSERT_TRUE(window.runCommand(u"mnuSimRun"));
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, kMsgSimLadderError);
  EXPECT_EQ(port.log[0].icon, Icon::Warning);
  EXPECT_FALSE(window.state().Simulating);
  for (const auto& [name, enabled] : before)
    EXPECT_EQ(window.item(FromQString(name))->isEnabled(), enabled) << name.toStdString();
  EXPECT_EQ(Title(), ToQString(kStoppedCaption));
  EXPECT_EQ(window.state().CurrentRow, 4);
  EXPECT_EQ(window.state().TopRow, 2);
  EXPECT_EQ(Screen(), screen);
}

TEST_F(SimWindowTest, TheLadderShowsWhatEachScanLeft) {
  Start();
  ForceDialog* setRes = Dialog(u"mnuSimSetRes", ForceDialogKind::SetRes);
  Write(setRes, QStringLiteral("M0"));  // T001's input
  Tick();
  EXPECT_EQ(Screen().Elapsed[7], u"SCAN:001");
  EXPECT_TRUE(Screen().ScanShown);
  EXPECT_EQ(Sym(0, 0), Picture::ICN_A);   // the first scan saw S010 off
  EXPECT_EQ(Sym(1, 0), Picture::ICN_AG);  // M000, forced on
  EXPECT_EQ(Sym(2, 0), Picture::ICN_BG);  // a closed contact on M001, which is off
  EXPECT_EQ(Sym(2, 6), Picture::ICN_CG);
  EXPECT_EQ(Sym(3, 6), Picture::ICN_C);  // [CLR] with its input off
  EXPECT_EQ(Sym(5, 0), Picture::ICN_AG);
  EXPECT_EQ(Sym(6, 6), Picture::ICN_C);  // [END] has no state
  EXPECT_EQ(Sym(0, 1), Picture::ICN_L);

  Write(setRes, QStringLiteral("M2"));  // the counter's clear input
  Tick(2);
  EXPECT_EQ(Sym(3, 6), Picture::ICN_CG);
  EXPECT_EQ(Screen().Elapsed[1], u"( 1 )");  // S000 changed in the third scan
  EXPECT_EQ(Screen().Elapsed[2], u"");       // an M coil's row
  EXPECT_EQ(Screen().Elapsed[4], u"( 0 )");  // held at 0 by its clear
  EXPECT_EQ(Screen().Elapsed[7], u"SCAN:003");

  // Navigation shows the plain pictures first; the next tick draws the rows now shown.
  window.grid()->vsbLadScr->setValue(1);
  EXPECT_EQ(window.state().TopRow, 1);
  EXPECT_EQ(Sym(1, 0), Picture::ICN_B);
  EXPECT_EQ(Screen().Elapsed[0], u"");
  EXPECT_EQ(Screen().Elapsed[7], u"");
  EXPECT_FALSE(Screen().ScanShown);
  Tick();
  EXPECT_EQ(Sym(1, 0), Picture::ICN_BG);
  EXPECT_EQ(Screen().Elapsed[0], u"( 2 )");
  EXPECT_EQ(Screen().Elapsed[7], u"SCAN:004");

  Tick(995);
  EXPECT_EQ(Screen().Elapsed[7], u"SCAN:999");
  Tick();
  EXPECT_EQ(Screen().Elapsed[7], u"SCAN:000");
  EXPECT_EQ(window.feature<SimController>().run().scans(), 1000);
}

// A tick repaints only the pictures, power flow and labels that change; at another
// zoom and scrolled those places move, and the repaint has to follow them.
TEST_F(SimWindowTest, ATickRepaintsTheLiveCellsWhereTheyAreDrawnAtAnyZoom) {
  struct PaintRegions : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
      return false;
    }
  } spy;
  LadderGrid& grid = *window.grid();
  window.resize(500, 400);
  grid.setZoom(200);
  grid.hsbView->setValue(grid.hsbView->maximum() / 2);
  Start();
  QApplication::processEvents();
  grid.installEventFilter(&spy);
  Tick();
  QApplication::processEvents();
  grid.removeEventFilter(&spy);

  const QPoint offset(grid.hsbView->value(), grid.vsbView->value());
  auto drawnAt = [&](const QRect& design) {
    return QRect(design.topLeft() * 2 - offset, design.size() * 2).intersected(grid.viewRect());
  };
  std::vector<QRect> live;
  // The symbols, and the nodes, leads and link lines that carry the power flow (a
  // node's first column is the left end of its left half, which the rail's node
  // never has).
  const QRect node = grid::kLeft.adjusted(1, 0, 0, 0);
  for (int index = 0; index < kScreenCells; ++index)
    for (const QRect& part : {grid::kSym, node, grid::kSymL, grid::kSymR, grid::kLinkLine})
      live.push_back(drawnAt(grid::CellRect(part, index)));
  for (int row = 0; row < kElapsedLabels; ++row)
    live.push_back(drawnAt(grid::RowRect(grid::kElapsed, row)));
  int shown = 0;
  for (size_t i = 0; i < live.size(); ++i) {
    if (live[i].isEmpty()) continue;
    ++shown;
    EXPECT_TRUE(spy.painted.contains(live[i])) << "place " << i;
  }
  EXPECT_GT(shown, 8);
}

TEST_F(SimWindowTest, TheMonitorShowsWhatTheScanSawAndAForcedRelayLosesToTheScan) {
  Start();
  MonitorWindow* monitor = Monitor();
  ASSERT_NE(monitor, nullptr);
  for (const char16_t* number : {u"S10", u"M20", u"T1"}) AddToMonitor(number);
  EXPECT_EQ(monitor->lblAddr[0]->text(), QStringLiteral("S010"));
  EXPECT_EQ(monitor->lblData[0]->text(), QString());  // no values before a scan

  // M020 is driven on by OUT every scan: forced off before the scan, the scan wins.
  Write(Dialog(u"mnuSimSetRes", ForceDialogKind::SetRes), QStringLiteral("M20"),
        QStringLiteral("0"));
  Tick();
  // S010 as the scan saw it (off), though its END has already turned it on.
  EXPECT_TRUE(ReadDevice(window.feature<SimController>().run().memory(), u"S010"));
  EXPECT_EQ(monitor->lblData[0]->text(), QStringLiteral("0"));
  EXPECT_EQ(Ground(monitor->lblData[0]), QColor(Qt::white));
  EXPECT_EQ(monitor->lblData[1]->text(), QStringLiteral("1"));
  EXPECT_EQ(Ground(monitor->lblData[1]), QColor(0, 255, 0));
  EXPECT_EQ(monitor->lblKeik[1]->text(), QString());
  EXPECT_EQ(monitor->lblKeik[2]->text(), QStringLiteral("(0)"));
  EXPECT_EQ(Ground(monitor->lblAddr[0]), QColor(0, 255, 255));
  EXPECT_EQ(Ground(monitor->lblAddr[3]), monitor->palette().color(QPalette::Button));
  EXPECT_EQ(Ground(monitor->lblData[3]), QColor(Qt::white));  // free, during a run
  Tick();
  EXPECT_EQ(monitor->lblData[0]->text(), QStringLiteral("1"));

  // The end: values go, numbers stay, the dialogs stay open.
  ASSERT_TRUE(window.runCommand(u"mnuSimEnd"));
  EXPECT_FALSE(window.state().Simulating);
  EXPECT_EQ(Title(), ToQString(kStoppedCaption));
  for (int i = 0; i < kMonitorSlots; ++i) {
    EXPECT_EQ(monitor->lblData[i]->text(), QString());
    EXPECT_EQ(monitor->lblKeik[i]->text(), QString());
    EXPECT_EQ(Ground(monitor->lblData[i]), monitor->palette().color(QPalette::Window));
  }
  EXPECT_EQ(monitor->lblAddr[2]->text(), QStringLiteral("T001"));
  EXPECT_TRUE(window.feature<SimController>().forceDialog(ForceDialogKind::SetRes)->isVisible());
  EXPECT_EQ(Screen().Elapsed[7], u"");
  EXPECT_EQ(Sym(2, 0), Picture::ICN_B);
  Tick();
  EXPECT_EQ(monitor->lblData[0]->text(), QString());
}

// Given a window (the monitor's input box, or a dialog) and what the user typed,
// then the one message shown, and what was registered or posted.
TEST_F(SimWindowTest, WhatTheMonitorAndTheDialogsAccept) {
  struct Case {
    const char* where;  // "mon", "setres", "tk", "ck"
    QString address;
    QString data;
    const char16_t* message;  // nullptr: accepted
    std::u16string result;    // registered number, or posted number
    int value;
  };
  const Case cases[] = {
      {"mon", "m1a", "", nullptr, u"M01A", 0},
      {"mon", "M800", "", nullptr, u"", 0},  // silently nothing
      {"mon", "X1", "", nullptr, u"", 0},
      {"setres", "m1a", "1", nullptr, u"M01A", 1},
      {"setres", "S01", "1", kMsgForceIoFormat, u"", 0},
      {"tk", "T07F", "65535", nullptr, u"T07F", 65535},
      {"tk", "T07F", "65536", kMsgForceElapsedFormat, u"", 0},
      {"tk", "T07F", "007", kMsgForceElapsedFormat, u"", 0},
      {"tk", "T07F", "", nullptr, u"T07F", 0},
      {"tk", "T07F", "12a", kMsgForceElapsedFormat, u"", 0},
      {"tk", "T80", "5", kMsgForceIoFormat, u"", 0},
      {"ck", "C07F", "65535", nullptr, u"C07F", 65535},
      {"ck", "C1", "12a", kMsgForceElapsedFormat, u"", 0},
      {"ck", "T1", "1", kMsgForceIoFormat, u"", 0},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.where) + " " + c.address.toStdString() + " " + c.data.toStdString());
    port.log.clear();
    const std::string where = c.where;
    if (where == "mon") {
      MonitorWindow* monitor = Monitor();
      port.texts.push_back(FromQString(c.address));
      QTest::keyClick(monitor, Qt::Key_Return);
      EXPECT_EQ(port.messages(), std::vector<std::u16string>{});
      EXPECT_EQ(monitor->lblAddr[0]->text(), ToQString(c.result));
      monitor->close();
      continue;
    }
    const ForceDialogKind kind = where == "setres" ? ForceDialogKind::SetRes
                                 : where == "tk"   ? ForceDialogKind::Timer
                                                   : ForceDialogKind::Counter;
    const char16_t* command = where == "setres" ? u"mnuSimSetRes"
                              : where == "tk"   ? u"mnuSimTK"
                                                : u"mnuSimCK";
    ForceDialog* dialog = Dialog(command, kind);
    Write(dialog, c.address, c.data);
    const ForceRequest& request = RequestOf(window.feature<SimController>().run().mailbox(), kind);
    if (c.message) {
      EXPECT_EQ(port.messages(), std::vector<std::u16string>{c.message});
      EXPECT_EQ(port.log[0].icon, Icon::None);
      EXPECT_FALSE(request.Waiting());
    } else {
      EXPECT_TRUE(port.log.empty());
      EXPECT_EQ(request.Text, c.result);
      EXPECT_EQ(request.Value, c.value);
    }
    EXPECT_TRUE(dialog->isVisible());  // the dialog stays open
    QTest::mouseClick(dialog->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(request.Waiting());  // closing drops what was not applied
  }
}

TEST_F(SimWindowTest, TheDialogsAsTheUserSeesThem) {
  Start();
  ForceDialog* tk = Dialog(u"mnuSimTK", ForceDialogKind::Timer);
  EXPECT_EQ(tk->windowTitle(), QStringLiteral("Tavrin [ ﾀｲﾏ経過値変更 ]"));
  EXPECT_EQ(tk->lblExp->text(),
            QStringLiteral(" タイマ経過値を変更します。\n（Ｔ０～Ｔ７Ｆ，０～６５５３５）"));
  EXPECT_EQ(tk->lblAddr->text(), QStringLiteral("タイマ番号"));
  EXPECT_EQ(tk->lblData->text(), QStringLiteral("経過値"));
  EXPECT_EQ(tk->cmdWrite->text(), QStringLiteral("書込(&W)"));
  EXPECT_FALSE(tk->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // Esc closes and drops the request.
  Write(tk, QStringLiteral("T1"), QStringLiteral("9"));
  EXPECT_TRUE(window.feature<SimController>().run().mailbox().TimerReq.Waiting());
  QTest::keyClick(tk->txtAddr, Qt::Key_Escape);
  EXPECT_FALSE(tk->isVisible());
  EXPECT_FALSE(window.feature<SimController>().run().mailbox().TimerReq.Waiting());

  ForceDialog* setRes = Dialog(u"mnuSimSetRes", ForceDialogKind::SetRes);
  EXPECT_EQ(setRes->windowTitle(), QStringLiteral("Tavrin [ Mｾｯﾄ・ﾘｾｯﾄ ]"));
  EXPECT_EQ(setRes->cmdSet->text(), QStringLiteral("１を書込(&1)"));
  EXPECT_EQ(setRes->cmdRes->text(), QStringLiteral("０を書込(&0)"));
  EXPECT_EQ(Dialog(u"mnuSimCK", ForceDialogKind::Counter)->windowTitle(),
            QStringLiteral("Tavrin [ ｶｳﾝﾀ経過値変更 ]"));

  // The dialogs open only while a run goes on.
  window.runCommand(u"mnuSimEnd");
  EXPECT_FALSE(window.reachable(u"mnuSimTK"));
  EXPECT_TRUE(window.reachable(u"mnuSimMon"));
}

TEST_F(SimWindowTest, TwoWritesBeforeATickLeaveOnlyTheSecond) {
  Start();
  ForceDialog* tk = Dialog(u"mnuSimTK", ForceDialogKind::Timer);
  Write(tk, QStringLiteral("T5"), QStringLiteral("10"));
  Write(tk, QStringLiteral("T6"), QStringLiteral("20"));
  Tick();
  EXPECT_EQ(ReadElapsed(window.feature<SimController>().run().memory(), u"T005"), 0);
  EXPECT_EQ(ReadElapsed(window.feature<SimController>().run().memory(), u"T006"), 20);
  EXPECT_FALSE(window.feature<SimController>().run().mailbox().TimerReq.Waiting());
}

TEST_F(SimWindowTest, MonitorSlotsAddEditAndClear) {
  MonitorWindow* monitor = Monitor();  // the monitor opens without a run
  EXPECT_EQ(monitor->windowTitle(), QStringLiteral("Tavrin [ ﾓﾆﾀ ]"));
  EXPECT_FALSE(monitor->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(monitor->windowFlags() & Qt::WindowMinimizeButtonHint);
  for (int i = 0; i < kMonitorSlots; ++i) {
    port.texts.push_back(u"M" + NumberText(0x100 + i));
    QTest::keyClick(monitor, Qt::Key_Return);
  }
  EXPECT_EQ(monitor->lblAddr[31]->text(), QStringLiteral("M287"));
  EXPECT_EQ(monitor->lblAddr[16]->x(), monitor->lblAddr[0]->x() + 160);
  EXPECT_EQ(monitor->lblAddr[1]->y(), monitor->lblAddr[0]->y() + monitor->lblAddr[0]->height() + 1);

  port.log.clear();
  QTest::keyClick(monitor, Qt::Key_Return);          // full: no icon from the key
  monitor->runCommand(QStringLiteral("nmuNumIns"));  // and the warning from the menu
  ASSERT_EQ(port.messages(), (std::vector<std::u16string>{kMsgMonitorFull, kMsgMonitorFull}));
  EXPECT_EQ(port.log[0].icon, Icon::None);
  EXPECT_EQ(port.log[1].icon, Icon::Warning);

  // A click on slot 5 and OK on its number frees it; the next number goes there.
  port.log.clear();
  port.texts.push_back(u"M261");
  QTest::mouseClick(monitor->lblAddr[5], Qt::LeftButton);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, kPromptMonitorEdit);
  EXPECT_EQ(port.log[0].initialName, u"M261");
  EXPECT_EQ(monitor->lblAddr[5]->text(), QString());
  EXPECT_EQ(Ground(monitor->lblAddr[5]), monitor->palette().color(QPalette::Button));
  port.texts.push_back(u"c2");
  QTest::keyClick(monitor, Qt::Key_Return);
  EXPECT_EQ(monitor->lblAddr[5]->text(), QStringLiteral("C002"));

  // A new number replaces the old one.
  port.texts.push_back(u"M0");
  QTest::mouseClick(monitor->lblAddr[7], Qt::LeftButton);
  EXPECT_EQ(monitor->lblAddr[7]->text(), QStringLiteral("M000"));

  // OK on the empty default of a free slot leaves it free.
  port.answers.push_back(Answer::Ok);
  monitor->runCommand(QStringLiteral("nmuNumAllClear"));
  EXPECT_EQ(monitor->lblAddr[7]->text(), QString());
  port.log.clear();
  port.texts.push_back(u"");
  QTest::mouseClick(monitor->lblAddr[7], Qt::LeftButton);
  EXPECT_EQ(port.log[0].initialName, u"");
  EXPECT_EQ(monitor->lblAddr[7]->text(), QString());
  EXPECT_EQ(Ground(monitor->lblAddr[7]), monitor->palette().color(QPalette::Button));

  // Esc minimises, the menu brings it back; the slots outlive minimising but not closing.
  AddToMonitor(u"M7");
  QTest::keyClick(monitor, Qt::Key_Escape);
  EXPECT_TRUE(monitor->isMinimized());
  EXPECT_EQ(Monitor(), monitor);
  EXPECT_FALSE(monitor->isMinimized());
  EXPECT_EQ(monitor->lblAddr[0]->text(), QStringLiteral("M007"));
  monitor->runCommand(QStringLiteral("mnuCloseClose"));
  EXPECT_FALSE(monitor->isVisible());
  EXPECT_EQ(window.feature<SimController>().run().monitor(), nullptr);
  EXPECT_EQ(Monitor()->lblAddr[0]->text(), QString());
}

TEST_F(SimWindowTest, PauseStepAndRunManyScans) {
  Start();
  Tick();
  ASSERT_TRUE(window.runCommand(u"mnuSimPause"));
  EXPECT_TRUE(window.state().SimPaused);
  EXPECT_EQ(Title(),
            QStringLiteral("未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ - 一時停止中(ｼﾐｭﾚｰｼｮﾝ)"));
  Tick(5);
  EXPECT_EQ(Screen().Elapsed[7], u"SCAN:001");

  // One scan, with the mailbox applied first as a tick applies it.
  Write(Dialog(u"mnuSimSetRes", ForceDialogKind::SetRes), QStringLiteral("M0"));
  ASSERT_TRUE(window.runCommand(u"mnuSimStep"));
  EXPECT_EQ(Screen().Elapsed[7], u"SCAN:002");
  EXPECT_EQ(Sym(1, 0), Picture::ICN_AG);
  EXPECT_TRUE(window.state().SimPaused);

  // A paused run shows its states on a new display at once.
  window.grid()->vsbLadScr->setValue(1);
  EXPECT_EQ(Sym(0, 0), Picture::ICN_AG);
  EXPECT_EQ(Screen().Elapsed[7], u"SCAN:002");

  // Walk timer T001 (preset 3) to its preset without waiting.
  port.texts.push_back(u"3");
  ASSERT_TRUE(window.runCommand(u"mnuSimRunScans"));
  EXPECT_EQ(Screen().Elapsed[7], u"SCAN:005");
  EXPECT_EQ(Screen().Elapsed[0], u"( 3 )");
  EXPECT_EQ(Sym(0, 6), Picture::ICN_CG);
  EXPECT_TRUE(window.state().SimPaused);

  ASSERT_TRUE(window.runCommand(u"mnuSimPause"));
  EXPECT_EQ(Title(), ToQString(kRunningCaption));
  Tick();
  EXPECT_EQ(Screen().Elapsed[7], u"SCAN:006");
  ASSERT_TRUE(window.runCommand(u"mnuSimEnd"));
  EXPECT_FALSE(window.state().SimPaused);
  EXPECT_FALSE(window.reachable(u"mnuSimPause"));
  EXPECT_FALSE(window.reachable(u"mnuSimStep"));
  EXPECT_FALSE(window.reachable(u"mnuSimRunScans"));
  EXPECT_TRUE(window.reachable(u"mnuSimChart"));
}

TEST_F(SimWindowTest, TheTimingChartRecordsWhatAHeadlessRunComputesAndSavesItsDump) {
  Start();
  ForceDialog* setRes = Dialog(u"mnuSimSetRes", ForceDialogKind::SetRes);
  ASSERT_TRUE(window.runCommand(u"mnuSimChart"));
  TimingChartWindow* chart = window.feature<SimController>().timingChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->windowTitle(), QStringLiteral("Tavrin [ ﾀｲﾐﾝｸﾞﾁｬｰﾄ ]"));
  // The forces of the run: M000 on at scan 1, M003 on at 4 and off at 6, M002 on at 9.
  const std::vector<std::pair<int, std::pair<QString, QString>>> forces = {
      {1, {"M0", "1"}}, {4, {"M3", "1"}}, {6, {"M3", "0"}}, {9, {"M2", "1"}}};
  const int kScans = 40;
  for (int scan = 1; scan <= kScans; ++scan) {
    for (const auto& [at, force] : forces)
      if (at == scan) Write(setRes, force.first, force.second);
    Tick();
  }

  // The same program and forces without a window.
  auto memory = std::make_unique<SimMemory>();
  int16_t counter = 0;
  ScriptedUserPort quiet;
  ASSERT_TRUE(StartSim(window.program(), false, CaptionProgress{}, quiet, *memory, counter));
  const TimingRecord& record = window.feature<SimController>().run().record();
  const std::vector<std::u16string> outputs = {u"S000", u"T001", u"M010", u"C001", u"M020"};
  ASSERT_EQ(record.Devices(), outputs);  // no monitor numbers: the program's coils
  const std::vector<VcdSignal> traces = VcdSignalsOf(outputs);
  ASSERT_EQ(record.Signals(), traces);
  TempDir out;
  VcdWriter headless;
  ASSERT_TRUE(headless.Open(out.file("headless.vcd"), traces));
  headless.Sample(0, *memory);
  ForceMailbox mailbox;
  for (int scan = 1; scan <= kScans; ++scan) {
    for (const auto& [at, force] : forces)
      if (at == scan)
        mailbox.SetResReq.Post(NormalizeIo(FromQString(force.first)), force.second == u"1");
    SimTick(0, true, mailbox, *memory, counter);
    headless.Sample(scan, *memory);
    for (size_t s = 0; s < traces.size(); ++s)
      ASSERT_EQ(record.ValueAt(s, scan), SignalValue(*memory, traces[s])) << scan << " " << s;
  }
  ASSERT_TRUE(headless.Finish(kScans));
  EXPECT_EQ(record.FirstScan(), 0);
  EXPECT_EQ(record.ValueAt(2, 5), 3);  // T001's elapsed value

  // The cursor shows a scan's values; the dump is the command-line tool's own.
  chart->view().SetCursorScan(5);
  EXPECT_EQ(chart->view().CursorScan(), 5);
  chart->view().SetCursorScan(-1);
  EXPECT_EQ(chart->view().CursorScan(), kScans);
  port.texts.push_back(out.file("chart.vcd"));
  chart->runCommand(QStringLiteral("mnuChartSave"));
  EXPECT_EQ(port.log.back().initialName, u"未定義.vcd");
  EXPECT_EQ(ReadBytes(out.file("chart.vcd")), ReadBytes(out.file("headless.vcd")));
}

TEST_F(SimWindowTest, TheRealTimerScansEveryHundredMilliseconds) {
  ASSERT_TRUE(window.feature<SimController>().timer()->isActive());
  EXPECT_EQ(window.feature<SimController>().timer()->interval(), 100);
  Start();
  QElapsedTimer clock;
  clock.start();
  // Only the lower bound is a property of the timer; the deadline is there to end a
  // broken run, and a loaded machine may take long to deliver three ticks.
  while (window.feature<SimController>().run().scans() < 3 && clock.elapsed() < 60000)
    QTest::qWait(10);
  const qint64 elapsed = clock.elapsed();
  ASSERT_GE(window.feature<SimController>().run().scans(), 3);
  EXPECT_GE(elapsed, 3 * 95 - 100);  // the first tick may come at once after the start
  EXPECT_EQ(Screen().Elapsed[7],
            QStringLiteral("SCAN:%1")
                .arg(window.feature<SimController>().run().scans(), 3, 10, QChar(u'0'))
                .toStdU16String());
}

TEST_F(SimWindowTest, ANewProgramEndsTheRun) {
  Start();
  Monitor();
  AddToMonitor(u"M20");
  Tick();
  ASSERT_EQ(window.feature<SimController>().monitorWindow()->lblData[0]->text(),
            QStringLiteral("1"));
  NewProgram(window.program());
  EXPECT_FALSE(window.state().Simulating);
  EXPECT_EQ(Title(), ToQString(kStoppedCaption));
  EXPECT_TRUE(Enabled(u"mnuSimRun"));
  EXPECT_EQ(window.feature<SimController>().monitorWindow()->lblData[0]->text(), QString());
  Tick();
  EXPECT_EQ(window.feature<SimController>().run().scans(), 1);
}

}  // namespace
}  // namespace tavrin
