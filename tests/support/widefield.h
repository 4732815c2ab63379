#pragma once
// A table whose field takes another width than it had, every record made to fit: a whole,
// self-consistent file but for the one field's width, as a damaged or foreign file may be.

#include <QByteArray>
#include <QtEndian>

namespace testutil {

// `dbf` with field `index` (0-based) `width` bytes wide; each record's value is cut or
// padded with blanks, the record length follows.
inline QByteArray withFieldWidth(const QByteArray& dbf, int index, int width) {
  const int headerLength = qFromLittleEndian<quint16>(dbf.constData() + 8);
  const int recordLength = qFromLittleEndian<quint16>(dbf.constData() + 10);
  const qint64 count = qFromLittleEndian<quint32>(dbf.constData() + 4);
  int offset = 1;
  for (int i = 0; i < index; ++i) offset += static_cast<unsigned char>(dbf[32 + 32 * i + 16]);
  const int old = static_cast<unsigned char>(dbf[32 + 32 * index + 16]);
  QByteArray out = dbf.left(headerLength);
  out[32 + 32 * index + 16] = static_cast<char>(width);
  qToLittleEndian<quint16>(static_cast<quint16>(recordLength - old + width), out.data() + 10);
  for (qint64 r = 0; r < count; ++r) {
    const QByteArray rec = dbf.mid(headerLength + r * recordLength, recordLength);
    out += rec.left(offset) + rec.mid(offset, old).leftJustified(width, ' ', true) + rec.mid(offset + old);
  }
  out += dbf.mid(headerLength + count * recordLength);
  return out;
}

}  // namespace testutil
