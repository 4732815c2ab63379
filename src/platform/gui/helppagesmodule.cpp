// The help window's pages over the PDF library: built as the module libstnhelppages, which
// the program loads when the help window first opens (see helppages.h).

#include <QAbstractScrollArea>
#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <cmath>
#include <vector>

#include "gui/helppages.h"

namespace {

// The pages one below the other. The view draws them itself, so it knows where each page
// and each place on it stands: a section opens with its heading at the top, and a found
// word is marked where it shows.
class PageView : public QAbstractScrollArea {
 public:
  PageView() {
    setObjectName(QStringLiteral("Pages"));
    // Always there, so fitting the pages to the width cannot make it come and go.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
  }

  void setDocument(QPdfDocument* document) {
    document_ = document;
    images_.clear();
    mark_ = {};
    place({0, 0});
  }

  void showPlace(int page, qreal y) { place({page, y}); }

  int shownPage() const { return placeAtTop().page; }

  void setZoom(qreal zoom) {
    const Place keep = kept_ ? at_ : placeAtTop();
    zoom_ = std::max<qreal>(0, zoom);
    place(keep);
  }
  qreal zoom() const { return zoom_; }
  qreal scale() const { return scale_; }

  void mark(int page, const QRectF& box) {
    mark_ = {page, box};
    viewport()->update();
    if (box.isEmpty() || page < 0 || page >= int(tops_.size())) return;
    const QRect shown = boxRect(page, box);
    // Where the match is out of sight, it comes to the upper part of the view, with the
    // lines before it above.
    if (shown.top() < 0 || shown.bottom() >= viewport()->height())
      place({page, std::max<qreal>(0, box.top() - viewport()->height() / 4.0 / scale_)});
    QScrollBar* across = horizontalScrollBar();
    const QRect now = boxRect(page, box);
    if (now.left() < 0 || now.right() >= viewport()->width())
      across->setValue(across->value() + now.left() - std::max(kMargin, (viewport()->width() - now.width()) / 2));
  }

  bool inSight(int page, const QRectF& box) const {
    if (page < 0 || page >= int(tops_.size())) return false;
    const QRect shown = box.isEmpty() ? pageRect(page) : boxRect(page, box);
    return shown.intersects(viewport()->rect());
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter painter(viewport());
    painter.fillRect(e->rect(), palette().brush(QPalette::Dark));
    for (int page = 0; page < int(tops_.size()); ++page) {
      const QRect r = pageRect(page);
      if (r.top() > viewport()->height()) break;
      if (!r.intersects(e->rect())) continue;
      painter.fillRect(r, Qt::white);
      painter.drawImage(r.topLeft(), image(page));
      if (mark_.page == page && !mark_.box.isEmpty()) {
        const QRect m = boxRect(page, mark_.box);
        painter.fillRect(m, QColor(255, 200, 0, 110));
        painter.setPen(QColor(220, 120, 0));
        painter.drawRect(m.adjusted(0, 0, -1, -1));
      }
    }
  }

  void resizeEvent(QResizeEvent* e) override {
    // The place at the top stays there as the pages grow or shrink with the width.
    const Place keep = kept_ ? at_ : placeAtTop();
    QAbstractScrollArea::resizeEvent(e);
    place(keep);
  }

  void scrollContentsBy(int dx, int dy) override {
    if (!placing_) kept_ = false;
    QAbstractScrollArea::scrollContentsBy(dx, dy);
  }

 private:
  struct Place {
    int page = 0;
    qreal y = 0;  // points from the page's top
  };
  struct Mark {
    int page = -1;
    QRectF box;
  };
  static constexpr int kMargin = 6;

  // Lays the pages out at the zoom and the view's width, and scrolls `at` to the top (or as
  // near as the pages' end allows, with the room past the last page it takes).
  void place(Place at) {
    placing_ = true;
    layOut();
    if (!tops_.empty()) {
      at.page = std::clamp(at.page, 0, int(tops_.size()) - 1);
      const int target = std::max(0, tops_[at.page] + int(std::lround(at.y * scale_)) - kMargin);
      extra_ = std::max(0, target + viewport()->height() - height_);
      setRanges();
      verticalScrollBar()->setValue(target);
    }
    placing_ = false;
    at_ = at;
    kept_ = true;
    viewport()->update();
  }

