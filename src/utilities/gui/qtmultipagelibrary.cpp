#include "utilities/gui/qtmultipagelibrary.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QtEndian>

namespace utilities {

MultiPageLibrary& MultiPageLibrary::standard() {
  static QtMultiPageLibrary library;
  return library;
}

QtMultiPageLibrary::Document* QtMultiPageLibrary::find(MultiHandle file) { return documents_.value(file, nullptr); }

MultiHandle QtMultiPageLibrary::ZelMultiCreateFromFile(const QString& fileName, int create, int) {
  auto* doc = new Document;
  doc->fileName = fileName;
  if (create == 0) {
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    const int count = qMax(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
      if (i > 0 && !reader.jumpToImage(i)) break;
      QImage page = reader.read();
      if (page.isNull()) break;
      doc->pages.append(page);
    }
    if (doc->pages.isEmpty()) {
      delete doc;
      return 0;
    }
  } else if (fileName.trimmed().isEmpty()) {
    delete doc;
    return 0;
  }
  const MultiHandle h = next_++;
  documents_.insert(h, doc);
  return h;
}

int QtMultiPageLibrary::ZelMultiPageCount(MultiHandle file) {
  Document* doc = find(file);
  return doc ? int(doc->pages.size()) : 0;
}

void QtMultiPageLibrary::ZelMultiAddPage(MultiHandle file, imagelib::Handle bitmap) {
  Document* doc = find(file);
  if (!doc || !imagelib::isValid(bitmap)) return;
  doc->pages.append(imagelib::image(bitmap));
  doc->changed = true;
}

void QtMultiPageLibrary::ZelMultiInsPage(MultiHandle file, imagelib::Handle bitmap, int position) {
  Document* doc = find(file);
  if (!doc || !imagelib::isValid(bitmap)) return;
  doc->pages.insert(qBound(0, position, int(doc->pages.size())), imagelib::image(bitmap));
  for (auto it = doc->lent.begin(); it != doc->lent.end(); ++it)
    if (it.value() >= position) ++it.value();
  doc->changed = true;
}

void QtMultiPageLibrary::ZelMultiDelPage(MultiHandle file, int page) {
  Document* doc = find(file);
  if (!doc || page < 0 || page >= doc->pages.size()) return;
  doc->pages.removeAt(page);
  for (auto it = doc->lent.begin(); it != doc->lent.end();) {
    if (it.value() == page) {
      it = doc->lent.erase(it);  // its page is gone: an unlock of it changes nothing
      continue;
    }
    if (it.value() > page) --it.value();
    ++it;
  }
  doc->changed = true;
}

imagelib::Handle QtMultiPageLibrary::ZelMultiClonePage(MultiHandle file, int page) {
  Document* doc = find(file);
  if (!doc || page < 0 || page >= doc->pages.size()) return 0;
  // A 32-bit copy: the image object edits such a picture in place, so the handle the
  // page goes back under is the one lent.
  const imagelib::Handle copy =
      imagelib::createFromImage(doc->pages[page].convertToFormat(QImage::Format_ARGB32));
  if (copy) doc->lent.insert(copy, page);
  return copy;
}

void QtMultiPageLibrary::ZelMultiUnlockPage(MultiHandle file, imagelib::Handle bitmap, bool changed) {
  Document* doc = find(file);
  if (!doc || !doc->lent.contains(bitmap)) return;
  const int page = doc->lent.take(bitmap);
  if (changed && imagelib::isValid(bitmap)) {
    doc->pages[page] = imagelib::image(bitmap);
    doc->changed = true;
  }
}

void QtMultiPageLibrary::ZelMultiClose(MultiHandle file) {
  Document* doc = find(file);
  if (!doc || !doc->changed) return;
  const QString suffix = QFileInfo(doc->fileName).suffix().toLower();
  if (doc->pages.size() == 1 && suffix != QLatin1String("tif") && suffix != QLatin1String("tiff")) {
    QSaveFile out(doc->fileName);
    if (out.open(QIODevice::WriteOnly) && doc->pages[0].save(&out, suffix.toLatin1().constData())) out.commit();
  } else if (!doc->pages.isEmpty()) {
    writeTiff(doc->fileName, doc->pages);
  }
  doc->changed = false;
}

void QtMultiPageLibrary::ZelMultiDelete(MultiHandle file) { delete documents_.take(file); }

namespace {

void put16(QByteArray& b, quint16 v) {
  char c[2];
  qToLittleEndian(v, c);
  b.append(c, 2);
}
void put32(QByteArray& b, quint32 v) {
  char c[4];
  qToLittleEndian(v, c);
  b.append(c, 4);
}
void entry(QByteArray& b, quint16 tag, quint16 type, quint32 count, quint32 value) {
  put16(b, tag);
  put16(b, type);
  put32(b, count);
  if (type == 3 && count == 1) {
    put16(b, quint16(value));
    put16(b, 0);
  } else {
    put32(b, value);
  }
}

}  // namespace

bool QtMultiPageLibrary::writeTiff(const QString& fileName, const QList<QImage>& pages) {
  QByteArray b("II*\0", 4);
  put32(b, 0);  // patched with the first directory's offset
  qsizetype link = 4;
  for (const QImage& source : pages) {
    const QImage page = source.convertToFormat(QImage::Format_RGBA8888);
    const quint32 strip = quint32(b.size());
    for (int y = 0; y < page.height(); ++y)
      b.append(reinterpret_cast<const char*>(page.constScanLine(y)), qsizetype(page.width()) * 4);
    const quint32 bytes = quint32(b.size()) - strip;
    const quint32 bits = quint32(b.size());
    for (int i = 0; i < 4; ++i) put16(b, 8);
    if (b.size() % 2) b.append('\0');
    const quint32 dir = quint32(b.size());
    qToLittleEndian(dir, b.data() + link);
    put16(b, 11);
    entry(b, 256, 4, 1, quint32(page.width()));
    entry(b, 257, 4, 1, quint32(page.height()));
    entry(b, 258, 3, 4, bits);
    entry(b, 259, 3, 1, 1);  // no compression
    entry(b, 262, 3, 1, 2);  // RGB
    entry(b, 273, 4, 1, strip);
    entry(b, 277, 3, 1, 4);
    entry(b, 278, 4, 1, quint32(page.height()));
    entry(b, 279, 4, 1, bytes);
    entry(b, 284, 3, 1, 1);
    entry(b, 338, 3, 1, 2);  // unassociated alpha
    link = b.size();
    put32(b, 0);
  }
  QSaveFile out(fileName);
  if (!out.open(QIODevice::WriteOnly) || out.write(b) != b.size()) return false;
  return out.commit();
}

}  // namespace utilities
