#include "utilities/gui/zeltoolsbar1.h"

#include <QPainter>

namespace utilities {

namespace {

// The sixteen colours of the strip.
const QColor kBlack(0, 0, 0), kMaroon(128, 0, 0), kGreen(0, 128, 0), kOlive(128, 128, 0), kNavy(0, 0, 128),
    kPurple(128, 0, 128), kTeal(0, 128, 128), kSilver(192, 192, 192), kGrey(128, 128, 128), kRed(255, 0, 0),
    kLime(0, 255, 0), kYellow(255, 255, 0), kBlue(0, 0, 255), kFuchsia(255, 0, 255), kAqua(0, 255, 255),
    kWhite(255, 255, 255);

QList<QRgb> palette16() {
  QList<QRgb> c;
  for (const QColor& q : {kBlack, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kSilver, kGrey, kRed, kLime,
                          kYellow, kBlue, kFuchsia, kAqua, kWhite})
    c.append(q.rgb());
  return c;
}

// Each picture is drawn in a 16 x 16 cell with its top-left corner at the origin.
void box(QPainter& p, int x, int y, int w, int h, const QColor& fill, const QColor& line = kBlack) {
  p.setPen(line);
  p.setBrush(fill);
  p.drawRect(x, y, w - 1, h - 1);
}

void hline(QPainter& p, int x1, int x2, int y, const QColor& c) {
  p.setPen(c);
  p.drawLine(x1, y, x2, y);
}

void vline(QPainter& p, int x, int y1, int y2, const QColor& c) {
  p.setPen(c);
  p.drawLine(x, y1, x, y2);
}

void polygon(QPainter& p, std::initializer_list<QPoint> points, const QColor& fill, const QColor& line = kBlack) {
  p.setPen(line);
  p.setBrush(fill);
  p.drawPolygon(QPolygon(QList<QPoint>(points)));
}

// A page with a folded top-right corner.
void page(QPainter& p, int x, int y, int w = 10, int h = 13) {
  polygon(p, {{x, y}, {x + w - 4, y}, {x + w - 1, y + 3}, {x + w - 1, y + h - 1}, {x, y + h - 1}}, kWhite);
  p.drawLine(x + w - 4, y, x + w - 4, y + 3);
  p.drawLine(x + w - 4, y + 3, x + w - 1, y + 3);
}

void textLines(QPainter& p, int x, int y, int w, int n) {
  for (int k = 0; k < n; ++k) hline(p, x, x + (k % 2 ? w - 2 : w), y + 2 * k, kGrey);
}

void openFolder(QPainter& p) {
  polygon(p, {{1, 5}, {5, 5}, {6, 6}, {12, 6}, {12, 14}, {1, 14}}, kOlive);
  polygon(p, {{3, 9}, {15, 9}, {12, 14}, {1, 14}}, kYellow);
}

void letter(QPainter& p, const QRect& r, const QString& text, const QColor& c, int px) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(px);
  f.setBold(true);
  f.setStyleStrategy(QFont::NoAntialias);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text);
}

void magnifier(QPainter& p, int x, int y) {
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kAqua);
  p.drawEllipse(x, y, 7, 7);
  p.setPen(QPen(kMaroon, 2));
  p.drawLine(x + 7, y + 7, x + 10, y + 10);
}

// A triangle pointing left (dir -1) or right (dir +1) with its tip at x.
void triangle(QPainter& p, int tip, int dir, const QColor& c) {
  polygon(p, {{tip, 8}, {tip - 5 * dir, 3}, {tip - 5 * dir, 13}}, c, c);
}

void window(QPainter& p, int x, int y, int w, int h, const QColor& inside = kWhite) {
  box(p, x, y, w, h, inside);
  p.fillRect(x + 1, y + 1, w - 2, 2, kNavy);
}

void tree(QPainter& p, const QColor& c) {
  box(p, 1, 1, 5, 4, c);
  vline(p, 3, 5, 12, kBlack);
  hline(p, 3, 8, 7, kBlack);
  hline(p, 3, 8, 12, kBlack);
  box(p, 9, 5, 5, 4, c);
  box(p, 9, 10, 5, 4, c);
}

void arrow(QPainter& p, int angle) {  // a block arrow pointing right, turned by `angle` degrees
  p.save();
  p.translate(8, 8);
  p.rotate(angle);
  polygon(p, {{-6, -2}, {1, -2}, {1, -6}, {6, 0}, {1, 6}, {1, 2}, {-6, 2}}, kNavy, kNavy);
  p.restore();
}