  void layOut() {
    const int pages = document_ ? document_->pageCount() : 0;
    qreal widest = 0;
    for (int page = 0; page < pages; ++page) widest = std::max(widest, document_->pagePointSize(page).width());
    const qreal scale = zoom_ > 0 || widest <= 0 ? std::max<qreal>(zoom_, 0.1) * logicalDpiX() / 72.0
                                                 : std::max<qreal>(viewport()->width() - 2 * kMargin, 50) / widest;
    if (scale != scale_) images_.clear();
    scale_ = scale;
    tops_.assign(pages, 0);
    sizes_.assign(pages, QSize());
    int y = kMargin;
    width_ = 0;
    for (int page = 0; page < pages; ++page) {
      sizes_[page] = (document_->pagePointSize(page) * scale_).toSize();
      tops_[page] = y;
      y += sizes_[page].height() + kMargin;
      width_ = std::max(width_, sizes_[page].width());
    }
    height_ = y;
    width_ += 2 * kMargin;
    setRanges();
  }

  void setRanges() {
    horizontalScrollBar()->setRange(0, std::max(0, width_ - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height_ + extra_ - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
  }

  Place placeAtTop() const {
    if (tops_.empty()) return {};
    const int y = verticalScrollBar()->value() + kMargin;
    int page = 0;
    while (page + 1 < int(tops_.size()) && tops_[page + 1] <= y) ++page;
    return {page, std::clamp<qreal>((y - tops_[page]) / scale_, 0, sizes_[page].height() / scale_)};
  }

  QRect pageRect(int page) const {
    const int x = width_ <= viewport()->width() ? (viewport()->width() - sizes_[page].width()) / 2
                                                : (width_ - sizes_[page].width()) / 2 - horizontalScrollBar()->value();
    return {QPoint(x, tops_[page] - verticalScrollBar()->value()), sizes_[page]};
  }

  QRect boxRect(int page, const QRectF& box) const {
    const QPointF origin = pageRect(page).topLeft();
    return QRectF(origin + box.topLeft() * scale_, box.size() * scale_).toAlignedRect().adjusted(-2, -1, 2, 1);
  }

  // A page drawn at its size in the view; the few pages last drawn are kept for scrolling.
  QImage image(int page) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(sizes_[page]) * ratio).toSize();
    if (auto it = images_.constFind(page); it != images_.constEnd() && it->size() == pixels) return *it;
    if (images_.size() >= 8) {
      int far = images_.constBegin().key();
      for (auto it = images_.constBegin(); it != images_.constEnd(); ++it)
        if (std::abs(it.key() - page) > std::abs(far - page)) far = it.key();
      images_.remove(far);
    }
    QImage drawn = document_->render(page, pixels);
    drawn.setDevicePixelRatio(ratio);
    images_.insert(page, drawn);
    return drawn;
  }

  QPdfDocument* document_ = nullptr;
  qreal zoom_ = 0;
  qreal scale_ = 1;
  std::vector<int> tops_;
  std::vector<QSize> sizes_;
  int width_ = 0, height_ = 0, extra_ = 0;
  Place at_;
  bool kept_ = false, placing_ = false;
  Mark mark_;
  QHash<int, QImage> images_;
};

// The manual as the PDF library read it, shared by every help window of the process: the
// library keeps about 35 MB of every document it loads, even after the document is deleted,
// so a window opened afresh each time would grow the program by that much and load it again.
// A document whose file changed since is read again; the old one goes when no pages use it.
class SharedDocuments {
 public:
  static QPdfDocument* take(const QString& file) {
    const QFileInfo info(file);
    Entry& e = entries()[file];
    if (!e.document || e.modified != info.lastModified() || e.size != info.size()) {
      auto* fresh = new QPdfDocument(QCoreApplication::instance());
      if (fresh->load(file) != QPdfDocument::Error::None || fresh->pageCount() < 1) {
        delete fresh;
        return nullptr;
      }
      QPdfDocument* old = e.document;
      e = {fresh, info.lastModified(), info.size()};
      if (old && users()[old] == 0) dropUnused(old);
    }
    ++users()[e.document];
    return e.document;
  }

