#include "gui/helpwindow.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QSplitter>
#include <QToolBar>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <functional>

#include "gui/ask.h"
#include "gui/helppages.h"
#include "gui/shellwindow.h"

namespace gui {

namespace {

// Headings are matched on their letters and digits, as the manual's named destinations are.
QString keyOf(const QString& heading) {
  QString out;
  for (const QChar c : heading)
    if (c.isLetterOrNumber()) out += c.toLower();
  return out;
}

// The zoom box's levels after its first entry, which fits the page to the width.
constexpr qreal kZoomLevels[] = {0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4};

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
  outline_->viewport()->installEventFilter(this);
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
  auto* findLabel = new QLabel(QStringLiteral(" F&ind: "));
  bar->addWidget(findLabel);
  findBox_ = new QLineEdit;
  findBox_->setObjectName(QStringLiteral("Find"));
  findBox_->setClearButtonEnabled(true);
  findBox_->setMaximumWidth(240);
  findLabel->setBuddy(findBox_);
  bar->addWidget(findBox_);
  connect(findBox_, &QLineEdit::returnPressed, this, [this] { find(findBox_->text()); });
  QAction* next = bar->addAction(QStringLiteral("Find &Next"), this, [this] { find(findBox_->text()); });
  next->setShortcut(QKeySequence::FindNext);
  QAction* previous = bar->addAction(QStringLiteral("Find Pre&vious"), this, [this] { find(findBox_->text(), true); });
  previous->setShortcut(QKeySequence::FindPrevious);
  auto* focusFind = new QAction(this);
  focusFind->setShortcut(QKeySequence::Find);
  connect(focusFind, &QAction::triggered, this, [this] {
    findBox_->setFocus();
    findBox_->selectAll();
  });
  addAction(focusFind);

