#include "gui/helpwindow.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfView>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

#include "gui/ask.h"

namespace gui {

namespace {

// Headings are matched on their letters and digits, as the manual's named destinations are.
QString keyOf(const QString& heading) {
  QString out;
  for (const QChar c : heading)
    if (c.isLetterOrNumber()) out += c.toLower();
  return out;
}

QPointer<HelpWindow>& theWindow() {
  static QPointer<HelpWindow> w;
  return w;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QMainWindow(owner, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Stationcraft Help"));

  document_ = new QPdfDocument(this);
  bookmarks_ = new QPdfBookmarkModel(this);
  bookmarks_->setDocument(document_);

  outline_ = new QTreeView;
  outline_->setObjectName(QStringLiteral("Outline"));
  outline_->setModel(bookmarks_);
  outline_->setHeaderHidden(true);
  outline_->setUniformRowHeights(true);
  connect(outline_, &QTreeView::activated, this, &HelpWindow::openEntry);
  connect(outline_, &QTreeView::clicked, this, &HelpWindow::openEntry);

  view_ = new QPdfView;
  view_->setObjectName(QStringLiteral("Pages"));
  view_->setDocument(document_);
  view_->setPageMode(QPdfView::PageMode::MultiPage);
  view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);

  auto* split = new QSplitter;
  split->addWidget(outline_);
  split->addWidget(view_);
  split->setStretchFactor(1, 1);
  split->setSizes({240, 620});
  setCentralWidget(split);

  auto* bar = addToolBar(QStringLiteral("Help"));
  bar->setMovable(false);
  QAction* printing = bar->addAction(QStringLiteral("&Print..."), this, [this] { print(); });
  printing->setShortcut(QKeySequence::Print);
  bar->addSeparator();
  bar->addWidget(new QLabel(QStringLiteral(" Find: ")));
  findBox_ = new QLineEdit;
  findBox_->setObjectName(QStringLiteral("Find"));
  findBox_->setClearButtonEnabled(true);
  findBox_->setMaximumWidth(240);
  bar->addWidget(findBox_);
  connect(findBox_, &QLineEdit::returnPressed, this, [this] { find(findBox_->text()); });
  QAction* next = bar->addAction(QStringLiteral("Find &Next"), this, [this] { find(findBox_->text()); });
  next->setShortcut(QKeySequence::FindNext);
  auto* focusFind = new QAction(this);
  focusFind->setShortcut(QKeySequence::Find);
  connect(focusFind, &QAction::triggered, this, [this] {
    findBox_->setFocus();
    findBox_->selectAll();
  });
  addAction(focusFind);

  // Room for a page at a readable width beside the outline, within the screen.
  QSize size(900, 700);
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(s->availableGeometry().size() - QSize(16, 40));
  resize(size);
}

HelpWindow::~HelpWindow() = default;

HelpWindow* HelpWindow::instance(bool make) {
  QPointer<HelpWindow>& w = theWindow();
  if (!w && make) w = new HelpWindow;
  return w;
}

bool HelpWindow::load(const QString& file) {
  if (file == file_ && document_->status() == QPdfDocument::Status::Ready) return true;
  auto* fresh = new QPdfDocument(this);
  if (fresh->load(file) != QPdfDocument::Error::None || fresh->pageCount() < 1) {
    delete fresh;
    return false;
  }
  bookmarks_->setDocument(fresh);
  view_->setDocument(fresh);
  delete document_;
  document_ = fresh;
  file_ = file;
  outline_->expandToDepth(0);
  // The outline as wide as its longest heading, within reason; the page takes the rest.
  outline_->resizeColumnToContents(0);
  if (auto* split = qobject_cast<QSplitter*>(centralWidget())) {
    const int left = std::min(outline_->columnWidth(0) + 24, width() / 3);
    split->setSizes({left, std::max(100, width() - left)});
  }
  page_ = 0;
  section_.clear();
  return true;
}

QModelIndex HelpWindow::findHeading(const QModelIndex& parent, const QString& key) const {
  // Depth first, in reading order: the first heading of that name below `parent`.
  for (int row = 0; row < bookmarks_->rowCount(parent); ++row) {
    const QModelIndex i = bookmarks_->index(row, 0, parent);
    if (keyOf(i.data(int(QPdfBookmarkModel::Role::Title)).toString()) == key) return i;
    if (const QModelIndex below = findHeading(i, key); below.isValid()) return below;
  }
  return {};
}

bool HelpWindow::showSection(const QStringList& path) {
  QModelIndex at;
  bool whole = true;
  for (const QString& heading : path) {
    if (heading.isEmpty()) continue;
    QModelIndex found = findHeading(at, keyOf(heading));
    // A section may cover more than one heading asked for ("Background Mode and Preview Mode").
    if (!found.isValid() && at.isValid())
      for (int row = 0; row < bookmarks_->rowCount(at) && !found.isValid(); ++row)
        if (const QModelIndex i = bookmarks_->index(row, 0, at);
            keyOf(i.data(int(QPdfBookmarkModel::Role::Title)).toString()).contains(keyOf(heading)))
          found = i;
    if (!found.isValid()) {
      whole = false;
      break;
    }
    at = found;
  }
  if (at.isValid()) openEntry(at);
  else {
    section_.clear();
    goTo(0, QPointF());
  }
  return whole && at.isValid();
}

void HelpWindow::openEntry(const QModelIndex& entry) {
  if (!entry.isValid()) return;
  section_.clear();
  for (QModelIndex i = entry; i.isValid(); i = i.parent())
    section_.prepend(i.data(int(QPdfBookmarkModel::Role::Title)).toString());
  outline_->setCurrentIndex(entry);
  outline_->scrollTo(entry);
  goTo(entry.data(int(QPdfBookmarkModel::Role::Page)).toInt(),
       entry.data(int(QPdfBookmarkModel::Role::Location)).toPointF());
}

void HelpWindow::goTo(int page, const QPointF& location) {
  if (document_->pageCount() < 1) return;
  page_ = std::clamp(page, 0, document_->pageCount() - 1);
  view_->pageNavigator()->jump(page_, location);
  // The view brings the page's top into sight; the heading may stand lower on it.
  const QSizeF points = document_->pagePointSize(page_);
  if (points.width() > 0 && location.y() > 0 && location.y() < points.height()) {
    const qreal scale = qreal(view_->viewport()->width()) / points.width();
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value() + int(location.y() * scale * 0.9));
  }
}

int HelpWindow::currentPage() const { return page_; }

QStringList HelpWindow::currentPath() const { return section_; }

bool HelpWindow::find(const QString& text) {
  const int pages = document_->pageCount();
  if (text.trimmed().isEmpty() || pages < 1) return false;
  for (int step = 1; step <= pages; ++step) {
    const int page = (page_ + step) % pages;
    const QString all = document_->getAllText(page).text();
    const qsizetype at = all.indexOf(text, 0, Qt::CaseInsensitive);
    if (at < 0) continue;
    const QPdfSelection hit = document_->getSelectionAtIndex(page, int(at), int(text.size()));
    const QRectF box = hit.boundingRectangle();
    section_.clear();
    goTo(page, box.isValid() ? QPointF(0, std::max<qreal>(0, box.top() - 36)) : QPointF());
    return true;
  }
  QApplication::beep();
  return false;
}

bool HelpWindow::print() {
  if (document_->pageCount() < 1) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  printer.setFromTo(1, document_->pageCount());
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, document_->pageCount());
  if (asker().dialog(dialog) != 1) return false;
  int first = 1, last = document_->pageCount();
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = printer.fromPage();
    last = std::min(printer.toPage(), last);
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    messageBox(this, QStringLiteral("Print"), QStringLiteral("The manual could not be printed."));
    return false;
  }
  for (int n = first; n <= last; ++n) {
    if (n > first) printer.newPage();
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF points = document_->pagePointSize(n - 1);
    // Each page at its own size, as far as the paper's printable area allows.
    QSize px = (points * printer.resolution() / 72.0).toSize();
    if (px.width() > area.width() || px.height() > area.height()) px.scale(area.size(), Qt::KeepAspectRatio);
    // Rendered at no more than 300 dots an inch: finer gains nothing on text this size, and a
    // page at a printer's full resolution would take hundreds of megabytes.
    const int dpi = std::min(printer.resolution(), 300);
    const QSize image = (QSizeF(px) * dpi / printer.resolution()).toSize();
    painter.drawImage(QRect(QPoint(0, 0), px), document_->render(n - 1, image));
  }
  return painter.end();
}

}  // namespace gui
