#pragma once
// Multi-page TIFF files through libtiff: what each page of a file is stored as, and the
// writing of pages that keeps it. A page taken from a file and left untouched is copied
// as it is, tags and data byte for byte; a new or changed page is coded afresh, keeping
// its compression, resolution and orientation. BigTIFF when 32-bit offsets cannot hold
// the file.

#include <QImage>
#include <QList>
#include <QString>

namespace utilities {

class TiffPages {
 public:
  // How a page is stored; compression 0 when unknown (a page that came from elsewhere).
  struct Storage {
    quint16 compression = 0;
    bool bilevel = false;
    float xResolution = 0, yResolution = 0;  // 0: none recorded
    quint16 resolutionUnit = 2;              // 1 none, 2 inch, 3 centimetre
    quint16 orientation = 1;                 // how the stored rows and columns are to be shown
  };
  struct Page {
    QImage image;  // null for a page that could not be decoded
    Storage storage;
    // The page's directory in the file it was read from while it is untouched; -1 for a
    // new or changed page.
    int directory = -1;
  };

  // One entry per page of the file as libtiff counts them, in file order; empty when it
  // is no TIFF file. A page whose directory cannot be read has the default storage.
  static QList<Storage> storage(const QString& fileName);
  static QList<Storage> storage(int descriptor);

  // Writes the pages as one file that replaces `fileName` only once it was written whole
  // and reads back page for page. A page with a directory is copied from that directory
  // of `source`, a descriptor open on the file the pages were read from. Other pages are
  // coded: bilevel pages keep Group 4 when they had it (LZW otherwise), other pages
  // Deflate when they had it (LZW otherwise). FALSE, with the reason, leaves the old
  // file as it was.
  static bool write(const QString& fileName, const QList<Page>& pages, QString* reason = nullptr, int source = -1);

  // The estimated size from which a file is written as BigTIFF (tests lower it).
  static qint64 bigTiffThreshold();
  static void setBigTiffThreshold(qint64 bytes);
};

}  // namespace utilities
