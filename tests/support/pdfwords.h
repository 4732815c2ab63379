#pragma once
// The words of a PDF file with their boxes, as pdftotext -bbox finds them (points, y
// downward from the top of the page).

#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "support/programrun.h"

namespace testutil {

struct PdfWord {
  QString text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
struct PdfPage {
  double width = 0, height = 0;
  std::vector<PdfWord> words;
};

inline std::vector<PdfPage> pdfWords(const QString& pdf) {
  std::vector<PdfPage> pages;
  const ProcessResult r = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (r.exitCode != 0) return pages;
  const QString html = QString::fromUtf8(r.out);
  static const QRegularExpression token(
      QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                     "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  for (auto it = token.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (!m.captured(1).isEmpty()) {
      pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
    } else if (!pages.empty()) {
      pages.back().words.push_back({m.captured(7), m.captured(3).toDouble(), m.captured(4).toDouble(),
                                    m.captured(5).toDouble(), m.captured(6).toDouble()});
    }
  }
  return pages;
}

// The words of each of `pdfs`, as pdfWords reads them, from one pdftotext run over the files
// joined with a marked page between them: starting the reader costs more than the pages it reads.
inline std::vector<std::vector<PdfPage>> pdfWordsOfEach(const QStringList& pdfs) {
  std::vector<std::vector<PdfPage>> out;
  static const QString mark = QStringLiteral("ENDOFONEFILEOFTHEBATCH");
  QTemporaryDir tmp;
  const QString between = tmp.filePath(QStringLiteral("between.pdf")), all = tmp.filePath(QStringLiteral("all.pdf"));
  {
    QPdfWriter writer(between);
    QPainter p(&writer);
    p.drawText(QPointF(200, 200), mark);
  }
  QStringList args;
  for (const QString& pdf : pdfs) args << pdf << between;
  if (!pdfs.isEmpty() && run(QStringLiteral("pdfunite"), args << all).exitCode == 0) {
    out.emplace_back();
    for (PdfPage& page : pdfWords(all)) {
      if (page.words.size() == 1 && page.words[0].text == mark) out.emplace_back();
      else out.back().push_back(std::move(page));
    }
    out.pop_back();
    if (out.size() == size_t(pdfs.size())) return out;
  }
  // A file the joiner refuses (a missing or damaged one) is read alone, as pdfWords reads it.
  out.clear();
  for (const QString& pdf : pdfs) out.push_back(pdfWords(pdf));
  return out;
}

}  // namespace testutil
