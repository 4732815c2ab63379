// Turns the manual's Markdown source into the PDF the Help menu opens.
//
// Every heading becomes a named destination (its letters and digits: "Select Mode" is
// "SelectMode") and an entry of the document outline, which the program's manual window
// shows as its list of headings and opens sections by. The PDF writer makes neither
// itself: the pages are laid out here, so each heading's page and height are known, and
// both are added afterwards as an incremental update that leaves the written file as it is.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <cstdio>

namespace {

struct Destination {
  QByteArray name;
  int page = 0;        // 0-based
  double topPt = 0;    // PDF user space: points up from the bottom of the page
};

struct Heading {
  QString title;
  int level = 0;
  int page = 0;
  double topPt = 0;
};

// A PDF text string that holds any letter: UTF-16BE with its byte-order mark, in hex.
QByteArray textString(const QString& text) {
  QByteArray out = "<FEFF";
  for (const QChar c : text) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return out + ">";
}

QByteArray destinationName(const QString& heading) {
  QByteArray out;
  for (const QChar c : heading)
    if (c.isLetterOrNumber() && c.unicode() < 128) out += char(c.unicode());
  return out;
}

// Appends a catalog holding /Dests to the finished PDF. False when the file is not
// the plain cross-reference layout this writer makes.
bool addDestinations(const QString& path, const QList<Destination>& dests, const QList<Heading>& headings) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray pdf = f.readAll();
  f.close();

  const auto startxref = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"))
                             .match(QString::fromLatin1(pdf.right(64)));
  const auto catalog = QRegularExpression(QStringLiteral("(\\d+) 0 obj\\s*<<(\\s*/Type\\s*/Catalog.*?)>>\\s*endobj"),
                                          QRegularExpression::DotMatchesEverythingOption)
                           .match(QString::fromLatin1(pdf));
  const auto pages = QRegularExpression(QStringLiteral("/Type\\s*/Pages\\s*/Kids\\s*\\[([^\\]]*)\\]"))
                         .match(QString::fromLatin1(pdf));
  const auto size = QRegularExpression(QStringLiteral("trailer\\s*<<.*?/Size\\s+(\\d+)"),
                                       QRegularExpression::DotMatchesEverythingOption)
                        .match(QString::fromLatin1(pdf));
  const auto info = QRegularExpression(QStringLiteral("trailer\\s*<<.*?/Info\\s+(\\d+ 0 R)"),
                                       QRegularExpression::DotMatchesEverythingOption)
                        .match(QString::fromLatin1(pdf));
  if (!startxref.hasMatch() || !catalog.hasMatch() || !pages.hasMatch() || !size.hasMatch()) return false;

  QList<QByteArray> kids;
  auto it = QRegularExpression(QStringLiteral("(\\d+)\\s+0\\s+R")).globalMatch(pages.captured(1));
  while (it.hasNext()) kids << it.next().captured(1).toLatin1();

  const int catalogNo = catalog.captured(1).toInt();
  const int destsNo = size.captured(1).toInt();
  QByteArray update = "\n";
  const qint64 destsAt = pdf.size() + update.size();
  update += QByteArray::number(destsNo) + " 0 obj\n<<\n";
  for (const Destination& d : dests) {
    if (d.page < 0 || d.page >= kids.size()) continue;
    update += "/" + d.name + " [" + kids[d.page] + " 0 R /XYZ 0 " + QByteArray::number(std::lround(d.topPt)) +
              " null]\n";
  }
  update += ">>\nendobj\n";

  // The outline: one entry per heading, nested by level, in the order they stand.
  const int rootNo = destsNo + 1;
  const int first = rootNo + 1;
  const int n = int(headings.size());
  QList<int> parent(n, -1), prev(n, -1), next(n, -1), firstChild(n, -1), lastChild(n, -1), count(n, 0);
  {
    QList<int> open;  // the headings the next one may stand below
    int lastTop = -1;
    for (int i = 0; i < n; ++i) {
      while (!open.isEmpty() && headings[open.last()].level >= headings[i].level) open.removeLast();
      const int p = open.isEmpty() ? -1 : open.last();
      parent[i] = p;
      const int before = p < 0 ? lastTop : lastChild[p];
      if (before >= 0) {
        prev[i] = before;
        next[before] = i;
      }
      if (p < 0) lastTop = i;
      else {
        if (firstChild[p] < 0) firstChild[p] = i;
        lastChild[p] = i;
      }
      for (int a = p; a >= 0; a = parent[a]) ++count[a];
      open << i;
    }
  }
  QList<qint64> itemAt(n, 0);
  for (int i = 0; i < n; ++i) {
    const Heading& h = headings[i];
    if (h.page < 0 || h.page >= kids.size()) return false;
    itemAt[i] = pdf.size() + update.size();
    const auto ref = [first](int k) { return QByteArray::number(first + k) + " 0 R"; };
    update += QByteArray::number(first + i) + " 0 obj\n<< /Title " + textString(h.title) + " /Parent " +
              (parent[i] < 0 ? QByteArray::number(rootNo) + " 0 R" : ref(parent[i]));
    if (prev[i] >= 0) update += " /Prev " + ref(prev[i]);
    if (next[i] >= 0) update += " /Next " + ref(next[i]);
    if (firstChild[i] >= 0)
      update += " /First " + ref(firstChild[i]) + " /Last " + ref(lastChild[i]) + " /Count " +
                QByteArray::number(count[i]);
    update += " /Dest [" + kids[h.page] + " 0 R /XYZ 0 " + QByteArray::number(std::lround(h.topPt)) +
              " null] >>\nendobj\n";
  }
  const qint64 rootAt = pdf.size() + update.size();
  {
    int firstTop = -1, lastTop = -1;
    for (int i = 0; i < n; ++i)
      if (parent[i] < 0) {
        if (firstTop < 0) firstTop = i;
        lastTop = i;
      }
    update += QByteArray::number(rootNo) + " 0 obj\n<< /Type /Outlines";
    if (firstTop >= 0)
      update += " /First " + QByteArray::number(first + firstTop) + " 0 R /Last " +
                QByteArray::number(first + lastTop) + " 0 R /Count " + QByteArray::number(n);
    update += " >>\nendobj\n";
  }

