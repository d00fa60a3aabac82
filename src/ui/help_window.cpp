/*
 * Shows the help file's topics in a single help window. ShowHelp loads the file again on each
 * call, creates the window once, moves it to the asking window, hands it the document and shows a
 * topic. The browser draws pages from the document through loadResource. follow and showTopic
 * steer it by topic address, and pageShown keeps current_ and the contents tree in step with the
 * page shown. The keyword and search tabs refill their lists from the document whenever their
 * fields change.
 */
#include "ui/help_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "base/app_info.h"
#include "base/user_port.h"
#include "commands/window_menus.h"
#include "help/help_file.h"
#include "help/help_render.h"
#include "ui/menu_items.h"
#include "ui/qt_text.h"
#include "ui/qt_user_port.h"
#include "ui/window_placement.h"

namespace tavrin {
namespace {

// QPointer clears this when the window is destroyed, so the next ShowHelp builds a new window.
QPointer<HelpWindow> theHelpWindow;
// When filled, these are the only files tried; when empty, the files next to the program are tried
// instead.
std::vector<std::u16string> helpFileCandidates;
// At most one hand-back link exists at a time, because Adopt drops the previous one before it
// makes another.
QMetaObject::Connection returnToOwner;

constexpr int kTopicRole = Qt::UserRole;
// The finder's width at first, and the most of the window it takes to show the
// widest keyword on one line.
constexpr int kFinderWidth = 280;
constexpr double kFinderShareAtMost = 0.4;

QUrl TopicUrl(std::u16string_view id) {
  return QUrl(ToQString(std::u16string(kHelpLinkScheme) + std::u16string(id)));
}

// This holds when the scheme plus its colon equals kHelpLinkScheme. The constant therefore ends in
// the colon, which TopicUrl does not add itself.
bool IsTopicUrl(const QUrl& url) { return url.scheme() + u':' == ToQString(kHelpLinkScheme); }

// Pages come from the document, not from files: a link "help:ID" loads topic ID.
class HelpBrowser : public QTextBrowser {
 public:
  HelpBrowser(const HelpDocument& document, QWidget* parent)
      : QTextBrowser(parent), document_(document) {}

  QVariant loadResource(int type, const QUrl& name) override {
    // Resources that are not topic addresses go to the base browser.
    if (!IsTopicUrl(name)) return QTextBrowser::loadResource(type, name);
    const std::u16string id = FromQString(name.path());
    const int topic = document_.Find(id);
    if (topic >= 0) return ToQString(RenderHelpPage(document_, topic));
    // An unknown topic gets a page of its own, with the name escaped as HTML and a link back to
    // the contents.
    return QStringLiteral(
               "<h1>トピックがありません</h1><p>「%1」という名前のトピックは、"
               "このヘルプにありません。</p><p><a href=\"%2\">目次に戻る</a></p>")
        .arg(ToQString(id).toHtmlEscaped(), TopicUrl(kHelpContentsId).toString());
  }

 private:
  const HelpDocument& document_;
};

QString PageStyle() {
  return QStringLiteral(
      "h1 { font-size: x-large; margin-bottom: 8px; }"
      "h3 { font-size: large; margin-top: 14px; }"
      "pre, code { font-family: \"ＭＳ ゴシック\"; }"
      "pre { background-color: #f4f4f4; }"
      "th { background-color: #e8eef6; }"
      "table.note { background-color: #fff8dc; }"
      "p.trail { color: #606060; }");
}

// The help window belongs to the window that asked for it: a modal window blocks
// every window but its own. A window that goes away hands it back to its owner.
void Adopt(HelpWindow* help, QWidget* owner) {
  if (help->parentWidget() != owner) {
    // setParent hides the widget, so its visibility, frame position and size are saved first and
    // set again afterwards.
    const bool visible = help->isVisible();
    const QPoint place = help->pos();  // of the frame: the window stays where it stood
    const QSize size = help->size();
    help->setParent(owner, help->windowFlags());
    help->resize(size);
    help->move(place);
    if (visible) help->show();
  }
  QObject::disconnect(returnToOwner);
  // Only a dialog hands the window on. When the dialog finishes, the window goes to the top window
  // of the dialog's parent, or becomes parentless, and Adopt runs again there. A chain of dialogs
  // therefore hands the window down one by one.
  if (auto* dialog = qobject_cast<QDialog*>(owner)) {
    QWidget* next = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    returnToOwner = QObject::connect(dialog, &QDialog::finished, help, [help, next] {
      // The link is dropped first, so it fires only once even if Adopt makes no new link.
      QObject::disconnect(returnToOwner);
      Adopt(help, next);
    });
  }
}

std::vector<std::u16string> Candidates() {
  if (!helpFileCandidates.empty()) return helpFileCandidates;
  return HelpFileCandidates(FromQString(QCoreApplication::applicationDirPath()));
}

}  // namespace

// The dialog type with its owner: the window manager keeps it in front of the window
// that opened it and minimises it with it (a plain window falls behind).
HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmHelp"));
  setWindowTitle(ToQString(std::u16string(kAppTitle) + u" [ ﾍﾙﾌﾟ ]"));

