// Makes the installed bingo data in the folder given:
//   bsets.dbf / bsets.dbt   the bingo display sets of bingosets.txt
//   assets/                 the free-spot picture and the pictures the sets name
//   bboards.dbf             the board pool, made from "Standard" with a fixed seed, so
//                           every build installs the same boards
//   analyze.dbf             the generator's empty work table
//
//   makebingodata <bingosets.txt> <output folder>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>
#include <cstdio>

#include "bingo/bingoset.h"
#include "bingo/boardpool.h"
#include "bingo/bsets.h"
#include "bingo/poolbuilder.h"
#include "db/table.h"
#include "files/datafolder.h"
#include "layouts/fontspec.h"
#include "utilities/random.h"

namespace {

// Passed to seedRandom just before the pool is built, so every build produces the same boards.
constexpr quint64 kPoolSeed = 1296;

[[noreturn]] void fail(const QString& what) {
  std::fprintf(stderr, "makebingodata: %s\n", qPrintable(what));
  std::exit(1);
}

// The same descriptor is used for the header and for all fifteen number texts: the bingo default
// font spec text followed by 21 spaces.
QString textDescriptor() { return layouts::FontSpec::bingoDefault().text() + QString(21, QLatin1Char(' ')); }

// "file X Y width height" -> the file and its 72-character image descriptor.
std::pair<QString, QString> picture(const QString& spec, const QString& where) {
  const QStringList p = spec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // An empty spec means no picture: both the file and the descriptor come back empty.
  if (p.isEmpty()) return {};
  if (p.size() != 5) fail(where + QStringLiteral(": a picture is \"file X Y width height\""));
  // The descriptor is 51 spaces, then four zero-padded five-digit numbers, then a space, for 72
  // characters. "a.bmp 10 20 300 40" gives the numbers "00010000200030000040".
  QString d(51, QLatin1Char(' '));
  for (int i = 1; i < 5; ++i) {
    bool ok = false;
    const int v = p[i].toInt(&ok);
    // The range 0..99999 keeps every number within its five digits.
    if (!ok || v < 0 || v > 99999) fail(where + QStringLiteral(": bad number ") + p[i]);
    d += QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0'));
  }
  return {p[0], d + QLatin1Char(' ')};
}

// Saved as a 24-bit BMP. Any write failure stops the build.
void savePicture(const QImage& image, const QString& path) {
  if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) fail(QStringLiteral("cannot write ") + path);
}

// Ten points 36 degrees apart, starting straight up at -90 degrees. Even points lie on the outer
// radius and odd points on the inner radius.
QPainterPath star(QPointF centre, double outer, double inner) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? inner : outer;
    const double a = -M_PI / 2 + i * M_PI / 5;
    const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    i == 0 ? path.moveTo(pt) : path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

// Writes freespot.bmp and the five shape pictures into assets. It must run before makeSets, which
// refuses a set whose pictures are not there.
void drawPictures(const QString& assets) {
  // The free spot: a gold star on white with FREE across it.
  QImage spot(128, 128, QImage::Format_RGB32);
  spot.fill(Qt::white);
  {
    QPainter p(&spot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 110, 0), 3));
    p.setBrush(QColor(250, 200, 40));
    p.drawPath(star({64, 66}, 60, 26));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(170, 0, 0));
    p.drawText(QRect(0, 40, 128, 50), Qt::AlignCenter, QStringLiteral("FREE"));
  }
  savePicture(spot, assets + QStringLiteral("/freespot.bmp"));

  // The shapes set: pale shapes, so the numbers read over them.
  struct Shape {
    const char* file;
    QColor colour;
  };
  const Shape shapes[] = {{"shape_circle.bmp", QColor(255, 205, 205)},  {"shape_square.bmp", QColor(205, 225, 255)},
                          {"shape_diamond.bmp", QColor(210, 245, 210)}, {"shape_triangle.bmp", QColor(255, 235, 190)},
                          {"shape_star.bmp", QColor(235, 215, 250)}};
  // The index picks the shape in the switch, so the order of shapes must match the cases.
  for (int i = 0; i < 5; ++i) {
    QImage img(96, 96, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(shapes[i].colour);
    switch (i) {
      case 0: p.drawEllipse(QRectF(4, 4, 88, 88)); break;
      case 1: p.drawRect(QRectF(8, 8, 80, 80)); break;
      case 2: p.drawPolygon(QPolygonF({QPointF(48, 2), QPointF(94, 48), QPointF(48, 94), QPointF(2, 48)})); break;
      case 3: p.drawPolygon(QPolygonF({QPointF(48, 4), QPointF(92, 88), QPointF(4, 88)})); break;
      default: p.drawPath(star({48, 50}, 46, 20)); break;
    }
    p.end();
    savePicture(img, assets + QLatin1Char('/') + QLatin1String(shapes[i].file));
  }
}

