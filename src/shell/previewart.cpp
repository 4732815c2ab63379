#include "shell/previewart.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace shell {

namespace {

const QColor kInk(40, 52, 70);
const QColor kLine(150, 160, 175);
const QColor kRed(196, 52, 52);
const QColor kBlue(46, 98, 168);
const QColor kGreen(58, 140, 84);
const QColor kGold(226, 170, 40);

QFont font(double px, bool bold = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(qMax(1, qRound(px)));
  f.setBold(bold);
  return f;
}

void background(QPainter& p, QSize size) {
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, QColor(233, 239, 246));
  g.setColorAt(1, QColor(208, 218, 232));
  p.fillRect(QRect(QPoint(0, 0), size), g);
  p.setPen(QPen(QColor(120, 135, 155), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
}

// A sheet of stock with a soft shadow.
void paper(QPainter& p, const QRectF& r, const QColor& fill = Qt::white, double radius = 0) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawRoundedRect(r.translated(3, 3), radius, radius);
  p.setBrush(fill);
  p.setPen(QPen(kInk, 1.2));
  p.drawRoundedRect(r, radius, radius);
}

// Grey strokes standing for lines of text.
void textLines(QPainter& p, const QRectF& r, int lines, double gap, bool ragged = true) {
  p.setPen(QPen(kLine, qMax(1.0, gap / 3.0), Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < lines; ++i) {
    const double y = r.top() + i * gap;
    if (y > r.bottom()) break;
    const double w = ragged && i == lines - 1 ? r.width() * 0.6 : r.width() * (ragged && i % 2 ? 0.9 : 1.0);
    p.drawLine(QPointF(r.left(), y), QPointF(r.left() + w, y));
  }
}

void text(QPainter& p, const QRectF& r, const QString& s, double px, const QColor& c, bool bold = false,
          int align = Qt::AlignCenter) {
  p.setFont(font(px, bold));
  p.setPen(c);
  p.drawText(r, align, s);
}

void star(QPainter& p, QPointF c, double r, const QColor& fill) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double rr = i % 2 ? r * 0.42 : r;
    const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    if (i == 0) path.moveTo(pt);
    else path.lineTo(pt);
  }
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
}

void bingo(QPainter& p, QSize s) {
  const QRectF card(6, 6, s.width() - 13, s.height() - 13);
  paper(p, card, QColor(255, 253, 244), 4);
  const double cell = (card.width() - 12) / 5;
  const QRectF grid(card.left() + 6, card.top() + 8 + cell, cell * 5, cell * 5);
  const QString letters = QStringLiteral("BINGO");
  for (int c = 0; c < 5; ++c) {
    const QRectF h(grid.left() + c * cell, card.top() + 6, cell, cell);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRoundedRect(h.adjusted(1, 1, -1, -1), 3, 3);
    text(p, h, letters.mid(c, 1), cell * 0.62, Qt::white, true);
  }
  static const int numbers[5][5] = {{7, 12, 3, 14, 9},
                                    {22, 17, 28, 19, 25},
                                    {41, 33, 0, 38, 44},
                                    {52, 47, 59, 55, 49},
                                    {66, 71, 63, 74, 68}};
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) {
      const QRectF box(grid.left() + c * cell, grid.top() + r * cell, cell, cell);
      p.setPen(QPen(kInk, 0.8));
      p.setBrush(Qt::NoBrush);
      p.drawRect(box);
      if (c == 2 && r == 2) star(p, box.center(), cell * 0.42, kGold);
      else text(p, box, QString::number(numbers[c][r]), cell * 0.45, kInk, true);
    }
  // A daub on two called numbers.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(46, 98, 168, 110));
  p.drawEllipse(QRectF(grid.left() + 1 * cell + 3, grid.top() + 3, cell - 6, cell - 6));
  p.drawEllipse(QRectF(grid.left() + 3 * cell + 3, grid.top() + 4 * cell + 3, cell - 6, cell - 6));
}