  auto* bar = new QMenuBar(this);
  // Commands are told apart by name; back and forward move through the browser's own history.
  BuildMenus(bar, HelpMenuEntries(), [this](const QString& name) {
    if (name == u"mnuCloseClose") close();
    if (name == u"mnuGoContents") showTopic(kHelpContentsId);
    if (name == u"mnuGoBack") txtPage->backward();
    if (name == u"mnuGoForward") txtPage->forward();
  });

  txtPage = new HelpBrowser(document_, this);
  txtPage->setObjectName(QStringLiteral("txtPage"));
  // The browser does not follow links itself. anchorClicked goes to follow instead, which rejects
  // links to other schemes and to the page already shown.
  txtPage->setOpenLinks(false);
  txtPage->document()->setDefaultStyleSheet(PageStyle());
  connect(txtPage, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
  // sourceChanged reports each new page, including back and forward steps, so the contents tree
  // follows them too.
  connect(txtPage, &QTextBrowser::sourceChanged, this, &HelpWindow::pageShown);

  // The move menu's items stand on the tool bar too.
  auto* tools = new QToolBar(this);
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The same action objects are added, so enabling one enables both the menu item and its tool
  // button.
  if (QMenu* go = bar->findChild<QMenu*>(QStringLiteral("mnuGo"))) tools->addActions(go->actions());
  // Back and forward are offered only where the browser has a page to go to.
  for (auto [name, available] : {std::pair{"mnuGoBack", &QTextBrowser::backwardAvailable},
                                 std::pair{"mnuGoForward", &QTextBrowser::forwardAvailable}}) {
    if (QAction* action = bar->findChild<QAction*>(QString::fromLatin1(name))) {
      action->setEnabled(false);
      connect(txtPage, available, action, &QAction::setEnabled);
    }
  }

  tvwContents = new QTreeWidget(this);
  tvwContents->setObjectName(QStringLiteral("tvwContents"));
  tvwContents->setHeaderHidden(true);
  auto openItem = [this](QTreeWidgetItem* item) { openTopic(item->data(0, kTopicRole).toInt()); };
  connect(tvwContents, &QTreeWidget::itemClicked, this, openItem);
  connect(tvwContents, &QTreeWidget::itemActivated, this, openItem);

  auto finderPage = [this](QLineEdit*& field, QListWidget*& list, const char* fieldName,
                           const char* listName, const QString& prompt) {
    auto* page = new QWidget(this);
    field = new QLineEdit(page);
    field->setObjectName(QString::fromLatin1(fieldName));
    field->setPlaceholderText(prompt);
    field->setClearButtonEnabled(true);
    list = new QListWidget(page);
    list->setObjectName(QString::fromLatin1(listName));
    // A keyword or title longer than the list is wide goes on over more lines.
    list->setWordWrap(true);
    list->setResizeMode(QListView::Adjust);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(field);
    layout->addWidget(list);
    QListWidget* shown = list;
    auto open = [this](QListWidgetItem* item) {
      if (item) openTopic(item->data(kTopicRole).toInt());
    };
    connect(list, &QListWidget::itemClicked, this, open);
    connect(list, &QListWidget::itemActivated, this, open);
    // Enter opens the current item, or else the first one. With an empty list, item(0) is null and
    // open does nothing.
    connect(field, &QLineEdit::returnPressed, this, [shown, open] {
      QListWidgetItem* item = shown->currentItem() ? shown->currentItem() : shown->item(0);
      open(item);
    });
    return page;
  };
  tabFinder = new QTabWidget(this);
  tabFinder->setObjectName(QStringLiteral("tabFinder"));
  tabFinder->addTab(tvwContents, QStringLiteral("目次"));
  tabFinder->addTab(finderPage(txtFilter, lstIndex, "txtFilter", "lstIndex",
                               QStringLiteral("探す言葉の始めの数文字")),
                    QStringLiteral("キーワード"));
  tabFinder->addTab(finderPage(txtSearch, lstSearch, "txtSearch", "lstSearch",
                               QStringLiteral("本文から探す語句")),
                    QStringLiteral("検索"));
  connect(txtFilter, &QLineEdit::textChanged, this, &HelpWindow::fillIndex);
  connect(txtSearch, &QLineEdit::textChanged, this, &HelpWindow::fillSearch);

  split_ = new QSplitter(this);
  split_->addWidget(tabFinder);
  split_->addWidget(txtPage);
  // The page takes any extra width; the first sizes add up to the window's first width of 900.
  split_->setStretchFactor(1, 1);
  split_->setSizes({kFinderWidth, 900 - kFinderWidth});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(bar);
  layout->addWidget(tools);
  layout->addWidget(split_);
  resize(900, 640);
}

HelpWindow* HelpWindow::instance() { return theHelpWindow; }

void HelpWindow::setDocument(HelpDocument document) {
  document_ = std::move(document);
  // current_ is cleared so that follow does not skip a topic of the new document that has the id
  // last shown.
  index_ = BuildHelpIndex(document_);
  current_.clear();

  tvwContents->clear();
  contentsItems_.clear();
  std::vector<QTreeWidgetItem*> parents;  // the last item of each depth
  for (size_t i = 0; i < document_.Topics.size(); ++i) {
    const HelpTopic& topic = document_.Topics[i];
    // Keeping Level - 1 parents drops the deeper ones. For levels 1, 2, 2, 1, the first topic is a
    // top item, the next two are its children, and the last is a top item again.
    parents.resize(static_cast<size_t>(topic.Level - 1));
    auto* item =
        parents.empty() ? new QTreeWidgetItem(tvwContents) : new QTreeWidgetItem(parents.back());
    item->setText(0, ToQString(topic.Title));
    item->setData(0, kTopicRole, static_cast<int>(i));
    parents.push_back(item);
    contentsItems_.push_back(item);
  }
  for (int i = 0; i < tvwContents->topLevelItemCount(); ++i)
    tvwContents->topLevelItem(i)->setExpanded(true);

  // Clearing an already empty field emits no change, so both lists are filled explicitly here as
  // well.
  txtFilter->clear();
  txtSearch->clear();
  fillIndex();
  fillSearch();
  // The finder is fitted for the first document only, so a later reload keeps the splitter where
  // the user left it.
  if (!finderFitted_) {
    fitFinder();
    finderFitted_ = true;
  }
  txtPage->clear();
  // History is cleared too, so back cannot lead to pages of the previous document.
  txtPage->clearHistory();
}

void HelpWindow::fitFinder() {
  // Besides the keyword itself the finder holds the list's frame and scroll bar, the
  // keyword page's margins and the tab frame: what the finder's size hint adds to
  // the list's.
  const int scrollBar =
      lstIndex->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstIndex);
  const int around = tabFinder->sizeHint().width() - lstIndex->sizeHint().width();
  const int needed =
      lstIndex->sizeHintForColumn(0) + 2 * lstIndex->frameWidth() + scrollBar + around;
  const int total = width();
  // The finder's width is clamped between 280 and 40% of the window. In a 900-wide window, a need
  // of 420 gives 360 and a need of 200 gives 280.
  const int finder = std::clamp(needed, kFinderWidth, static_cast<int>(total * kFinderShareAtMost));
  split_->setSizes({finder, total - finder});
}

