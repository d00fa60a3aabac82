/*
 * Builds the modal conversion-conditions dialog and keeps its controls in step with a
 * ConditionForm. The form is opened from the conditions, and its ControlsChanged signal copies
 * form_.Controls into the widgets; in the other direction, every menu command and every close
 * first reads the widgets into form_.Controls, so the form functions see what is on screen. A
 * one-second timer shows or hides the comment and assembler frames to suit the language in cboMPU,
 * and closing is refused when CloseConditionForm returns false.
 */
#include "ui/condition_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>
#include <span>
#include <tuple>

#include "base/app_info.h"
#include "codegen/conversion_conditions.h"
#include "commands/window_menus.h"
#include "ui/help_window.h"
#include "ui/menu_items.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

namespace tavrin {
namespace {

// Frame visibility follows edits to cboMPU at most one second late.
constexpr int kFrameTimerMs = 1000;
// Every field is a text of any length; the boxes must not cut a loaded one short.
constexpr int kUnlimited = std::numeric_limits<int>::max();

// The length limit is lifted, as QLineEdit otherwise stops at 32767 characters.
QLineEdit* MakeTextBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMaxLength(kUnlimited);
  return box;
}

// An editable combo box offering |choices| that keeps typed text exactly as typed:
// no completion, and Enter adds nothing to the list.
QComboBox* MakeCombo(QWidget* parent, const char* name,
                     std::span<const std::u16string_view> choices, int minimumWidth) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->lineEdit()->setMaxLength(kUnlimited);
  for (std::u16string_view choice : choices) combo->addItem(ToQString(choice));
  combo->setMinimumWidth(minimumWidth);
  return combo;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(QString::fromLatin1(name));
  // A hidden frame leaves its place empty; the window keeps its size.
  QSizePolicy policy = frame->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  frame->setSizePolicy(policy);
  return frame;
}

void SetComboText(QComboBox* combo, const std::u16string& text) {
  combo->setEditText(ToQString(text));
}

std::u16string ComboText(const QComboBox* combo) { return FromQString(combo->currentText()); }

// 1 is checked, kCheckGrey partly checked and any other value unchecked; CheckValueOf maps back,
// so 0, 1 and kCheckGrey survive a round trip.
Qt::CheckState CheckStateOf(int value) {
  return value == 1 ? Qt::Checked : value == kCheckGrey ? Qt::PartiallyChecked : Qt::Unchecked;
}

int CheckValueOf(Qt::CheckState state) {
  return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? kCheckGrey : 0;
}

}  // namespace

