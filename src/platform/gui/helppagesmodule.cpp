// The help window's pages over the PDF library: built as the module libstnhelppages, which
// the program loads when the help window first opens (see helppages.h).

#include <QObject>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfView>

#include "gui/helppages.h"

namespace {

class PdfPages : public gui::HelpPages, public QObject {
 public:
  explicit PdfPages(QObject* owner) : QObject(owner) {
    document_ = new QPdfDocument(this);
    bookmarks_ = new QPdfBookmarkModel(this);
    bookmarks_->setDocument(document_);
    view_ = new QPdfView;
    view_->setObjectName(QStringLiteral("Pages"));
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  }

  bool load(const QString& file) override {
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
    return true;
  }
  int pageCount() const override { return document_->pageCount(); }
  QSizeF pagePointSize(int page) const override { return document_->pagePointSize(page); }
  QString pageText(int page) const override { return document_->getAllText(page).text(); }
  QRectF textBox(int page, int start, int length) const override {
    return document_->getSelectionAtIndex(page, start, length).boundingRectangle();
  }
  QImage render(int page, const QSize& pixels) const override { return document_->render(page, pixels); }

  QAbstractItemModel* outline() const override { return bookmarks_; }
  int titleRole() const override { return int(QPdfBookmarkModel::Role::Title); }
  int pageRole() const override { return int(QPdfBookmarkModel::Role::Page); }
  int locationRole() const override { return int(QPdfBookmarkModel::Role::Location); }

  QAbstractScrollArea* view() const override { return view_; }
  void jump(int page, const QPointF& location) override { view_->pageNavigator()->jump(page, location); }

  QPdfDocument* document() const override { return document_; }

 private:
  QString file_;
  QPdfDocument* document_ = nullptr;
  QPdfBookmarkModel* bookmarks_ = nullptr;
  QPdfView* view_ = nullptr;
};

}  // namespace

extern "C" Q_DECL_EXPORT gui::HelpPages* stnMakeHelpPages(QObject* owner) { return new PdfPages(owner); }
