#pragma once
// frmAbout: the About box. The address of the support page opens in the
// desktop's browser after the user agrees.

#include <QDialog>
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

/// The system's icon: the application's window icon when one is set, else the
/// picture drawn here (a contact and a coil on a rung).
QPixmap AppIconPixmap(int size);

/// The support page for this run: the README installed with the program, the one
/// beside it, or, for a run from the build tree, the source tree's.
std::u16string SupportPageAddress();

}  // namespace tavrin
