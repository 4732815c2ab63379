#pragma once
// Multi-page TIFF files through libtiff: what each page of a file is stored as, and the
// writing of pages that keeps it (compression and resolution), in BigTIFF form when
// 32-bit offsets cannot hold the file.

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
  };
  struct Page {
    QImage image;
    Storage storage;
  };

  // One entry per page of the file, in file order; empty when it is no TIFF file.
  static QList<Storage> storage(const QString& fileName);

  // Writes the pages as one file that replaces `fileName` only once it was written whole
  // and reads back page for page. Bilevel pages keep Group 4 when they had it (LZW
  // otherwise), other pages Deflate when they had it (LZW otherwise). FALSE, with the
  // reason, leaves the old file as it was.
  static bool write(const QString& fileName, const QList<Page>& pages, QString* reason = nullptr);

  // The estimated size from which a file is written as BigTIFF (tests lower it).
  static qint64 bigTiffThreshold();
  static void setBigTiffThreshold(qint64 bytes);
};

}  // namespace utilities
