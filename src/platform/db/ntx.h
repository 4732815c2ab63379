#pragma once
// Clipper NTX index files: 1024-byte pages, a header page with the key expression, key
// length and unique flag, and a B-tree of (child page, record number, key) items.
// The engine keeps an open index in memory as its sorted entries; these functions read
// a file into that form and write it back as a balanced tree.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace db::ntx {

struct Entry {
  QByteArray key;  // exactly the key length, Windows-1252
  uint32_t recNo = 0;
};

struct IndexFile {
  QString expression;
  int keyLength = 0;
  int decimals = 0;
  bool unique = false;
  std::vector<Entry> entries;  // in key order
};

// Byte order of keys (unsigned bytes), then record number.
bool keyLess(const QByteArray& a, const QByteArray& b);

// Parses an index file; false with `error` set when it is truncated, damaged or not an NTX.
bool parse(const QByteArray& bytes, IndexFile& out, QString& error);
// The bytes of an index file holding `index.entries` (already sorted).
QByteArray build(const IndexFile& index);

}  // namespace db::ntx
