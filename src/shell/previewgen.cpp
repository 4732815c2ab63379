// Build tool: writes the splash picture, drawn at build time, into a folder as its pixels (splash.raw).

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "shell/previewart.h"
#include "shell/rawpicture.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) return 1;
  QFile splash(out.filePath(QStringLiteral("splash.raw")));
  const QByteArray pixels = shell::rawPictureData(shell::drawSplash());
  if (!splash.open(QIODevice::WriteOnly) || splash.write(pixels) != pixels.size() || !splash.flush()) {
    std::fprintf(stderr, "cannot make the splash picture\n");
    return 1;
  }
  return 0;
}