void HelpWindow::showTopic(std::u16string_view id) {
  if (document_.Find(id) < 0) id = kHelpContentsId;
  tabFinder->setCurrentWidget(tvwContents);
  const QUrl url = TopicUrl(id);
  // Setting the same address again does not load it, so the page is reloaded instead, which draws
  // it from the current document.
  if (txtPage->source() == url)
    txtPage->reload();
  else
    txtPage->setSource(url);
  // A page reloaded at the same address gives no notice of its own.
  pageShown(url);
}

void HelpWindow::openTopic(int topic) {
  if (topic >= 0 && static_cast<size_t>(topic) < document_.Topics.size())
    follow(TopicUrl(document_.Topics[static_cast<size_t>(topic)].Id));
}

void HelpWindow::follow(const QUrl& url) {
  if (!IsTopicUrl(url)) return;  // the help file links only between its own topics
  // A link to the page already shown is ignored, so it adds no history step.
  if (FromQString(url.path()) == current_) return;
  txtPage->setSource(url);
}

void HelpWindow::pageShown(const QUrl& url) {
  current_ = FromQString(url.path());
  // A page missing from the document gives a negative index, which selectInContents ignores.
  selectInContents(document_.Find(current_));
}

void HelpWindow::selectInContents(int topic) {
  if (topic < 0 || static_cast<size_t>(topic) >= contentsItems_.size()) return;
  // The tree's signals stay silent while its selection follows the page.
  QSignalBlocker quiet(tvwContents);
  tvwContents->setCurrentItem(contentsItems_[static_cast<size_t>(topic)]);
  tvwContents->scrollToItem(contentsItems_[static_cast<size_t>(topic)]);
}

