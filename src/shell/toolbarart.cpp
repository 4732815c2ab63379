/*
 * Paints the tool bar's pictures with QPainter instead of loading them. drawStrip paints one of
 * eight 16-pixel cells. CPBITMAP lays the cells side by side on a grey ground and reduces the
 * result to an indexed image, and stripPicture cuts one cell back out. drawStockPicture paints the
 * numbered stock pictures on a transparent 16 x 16 canvas. Both icon functions wrap their drawing
 * in DrawnWhenShown, which runs it only when the icon is first asked for a picture and then keeps
 * the result.
 */
#include "shell/toolbarart.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QBitmap>
#include <QPixmap>
#include <functional>
#include <optional>

namespace shell {

namespace {
// Any strip pixel of exactly this colour becomes transparent in stripIcon, whether it is ground or
// drawn.
const QColor kBlue(0, 0, 170);
const QColor kGround(192, 192, 192);
const QColor kRed(190, 20, 20);

void letters(QPainter& p, const QRect& cell, const QString& text, const QColor& colour, int pixelSize,
             bool bold = true, bool italic = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  f.setItalic(italic);
  // With antialiasing off, letters hold only the pen colour and the ground. This keeps the strip's
  // palette small and the ground mask exact.
  f.setStyleStrategy(QFont::NoAntialias);
  p.setFont(f);
  p.setPen(colour);
  p.drawText(cell, Qt::AlignCenter, text);
}

// n is the 1-based cell number and c is that cell's rectangle in the strip. Every coordinate is an
// offset from c, and numbers outside 1 to 8 paint nothing.
void drawStrip(QPainter& p, int n, const QRect& c) {
  switch (n) {
    case 1: letters(p, c, QStringLiteral("F"), Qt::black, 14); break;
    case 2: {  // a red book: cover, spine and the page edge
      p.setPen(Qt::black);
      p.setBrush(kRed);
      p.drawRect(c.left() + 3, c.top() + 2, 10, 12);
      p.setPen(Qt::white);
      p.drawLine(c.left() + 12, c.top() + 3, c.left() + 12, c.top() + 13);
      p.setPen(QColor(110, 0, 0));
      p.drawLine(c.left() + 5, c.top() + 2, c.left() + 5, c.top() + 14);
      break;
    }
    case 3: letters(p, c, QStringLiteral("T"), kBlue, 14); break;
    case 4: {  // a pointer arrow
      QPainterPath arrow;
      // The corners are offsets from the tip o, which sits 4 pixels right of and 1 below the cell
      // corner. closeSubpath joins the last corner back to the tip.
      const QPointF o(c.left() + 4, c.top() + 1);
      arrow.moveTo(o);
      arrow.lineTo(o + QPointF(0, 12));
      arrow.lineTo(o + QPointF(3, 9));
      arrow.lineTo(o + QPointF(5.5, 14));
      arrow.lineTo(o + QPointF(7.5, 13));
      arrow.lineTo(o + QPointF(5, 8));
      arrow.lineTo(o + QPointF(9, 8));
      arrow.closeSubpath();
      p.setPen(Qt::black);
      p.setBrush(kBlue);
      p.drawPath(arrow);
      break;
    }
    case 5: {  // a magnifying glass
      p.setPen(QPen(Qt::black, 1.5));
      p.setBrush(QColor(200, 230, 255));
      p.drawEllipse(QRectF(c.left() + 2, c.top() + 2, 8, 8));
      p.setPen(QPen(QColor(120, 70, 20), 2.5));
      p.drawLine(QPointF(c.left() + 9.5, c.top() + 9.5), QPointF(c.left() + 14, c.top() + 14));
      break;
    }
    case 6: letters(p, c, QStringLiteral("V"), kBlue, 14); break;
    case 7: letters(p, c, QStringLiteral("TL"), kBlue, 10); break;
    case 8: letters(p, c, QStringLiteral("Bg"), kBlue, 10); break;
    default: break;
  }
}

// Transparent rather than ground-coloured, so the stock pictures need no mask.
QPixmap canvas16() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  return pm;
}

// A picture drawn the first time it is shown: the tool bar is made at start-up but shows
// only with a designer, and its lettered pictures load fonts when drawn.
class DrawnWhenShown : public QIconEngine {
 public:
  explicit DrawnWhenShown(std::function<QIcon()> draw) : draw_(std::move(draw)) {}
  void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(p, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  // Reports non-null without drawing, so a QIcon holding this engine is not taken as empty before
  // it is first shown.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("DrawnWhenShown"); }
  // The clone copies the drawing function and any picture already drawn, so a copy made after
  // first show does not draw again.
  QIconEngine* clone() const override { return new DrawnWhenShown(*this); }

 private:
  // Every query above goes through here, so whichever one Qt makes first triggers the single
  // drawing.
  const QIcon& icon() {
    if (!drawn_) drawn_ = draw_();
    return *drawn_;
  }
  std::function<QIcon()> draw_;
  std::optional<QIcon> drawn_;
};

void lines(QPainter& p, int align) {
  // Five text lines, long and short in turn, set as the alignment sets them.
  p.setPen(Qt::black);
  for (int i = 0; i < 5; ++i) {
    // Lines are 2 pixels apart, with one extra pixel from the third line on: rows 3, 5, 8, 10 and
    // 13.
    const int y = 3 + 2 * i + (i > 0 ? i / 2 : 0);
    const int width = (align == 24 || i % 2 == 0) ? 12 : 8;
    int x = 2;
    // align is the stock number. For 22 a short line starts at 4 (2 + (12 - 8) / 2); for 23 it
    // starts at 6. For 24 every line is 12 pixels wide.
    if (align == 22) x = 2 + (12 - width) / 2;
    if (align == 23) x = 14 - width;
    p.drawLine(x, y, x + width - 1, y);
  }
}
}  // namespace

QImage CPBITMAP() {
  QImage strip(128, 16, QImage::Format_ARGB32);
  strip.fill(kGround);
  {
    // The scope ends the painter before the strip's pixels are read below.
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int n = 1; n <= 8; ++n) drawStrip(p, n, QRect(16 * (n - 1), 0, 16, 16));
  }
  // Eight bits a pixel with the picture's own colours, so the ground stays exactly the ground.
  QList<QRgb> colours;
  // Distinct colours are collected in scan order, keeping the first 256, as the palette for the
  // conversion.
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x) {
      const QRgb c = strip.pixel(x, y);
      if (!colours.contains(c) && colours.size() < 256) colours.append(c);
    }
  // These flags map each pixel to a palette entry without dithering, so the listed colours, the
  // ground included, come through unchanged.
  return strip.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither | Qt::AvoidDither);
}

