#pragma once
// Picture files made by the tests: BMP and PCX built byte by byte, so the
// readers are checked against layouts written down here rather than against
// our own writers.

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QtEndian>
#include <functional>

namespace fixtures {

inline void put16(QByteArray& b, quint16 v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
inline void put32(QByteArray& b, quint32 v) {
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// A packed DIB with a 40-byte header: `index(x, y)` gives the palette index
// (1, 4 or 8 bits) or the colour (24 and 32 bits) of the pixel at (x, y), y
// counted from the top. Rows are stored bottom-up.
inline QByteArray packedDib(int w, int h, int bits, const QList<QRgb>& palette,
                            const std::function<quint32(int, int)>& pixel, quint32 clrUsed = 0) {
  QByteArray dib;
  const int row = ((w * bits + 31) / 32) * 4;
  put32(dib, 40);
  put32(dib, quint32(w));
  put32(dib, quint32(h));
  put16(dib, 1);
  put16(dib, quint16(bits));
  put32(dib, 0);
  put32(dib, quint32(row * h));
  put32(dib, 2835);
  put32(dib, 2835);
  put32(dib, clrUsed);
  put32(dib, 0);
  const int entries = bits > 8 ? 0 : clrUsed ? int(clrUsed) : 1 << bits;
  for (int i = 0; i < entries; ++i) {
    const QRgb c = i < palette.size() ? palette[i] : 0;
    dib.append(char(qBlue(c)));
    dib.append(char(qGreen(c)));
    dib.append(char(qRed(c)));
    dib.append('\0');
  }
  for (int y = h - 1; y >= 0; --y) {
    QByteArray line(row, '\0');
    for (int x = 0; x < w; ++x) {
      const quint32 v = pixel(x, y);
      switch (bits) {
        case 1: if (v) line[x / 8] = char(uchar(line[x / 8]) | (0x80 >> (x % 8))); break;
        case 4: line[x / 2] = char(uchar(line[x / 2]) | ((x & 1) ? v : v << 4)); break;
        case 8: line[x] = char(v); break;
        case 24:
          line[3 * x] = char(qBlue(v));
          line[3 * x + 1] = char(qGreen(v));
          line[3 * x + 2] = char(qRed(v));
          break;
        case 32:
          line[4 * x] = char(qBlue(v));
          line[4 * x + 1] = char(qGreen(v));
          line[4 * x + 2] = char(qRed(v));
          line[4 * x + 3] = char(qAlpha(v));
          break;
      }
    }
    dib += line;
  }
  return dib;
}

// The BMP file of a packed DIB whose colour table follows a 40-byte header.
inline QByteArray bmpFile(const QByteArray& dib) {
  const quint32 clrUsed = qFromLittleEndian<quint32>(dib.constData() + 32);
  const quint16 bits = qFromLittleEndian<quint16>(dib.constData() + 14);
  const quint32 entries = bits > 8 ? 0 : clrUsed ? clrUsed : 1u << bits;
  QByteArray file("BM");
  put32(file, quint32(14 + dib.size()));
  put32(file, 0);
  put32(file, 14 + 40 + entries * 4);
  return file + dib;
}

// One PCX scan line of one plane, run-length encoded.
inline QByteArray pcxRle(const QByteArray& line) {
  QByteArray out;
  for (int i = 0; i < line.size();) {
    int run = 1;
    while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
    const uchar v = uchar(line[i]);
    if (run > 1 || v >= 0xC0) out.append(char(0xC0 | run));
    out.append(char(v));
    i += run;
  }
  return out;
}

// A PCX file: `planes` lines of `lineBytes` each per row, from `plane(y, p)`.
inline QByteArray pcxFile(int w, int h, int bits, int planes, int lineBytes,
                          const std::function<QByteArray(int, int)>& plane, const QList<QRgb>& palette16 = {},
                          const QList<QRgb>& palette256 = {}) {
  QByteArray file(128, '\0');
  file[0] = 0x0A;
  file[1] = 5;
  file[2] = 1;
  file[3] = char(bits);
  qToLittleEndian<quint16>(0, file.data() + 4);
  qToLittleEndian<quint16>(0, file.data() + 6);
  qToLittleEndian<quint16>(quint16(w - 1), file.data() + 8);
  qToLittleEndian<quint16>(quint16(h - 1), file.data() + 10);
  for (int i = 0; i < palette16.size() && i < 16; ++i) {
    file[16 + 3 * i] = char(qRed(palette16[i]));
    file[17 + 3 * i] = char(qGreen(palette16[i]));
    file[18 + 3 * i] = char(qBlue(palette16[i]));
  }
  file[65] = char(planes);
  qToLittleEndian<quint16>(quint16(lineBytes), file.data() + 66);
  file[68] = 1;
  for (int y = 0; y < h; ++y)
    for (int p = 0; p < planes; ++p) file += pcxRle(plane(y, p).leftJustified(lineBytes, '\0', true));
  if (!palette256.isEmpty()) {
    file.append(char(12));
    for (int i = 0; i < 256; ++i) {
      const QRgb c = i < palette256.size() ? palette256[i] : 0;
      file.append(char(qRed(c)));
      file.append(char(qGreen(c)));
      file.append(char(qBlue(c)));
    }
  }
  return file;
}

}  // namespace fixtures
