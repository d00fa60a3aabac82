#pragma once
// frmHelp, the help viewer: the topics finder on the left (the table of contents,
// the keyword index with its filter field, and a full-text search) and the page on
// the right, with links between topics. There is one help window; every help entry
// of the system shows it at its contents.

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_document.h"
#include "help/help_index.h"

class QLineEdit;
class QListWidget;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace tavrin {

class UserPort;

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* owner);

  /// The one help window, or nullptr while none exists.
  static HelpWindow* instance();

  /// Shows |document| in the finder and the page; the page stays empty until
  /// showTopic.
  void setDocument(HelpDocument document);
  const HelpDocument& document() const { return document_; }

  /// Shows the topic named |id| (the contents when no topic has that name) and
  /// brings the table of contents to the front of the finder.
  void showTopic(std::u16string_view id);
  /// The id of the topic on the page.
  std::u16string currentTopic() const { return current_; }

  QTabWidget* tabFinder;
  QTreeWidget* tvwContents;
  QLineEdit* txtFilter;
  QListWidget* lstIndex;
  QLineEdit* txtSearch;
  QListWidget* lstSearch;
  QTextBrowser* txtPage;

 private:
  void openTopic(int topic);
  void follow(const QUrl& url);
  void pageShown(const QUrl& url);
  void fillIndex();
  void fillSearch();
  void selectInContents(int topic);
  // The finder made as wide as the widest keyword needs, within reason.
  void fitFinder();

  HelpDocument document_;
  std::vector<HelpIndexEntry> index_;
  std::vector<QTreeWidgetItem*> contentsItems_;
  std::u16string current_;
  QSplitter* split_;
  bool finderFitted_ = false;
};

/// Opens the help at its contents (or at |topic|) in front of |owner|'s window,
/// centred on it when first shown; a help window opened from a modal window stays
/// usable while that window is open and outlives it. Reads the help file each time:
/// a missing, unreadable or malformed file is reported through |port| and no window
/// is shown. Returns whether the help is shown.
bool ShowHelp(QWidget* owner, UserPort& port, std::u16string_view topic = {});
/// As above, with the message boxes of the application (QtUserPort) on |owner|.
bool ShowHelp(QWidget* owner, std::u16string_view topic = {});

/// The places ShowHelp looks for the help file; an empty list restores the default
/// (beside the executable, then the installed data folder).
void SetHelpFileCandidates(std::vector<std::u16string> candidates);

}  // namespace tavrin