ConditionWindow::ConditionWindow(ConversionConditions& conditions, UserPort& port, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      conditions_(conditions),
      port_(port) {
  setObjectName(QStringLiteral("frmCondition"));
  setModal(true);
  // 1. The caption.
  setWindowTitle(ToQString(std::u16string(kAppTitle) + kConditionCaption));
  // buildFrames comes first: it creates the window's layout, which buildMenus needs for
  // layout()->setMenuBar.
  buildFrames();
  buildMenus();

  // 2. ShowConditions.
  OpenConditionForm(form_, conditions_);
  // controlsShown_ keeps the connection, so each later change to the form's controls redraws the
  // widgets.
  controlsShown_ = form_.ControlsChanged.connect([this] { showControls(); });
  // The form was opened before the connection existed, so this first showing is done by hand.
  showControls();

  // 3. The frame timer; all four frames start visible.
  tmrInterval = new QTimer(this);
  tmrInterval->setObjectName(QStringLiteral("tmrInterval"));
  tmrInterval->setInterval(kFrameTimerMs);
  connect(tmrInterval, &QTimer::timeout, this, &ConditionWindow::showFrames);
  tmrInterval->start();

  // The size is taken with all frames shown, and hidden frames keep their space, so the timer
  // never changes the window's size.
  adjustSize();
  CentreOnOwner(this, owner);
}

void ConditionWindow::buildMenus() {
  auto* bar = new QMenuBar(this);
  BuildMenus(bar, ConditionMenuEntries(), [this](const QString& command) { runCommand(command); });
  layout()->setMenuBar(bar);
}

void ConditionWindow::buildFrames() {
  fraBasic = MakeFrame(this, "fraBasic", QStringLiteral("基本設定"));
  cboMPU = MakeCombo(fraBasic, "cboMPU", kMpuChoices, 150);
  chkOptLad = new QCheckBox(QStringLiteral("元のラダー図形情報をコメント出力"), fraBasic);
  chkOptLad->setObjectName(QStringLiteral("chkOptLad"));
  // A grey box (only a file sets it) becomes an ordinary two-state box once clicked.
  connect(chkOptLad, &QCheckBox::clicked, chkOptLad, [this] { chkOptLad->setTristate(false); });
  auto* basic = new QGridLayout(fraBasic);
  basic->addWidget(MakeLabel(fraBasic, "lblMPU", QStringLiteral("変換言語")), 0, 0);
  basic->addWidget(cboMPU, 0, 1);
  basic->addWidget(chkOptLad, 1, 0, 1, 2);

  fraCmnt = MakeFrame(this, "fraCmnt", QStringLiteral("コメント記号"));
  cboCmnt1 = MakeCombo(fraCmnt, "cboCmnt1", kCmnt1Choices, 100);
  cboCmnt2 = MakeCombo(fraCmnt, "cboCmnt2", kCmnt2Choices, 100);
  auto* cmnt = new QGridLayout(fraCmnt);
  cmnt->addWidget(MakeLabel(fraCmnt, "lblCmnt1", QStringLiteral("コメント先頭識別記号")), 0, 0);
  cmnt->addWidget(cboCmnt1, 0, 1);
  cmnt->addWidget(MakeLabel(fraCmnt, "lblCmnt2", QStringLiteral("コメント末尾識別記号")), 1, 0);
  cmnt->addWidget(cboCmnt2, 1, 1);

  fraAsm = MakeFrame(this, "fraAsm", QStringLiteral("アセンブラ詳細設定"));
  txtWork = MakeTextBox(fraAsm, "txtWork");
  cboRsvLbl = MakeCombo(fraAsm, "cboRsvLbl", kRsvLblChoices, 100);
  cboLblFld = MakeCombo(fraAsm, "cboLblFld", kLblFldChoices, 100);
  cboEqu = MakeCombo(fraAsm, "cboEqu", kEquChoices, 100);
  cboLbl = MakeCombo(fraAsm, "cboLbl", kLblChoices, 100);
  auto* assembler = new QGridLayout(fraAsm);
  // Each row gives a label's object name, its caption and its control, laid out with the label
  // left and the control right.
  const std::tuple<const char*, QString, QWidget*> asmRows[] = {
      {"lblWork", QStringLiteral("ワークＲＡＭ先頭アドレス"), txtWork},
      {"lblRsvLbl", QStringLiteral("予約ラベル先頭文字列"), cboRsvLbl},
      {"lblLblFld", QStringLiteral("ラベルフィールド文字数"), cboLblFld},
      {"lblEqu", QStringLiteral("ＥＱＵＡＬ疑似命令"), cboEqu},
      {"lblLbl", QStringLiteral("ラベル末尾識別記号"), cboLbl},
  };
  int row = 0;
  for (const auto& [name, caption, control] : asmRows) {
    assembler->addWidget(MakeLabel(fraAsm, name, caption), row, 0);
    assembler->addWidget(control, row++, 1);
  }

  fraMemo = MakeFrame(this, "fraMemo", QStringLiteral("この変換条件のメモ"));
  txtMemo = MakeTextBox(fraMemo, "txtMemo");
  auto* memo = new QVBoxLayout(fraMemo);
  memo->addWidget(txtMemo);

  auto* layout = new QGridLayout(this);
  layout->addWidget(fraBasic, 0, 0);
  layout->addWidget(fraCmnt, 1, 0);
  // The assembler frame spans rows 0 to 2 of the right column; row 2 takes the extra height, and
  // the memo frame spans both columns below.
  layout->addWidget(fraAsm, 0, 1, 3, 1);
  layout->addWidget(fraMemo, 3, 0, 1, 2);
  layout->setRowStretch(2, 1);
  // A fixed-size window: no resizing, no minimise or maximise button.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Reads every widget into a ConditionControls; an editable combo's current text is its edit text,
// so typed values count as well as listed choices.
ConditionControls ConditionWindow::controls() const {
  ConditionControls c;
  c.Mpu = ComboText(cboMPU);
  c.Work = FromQString(txtWork->text());
  c.RsvLbl = ComboText(cboRsvLbl);
  c.LblFld = ComboText(cboLblFld);
  c.OptLad = CheckValueOf(chkOptLad->checkState());
  c.Equ = ComboText(cboEqu);
  c.Lbl = ComboText(cboLbl);
  c.Cmnt1 = ComboText(cboCmnt1);
  c.Cmnt2 = ComboText(cboCmnt2);
  c.Memo = FromQString(txtMemo->text());
  return c;
}

void ConditionWindow::showControls() {
  const ConditionControls& c = form_.Controls;
  SetComboText(cboMPU, c.Mpu);
  txtWork->setText(ToQString(c.Work));
  SetComboText(cboRsvLbl, c.RsvLbl);
  SetComboText(cboLblFld, c.LblFld);
  // Tristate is switched on only for a grey value, so a box loaded as 0 or 1 cycles between two
  // states when clicked.
  chkOptLad->setTristate(c.OptLad == kCheckGrey);
  chkOptLad->setCheckState(CheckStateOf(c.OptLad));
  SetComboText(cboEqu, c.Equ);
  SetComboText(cboLbl, c.Lbl);
  SetComboText(cboCmnt1, c.Cmnt1);
  SetComboText(cboCmnt2, c.Cmnt2);
  txtMemo->setText(ToQString(c.Memo));
}

void ConditionWindow::showFrames() {
  // FramesFor decides from the language's text as it stands in the combo, typed or chosen.
  const ConditionFrames frames = FramesFor(ComboText(cboMPU));
  fraCmnt->setVisible(frames.Cmnt);
  fraAsm->setVisible(frames.Asm);
}

void ConditionWindow::runCommand(const QString& name) {
  // Each command first copies the widgets into the form, so opening, saving and closing work from
  // what is on screen.
  form_.Controls = controls();
  if (name == u"mnuFileOpen") {
    LoadConditionForm(form_, conditions_, port_);
  } else if (name == u"mnuFileSaveAs") {
    SaveConditionForm(form_, conditions_, port_);
  } else if (name == u"mnuFileClose") {
    // close() reaches reject below through QDialog's close handling, so the menu item and the
    // title bar share one check.
    close();
  } else if (name == u"mnuHelpHelp") {
    ShowHelp(this, port_);
  }
}

void ConditionWindow::reject() {
  // Esc and the title bar come here too; the form must hold the screen's values before
  // CloseConditionForm judges them.
  form_.Controls = controls();
  if (!CloseConditionForm(form_, conditions_, port_)) return;  // warned; stays open
  // The timer stops only once the close is allowed; a refused close keeps the frames following the
  // language.
  tmrInterval->stop();
  QDialog::reject();
}

}  // namespace tavrin
