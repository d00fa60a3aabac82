/*
 * Builds the About box as a fixed-size dialog. The application icon sits beside labels for the
 * title, version, legal notice and support caption, with the support address styled like a link
 * and an OK button below. A left mouse release on the address label is caught by this dialog's
 * event filter and handed to VisitSupportPage with the box's port and desktop. SupportPageAddress
 * picks the address from two candidate folders relative to the program's folder.
 */
#include "ui/about_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

#include "base/app_info.h"
#include "help/about_box.h"
#include "ui/app_icon.h"
#include "ui/qt_text.h"
#include "ui/splash_window.h"
#include "ui/window_placement.h"

namespace tavrin {

AboutWindow::AboutWindow(const std::u16string& supportAddress, UserPort& port, Desktop& desktop,
                         QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      address_(supportAddress),
      port_(port),
      desktop_(desktop) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(ToQString(std::u16string(kAppTitle) + kAboutCaptionSuffix));

  imgAbout = new QLabel(this);
  imgAbout->setObjectName(QStringLiteral("imgAbout"));
  imgAbout->setPixmap(AppIconPixmap(32));
  imgAbout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  lblProductName = new QLabel(ToQString(kAppTitle), this);
  lblProductName->setObjectName(QStringLiteral("lblProductName"));
  QFont productFont = lblProductName->font();
  productFont.setPointSizeF(productFont.pointSizeF() * 1.5);
  productFont.setBold(true);
  lblProductName->setFont(productFont);
  lblVersion = new QLabel(ToQString(FullVersionText()), this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblLegal = new QLabel(ToQString(kLegalNotice), this);
  lblLegal->setObjectName(QStringLiteral("lblLegal"));
  lblSupport = new QLabel(ToQString(kSupportLabel), this);
  lblSupport->setObjectName(QStringLiteral("lblSupport"));

  lblSupport2 = new QLabel(ToQString(address_), this);
  lblSupport2->setObjectName(QStringLiteral("lblSupport2"));
  // Plain text, so the address shows exactly as given and is never read as markup.
  lblSupport2->setTextFormat(Qt::PlainText);
  QFont linkFont = lblSupport2->font();
  linkFont.setUnderline(true);
  lblSupport2->setFont(linkFont);
  QPalette linkColours = lblSupport2->palette();
  linkColours.setColor(QPalette::WindowText, Qt::blue);
  lblSupport2->setPalette(linkColours);
  lblSupport2->setToolTip(ToQString(kSupportToolTip));
  lblSupport2->setCursor(Qt::PointingHandCursor);
  // A QLabel emits no click signal, so eventFilter below turns a left release on this label into
  // clickSupportAddress.
  lblSupport2->installEventFilter(this);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);  // Enter, and Esc through reject(), both close the box
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->setHorizontalSpacing(16);
  // The icon spans the five label rows in column 0, and the button sits below them in column 1.
  layout->addWidget(imgAbout, 0, 0, 5, 1);
  layout->addWidget(lblProductName, 0, 1);
  layout->addWidget(lblVersion, 1, 1);
  layout->addWidget(lblLegal, 2, 1);
  layout->addWidget(lblSupport, 3, 1);
  layout->addWidget(lblSupport2, 4, 1);
  layout->addWidget(cmdOK, 5, 1, Qt::AlignRight);
  // Row 3, the support caption, is made at least twice its own text height, which sets it apart
  // from the labels above.
  layout->setRowMinimumHeight(3, lblSupport->sizeHint().height() * 2);
  // Together with adjustSize, this keeps the dialog at its layout's size hint.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
}

void AboutWindow::showEvent(QShowEvent* event) {
  // The box is placed over its owner each time it is shown, before the base class shows it.
  CentreOnOwner(this, parentWidget());
  QDialog::showEvent(event);
}

void AboutWindow::clickSupportAddress() { VisitSupportPage(desktop_, port_, address_); }

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblSupport2 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    clickSupportAddress();
    // Returning true consumes the release, so the label does not handle it further.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

std::u16string SupportPageAddress(const QString& programFolder) {
  const QDir program(programFolder);
  // The installed documentation folder comes first and the program's own folder second;
  // SupportAddress gets this list together with a test for existing files.
  const std::vector<std::u16string> folders = {
      FromQString(QDir::cleanPath(program.filePath(QStringLiteral("../share/doc/tavrin")))),
      FromQString(program.absolutePath())};
  return SupportAddress(
      folders, [](const std::u16string& path) { return QFileInfo(ToQString(path)).isFile(); });
}

}  // namespace tavrin
