#pragma once
// A text document described as its layout and drawing read it, for comparing two documents
// made different ways.

#include <QDebug>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFrame>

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

}  // namespace testutil