void ticket(QPainter& p, const QRectF& r, int number) {
  paper(p, r, QColor(255, 250, 232), 3);
  const double stubW = r.width() * 0.34;
  p.setPen(QPen(kInk, 1, Qt::DashLine));
  p.drawLine(QPointF(r.left() + stubW, r.top() + 3), QPointF(r.left() + stubW, r.bottom() - 3));
  const QString no = QStringLiteral("No. %1").arg(number, 4, 10, QLatin1Char('0'));
  // Stub: its number and lines for the buyer's name and telephone.
  text(p, QRectF(r.left() + 4, r.top() + 4, stubW - 8, 14), no, 10, kRed, true);
  textLines(p, QRectF(r.left() + 8, r.top() + 32, stubW - 16, r.height() - 40), 4, 13, false);
  // Ticket: title, prize and number.
  const QRectF body(r.left() + stubW + 6, r.top() + 4, r.width() - stubW - 12, r.height() - 8);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRect(QRectF(body.left(), body.top() + 2, body.width(), 22));
  text(p, QRectF(body.left(), body.top() + 2, body.width(), 22), QStringLiteral("RAFFLE"), 16, Qt::white, true);
  text(p, QRectF(body.left(), body.top() + 28, body.width(), 16), QStringLiteral("Grand Prize Drawing"), 11, kInk);
  textLines(p, QRectF(body.left() + 10, body.top() + 54, body.width() - 20, 20), 2, 9);
  text(p, QRectF(body.left(), body.bottom() - 16, body.width(), 16), no, 11, kRed, true, Qt::AlignRight | Qt::AlignVCenter);
}

void tickets(QPainter& p, QSize s) {
  const double gap = 10;
  const double w = (s.width() - 3 * gap) / 2, h = (s.height() - 3 * gap) / 2;
  int n = 1;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) ticket(p, QRectF(gap + c * (w + gap), gap + r * (h + gap), w, h), n++);
}

void bookmarks(QPainter& p, QSize s) {
  const int count = 5;
  const double w = 70, gap = (s.width() - count * w) / (count + 1);
  const QColor bands[count] = {kRed, kBlue, kGreen, kGold, QColor(128, 70, 150)};
  for (int i = 0; i < count; ++i) {
    const QRectF r(gap + i * (w + gap), 14, w, s.height() - 28);
    paper(p, r, Qt::white, 3);
    // Punched hole with its tassel.
    const QPointF hole(r.center().x(), r.top() + 14);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(233, 239, 246));
    p.drawEllipse(hole, 4, 4);
    p.setPen(QPen(bands[i], 2));
    p.drawLine(hole + QPointF(0, -4), QPointF(hole.x() + (i % 2 ? 6 : -6), 2));
    // A band, a motif, a few lines of a quotation.
    p.setPen(Qt::NoPen);
    p.setBrush(bands[i]);
    p.drawRect(QRectF(r.left() + 1, r.top() + 28, r.width() - 2, 30));
    const QPointF m(r.center().x(), r.top() + 96);
    switch (i) {
      case 0: {
        QPainterPath heart;
        heart.moveTo(m + QPointF(0, 14));
        heart.cubicTo(m + QPointF(-26, -4), m + QPointF(-10, -22), m + QPointF(0, -8));
        heart.cubicTo(m + QPointF(10, -22), m + QPointF(26, -4), m + QPointF(0, 14));
        p.setBrush(kRed);
        p.drawPath(heart);
        break;
      }
      case 1: star(p, m, 17, kBlue); break;
      case 2:
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({m + QPointF(0, -20), m + QPointF(-16, 10), m + QPointF(16, 10)}));
        p.setBrush(QColor(120, 80, 40));
        p.drawRect(QRectF(m.x() - 3, m.y() + 10, 6, 8));
        break;
      case 3:
        p.setBrush(kGold);
        p.drawEllipse(m, 12, 12);
        p.setPen(QPen(kGold, 2));
        for (int a = 0; a < 8; ++a) {
          const double t = a * M_PI / 4;
          p.drawLine(m + QPointF(16 * std::cos(t), 16 * std::sin(t)), m + QPointF(21 * std::cos(t), 21 * std::sin(t)));
        }
        break;
      default:
        p.setBrush(QColor(128, 70, 150));
        p.drawRect(QRectF(m.x() - 17, m.y() - 12, 16, 24));
        p.drawRect(QRectF(m.x() + 1, m.y() - 12, 16, 24));
        break;
    }
    textLines(p, QRectF(r.left() + 10, r.top() + 132, r.width() - 20, r.height() - 150), 8, 11);
  }
}