// Each line is name|column|header text|header picture|number text|number picture. Lines are
// checked one at a time, and each becomes one record.
void makeSets(const QString& source, const QString& folder, const QString& assets) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) fail(QStringLiteral("cannot read ") + source);
  const QString table = folder + QLatin1Char('/') + bingo::SetsTableName;
  QString error;
  if (!db::Table::create(table, bingo::BSETS::STRUCTURE(), &error)) fail(error);
  db::Table t;
  if (!t.open(table, false, false)) fail(t.error());
  QTextStream s(&in);
  int lineNo = 0;
  while (!s.atEnd()) {
    const QString line = s.readLine();
    ++lineNo;
    if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#'))) continue;
    const QString where = source + QLatin1Char(':') + QString::number(lineNo);
    const QStringList f = line.split(QLatin1Char('|'));
    if (f.size() != 6) fail(where + QStringLiteral(": six fields separated by | are needed"));
    bool ok = false;
    const int column = f[1].trimmed().toInt(&ok);
    if (!ok || column < 1 || column > 5) fail(where + QStringLiteral(": the column is 1 to 5"));
    if (f[0].trimmed().isEmpty() || f[0].trimmed().size() > 25) fail(where + QStringLiteral(": set name of 1 to 25"));
    const auto header = picture(f[3], where);
    const auto number = picture(f[5], where);
    // A named picture must already exist in assets, either one drawn above or one placed there
    // beforehand.
    for (const QString& file : {header.first, number.first})
      if (!file.isEmpty() && !QFile::exists(assets + QLatin1Char('/') + file))
        fail(where + QStringLiteral(": no picture ") + file);
    // Only the final commit is checked for errors.
    t.append();
    t.put(QStringLiteral("SETN"), f[0].trimmed());
    t.put(QStringLiteral("SETC"), QString::number(column));
    t.put(QStringLiteral("THD"), textDescriptor());
    t.put(QStringLiteral("TTH"), f[2].trimmed());
    t.put(QStringLiteral("IHD"), header.second);
    t.put(QStringLiteral("ITH"), header.first);
    // Each '#' in the number text becomes that row's bingo number, so column c holds 15(c-1)+1 to
    // 15c. For example, column 2, row 3 gives 18.
    for (int r = 1; r <= 15; ++r) {
      const QString n = QString::number(r);
      QString text = f[4].trimmed();
      text.replace(QLatin1Char('#'), QString::number(15 * (column - 1) + r));
      t.put(QStringLiteral("TO") + n, textDescriptor());
      t.put(QStringLiteral("TT") + n, text);
      t.put(QStringLiteral("IM") + n, number.second);
      t.put(QStringLiteral("IT") + n, number.first);
    }
    t.put(QStringLiteral("XSIZ"), 0);
    t.put(QStringLiteral("YSIZ"), 0);
  }
  if (!t.commit()) fail(t.error());
  t.close();
}

// Reads the sets back through BingoSet and stops unless they are found and complete. It seeds the
// random source, builds the pool and then creates the empty analyze.dbf.
void makePool(const QString& folder) {
  bingo::BingoSet set;
  if (!set.GETSETS() || !set.LSETCOMPLETE) fail(QStringLiteral("the set \"Standard\" is missing or incomplete"));
  utilities::seedRandom(kPoolSeed);
  const QString pool = folder + QLatin1Char('/') + bingo::InstalledPoolName;
  QString error;
  const int boards = bingo::buildPool(set, pool, &error);
  // A negative count means the build failed, with the reason in error.
  if (boards < 0) fail(error);
  // Never fewer boards than were ever installed: layouts printed in such numbers stay printable.
  if (boards < 1296) fail(QStringLiteral("the board pool holds only %1 boards").arg(boards));
  if (!db::Table::create(folder + QStringLiteral("/analyze.dbf"), bingo::boardStructure(), &error)) fail(error);
  std::printf("makebingodata: %s holds %d boards\n", qPrintable(pool), boards);
}

}  // namespace

int main(int argc, char** argv) {
  // A GUI application object is needed because the pictures are drawn with QPainter, including
  // text in a font.
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <bingosets.txt> <output folder>\n", argv[0]);
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  // Made absolute so every path built from it, and the data folder set below, do not depend on the
  // working directory.
  const QString folder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  const QString assets = folder + QStringLiteral("/assets");
  if (!QDir().mkpath(assets)) fail(QStringLiteral("cannot make ") + assets);
  // The steps run in a fixed order: set the data folder, draw the pictures, make the sets that
  // refer to them, then build the pool from the sets.
  files::setDataFolder(folder);
  drawPictures(assets);
  makeSets(source, folder, assets);
  makePool(folder);
  return 0;
}