  static void give(QPdfDocument* document) {
    if (!document || --users()[document] > 0) return;
    for (const Entry& e : std::as_const(entries()))
      if (e.document == document) return;  // still the file's current reading
    dropUnused(document);
  }

 private:
  struct Entry {
    QPointer<QPdfDocument> document;
    QDateTime modified;
    qint64 size = -1;
  };
  static QHash<QString, Entry>& entries() {
    static QHash<QString, Entry> e;
    return e;
  }
  static QHash<QPdfDocument*, int>& users() {
    static QHash<QPdfDocument*, int> u;
    return u;
  }
  static void dropUnused(QPdfDocument* document) {
    users().remove(document);
    delete document;
  }
};

class PdfPages : public gui::HelpPages, public QObject {
 public:
  explicit PdfPages(QObject* owner) : QObject(owner) {
    // An empty document until a manual is read, so the pages always have one.
    empty_ = new QPdfDocument(this);
    document_ = empty_;
    bookmarks_ = new QPdfBookmarkModel(this);
    bookmarks_->setDocument(document_);
    view_ = new PageView;
    view_->setDocument(document_);
  }
  // The view goes with the window that took it; one no window took goes with the pages.
  // Nothing of the window is told: it is being destroyed (a view taken by a window goes with it
  // and draws no more), and its slots may no longer be called.
  ~PdfPages() override {
    if (view_ && !view_->parent()) delete view_;
    if (document_ != empty_) SharedDocuments::give(document_);
  }

  bool load(const QString& file) override {
    if (file == file_ && document_ != empty_) return true;
    QPdfDocument* read = SharedDocuments::take(file);
    if (!read) return false;
    bookmarks_->setDocument(read);
    view_->setDocument(read);
    if (document_ != empty_) SharedDocuments::give(document_);
    document_ = read;
    file_ = file;
    return true;
  }
  int pageCount() const override { return document_ ? document_->pageCount() : 0; }
  QSizeF pagePointSize(int page) const override { return document_ ? document_->pagePointSize(page) : QSizeF(); }
  QString pageText(int page) const override { return document_ ? document_->getAllText(page).text() : QString(); }
  QRectF textBox(int page, int start, int length) const override {
    return document_ ? document_->getSelectionAtIndex(page, start, length).boundingRectangle() : QRectF();
  }
  QImage render(int page, const QSize& pixels) const override {
    return document_ ? document_->render(page, pixels) : QImage();
  }

  QAbstractItemModel* outline() const override { return bookmarks_; }
  int titleRole() const override { return int(QPdfBookmarkModel::Role::Title); }
  int pageRole() const override { return int(QPdfBookmarkModel::Role::Page); }
  int locationRole() const override { return int(QPdfBookmarkModel::Role::Location); }

  QAbstractScrollArea* view() const override { return view_; }
  void show(int page, qreal y) override { view_->showPlace(page, y); }
  int shownPage() const override { return view_->shownPage(); }
  void setZoom(qreal zoom) override { view_->setZoom(zoom); }
  qreal zoom() const override { return view_->zoom(); }
  qreal scale() const override { return view_->scale(); }
  void mark(int page, const QRectF& box) override { view_->mark(page, box); }
  bool inSight(int page, const QRectF& box) const override { return view_->inSight(page, box); }

  QPdfDocument* document() const override { return document_; }

 private:
  QString file_;
  QPdfDocument* empty_ = nullptr;
  QPdfDocument* document_ = nullptr;
  QPdfBookmarkModel* bookmarks_ = nullptr;
  QPointer<PageView> view_;
};

}  // namespace

extern "C" Q_DECL_EXPORT gui::HelpPages* stnMakeHelpPages(QObject* owner) { return new PdfPages(owner); }