void pageNumbers(QPainter& p, QSize s) {
  const double w = 150, h = 200;
  for (int i = 0; i < 3; ++i) {
    const QRectF r(20 + i * 26, 16 + i * 20, w, h);
    paper(p, r);
    textLines(p, QRectF(r.left() + 16, r.top() + 38, w - 32, h - 80), 12, 10);
    p.setPen(QPen(kLine, 1));
    p.drawLine(QPointF(r.left() + 16, r.bottom() - 28), QPointF(r.right() - 16, r.bottom() - 28));
    text(p, QRectF(r.left(), r.bottom() - 26, w, 20), QStringLiteral("- %1 -").arg(i + 1), 13, kRed, true);
    text(p, QRectF(r.left() + 10, r.top() + 8, w - 20, 18), QStringLiteral("%1").arg(i + 101, 4, 10, QLatin1Char('0')),
         11, kBlue, true, Qt::AlignRight | Qt::AlignVCenter);
  }
  (void)s;
}

void calendar(QPainter& p, QSize s) {
  const QRectF card(10, 10, s.width() - 21, s.height() - 21);
  paper(p, card, Qt::white, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(card.left(), card.top(), card.width(), 30), 8, 8);
  p.drawRect(QRectF(card.left(), card.top() + 15, card.width(), 15));
  text(p, QRectF(card.left(), card.top(), card.width(), 30), QStringLiteral("2027"), 20, Qt::white, true);
  static const char* months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const double mw = (card.width() - 20) / 4, mh = (card.height() - 44) / 3;
  for (int m = 0; m < 12; ++m) {
    const QRectF r(card.left() + 10 + (m % 4) * mw, card.top() + 38 + (m / 4) * mh, mw - 8, mh - 6);
    text(p, QRectF(r.left(), r.top(), r.width(), 13), QString::fromLatin1(months[m]), 11, kInk, true);
    const double cw = r.width() / 7, ch = (r.height() - 16) / 6;
    const int first = (m * 3 + 5) % 7;  // a plausible start day, varied by month
    const int days = m == 1 ? 28 : (m == 3 || m == 5 || m == 8 || m == 10) ? 30 : 31;
    for (int d = 0; d < days; ++d) {
      const int cellIndex = first + d;
      const QPointF c(r.left() + (cellIndex % 7 + 0.5) * cw, r.top() + 16 + (cellIndex / 7 + 0.5) * ch);
      const bool marked = (m == 6 && d == 3) || (m == 11 && d == 24) || (m == 0 && d == 0);
      p.setPen(Qt::NoPen);
      p.setBrush(marked ? kRed : (cellIndex % 7 == 0 ? QColor(196, 120, 120) : kLine));
      const double rad = marked ? 2.6 : 1.5;
      p.drawEllipse(c, rad, rad);
    }
  }
}

void envelope(QPainter& p, QSize s) {
  const QRectF r(8, 10, s.width() - 18, s.height() - 22);
  paper(p, r, QColor(252, 250, 243));
  // The flap seen through the paper.
  p.setPen(QPen(QColor(225, 220, 205), 1));
  p.drawLine(r.topLeft(), QPointF(r.center().x(), r.top() + r.height() * 0.45));
  p.drawLine(r.topRight(), QPointF(r.center().x(), r.top() + r.height() * 0.45));
  // Return address, stamp, recipient.
  text(p, QRectF(r.left() + 10, r.top() + 8, 120, 12), QStringLiteral("Ann Lee"), 10, kInk, true,
       Qt::AlignLeft | Qt::AlignVCenter);
  textLines(p, QRectF(r.left() + 10, r.top() + 26, 80, 20), 2, 9, false);
  const QRectF stamp(r.right() - 46, r.top() + 8, 36, 42);
  p.setPen(QPen(kRed, 1.5, Qt::DotLine));
  p.setBrush(QColor(250, 226, 220));
  p.drawRect(stamp);
  star(p, stamp.center(), 11, kRed);
  text(p, QRectF(r.left() + r.width() * 0.38, r.top() + r.height() * 0.52, 170, 14), QStringLiteral("Mr. Tom Baker"), 12,
       kInk, true, Qt::AlignLeft | Qt::AlignVCenter);
  textLines(p, QRectF(r.left() + r.width() * 0.38, r.top() + r.height() * 0.52 + 24, 120, 24), 2, 11, false);
}