  bar->addSeparator();
  auto* pageLabel = new QLabel(QStringLiteral(" Pa&ge: "));
  bar->addWidget(pageLabel);
  pageBox_ = new QSpinBox;
  pageBox_->setObjectName(QStringLiteral("Page"));
  pageBox_->setKeyboardTracking(false);
  pageBox_->setRange(1, 1);
  pageBox_->setSuffix(QStringLiteral(" of 1"));
  pageLabel->setBuddy(pageBox_);
  bar->addWidget(pageBox_);
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) {
    if (!pages_) return;
    section_.clear();
    pages_->show(page - 1, 0);
  });

  auto* zoomLabel = new QLabel(QStringLiteral(" &Zoom: "));
  bar->addWidget(zoomLabel);
  zoomBox_ = new QComboBox;
  zoomBox_->setObjectName(QStringLiteral("Zoom"));
  zoomBox_->addItem(QStringLiteral("Page width"));
  for (const qreal level : kZoomLevels) zoomBox_->addItem(QStringLiteral("%1%").arg(qRound(level * 100)));
  zoomLabel->setBuddy(zoomBox_);
  bar->addWidget(zoomBox_);
  connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (pages_ && index >= 0) pages_->setZoom(index == 0 ? 0 : kZoomLevels[index - 1]);
  });
  const struct {
    QList<QKeySequence> keys;
    std::function<void()> run;
  } keys[] = {
      // Ctrl+= too: on most keyboards "+" is a shifted "=".
      {{QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [this] { stepZoom(+1); }},
      {{QKeySequence::ZoomOut}, [this] { stepZoom(-1); }},
      {{QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { zoomBox_->setCurrentIndex(0); }},
      {{QKeySequence(Qt::Key_Escape)}, [this] { close(); }},
  };
  for (const auto& k : keys) {
    auto* a = new QAction(this);
    a->setShortcuts(k.keys);
    connect(a, &QAction::triggered, this, k.run);
    addAction(a);
  }

  if (pages_) {
    QScrollBar* down = pages_->view()->verticalScrollBar();
    connect(down, &QScrollBar::valueChanged, this, &HelpWindow::showPageNumber);
    connect(down, &QScrollBar::rangeChanged, this, &HelpWindow::showPageNumber);
  }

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
  {
    const QSignalBlocker quiet(pageBox_);
    pageBox_->setRange(1, pages_->pageCount());
    pageBox_->setSuffix(QStringLiteral(" of %1").arg(pages_->pageCount()));
  }
  fitOutline();
  section_.clear();
  found_ = {};
  showPageNumber();
  return true;
}

void HelpWindow::fitOutline() {
  // As wide as its longest heading at any depth, where the screen has room for that beside a
  // page at a readable width; a heading still cut shows whole as its tool tip.
  outline_->expandAll();
  outline_->resizeColumnToContents(0);
  outline_->collapseAll();
  outline_->expandToDepth(0);
  const int need = outline_->columnWidth(0) + 2 * outline_->frameWidth() + outline_->verticalScrollBar()->sizeHint().width();
  if (!isVisible())
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
      resize(std::max(width(), std::min(need + 640, s->availableGeometry().width() - 16)), height());
  if (auto* split = qobject_cast<QSplitter*>(centralWidget())) {
    const int left = std::min(need, std::max(width() * 2 / 5, width() - 640));
    split->setSizes({left, std::max(100, width() - left)});
  }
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
  found_ = {};
  pages_->mark(-1, QRectF());
  // The view keeps the place at its top however it is laid out later, as when it first shows.
  pages_->show(std::clamp(page, 0, pages_->pageCount() - 1), std::max<qreal>(0, location.y()));
}

int HelpWindow::currentPage() const { return pages_ ? pages_->shownPage() : 0; }

QStringList HelpWindow::currentPath() const { return section_; }

void HelpWindow::showPageNumber() {
  if (!pages_ || pages_->pageCount() < 1) return;
  const QSignalBlocker quiet(pageBox_);
  pageBox_->setValue(currentPage() + 1);
}

void HelpWindow::stepZoom(int direction) {
  if (!pages_) return;
  // From the size the pages show at, which for the page width lies between two levels.
  const qreal now = pages_->zoom() > 0 ? pages_->zoom() : pages_->scale() * 72.0 / pages_->view()->logicalDpiX();
  int index = -1;
  for (int i = 0; i < int(std::size(kZoomLevels)); ++i)
    if (direction > 0 ? kZoomLevels[i] > now * 1.01 && index < 0 : kZoomLevels[i] < now * 0.99) index = i;
  if (index >= 0) zoomBox_->setCurrentIndex(index + 1);
}

bool HelpWindow::find(const QString& text, bool backward) {
  const int pages = pages_ ? pages_->pageCount() : 0;
  if (text.trimmed().isEmpty() || pages < 1) return false;
  // Next to the match marked last, which may lie on any page in sight, not only the one at the
  // top; once the user has moved it out of sight, from where the view is.
  const bool onFromMark = found_.page >= 0 && found_.page < pages && found_.text.compare(text, Qt::CaseInsensitive) == 0 &&
                          pages_->inSight(found_.page, found_.box);
  const int first = onFromMark ? found_.page : currentPage();
  // Where the first page's search starts: forward the first index looked at, backward the
  // last (-1 before the page's start).
  qsizetype from = backward ? pages_->pageText(first).size() - 1 : 0;
  if (onFromMark) from = backward ? found_.at - 1 : found_.at + 1;
  // Round to the page it started on, whose text on the far side of the start is searched last.
  for (int step = 0; step <= pages; ++step) {
    const int page = ((backward ? first - step : first + step) % pages + pages) % pages;
    const QString words = pages_->pageText(page);
    qsizetype at = -1;
    if (!backward) at = words.indexOf(text, step == 0 ? from : 0, Qt::CaseInsensitive);
    // lastIndexOf reads a negative start as counted from the end, so a start before the
    // page's first character searches nothing there.
    else if (step > 0) at = words.lastIndexOf(text, words.size() - 1, Qt::CaseInsensitive);
    else if (from >= 0) at = words.lastIndexOf(text, from, Qt::CaseInsensitive);
    if (at < 0) continue;
    const QRectF box = pages_->textBox(page, int(at), int(text.size()));
    section_.clear();
    if (box.isEmpty()) goTo(page, QPointF());
    else pages_->mark(page, box);
    found_ = {page, int(at), text, box};
    return true;
  }
  QApplication::beep();
  return false;
}

void HelpWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (placed_) return;
  placed_ = true;
  // Centred on the shell, within its screen; with no shell showing, where the desktop puts it.
  const QWidget* shell = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible() && qobject_cast<SHELLWINDOW*>(w)) shell = w;
  if (!shell) return;
  const QRect area = shell->screen()->availableGeometry();
  const QRect over = shell->frameGeometry();
  const QSize outer = frameGeometry().size();
  const QPoint at = over.center() - QPoint(outer.width() / 2, outer.height() / 2);
  move(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
       std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* e) {
  // A heading the outline cuts shows whole as its tool tip.
  if (watched == outline_->viewport() && e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const QModelIndex entry = outline_->indexAt(help->pos());
    const QRect shown = outline_->visualRect(entry);
    const QString text = entry.data().toString();
    const int need = outline_->fontMetrics().horizontalAdvance(text) + 2 * outline_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2;
    if (entry.isValid() && (shown.width() < need || shown.right() >= outline_->viewport()->width()))
      QToolTip::showText(help->globalPos(), text, outline_->viewport(), shown);
    else QToolTip::hideText();
    return true;
  }
  return QMainWindow::eventFilter(watched, e);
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
