#pragma once
// frmOpening: the borderless cyan window shown while the main window loads.

#include <QWidget>

class QLabel;

namespace tavrin {

/// The legal notice under the version on the splash window.
extern const char16_t kLegalNotice[];

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);

  QLabel* lblProductName;
  QLabel* lblVersion;
  QLabel* lblLegal;
};

}  // namespace tavrin