void postcards(QPainter& p, QSize s) {
  const double gap = 16, w = (s.width() - 3 * gap) / 2, h = w / 1.294;
  const double top = (s.height() - h) / 2;
  // Front: a picture with a greeting.
  const QRectF front(gap, top, w, h);
  paper(p, front);
  const QRectF pic = front.adjusted(8, 8, -8, -8);
  QLinearGradient sky(pic.topLeft(), pic.bottomLeft());
  sky.setColorAt(0, QColor(120, 180, 230));
  sky.setColorAt(1, QColor(210, 235, 250));
  p.fillRect(pic, sky);
  p.setPen(Qt::NoPen);
  p.setBrush(kGold);
  p.drawEllipse(QPointF(pic.right() - 40, pic.top() + 40), 20, 20);
  QPainterPath hills;
  hills.moveTo(pic.left(), pic.bottom() - 50);
  hills.cubicTo(pic.left() + w * 0.3, pic.bottom() - 110, pic.left() + w * 0.5, pic.bottom() - 20, pic.right(),
                pic.bottom() - 70);
  hills.lineTo(pic.bottomRight());
  hills.lineTo(pic.bottomLeft());
  hills.closeSubpath();
  p.setBrush(kGreen);
  p.drawPath(hills);
  text(p, QRectF(pic.left(), pic.top() + 10, pic.width() - 60, 40), QStringLiteral("Greetings!"), 26, Qt::white, true);
  // Back: message, divider, stamp and address.
  const QRectF back(2 * gap + w, top, w, h);
  paper(p, back);
  const double mid = back.left() + w * 0.52;
  p.setPen(QPen(kLine, 1));
  p.drawLine(QPointF(mid, back.top() + 14), QPointF(mid, back.bottom() - 14));
  textLines(p, QRectF(back.left() + 14, back.top() + 26, mid - back.left() - 28, h - 50), 9, 15);
  const QRectF stamp(back.right() - 46, back.top() + 10, 34, 40);
  p.setPen(QPen(kRed, 1.5, Qt::DotLine));
  p.setBrush(QColor(250, 226, 220));
  p.drawRect(stamp);
  star(p, stamp.center(), 10, kRed);
  p.setPen(QPen(kLine, 1));
  for (int i = 0; i < 4; ++i) {
    const double y = back.top() + h * 0.5 + i * 20;
    p.drawLine(QPointF(mid + 12, y), QPointF(back.right() - 14, y));
  }
}

void businessCard(QPainter& p, const QRectF& r, const QColor& accent, bool detailed) {
  paper(p, r, Qt::white, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawRect(QRectF(r.left() + 1, r.bottom() - 12, r.width() - 2, 11));
  p.drawEllipse(QRectF(r.left() + 14, r.top() + 16, 34, 34));
  if (!detailed) return;
  text(p, QRectF(r.left() + 58, r.top() + 14, r.width() - 66, 18), QStringLiteral("Jane Smith"), 15, kInk, true,
       Qt::AlignLeft | Qt::AlignVCenter);
  text(p, QRectF(r.left() + 58, r.top() + 33, r.width() - 66, 14), QStringLiteral("Printing & Design"), 10, accent,
       false, Qt::AlignLeft | Qt::AlignVCenter);
  textLines(p, QRectF(r.left() + 14, r.top() + 66, r.width() - 70, 30), 3, 9, false);
}

void businessCards(QPainter& p, QSize s) {
  const double w = 196, h = 112;
  businessCard(p, QRectF(16, 16, w, h), kGreen, false);
  businessCard(p, QRectF(s.width() - w - 16, s.height() - h - 16, w, h), kBlue, true);
}

void hanger(QPainter& p, const QRectF& r, const QColor& accent, const QStringList& words) {
  const QPointF hole(r.center().x(), r.top() + 30);
  QPainterPath shape;
  shape.addRoundedRect(r, 6, 6);
  QPainterPath cut;
  cut.addEllipse(hole, 17, 17);
  // The slit from the hole to the side, so the hanger slips over a handle.
  cut.addRect(QRectF(r.left() - 2, hole.y() - 2, hole.x() - r.left(), 4));
  const QPainterPath card = shape.subtracted(cut);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawPath(card.translated(3, 3));
  p.setBrush(Qt::white);
  p.setPen(QPen(kInk, 1.2));
  p.drawPath(card);
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawRect(QRectF(r.left() + 1, r.top() + 62, r.width() - 2, 20 * words.size() + 10));
  for (int i = 0; i < words.size(); ++i)
    text(p, QRectF(r.left(), r.top() + 67 + i * 20, r.width(), 20), words[i], 13, Qt::white, true);
  textLines(p, QRectF(r.left() + 12, r.top() + 82 + 20 * words.size(), r.width() - 24, 60), 5, 10);
}

void hangers(QPainter& p, QSize s) {
  const double h = s.height() - 20, w = 84;
  hanger(p, QRectF(20, 10, w, h), kRed, {QStringLiteral("PLEASE"), QStringLiteral("DO NOT"), QStringLiteral("DISTURB")});
  hanger(p, QRectF(s.width() - w - 20, 10, w, h), kGreen, {QStringLiteral("MAKE UP"), QStringLiteral("ROOM")});
}

void labels(QPainter& p, QSize s) {
  const QRectF sheet(10, 8, s.width() - 20, s.height() + 20);  // runs off the bottom: part of a sheet
  paper(p, sheet);
  const int cols = 3, rows = 5;
  const double lw = (sheet.width() - 24) / cols, lh = (s.height() - 24) / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const QRectF l(sheet.left() + 8 + c * (lw + 4), sheet.top() + 8 + r * lh, lw - 4, lh - 5);
      p.setPen(QPen(QColor(190, 198, 210), 1));
      p.setBrush(QColor(252, 252, 255));
      p.drawRoundedRect(l, 4, 4);
      if (r == 0 && c == 0) {
        p.setFont(font(9, true));
        p.setPen(kInk);
        p.drawText(l.adjusted(6, 3, -4, -2), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Ann Lee\n12 Oak Street\nSpringfield"));
      } else {
        textLines(p, QRectF(l.left() + 7, l.top() + 8, l.width() * 0.75, l.height() - 12), 3, 8, false);
      }
    }
}

}  // namespace