void draw(QPainter& p, int n) {
  switch (n) {
    case 0:
    case 1: {  // open folder with an arrow turning one way or the other
      openFolder(p);
      p.setPen(QPen(kGreen, 1));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRect(7, 0, 7, 7), n == 0 ? 0 : 90 * 16, 180 * 16);
      if (n == 0) polygon(p, {{12, 3}, {15, 3}, {14, 6}}, kGreen, kGreen);
      else polygon(p, {{7, 3}, {10, 3}, {8, 6}}, kGreen, kGreen);
      break;
    }
    case 2:  // a door, ajar
      box(p, 3, 1, 10, 15, kMaroon);
      polygon(p, {{5, 2}, {11, 3}, {11, 14}, {5, 15}}, kOlive);
      p.fillRect(9, 8, 1, 2, kYellow);
      break;
    case 3:  // scissors
      p.setPen(kBlack);
      p.drawLine(4, 1, 10, 10);
      p.drawLine(11, 1, 5, 10);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(kNavy, 1));
      p.drawEllipse(2, 10, 4, 4);
      p.drawEllipse(9, 10, 4, 4);
      break;
    case 4:  // two pages
      page(p, 1, 1, 9, 11);
      page(p, 6, 4, 9, 11);
      break;
    case 5:  // a clipboard with a page
      box(p, 1, 2, 11, 13, kOlive);
      box(p, 4, 1, 5, 3, kSilver);
      page(p, 6, 5, 9, 10);
      break;
    case 6:  // a new page with a spark
      page(p, 2, 2, 10, 13);
      hline(p, 11, 15, 2, kYellow);
      vline(p, 13, 0, 4, kYellow);
      p.setPen(kOlive);
      p.drawPoint(13, 2);
      break;
    case 7:  // a page crossed out in red
      page(p, 3, 1);
      p.setPen(QPen(kRed, 2));
      p.drawLine(2, 2, 13, 13);
      p.drawLine(13, 2, 2, 13);
      break;
    case 8:  // a page with a pencil
      page(p, 1, 1);
      textLines(p, 3, 6, 5, 3);
      p.setPen(QPen(kOlive, 2));
      p.drawLine(14, 5, 8, 13);
      p.setPen(kBlack);
      p.drawPoint(7, 14);
      break;
    case 9:  // a magnifier over a page
      page(p, 1, 1);
      magnifier(p, 5, 4);
      break;
    case 10:  // first: a bar and a triangle pointing left
      p.fillRect(3, 3, 2, 11, kNavy);
      triangle(p, 5, -1, kNavy);
      break;
    case 11:  // last
      triangle(p, 11, 1, kNavy);
      p.fillRect(11, 3, 2, 11, kNavy);
      break;
    case 12:  // previous
      triangle(p, 5, -1, kNavy);
      break;
    case 13:  // next
      triangle(p, 11, 1, kNavy);
      break;
    case 14:  // a printer
      page(p, 4, 1, 8, 6);
      box(p, 1, 6, 14, 6, kSilver);
      box(p, 4, 11, 8, 4, kWhite);
      p.fillRect(12, 8, 1, 1, kLime);
      break;
    case 15:  // a calculator
      box(p, 3, 1, 10, 14, kGrey);
      box(p, 4, 2, 8, 3, kLime);
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) p.fillRect(5 + 2 * c, 7 + 2 * r, 1, 1, kWhite);
      break;
    case 16:  // a page showing 1 and 2
      page(p, 1, 1, 14, 14);
      letter(p, QRect(2, 2, 6, 13), QStringLiteral("1"), kNavy, 9);
      letter(p, QRect(8, 2, 6, 13), QStringLiteral("2"), kRed, 9);
      break;
    case 17:  // a floppy disk
      box(p, 1, 1, 14, 14, kNavy);
      p.fillRect(4, 2, 8, 5, kWhite);
      p.fillRect(5, 10, 6, 5, kSilver);
      p.fillRect(6, 11, 2, 3, kNavy);
      break;
    case 18:  // a green tick
      p.setPen(QPen(kGreen, 3));
      p.drawLine(2, 8, 6, 12);
      p.drawLine(6, 12, 13, 3);
      break;
    case 19:  // a red cross
      p.setPen(QPen(kRed, 3));
      p.drawLine(3, 3, 12, 12);
      p.drawLine(12, 3, 3, 12);
      break;
    case 20:  // a yellow question mark on a blue disc
      p.setPen(kNavy);
      p.setBrush(kBlue);
      p.drawEllipse(1, 1, 13, 13);
      letter(p, QRect(1, 1, 14, 14), QStringLiteral("?"), kYellow, 12);
      break;
    case 21:  // two windows side by side
      window(p, 0, 2, 8, 12);
      window(p, 8, 2, 8, 12);
      break;
    case 22:  // cascaded windows
      window(p, 0, 0, 10, 9);
      window(p, 3, 3, 10, 9);
      window(p, 6, 6, 10, 9);
      break;
    case 23:  // windows one above the other
      window(p, 1, 0, 14, 8);
      window(p, 1, 8, 14, 8);
      break;
    case 24:  // a tree of boxes
      tree(p, kYellow);
      break;
    case 25:  // a table grid
      box(p, 1, 2, 14, 12, kWhite);
      p.fillRect(2, 3, 12, 2, kSilver);
      for (int y = 5; y < 13; y += 3) hline(p, 1, 14, y, kBlack);
      for (int x = 5; x < 14; x += 4) vline(p, x, 2, 13, kBlack);
      break;
    case 26:  // a page of text lines
      page(p, 2, 1, 12, 14);
      textLines(p, 4, 4, 7, 5);
      break;
    case 27:  // zoom in
    case 28:  // zoom out
      p.setPen(kBlack);
      p.setBrush(kWhite);
      p.drawEllipse(1, 1, 10, 10);
      hline(p, 3, 9, 6, kBlack);
      if (n == 27) vline(p, 6, 3, 9, kBlack);
      p.setPen(QPen(kMaroon, 2));
      p.drawLine(11, 11, 14, 14);
      break;
    case 29:  // a blank page
      page(p, 3, 1, 10, 14);
      break;
    case 30:  // a waste bin
      box(p, 3, 4, 10, 11, kSilver);
      hline(p, 2, 13, 3, kBlack);
      box(p, 6, 1, 4, 3, kSilver);
      for (int x = 5; x < 12; x += 2) vline(p, x, 6, 12, kGrey);
      break;
    case 31:  // a stack of blocks
      box(p, 1, 10, 7, 5, kRed);
      box(p, 8, 10, 7, 5, kBlue);
      box(p, 4, 5, 7, 5, kLime);
      box(p, 5, 0, 5, 5, kYellow);
      break;
    case 32:  // a torch
      polygon(p, {{1, 6}, {9, 4}, {9, 11}, {1, 9}}, kGrey);
      polygon(p, {{9, 3}, {11, 3}, {11, 12}, {9, 12}}, kSilver);
      polygon(p, {{12, 2}, {15, 0}, {15, 15}, {12, 13}}, kYellow, kYellow);
      break;
    case 33:  // pages with an arrow
      page(p, 0, 0, 8, 10);
      page(p, 8, 5, 8, 10);
      p.setPen(kGreen);
      p.drawLine(4, 12, 7, 12);
      polygon(p, {{7, 10}, {7, 14}, {9, 12}}, kGreen, kGreen);
      break;
    case 34:  // a page plus a page
      page(p, 0, 2, 6, 9);
      letter(p, QRect(5, 2, 5, 10), QStringLiteral("+"), kRed, 9);
      page(p, 10, 2, 6, 9);
      break;
    case 35:  // a film strip
      p.fillRect(2, 0, 12, 16, kBlack);
      for (int y = 1; y < 16; y += 3) {
        p.fillRect(3, y, 1, 1, kWhite);
        p.fillRect(12, y, 1, 1, kWhite);
      }
      p.fillRect(5, 2, 6, 5, kAqua);
      p.fillRect(5, 9, 6, 5, kAqua);
      break;
    case 36:  // a window with a dark screen
      window(p, 1, 1, 14, 13, kBlack);
      p.fillRect(3, 6, 3, 1, kLime);
      break;
    case 37:  // a second tree of boxes
      tree(p, kAqua);
      break;
    case 38:  // a purple book
      box(p, 3, 1, 10, 14, kPurple);
      vline(p, 5, 1, 14, kFuchsia);
      vline(p, 12, 2, 13, kWhite);
      break;
    case 39:  // a page with a question mark
      page(p, 2, 1, 12, 14);
      letter(p, QRect(2, 2, 12, 13), QStringLiteral("?"), kBlue, 10);
      break;
    case 40:  // a pencil
      polygon(p, {{12, 1}, {15, 4}, {5, 14}, {2, 11}}, kYellow);
      polygon(p, {{2, 11}, {5, 14}, {1, 15}}, kSilver);
      break;
    case 41:  // an X
      p.setPen(QPen(kBlack, 2));
      p.drawLine(3, 3, 12, 12);
      p.drawLine(12, 3, 3, 12);
      break;
    case 42: arrow(p, 180); break;  // left
    case 43: arrow(p, 0); break;    // right
    case 44: arrow(p, 90); break;   // down
    case 45: arrow(p, 270); break;  // up
    case 46:  // a hammer with a wrench
      p.setPen(QPen(kMaroon, 2));
      p.drawLine(3, 13, 10, 6);
      box(p, 7, 1, 8, 4, kGrey);
      p.setPen(QPen(kTeal, 2));
      p.drawLine(4, 4, 12, 12);
      p.setPen(kTeal);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(1, 1, 4, 4);
      break;
    default: break;
  }
}

}  // namespace

QImage ZELTOOLSBAR1::strip() {
  QImage image(PICTURES * SIDE, SIDE, QImage::Format_RGB32);
  image.fill(kSilver);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    for (int n = 0; n < PICTURES; ++n) {
      p.save();
      p.translate(n * SIDE, 0);
      p.setClipRect(0, 0, SIDE, SIDE);
      draw(p, n);
      p.restore();
    }
  }
  // Sixteen colours; every pixel is one of them already, so nothing is dithered.
  return image.convertToFormat(QImage::Format_Indexed8, palette16(), Qt::ThresholdDither | Qt::AvoidDither);
}

ZELTOOLSBAR1::ZELTOOLSBAR1(unsigned loadOption, int width, int height)
    : gui::BITMAP(strip(), loadOption, width, height) {}

}  // namespace utilities