QImage stripPicture(int n) {
  if (n < 1 || n > 8) return {};
  // Redraws the whole strip on every call and copies out one cell; for example, n 3 is x 32 to 47.
  return CPBITMAP().copy(16 * (n - 1), 0, 16, 16);
}

QIcon stripIcon(int n) {
  if (n < 1 || n > 8) return {};
  return QIcon(new DrawnWhenShown([n] {
    QPixmap pm = QPixmap::fromImage(stripPicture(n));
    // The mask matches kGround exactly, which works because the indexed conversion left the ground
    // unchanged.
    pm.setMask(pm.createMaskFromColor(kGround));
    return QIcon(pm);
  }));
}

namespace {
QIcon drawStockPicture(int number) {
  QPixmap pm = canvas16();
  QPainter p(&pm);
  switch (number) {
    case 4: {  // save: a diskette
      p.setPen(Qt::black);
      p.setBrush(QColor(40, 40, 120));
      p.drawRect(1, 1, 13, 13);
      p.setBrush(Qt::white);
      p.drawRect(4, 2, 7, 5);
      p.setBrush(QColor(180, 180, 180));
      p.drawRect(4, 10, 7, 4);
      break;
    }
    case 5: {  // print: a printer with a sheet
      p.setPen(Qt::black);
      p.setBrush(Qt::white);
      p.drawRect(4, 1, 7, 5);
      p.setBrush(QColor(170, 170, 170));
      p.drawRect(1, 6, 13, 6);
      p.setBrush(Qt::white);
      p.drawRect(4, 10, 7, 4);
      p.setPen(Qt::green);
      p.drawPoint(12, 8);
      break;
    }
    case 8: letters(p, pm.rect(), QStringLiteral("B"), Qt::black, 13, true); break;
    case 9: letters(p, pm.rect(), QStringLiteral("I"), Qt::black, 13, false, true); break;
    case 10: {
      // The letter is drawn 2 pixels higher to leave room for the underline on row 14.
      letters(p, QRect(0, -2, 16, 16), QStringLiteral("U"), Qt::black, 12, false);
      p.setPen(Qt::black);
      p.drawLine(3, 14, 12, 14);
      break;
    }
    case 21:
    case 22:
    case 23:
    case 24: lines(p, number); break;
    case 85: {  // text colour: a letter over a coloured bar
      letters(p, QRect(0, -2, 16, 14), QStringLiteral("A"), Qt::black, 12);
      p.fillRect(2, 12, 12, 3, kRed);
      break;
    }
    // The painter is ended before returning so it releases the pixmap. An unknown number gives a
    // null icon.
    default: p.end(); return {};
  }
  p.end();
  return QIcon(pm);
}
}  // namespace

QIcon stockPicture(int number) {
  // Unlisted numbers get a null icon at once. A listed number with no case in drawStockPicture
  // would show an empty picture instead.
  static const QList<int> drawn{4, 5, 8, 9, 10, 21, 22, 23, 24, 85};
  if (!drawn.contains(number)) return {};
  return QIcon(new DrawnWhenShown([number] { return drawStockPicture(number); }));
}

}  // namespace shell
