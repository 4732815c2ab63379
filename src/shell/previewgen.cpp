// Build tool: writes the pictures drawn at build time into a folder: the preview pictures of the
// stationery kinds as PNG files, the splash picture as its pixels (splash.raw).

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "shell/previewart.h"
#include "shell/rawpicture.h"
#include "shell/stationerykind.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) return 1;
  for (const shell::StationeryKind& k : shell::kinds()) {
    if (k.preview.isEmpty()) continue;
    const QImage img = shell::drawPreview(k.preview, k.previewSize);
    if (img.isNull() || !img.save(out.filePath(k.preview + QStringLiteral(".png")), "PNG")) {
      std::fprintf(stderr, "cannot make %s\n", qPrintable(k.preview));
      return 1;
    }
  }
  QFile splash(out.filePath(QStringLiteral("splash.raw")));
  const QByteArray pixels = shell::rawPictureData(shell::drawSplash());
  if (!splash.open(QIODevice::WriteOnly) || splash.write(pixels) != pixels.size() || !splash.flush()) {
    std::fprintf(stderr, "cannot make the splash picture\n");
    return 1;
  }
  return 0;
}
