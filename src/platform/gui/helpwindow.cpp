#include "gui/helpwindow.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

#include "gui/ask.h"
#include "gui/helppages.h"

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

// The pages' module: beside the program, or where the build made it (for the tests and
// benchmarks, which run from folders of their own). Loaded once, and kept.
MakeHelpPages pagesMaker() {
  static const MakeHelpPages make = [] {
    QStringList places{QCoreApplication::applicationDirPath()};
#ifdef STN_MODULE_DIR
    places << QStringLiteral(STN_MODULE_DIR);
#endif
    for (const QString& place : places) {
      QLibrary module(QDir(place).filePath(QStringLiteral("stnhelppages")));
      if (auto make = reinterpret_cast<MakeHelpPages>(module.resolve(kMakeHelpPages))) return make;
    }
    return MakeHelpPages(nullptr);
  }();
  return make;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QMainWindow(owner, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Stationcraft Help"));

  if (MakeHelpPages make = pagesMaker()) pages_ = make(this);

  outline_ = new QTreeView;
  outline_->setObjectName(QStringLiteral("Outline"));
  if (pages_) outline_->setModel(pages_->outline());
  outline_->setHeaderHidden(true);
  outline_->setUniformRowHeights(true);
  connect(outline_, &QTreeView::activated, this, &HelpWindow::openEntry);
  connect(outline_, &QTreeView::clicked, this, &HelpWindow::openEntry);

  auto* split = new QSplitter;
  split->addWidget(outline_);
  if (pages_) split->addWidget(pages_->view());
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

QPdfDocument* HelpWindow::document() const { return pages_ ? pages_->document() : nullptr; }

bool HelpWindow::load(const QString& file) {
  if (!pages_) return false;
  if (file == file_ && pages_->pageCount() > 0) return true;
  if (!pages_->load(file)) return false;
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
  if (!pages_) return {};
  const QAbstractItemModel* headings = pages_->outline();
  for (int row = 0; row < headings->rowCount(parent); ++row) {
    const QModelIndex i = headings->index(row, 0, parent);
    if (keyOf(i.data(pages_->titleRole()).toString()) == key) return i;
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
      for (int row = 0; row < pages_->outline()->rowCount(at) && !found.isValid(); ++row)
        if (const QModelIndex i = pages_->outline()->index(row, 0, at);
            keyOf(i.data(pages_->titleRole()).toString()).contains(keyOf(heading)))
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
  if (!entry.isValid() || !pages_) return;
  section_.clear();
  for (QModelIndex i = entry; i.isValid(); i = i.parent()) section_.prepend(i.data(pages_->titleRole()).toString());
  outline_->setCurrentIndex(entry);
  outline_->scrollTo(entry);
  goTo(entry.data(pages_->pageRole()).toInt(), entry.data(pages_->locationRole()).toPointF());
}

void HelpWindow::goTo(int page, const QPointF& location) {
  if (!pages_ || pages_->pageCount() < 1) return;
  page_ = std::clamp(page, 0, pages_->pageCount() - 1);
  pages_->jump(page_, location);
  // The view brings the page's top into sight; the heading may stand lower on it.
  const QSizeF points = pages_->pagePointSize(page_);
  QAbstractScrollArea* view = pages_->view();
  if (points.width() > 0 && location.y() > 0 && location.y() < points.height()) {
    const qreal scale = qreal(view->viewport()->width()) / points.width();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + int(location.y() * scale * 0.9));
  }
}

int HelpWindow::currentPage() const { return page_; }

QStringList HelpWindow::currentPath() const { return section_; }

bool HelpWindow::find(const QString& text) {
  const int pages = pages_ ? pages_->pageCount() : 0;
  if (text.trimmed().isEmpty() || pages < 1) return false;
  for (int step = 1; step <= pages; ++step) {
    const int page = (page_ + step) % pages;
    const QString all = pages_->pageText(page);
    const qsizetype at = all.indexOf(text, 0, Qt::CaseInsensitive);
    if (at < 0) continue;
    const QRectF box = pages_->textBox(page, int(at), int(text.size()));
    section_.clear();
    goTo(page, box.isValid() ? QPointF(0, std::max<qreal>(0, box.top() - 36)) : QPointF());
    return true;
  }
  QApplication::beep();
  return false;
}

bool HelpWindow::print() {
  if (!pages_ || pages_->pageCount() < 1) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  printer.setFromTo(1, pages_->pageCount());
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, pages_->pageCount());
  if (asker().dialog(dialog) != 1) return false;
  int first = 1, last = pages_->pageCount();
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
    const QSizeF points = pages_->pagePointSize(n - 1);
    // Each page at its own size, as far as the paper's printable area allows.
    QSize px = (points * printer.resolution() / 72.0).toSize();
    if (px.width() > area.width() || px.height() > area.height()) px.scale(area.size(), Qt::KeepAspectRatio);
    // Rendered at no more than 300 dots an inch: finer gains nothing on text this size, and a
    // page at a printer's full resolution would take hundreds of megabytes.
    const int dpi = std::min(printer.resolution(), 300);
    const QSize image = (QSizeF(px) * dpi / printer.resolution()).toSize();
    painter.drawImage(QRect(QPoint(0, 0), px), pages_->render(n - 1, image));
  }
  return painter.end();
}

}  // namespace gui
