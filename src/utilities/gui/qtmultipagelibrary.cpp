#include "utilities/gui/qtmultipagelibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace utilities {

MultiPageLibrary& MultiPageLibrary::standard() {
  static QtMultiPageLibrary library;
  return library;
}

QtMultiPageLibrary::Document* QtMultiPageLibrary::find(MultiHandle file) { return documents_.value(file, nullptr); }

QtMultiPageLibrary::Document::~Document() {
  if (source >= 0) ::close(source);
}

namespace {

std::unique_ptr<QImageReader> openReader(const QString& fileName) {
  auto reader = std::make_unique<QImageReader>(fileName);
  reader->setDecideFormatFromContent(true);
  // Qt's default of 128 MB refuses a colour page of 8192 x 8192; a page may take 1 GB.
  reader->setAllocationLimit(1024);
  // The pixels as stored: a page's orientation is kept beside them and written back.
  reader->setAutoTransform(false);
  return reader;
}

// The format a new file is written in, from its name: TIFF unless it names another.
QByteArray formatOfName(const QString& fileName) {
  const QByteArray suffix = QFileInfo(fileName).suffix().toLower().toLatin1();
  if (suffix.isEmpty() || suffix == "tif" || suffix == "tiff") return "tiff";
  return suffix == "jpg" ? QByteArray("jpeg") : suffix;
}

}  // namespace

MultiHandle QtMultiPageLibrary::ZelMultiCreateFromFile(const QString& fileName, int create, int) {
  auto* doc = new Document;
  doc->fileName = fileName;
  if (create == 0) {
    std::unique_ptr<QImageReader> reader = openReader(fileName);
    doc->format = reader->format();
    QList<TiffPages::Storage> stored;
    if (doc->format == "tiff") {
      doc->source = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
      if (doc->source >= 0) stored = TiffPages::storage(doc->source);
    }
    if (!stored.isEmpty()) {
      // Every page libtiff counts. A page Qt cannot decode stays, to be copied as it is;
      // after such a page a reader may fail on the rest, so a fresh one goes on.
      bool fresh = false;
      for (int i = 0; i < stored.size(); ++i) {
        QImage page;
        for (int attempt = 0; attempt < 2 && page.isNull(); ++attempt) {
          if (fresh || attempt > 0) reader = openReader(fileName);
          fresh = false;
          if (reader->jumpToImage(i)) page = reader->read();
        }
        fresh = page.isNull();
        doc->pages.append({page, stored[i], i});
      }
    } else {
      const int count = qMax(1, reader->imageCount());
      for (int i = 0; i < count; ++i) {
        // A reader that cannot jump (GIF) gives its frames one after another.
        if (i > 0) reader->jumpToImage(i);
        QImage page = reader->read();
        if (page.isNull()) break;
        doc->pages.append({page, {}});
      }
    }
    if (doc->pages.isEmpty()) {
      delete doc;
      return 0;
    }
  } else if (fileName.trimmed().isEmpty()) {
    delete doc;
    return 0;
  } else {
    doc->format = formatOfName(fileName);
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
  doc->pages.append({imagelib::image(bitmap), {}});
  doc->changed = true;
}

void QtMultiPageLibrary::ZelMultiInsPage(MultiHandle file, imagelib::Handle bitmap, int position) {
  Document* doc = find(file);
  if (!doc || !imagelib::isValid(bitmap)) return;
  doc->pages.insert(qBound(0, position, int(doc->pages.size())), TiffPages::Page{imagelib::image(bitmap), {}});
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
  if (doc->pages[page].image.isNull()) return 0;  // a page Qt cannot decode
  const imagelib::Handle copy =
      imagelib::createFromImage(doc->pages[page].image.convertToFormat(QImage::Format_ARGB32));
  if (copy) doc->lent.insert(copy, page);
  return copy;
}

void QtMultiPageLibrary::ZelMultiUnlockPage(MultiHandle file, imagelib::Handle bitmap, bool changed) {
  Document* doc = find(file);
  if (!doc || !doc->lent.contains(bitmap)) return;
  const int page = doc->lent.take(bitmap);
  if (changed && imagelib::isValid(bitmap)) {
    doc->pages[page].image = imagelib::image(bitmap);  // stored as the page was
    doc->pages[page].directory = -1;                   // coded afresh
    doc->changed = true;
  }
}

void QtMultiPageLibrary::ZelMultiClose(MultiHandle file) {
  Document* doc = find(file);
  if (!doc || !doc->changed) return;
  doc->changed = false;
  lastError_.clear();
  if (doc->pages.isEmpty()) {
    lastError_ = QStringLiteral("%1 was not written: it has no pages left").arg(doc->fileName);
  } else if (doc->format == "tiff") {
    TiffPages::write(doc->fileName, doc->pages, &lastError_, doc->source);
  } else if (doc->pages.size() == 1 && QImageWriter::supportedImageFormats().contains(doc->format)) {
    QSaveFile out(doc->fileName);
    if (!out.open(QIODevice::WriteOnly) || !doc->pages[0].image.save(&out, doc->format.constData()) || !out.commit())
      lastError_ = QStringLiteral("%1 was not written: %2").arg(doc->fileName, out.errorString());
  } else {
    // Writing another format in its place would change what the file is; dropping
    // pages would lose them.
    lastError_ = QStringLiteral("%1 was not written: its format (%2) cannot be written back with %3 page(s)")
                     .arg(doc->fileName, QString::fromLatin1(doc->format))
                     .arg(doc->pages.size());
  }
  if (!lastError_.isEmpty()) qWarning("%s", qPrintable(lastError_));
}

void QtMultiPageLibrary::ZelMultiDelete(MultiHandle file) { delete documents_.take(file); }

}  // namespace utilities
