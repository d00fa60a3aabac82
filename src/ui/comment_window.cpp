/*
 * Implements the comment window and its input dialog. CommentWindow fills a working CommentList
 * from the program once, shows it in lstCmnt, and for each menu command passes the list, the
 * program's Modified flag, the input dialog and the port to the matching comment command, then
 * redraws lstCmnt from the list. The commands get text from the user through
 * CommentInputView::Show, which runs the dialog modally. Every way of closing goes through store,
 * which hands the list to CloseCommentWindow until that succeeds once.
 */
#include "ui/comment_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/app_info.h"
#include "commands/window_menus.h"
#include "comments/comment_commands.h"
#include "comments/comment_export.h"
#include "comments/comment_import.h"
#include "model/ladder_program.h"
#include "ui/help_window.h"
#include "ui/menu_items.h"
#include "ui/qt_text.h"
#include "ui/screen_fonts.h"

namespace tavrin {
namespace {

// Prefixes the application title to a bracketed window name to make a caption.
QString Caption(const char16_t* bracketed) {
  return ToQString(std::u16string(kAppTitle) + bracketed);
}

}  // namespace

CommentInputView::CommentInputView(UserPort& port, QWidget* owner)
    : OpenedCentred<QDialog>(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      port_(port) {
  setObjectName(QStringLiteral("frmInput"));
  setWindowTitle(Caption(u" [ I/Oｺﾒﾝﾄ入力 ]"));
  txtAddr = new QLineEdit(this);
  txtAddr->setObjectName(QStringLiteral("txtAddr"));
  txtCmnt = new QLineEdit(this);
  txtCmnt->setObjectName(QStringLiteral("txtCmnt"));
  txtAddr->setFont(GothicFont());
  txtCmnt->setFont(GothicFont());
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  connect(ok, &QPushButton::clicked, this, &CommentInputView::pressOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QGridLayout(this);
  auto* lblAddr = new QLabel(QStringLiteral("Ｉ／Ｏ番号"), this);
  lblAddr->setObjectName(QStringLiteral("lblAddr"));
  auto* lblCmnt = new QLabel(QStringLiteral("コメント"), this);
  lblCmnt->setObjectName(QStringLiteral("lblCmnt"));
  layout->addWidget(lblAddr, 0, 0);
  layout->addWidget(txtAddr, 0, 1);
  layout->addWidget(ok, 0, 2);
  layout->addWidget(lblCmnt, 1, 0);
  layout->addWidget(txtCmnt, 1, 1);
  layout->addWidget(cancel, 1, 2);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

CommentInput CommentInputView::Show(const std::u16string& io, const std::u16string& comment,
                                    bool ioLocked) {
  // Each use starts with an empty result; only pressOk fills it, just before accepting.
  result_ = {};
  txtAddr->setText(ToQString(io));
  txtCmnt->setText(ToQString(comment));
  // A locked number is greyed and skipped by the Tab key.
  txtAddr->setEnabled(!ioLocked);
  (ioLocked ? txtCmnt : txtAddr)->setFocus();
  // Cancel, Esc and the title bar's close all reject, and so return an empty CommentInput.
  if (exec() != QDialog::Accepted) return {};
  return result_;
}

void CommentInputView::pressOk() {
  CommentInput checked =
      CommentInputOk(FromQString(txtAddr->text()), FromQString(txtCmnt->text()), port_);
  if (checked.Cancelled()) return;  // told why; the dialog stays open
  result_ = std::move(checked);
  accept();
}

CommentWindow::CommentWindow(LadderProgram& program, UserPort& port, QWidget* owner)
    : OpenedCentred<QDialog>(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      program_(program),
      port_(port),
      input_(new CommentInputView(port, this)) {
  setObjectName(QStringLiteral("frmCmnt"));
  setWindowTitle(Caption(u" [ I/Oｺﾒﾝﾄ ]"));
  lstCmnt = new QListWidget(this);
  lstCmnt->setObjectName(QStringLiteral("lstCmnt"));
  lstCmnt->setFont(GothicFont());
  // A double click on a row does what the change menu item does.
  connect(lstCmnt, &QListWidget::itemDoubleClicked, this,
          [this] { runCommand(QStringLiteral("mnuEditCng")); });

  auto* bar = new QMenuBar(this);
  BuildMenus(bar, CommentMenuEntries(), [this](const QString& command) { runCommand(command); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(bar);
  layout->addWidget(lstCmnt);
  resize(360, 420);

  // The list is read from the program only here; each refresh redraws lstCmnt from list_, the
  // working copy, alone.
  FillCommentList(program_, list_);
  refresh(-1);
}

void CommentWindow::usePreparedList(CommentList list) {
  list_ = std::move(list);
  refresh(-1);
}

int CommentWindow::selected() const {
  // currentRow can keep a row while nothing is selected, so an empty selection is reported as -1.
  return lstCmnt->selectedItems().isEmpty() ? -1 : lstCmnt->currentRow();
}

void CommentWindow::refresh(int select) {
  lstCmnt->clear();
  for (int i = 0; i < list_.Count(); ++i) lstCmnt->addItem(ToQString(list_.ItemText(i)));
  // An out-of-range select, such as -1, leaves no row current; after an add or change the returned
  // row is made current.
  if (select >= 0 && select < list_.Count()) lstCmnt->setCurrentRow(select);
}

void CommentWindow::runCommand(const QString& name) {
  // A reference, so each command can set the program's modified flag itself.
  bool& modified = program_.Modified;
  if (name == u"mnuCloseClose") {
    close();
  } else if (name == u"mnuEditIns") {
    const int added = AddComment(list_, modified, *input_, port_);
    if (added >= 0) refresh(added);
  } else if (name == u"mnuEditCng") {
    const int changed = ChangeComment(list_, selected(), modified, *input_, port_);
    if (changed >= 0) refresh(changed);
  } else if (name == u"mnuEditDel") {
    if (DeleteComment(list_, selected(), modified, port_)) refresh(-1);
  } else if (name == u"mnuFileClearAll") {
    if (ClearAllComments(list_, modified, port_)) refresh(-1);
  } else if (name == u"mnuFileSpecial") {
    AddSpecialComments(list_);
    refresh(-1);
  } else if (name == u"mnuEditInport") {
    // The list is redrawn only when the import returned a positive count.
    if (ImportComments(list_, modified, port_) > 0) refresh(-1);
  } else if (name == u"mnuEditExport") {
    ExportComments(list_, program_.FilePath, port_);
  } else if (name == u"mnuHelpHelp") {
    ShowHelp(this, port_);
  }
}

bool CommentWindow::store() {
  // Once CloseCommentWindow succeeds, stored_ stops it running again when both reject and
  // closeEvent come for one close; a failure leaves stored_ false, so the next attempt tries
  // again.
  if (!stored_) stored_ = CloseCommentWindow(list_, program_, port_);
  return stored_;
}

void CommentWindow::reject() {
  // Esc comes here; when storing fails the window stays open.
  if (store()) QDialog::reject();
}

void CommentWindow::closeEvent(QCloseEvent* event) {
  // The title bar's close and close() from the menu come here; ignoring the event keeps the window
  // open when storing fails.
  if (store())
    QDialog::closeEvent(event);
  else
    event->ignore();
}

}  // namespace tavrin
