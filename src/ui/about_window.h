#pragma once
// frmAbout: the About box. The address of the support page opens in the
// desktop's browser after the user agrees.

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <string>

class QLabel;
class QPushButton;

namespace tavrin {

class Desktop;
class UserPort;

class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  /// |port| and |desktop| must outlive the box.
  AboutWindow(const std::u16string& supportAddress, UserPort& port, Desktop& desktop,
              QWidget* owner);

  QLabel* imgAbout;
  QLabel* lblProductName;
  QLabel* lblVersion;
  QLabel* lblLegal;
  QLabel* lblSupport;
  QLabel* lblSupport2;
  QPushButton* cmdOK;

  /// What a click on lblSupport2 does.
  void clickSupportAddress();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::u16string address_;
  UserPort& port_;
  Desktop& desktop_;
};

/// The support page for a program run from |programFolder|: the README installed
/// with the program (../share/doc/tavrin from there), else the one beside it,
/// which is where the build puts a copy.
std::u16string SupportPageAddress(
    const QString& programFolder = QCoreApplication::applicationDirPath());

}  // namespace tavrin