  const qint64 catalogAt = pdf.size() + update.size();
  update += QByteArray::number(catalogNo) + " 0 obj\n<<" + catalog.captured(2).toLatin1() + "/Dests " +
            QByteArray::number(destsNo) + " 0 R /Outlines " + QByteArray::number(rootNo) +
            " 0 R /PageMode /UseOutlines\n>>\nendobj\n";
  const qint64 xrefAt = pdf.size() + update.size();
  auto entry = [](qint64 at) { return QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n"; };
  update += "xref\n" + QByteArray::number(catalogNo) + " 1\n" + entry(catalogAt) + QByteArray::number(destsNo) +
            " " + QByteArray::number(n + 2) + "\n" + entry(destsAt) + entry(rootAt);
  for (int i = 0; i < n; ++i) update += entry(itemAt[i]);
  update += "trailer\n<<\n/Size " + QByteArray::number(first + n) + "\n/Root " + QByteArray::number(catalogNo) +
            " 0 R\n";
  if (info.hasMatch()) update += "/Info " + info.captured(1).toLatin1() + "\n";
  update += "/Prev " + startxref.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) +
            "\n%%EOF\n";

  if (!f.open(QIODevice::Append)) return false;
  return f.write(update) == update.size() && f.flush();
}

}  // namespace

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
  const QString out = QString::fromLocal8Bit(argv[2]);
  QFile::remove(out);
  QPdfWriter pdf(out);
  pdf.setTitle(QStringLiteral("Stationcraft User Manual"));
  pdf.setCreator(QStringLiteral("Stationcraft"));
  pdf.setPageSize(QPageSize(QPageSize::Letter));
  const QMarginsF marginsMm(20, 20, 20, 20);
  pdf.setPageMargins(marginsMm, QPageLayout::Millimeter);
  pdf.setResolution(300);

  QTextDocument doc;
  doc.documentLayout()->setPaintDevice(&pdf);
  doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 11));
  doc.setMarkdown(QString::fromUtf8(in.readAll()));
  // Room at the foot of each page for its number.
  const double footer = pdf.resolution() * 0.3;
  const QSizeF page(pdf.width(), pdf.height() - footer);
  doc.setPageSize(page);
  doc.pageCount();  // lays the whole document out, so every heading has its lines

  const double pxToPt = 72.0 / pdf.resolution();
  const double pageHeightPt = pdf.pageLayout().fullRect(QPageLayout::Point).height();
  const double topMarginPt = pdf.pageLayout().margins(QPageLayout::Point).top();
  // A heading is named by itself (its first use only) and, below a chapter (level 2), also
  // as "<chapter>.<heading>", so each kind's chapter can have its own mode sections.
  QList<Destination> dests;
  QList<Heading> headings;
  QSet<QByteArray> named;
  QByteArray chapter;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const int level = b.blockFormat().headingLevel();
    if (level == 0) continue;
    if (!b.layout() || b.layout()->lineCount() == 0) continue;
    // The heading's first line, not its block: a block's top margin may stay at the foot
    // of one page while its line is pushed onto the next.
    const double y = doc.documentLayout()->blockBoundingRect(b).top() + b.layout()->lineAt(0).y();
    const int n = int(y / page.height());
    const double top = pageHeightPt - topMarginPt - (y - n * page.height()) * pxToPt;
    const QByteArray name = destinationName(b.text());
    if (level <= 2) chapter = level == 2 ? name : QByteArray();
    headings << Heading{b.text(), level, n, top};
    if (!named.contains(name)) dests << Destination{name, n, top};
    named << name;
    if (level > 2 && !chapter.isEmpty()) dests << Destination{chapter + "." + name, n, top};
  }

  QPainter p(&pdf);
  const int pages = doc.pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) pdf.newPage();
    p.save();
    p.translate(0, -i * page.height());
    doc.drawContents(&p, QRectF(0, i * page.height(), page.width(), page.height()));
    p.restore();
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    p.drawText(QRectF(0, page.height(), page.width(), footer), Qt::AlignHCenter | Qt::AlignBottom,
               QString::number(i + 1));
  }
  p.end();
  if (!addDestinations(out, dests, headings)) {
    std::fprintf(stderr, "makemanual: cannot add the section destinations to %s\n", argv[2]);
    return 1;
  }
  return 0;
}
