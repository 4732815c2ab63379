#pragma once
// HelpPages: the manual's pages, outline and page view inside the help window.
//
// They come from the PDF library, which with the network library it needs takes a noticeable
// part of every start to load. So they live in a module of their own (libstnhelppages, beside
// the program), loaded when the help window first opens; the window asks for them here.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QAbstractItemModel;
class QAbstractScrollArea;
class QObject;
class QPdfDocument;

namespace gui {

class HelpPages {
 public:
  virtual ~HelpPages() = default;

  // Reads the manual `file`; false, with the pages unchanged, when it cannot be read or has none.
  virtual bool load(const QString& file) = 0;
  virtual int pageCount() const = 0;
  virtual QSizeF pagePointSize(int page) const = 0;
  virtual QString pageText(int page) const = 0;
  // The box, in points, of `length` characters of `page`'s text from `start`.
  virtual QRectF textBox(int page, int start, int length) const = 0;
  virtual QImage render(int page, const QSize& pixels) const = 0;

  // The outline: one row a heading, its title, page and place in the roles below.
  virtual QAbstractItemModel* outline() const = 0;
  virtual int titleRole() const = 0;
  virtual int pageRole() const = 0;
  virtual int locationRole() const = 0;

  // The view of the pages, one below the other (for the window to place).
  virtual QAbstractScrollArea* view() const = 0;
  // Brings the place `y` points down `page` to the view's top, and keeps it there as the view
  // is laid out or zoomed until the user scrolls.
  virtual void show(int page, qreal y) = 0;
  // The page at the view's top.
  virtual int shownPage() const = 0;
  // The zoom: 0 fits the widest page to the view's width; else the pages' printed size times
  // `zoom`. The place at the view's top stays there.
  virtual void setZoom(qreal zoom) = 0;
  virtual qreal zoom() const = 0;
  // Pixels a point, as the pages show now.
  virtual qreal scale() const = 0;
  // Marks `box` (points) on `page` and brings it into sight; an empty box clears the mark.
  virtual void mark(int page, const QRectF& box) = 0;
  // Whether any of `box` (points) on `page` shows in the view; for an empty box, any of the page.
  virtual bool inSight(int page, const QRectF& box) const = 0;

  virtual QPdfDocument* document() const = 0;
};

// The module's one entry: the pages, their objects owned by `owner`; null without the module.
using MakeHelpPages = HelpPages* (*)(QObject* owner);
inline constexpr const char* kMakeHelpPages = "stnMakeHelpPages";

}  // namespace gui
