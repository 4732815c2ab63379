// Turns the manual's Markdown source into the PDF the Help menu opens, and writes beside it
// the page index ("page<TAB>heading" for each heading) the designers' quick help opens it by.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextLayout>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: makemanual <manual.md> <manual.pdf>\n");
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "makemanual: cannot read %s\n", argv[1]);
    return 1;
  }
  QTextDocument doc;
  doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 11));
  doc.setMarkdown(QString::fromUtf8(in.readAll()));

  QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
  pdf.setTitle(QStringLiteral("Stationcraft User Manual"));
  pdf.setCreator(QStringLiteral("Stationcraft"));
  pdf.setPageSize(QPageSize(QPageSize::Letter));
  pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
  pdf.setResolution(300);
  // Paginated here, at the sheet's size, so that the pages indexed are the pages printed.
  doc.documentLayout()->setPaintDevice(&pdf);
  const QSizeF page = pdf.pageLayout().paintRectPixels(pdf.resolution()).size();
  doc.setPageSize(page);
  doc.pageCount();  // lays the whole document out
  QString index;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() == 0 || !b.layout() || b.layout()->lineCount() == 0) continue;
    const double top = doc.documentLayout()->blockBoundingRect(b).top() + b.layout()->lineAt(0).y();
    index += QStringLiteral("%1\t%2\n").arg(int(top / page.height()) + 1).arg(b.text().trimmed());
  }
  doc.print(&pdf);
  const QString pdfPath = QString::fromLocal8Bit(argv[2]);
  QFile out(QFileInfo(pdfPath).path() + QStringLiteral("/") + QFileInfo(pdfPath).completeBaseName() +
            QStringLiteral(".idx"));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Text) || out.write(index.toUtf8()) < 0) return 1;
  out.close();
  return QFile::exists(pdfPath) ? 0 : 1;
}