QImage drawPreview(const QString& name, QSize size) {
  static const QHash<QString, std::function<void(QPainter&, QSize)>> art{
      {QStringLiteral("ID_B00"), bingo},        {QStringLiteral("ID_8UPS"), tickets},
      {QStringLiteral("ID_BK5"), bookmarks},    {QStringLiteral("ID_PGN"), pageNumbers},
      {QStringLiteral("ID_CA9"), calendar},     {QStringLiteral("ID_ENV"), envelope},
      {QStringLiteral("ID_PCD"), postcards},    {QStringLiteral("ID_BCD"), businessCards},
      {QStringLiteral("ID_DHG"), hangers},      {QStringLiteral("ID_LBL"), labels},
  };
  const auto it = art.constFind(name);
  if (it == art.constEnd() || size.isEmpty()) return {};
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  background(p, size);
  it.value()(p, size);
  p.end();
  return img.convertToFormat(QImage::Format_RGB888);
}

QImage drawSplash() {
  QImage picture(332, 506, QImage::Format_RGB32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 506);
  sky.setColorAt(0, QColor(36, 64, 112));
  sky.setColorAt(1, QColor(128, 128, 128));
  p.fillRect(picture.rect(), sky);

  // A fan of stationery: a ticket, a bookmark and a card.
  p.setPen(QPen(QColor(30, 30, 30), 2));
  p.save();
  p.translate(166, 250);
  const struct { qreal angle; QColor fill; QSizeF size; } sheets[] = {
      {-18, QColor(250, 240, 200), {150, 60}},
      {10, QColor(245, 249, 185), {60, 200}},
      {0, QColor(255, 255, 255), {170, 100}},
  };
  for (const auto& s : sheets) {
    p.save();
    p.rotate(s.angle);
    p.setBrush(s.fill);
    p.drawRect(QRectF(QPointF(-s.size.width() / 2, -s.size.height() / 2), s.size));
    p.restore();
  }
  p.setPen(QPen(QColor(180, 40, 40), 3));
  for (int y = -25; y <= 25; y += 16) p.drawLine(-60, y, 60, y);
  p.restore();

  p.setPen(Qt::white);
  QFont title(QStringLiteral("Liberation Serif"), 30, QFont::Bold);
  p.setFont(title);
  p.drawText(QRect(0, 40, 332, 60), Qt::AlignCenter, QStringLiteral("Stationcraft"));
  QFont line(QStringLiteral("Liberation Sans"), 12);
  p.setFont(line);
  p.drawText(QRect(0, 100, 332, 30), Qt::AlignCenter, QStringLiteral("Desktop Publishing"));
  p.drawText(QRect(0, 430, 332, 30), Qt::AlignCenter, QStringLiteral("Design, save and print your own stationery"));
  p.end();
  return picture;
}

}  // namespace shell
