/*
 * Converts between NTX index bytes and the sorted entry list the engine keeps. parse checks the
 * header page, then walks the B-tree depth-first from the root, taking each item's left subtree
 * before its key, so entries come out in key order. It refuses a page reached twice, pages outside
 * the file and keys out of order. build sizes a balanced tree, writes child pages before their
 * parents, and fills the header page (page 0) last.
 */
#include "db/ntx.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "files/codepage.h"

namespace db::ntx {
using files::fromCp1252;
using files::toCp1252;


namespace {
constexpr int kPage = 1024;
constexpr int kExprLen = 256;

// Worked: key length 10 gives 1020 / 20 - 1 = 50 items; key length 8 gives 1020 / 18 - 1 = 55,
// taken down to 54.
int maxItemsFor(int keyLength) {
  // count word + offset table of (max+1) words + (max+1) items of key+8 bytes must fit a page;
  // an even number keeps the half-page value exact.
  int m = (kPage - 4) / (keyLength + 10) - 1;
  if (m % 2) --m;
  return m;
}

uint16_t u16(const char* p) { return qFromLittleEndian<quint16>(p); }
uint32_t u32(const char* p) { return qFromLittleEndian<quint32>(p); }
void put16(char* p, uint16_t v) { qToLittleEndian<quint16>(v, p); }
void put32(char* p, uint32_t v) { qToLittleEndian<quint32>(v, p); }
}  // namespace

// Compares the common prefix as unsigned bytes; when that prefix is equal the shorter key sorts
// first, so "AB" comes before "ABC", and equal keys are not less either way.
bool keyLess(const QByteArray& a, const QByteArray& b) {
  const int n = std::min(a.size(), b.size());
  const int c = n ? std::memcmp(a.constData(), b.constData(), n) : 0;
  if (c != 0) return c < 0;
  return a.size() < b.size();
}

bool parse(const QByteArray& bytes, IndexFile& out, QString& error) {
  if (bytes.size() < kPage || bytes.size() % kPage != 0) {
    error = QStringLiteral("the index file is truncated");
    return false;
  }
  const char* h = bytes.constData();
  const uint16_t signature = u16(h);
  // Only these two signature values are read; build always writes 6.
  if (signature != 6 && signature != 3) {
    error = QStringLiteral("the file is not a Clipper index");
    return false;
  }
  // Header fields: root page offset at 4, item size at 12, key length at 14, decimals at 16, items
  // per page at 18, expression from 22, unique flag at 278.
  const uint32_t root = u32(h + 4);
  const int itemSize = u16(h + 12);
  const int keyLength = u16(h + 14);
  const int maxItems = u16(h + 18);
  // An item is a 4-byte child offset, a 4-byte record number and the key, hence key length + 8;
  // the offset table of maxItems + 1 words must fit the page.
  if (keyLength < 1 || keyLength > 256 || itemSize != keyLength + 8 || maxItems < 2 ||
      2 + 2 * (maxItems + 1) > kPage) {
    error = QStringLiteral("the index header is damaged");
    return false;
  }
  // Offset 0 is the header page, so it can never be the root; the root must be page-aligned and
  // lie whole within the file.
  if (root == 0 || root % kPage != 0 || root + kPage > static_cast<uint32_t>(bytes.size())) {
    error = QStringLiteral("the index root page lies outside the file");
    return false;
  }
  QByteArray expr(h + 22, kExprLen);
  const int nul = expr.indexOf('\0');
  if (nul >= 0) expr.truncate(nul);
  out.expression = fromCp1252(expr).trimmed();
  out.keyLength = keyLength;
  out.decimals = u16(h + 16);
  out.unique = h[278] != 0;
  out.entries.clear();

  std::set<uint32_t> seen;
  const uint32_t fileSize = static_cast<uint32_t>(bytes.size());
  // Depth-first, in key order; a page seen twice means a cycle, i.e. a damaged file.
  std::function<bool(uint32_t, int)> walk = [&](uint32_t offset, int depth) -> bool {
    if (depth > 64 || offset % kPage != 0 || offset == 0 || offset + kPage > fileSize ||
        !seen.insert(offset).second) {
      error = QStringLiteral("the index tree is damaged");
      return false;
    }
    const char* p = bytes.constData() + offset;
    const int count = u16(p);
    if (count > maxItems) {
      error = QStringLiteral("the index tree is damaged");
      return false;
    }
    // A page holds count keys but count + 1 slots: the last slot carries only the rightmost child
    // offset, so no key is taken from it.
    for (int i = 0; i <= count; ++i) {
      const int itemOffset = u16(p + 2 + 2 * i);
      if (itemOffset < 2 || itemOffset + itemSize > kPage) {
        error = QStringLiteral("the index tree is damaged");
        return false;
      }
      const char* item = p + itemOffset;
      const uint32_t left = u32(item);
      if (left && !walk(left, depth + 1)) return false;
      if (i < count) out.entries.push_back({QByteArray(item + 8, keyLength), u32(item + 4)});
    }
    return true;
  };
  if (!walk(root, 0)) return false;
  for (size_t i = 1; i < out.entries.size(); ++i)
    if (keyLess(out.entries[i].key, out.entries[i - 1].key)) {
      error = QStringLiteral("the index keys are out of order");
      return false;
    }
  return true;
}

QByteArray build(const IndexFile& index) {
  const int keyLength = index.keyLength;
  const int itemSize = keyLength + 8;
  const int m = maxItemsFor(keyLength);
  // Worked: key length 10 gives m = 50 and 18-byte items starting at byte 104; the 51st slot ends
  // at 104 + 51 * 18 = 1022, inside the page.
  const int itemStart = 2 + 2 * (m + 1);
  QByteArray file(kPage, '\0');

  // Largest number of keys a subtree of `height` levels can hold: (m+1)^height - 1.
  auto capacity = [&](int height) {
    long double c = 1;
    for (int i = 0; i < height; ++i) c *= (m + 1);
    return c - 1;
  };
  auto heightFor = [&](size_t n) {
    // For n = 0 the height is 1, so an empty table gets a single empty leaf as its root.
    int h = 1;
    while (capacity(h) < static_cast<long double>(n)) ++h;
    return h;
  };
  auto newPage = [&]() {
    const uint32_t offset = static_cast<uint32_t>(file.size());
    file.resize(file.size() + kPage);
    char* p = file.data() + offset;
    std::memset(p, 0, kPage);
    // Every slot's offset is set, used or not, so parse's bounds check holds for all count + 1
    // slots.
    for (int j = 0; j <= m; ++j) put16(p + 2 + 2 * j, static_cast<uint16_t>(itemStart + j * itemSize));
    return offset;
  };
  auto setItem = [&](uint32_t page, int j, uint32_t left, const Entry* e) {
    char* item = file.data() + page + itemStart + j * itemSize;
    put32(item, left);
    put32(item + 4, e ? e->recNo : 0);
    // A null entry fills the rightmost slot with a child offset only, record 0 and a zeroed key; a
    // key shorter than keyLength leaves zero bytes after it.
    if (e) std::memcpy(item + 8, e->key.constData(), std::min<int>(keyLength, e->key.size()));
  };

  // How `n` keys fall to the children of a subtree, for its pages and for the count of them.
  auto split = [&](size_t n, std::vector<size_t>& sizes) {
    const long double childCap = capacity(heightFor(n) - 1);
    // Worked with m = 50 and n = 100: height 2, childCap 50, children = ceil(101 / 51) = 2,
    // keysBelow = 99, so sizes are 50 and 49 with one separator key between them.
    const size_t children = static_cast<size_t>(std::ceil((n + 1) / (childCap + 1)));
    const size_t keysBelow = n - (children - 1);
    const size_t base = keysBelow / children, extra = keysBelow % children;
    sizes.clear();
    for (size_t c = 0; c < children; ++c) sizes.push_back(base + (c < extra ? 1 : 0));
  };
  // The file is made its whole size once rather than grown page by page.
  std::function<size_t(size_t)> pagesFor = [&](size_t n) -> size_t {
    if (heightFor(n) == 1) return 1;
    std::vector<size_t> sizes;
    split(n, sizes);
    size_t pages = 1;
    for (size_t size : sizes) pages += pagesFor(size);
    return pages;
  };
  file.reserve(static_cast<qsizetype>(kPage * (1 + pagesFor(index.entries.size()))));

  // Children are written before their parent, so each parent knows its children's pages.
  std::function<uint32_t(size_t, size_t)> subtree = [&](size_t lo, size_t n) -> uint32_t {
    const int h = heightFor(n);
    if (h == 1) {
      const uint32_t page = newPage();
      for (size_t j = 0; j < n; ++j) setItem(page, static_cast<int>(j), 0, &index.entries[lo + j]);
      put16(file.data() + page, static_cast<uint16_t>(n));
      return page;
    }
    std::vector<size_t> sizes;
    split(n, sizes);
    const size_t children = sizes.size();
    std::vector<uint32_t> pages;
    std::vector<size_t> separators;
    size_t at = lo;
    for (size_t c = 0; c < children; ++c) {
      const size_t size = sizes[c];
      pages.push_back(subtree(at, size));
      at += size;
      // The entry right after each child but the last becomes a separator key in this page, so the
      // children and separators together use exactly n entries.
      if (c + 1 < children) separators.push_back(at++);
    }
    const uint32_t page = newPage();
    for (size_t c = 0; c < children; ++c)
      setItem(page, static_cast<int>(c), pages[c], c + 1 < children ? &index.entries[separators[c]] : nullptr);
    put16(file.data() + page, static_cast<uint16_t>(children - 1));
    return page;
  };
  const uint32_t root = subtree(0, index.entries.size());

  char* h = file.data();
  put16(h, 6);
  put16(h + 2, 1);
  put32(h + 4, root);
  put32(h + 8, 0);
  put16(h + 12, static_cast<uint16_t>(itemSize));
  put16(h + 14, static_cast<uint16_t>(keyLength));
  put16(h + 16, static_cast<uint16_t>(index.decimals));
  put16(h + 18, static_cast<uint16_t>(m));
  put16(h + 20, static_cast<uint16_t>(m / 2));
  // The expression is cut to at most 255 bytes, so the byte at 22 + 255 stays zero and parse's NUL
  // search ends the expression before the unique flag at 278.
  const QByteArray expr = toCp1252(index.expression).left(kExprLen - 1);
  std::memcpy(h + 22, expr.constData(), expr.size());
  h[278] = index.unique ? 1 : 0;
  return file;
}

}  // namespace db::ntx