void HelpWindow::fillIndex() {
  lstIndex->clear();
  for (int position : FilterHelpIndex(index_, FromQString(txtFilter->text()))) {
    const HelpIndexEntry& entry = index_[static_cast<size_t>(position)];
    auto* item = new QListWidgetItem(ToQString(entry.Label), lstIndex);
    item->setData(kTopicRole, entry.Topic);
  }
  // The first keyword is made current, so Enter in the field opens it.
  if (lstIndex->count() > 0) lstIndex->setCurrentRow(0);
}

void HelpWindow::fillSearch() {
  lstSearch->clear();
  for (int topic : SearchHelpTopics(document_, FromQString(txtSearch->text()))) {
    auto* item = new QListWidgetItem(ToQString(document_.Topics[static_cast<size_t>(topic)].Title),
                                     lstSearch);
    item->setData(kTopicRole, topic);
  }
}

bool ShowHelp(QWidget* owner, UserPort& port, std::u16string_view topic) {
  // The file is read again on every call, so the window gets the file as it is at that moment.
  HelpLoadResult loaded = LoadHelpFile(Candidates());
  if (loaded.Status != HelpLoadStatus::Ok) {
    port.inform(HelpLoadMessage(loaded), Icon::Warning);
    // On failure the port shows the message, and any open help window keeps its old document.
    return false;
  }
  QWidget* ownerWindow = owner ? owner->window() : nullptr;
  const bool first = !theHelpWindow;
  if (first) theHelpWindow = new HelpWindow(ownerWindow);
  HelpWindow* help = theHelpWindow;
  Adopt(help, ownerWindow);
  help->setDocument(std::move(loaded.Document));
  help->showTopic(topic.empty() ? kHelpContentsId : topic);
  // Only a newly built window is centred; an existing one keeps its place.
  if (first) CentreOnOwner(help, ownerWindow);
  help->show();
  help->raise();
  help->activateWindow();
  help->tvwContents->setFocus();
  return true;
}

bool ShowHelp(QWidget* owner, std::u16string_view topic) {
  // Messages go through a port on the owner's top window, or through one with no parent window
  // when there is no owner.
  QtUserPort port(owner ? owner->window() : nullptr);
  return ShowHelp(owner, port, topic);
}

void SetHelpFileCandidates(std::vector<std::u16string> candidates) {
  // An empty list brings back the search next to the program.
  helpFileCandidates = std::move(candidates);
}

}  // namespace tavrin
