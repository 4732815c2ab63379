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

  // The view of the pages (for the window to place), and a jump in it to a place on a page.
  virtual QAbstractScrollArea* view() const = 0;
  virtual void jump(int page, const QPointF& location) = 0;

  virtual QPdfDocument* document() const = 0;
};

// The module's one entry: the pages, their objects owned by `owner`; null without the module.
using MakeHelpPages = HelpPages* (*)(QObject* owner);
inline constexpr const char* kMakeHelpPages = "stnMakeHelpPages";

}  // namespace gui
