#pragma once
// A text document described as its layout and drawing read it, and as it draws, for comparing
// two documents made different ways.

#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFrame>

#include "richtext/render.h"

namespace testutil {

inline QString propertiesOf(const QTextFormat& f) {
  QString out;
  QDebug(&out) << f.properties();
  return out;
}

// Everything of a document that its layout and drawing read: the document's defaults, each
// paragraph's formats and its text in stretches of one character format (neighbours in one
// format joined, however the edits left them).
inline QString describe(const QTextDocument& doc) {
  QString out;
  QDebug d(&out);
  d << propertiesOf(doc.rootFrame()->frameFormat()) << doc.pageSize() << doc.indentWidth()
    << doc.defaultTextOption().alignment() << doc.defaultTextOption().wrapMode() << doc.defaultFont().toString()
    << doc.defaultStyleSheet() << doc.rootFrame()->childFrames().size() << "\n";
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    d << "paragraph" << propertiesOf(b.blockFormat()) << propertiesOf(b.charFormat()) << bool(b.textList()) << "\n";
    QString text, format;
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
      const QString f = propertiesOf(it.fragment().charFormat());
      if (f != format && !text.isEmpty()) {
        d << text << format << "\n";
        text.clear();
      }
      format = f;
      text += it.fragment().text();
    }
    if (!text.isEmpty()) d << text << format << "\n";
  }
  return out;
}

// A document made for one drawing, drawn on white in a box of `size` at 96 dpi.
inline QImage drawnScratch(QTextDocument& doc, const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  richedit::drawScratchDocument(p, doc, QRectF(QPointF(0, 0), size), 96, 96);
  return image;
}

}  // namespace testutil
