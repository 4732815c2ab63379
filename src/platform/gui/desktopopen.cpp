// Handing an address to the desktop, and telling the user when nothing opens it.
#include "gui/desktopopen.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "gui/ask.h"

namespace gui {

namespace {

// How long the desktop's opener is watched. One that finds no program for the address ends at
// once; one still running by then has started a program, and some openers wait for it (a
// browser) to close, so what it ends with later says nothing about this address.
constexpr int kOpenerWatchMs = 4000;

void tellNoProgramOpens(const QUrl& url) {
  // Without a program to hand it to, the user is told rather than left waiting.
  messageBox(nullptr, QStringLiteral("Stationcraft"),
             QStringLiteral("No program on this computer opens %1.").arg(url.toDisplayString()));
}

// The desktop's opener, where the platform hands addresses to it as Qt does on X11 and Wayland;
// empty elsewhere (a platform without a desktop opens nothing).
QString desktopOpener() {
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))) return {};
  return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

}  // namespace

bool openDocument(const QUrl& url) {
  // Qt starts xdg-open and reports only that it started, so an opener that finds no program
  // would leave the user waiting: it is started here and its exit taken as it comes, without
  // holding the window up.
  const QString opener = desktopOpener();
  if (opener.isEmpty()) {
    if (QDesktopServices::openUrl(url)) return true;
    tellNoProgramOpens(url);
    return false;
  }
  // No parent, and not destroyed while it runs: a QProcess destroyed then kills its program,
  // and a browser the opener waits for must outlive this program.
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({QString::fromLatin1(url.toEncoded())});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  const QMetaObject::Connection told =
      QObject::connect(process, &QProcess::finished, [url](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) tellNoProgramOpens(url);
      });
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  QObject::connect(process, &QProcess::errorOccurred, [process, url](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    tellNoProgramOpens(url);
    process->deleteLater();
  });
  // The watch goes with its process, should that end first.
  auto* watch = new QTimer(process);
  watch->setObjectName(QStringLiteral("openerWatch"));
  watch->setSingleShot(true);
  QObject::connect(watch, &QTimer::timeout, [told] { QObject::disconnect(told); });
  watch->start(kOpenerWatchMs);
  process->start();
  return true;
}

}  // namespace gui
