#pragma once
// The words of a PDF file with their boxes, as pdftotext -bbox finds them (points, y
// downward from the top of the page).

#include <QRegularExpression>
#include <QString>
#include <vector>

#include "support/testutil.h"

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

}  // namespace testutil
