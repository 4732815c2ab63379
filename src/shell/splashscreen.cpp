/*
 * Builds the frameless, always-on-top splash dialog from a picture kept as raw pixels in a Qt
 * resource, sizes the dialog to that picture, and centres it on the primary screen when shown;
 * because it deletes itself on close, TIMER's close also destroys it.
 */
#include "shell/splashscreen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QResource>
#include <QScreen>

#include "shell/rawpicture.h"
#include "shell/standardshellwindow.h"

namespace shell {

QIcon SCLOGO() { return programIcon(); }

SPLASHSCREEN::SPLASHSCREEN(QWidget* owner)
    : gui::DIALOGWINDOW(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("SPLASHSCREEN"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Stationcraft"));
  setWindowIcon(SCLOGO());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(128, 128, 128));
  setPalette(pal);
  setAutoFillBackground(true);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("picture100"));
  // Drawn at build time and kept as its pixels, read where they lie.
  const QResource raw(QStringLiteral(":/pictures/splash.raw"));
  // An uncompressed resource is wrapped where it lies without copying; a compressed one is
  // inflated into a new array.
  const QByteArray pixels = raw.compressionAlgorithm() == QResource::NoCompression
                                ? QByteArray::fromRawData(reinterpret_cast<const char*>(raw.data()), raw.size())
                                : raw.uncompressedData();
  picture->setPixmap(QPixmap::fromImage(rawPicture(pixels)));
  picture->move(0, 0);
  picture->adjustSize();
  // Fixing the size to the label's adjusted size makes the dialog exactly as large as the picture.
  setFixedSize(picture->size());
}

void SPLASHSCREEN::SHOW() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Moving by the difference of the two centres centres it; with no primary screen it stays
    // where it is.
    move(area.center() - rect().center());
  }
  show();
  raise();
}

void SPLASHSCREEN::TIMER() { close(); }

}  // namespace shell
