/*
 * Builds the three forcing dialogs from one class. The kind picks the object name, the texts and
 * the fields. Each button posts the typed address to the mailbox through the core, together with
 * the typed data for frmTK and frmCK. showDialog and reject tell the mailbox when the dialog opens
 * and closes, around the window's own showing and hiding.
 */
#include "ui/force_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/app_info.h"
#include "sim/force_request.h"
#include "ui/dialog_parts.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

namespace tavrin {
namespace {

constexpr int kFieldWidth = 210;

const char* ObjectNameOf(ForceDialogKind kind) {
  switch (kind) {
    case ForceDialogKind::Timer:
      return "frmTK";
    case ForceDialogKind::Counter:
      return "frmCK";
    case ForceDialogKind::SetRes:
      break;
  }
  // SetRes breaks out of the switch, so both it and any value outside the listed kinds get
  // frmSetRes.
  return "frmSetRes";
}

}  // namespace

ForceDialog::ForceDialog(ForceDialogKind kind, ForceMailbox& mailbox, UserPort& port,
                         QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      kind_(kind),
      mailbox_(mailbox),
      port_(port, this) {
  const ForceDialogTexts& texts = ForceDialogTextsOf(kind);
  setObjectName(QString::fromLatin1(ObjectNameOf(kind)));
  setWindowTitle(ToQString(kAppTitle) + ToQString(texts.Caption));
  setModal(false);

  lblExp = new QLabel(DisplayText(texts.Explanation), this);
  lblExp->setObjectName(QStringLiteral("lblExp"));
  lblAddr = new QLabel(ToQString(texts.AddressLabel), this);
  lblAddr->setObjectName(QStringLiteral("lblAddr"));
  txtAddr = new QLineEdit(this);
  txtAddr->setObjectName(QStringLiteral("txtAddr"));
  txtAddr->setMaxLength(12);
  // Wide enough that the window manager shows the whole caption.
  txtAddr->setMinimumWidth(kFieldWidth);

  auto* fields = new QGridLayout;
  fields->addWidget(lblAddr, 0, 0);
  fields->addWidget(txtAddr, 0, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  if (kind == ForceDialogKind::SetRes) {
    cmdSet = PlainButton(this, "cmdSet", QStringLiteral("１を書込(&1)"));
    cmdRes = PlainButton(this, "cmdRes", QStringLiteral("０を書込(&0)"));
    buttons->addWidget(cmdSet);
    buttons->addWidget(cmdRes);
    // Each press posts the text the field holds at that moment; the two buttons differ only in the
    // flag they pass.
    connect(cmdSet, &QPushButton::clicked, this,
            [this] { PostSetRes(mailbox_, FromQString(txtAddr->text()), true, port_); });
    connect(cmdRes, &QPushButton::clicked, this,
            [this] { PostSetRes(mailbox_, FromQString(txtAddr->text()), false, port_); });
  } else {
    lblData = new QLabel(ToQString(texts.DataLabel), this);
    lblData->setObjectName(QStringLiteral("lblData"));
    txtData = new QLineEdit(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setMinimumWidth(kFieldWidth);
    fields->addWidget(lblData, 1, 0);
    fields->addWidget(txtData, 1, 1);
    cmdWrite = PlainButton(this, "cmdWrite", QStringLiteral("書込(&W)"));
    buttons->addWidget(cmdWrite);
    // The post carries the dialog's kind, so the same button serves both timers and counters.
    connect(cmdWrite, &QPushButton::clicked, this, [this] {
      PostElapsed(mailbox_, kind_, FromQString(txtAddr->text()), FromQString(txtData->text()),
                  port_);
    });
  }
  cmdClose = PlainButton(this, "cmdClose", QStringLiteral("閉じる"));
  buttons->addWidget(cmdClose);
  // Closing goes through reject, so cmdClose tells the mailbox just as Esc and the close box do.
  connect(cmdClose, &QPushButton::clicked, this, &ForceDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblExp);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // The fixed-size constraint sizes the window to its layout and keeps the user from resizing it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ForceDialog::showDialog() {
  // Only a hidden dialog is reset, sized and centred. An open one keeps its place and its typed
  // text, and is only brought forward.
  if (!isVisible()) {
    OpenForceDialog(mailbox_, kind_);
    adjustSize();
    CentreOnOwner(this, parentWidget());
    show();
  }
  raise();
  activateWindow();
  // The focus goes to the address field on every call, whether the dialog was open or not.
  txtAddr->setFocus();
}

void ForceDialog::reject() {
  // The mailbox is told before the window is hidden.
  CloseForceDialog(mailbox_, kind_);
  QDialog::reject();
}

}  // namespace tavrin
