/*
 * Builds the splash window. It is a fixed 264 by 72 borderless splash-screen widget with a cyan
 * background and black text. Three centred labels are stacked with no spacing: the title and the
 * version in bold, the legal notice in plain type. The whole window is then placed at the centre
 * of the primary screen.
 */
#include "ui/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "base/app_info.h"
#include "ui/qt_text.h"

namespace tavrin {

const char16_t kLegalNotice[] = u"Copyright (C) 2026 The Tavrin developers";

namespace {

// The label is made a child of |parent>, so the parent deletes it. Only the bold flag of the
// label's own font changes; size and family stay as inherited.
QLabel* CentredLabel(const QString& text, bool bold, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmOpening"));
  // Not visible without a caption bar, but the window manager still knows it.
  setWindowTitle(ToQString(kAppTitle));
  setFixedSize(264, 72);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(0, 255, 255));
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);

  lblProductName = CentredLabel(ToQString(kAppTitle), true, this);
  lblProductName->setObjectName(QStringLiteral("lblProductName"));
  lblVersion = CentredLabel(ToQString(VersionText()), true, this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblLegal = CentredLabel(ToQString(kLegalNotice), false, this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(0);
  layout->addWidget(lblProductName);
  layout->addWidget(lblVersion);
  layout->addWidget(lblLegal);

  // The window's own centre is subtracted from the screen's. On a 1920 by 1080 screen at the
  // origin, the window's rect centre is (131, 35), so it moves to (829, 505). With no primary
  // screen the window keeps the position Qt gives it.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

}  // namespace tavrin
