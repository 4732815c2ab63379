// The Help and Online commands of the shell window.
#include "shell/helpcommands.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/helpwindow.h"
#include "shell/standardshellwindow.h"

namespace shell {

QUrl makerPage(const QString& path) { return QUrl(kMakerSite + path); }

namespace {

// How long the desktop's opener is watched. One that finds no program for the address ends at
// once; one still running by then has started a program, and some openers wait for it (a
// browser) to close, so what it ends with later says nothing about this address.
constexpr int kOpenerWatchMs = 4000;

void tellNoProgramOpens(const QUrl& url) {
  // Without a program to hand it to, the user is told rather than left waiting.
  gui::messageBox(nullptr, QStringLiteral("Stationcraft"),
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
  QTimer::singleShot(kOpenerWatchMs, process, [told] { QObject::disconnect(told); });
  process->start();
  return true;
}

void STANDARDSHELLWINDOW::HELPINDEX() { openManualAt(QString()); }

QString manualDestination(const QString& heading) {
  QString out;
  for (const QChar c : heading)
    if (c.isLetterOrNumber() && c.unicode() < 128) out += c;
  return out;
}

gui::HelpWindow* openManualAt(const QString& heading) { return openManualAt(QString(), heading); }

gui::HelpWindow* openManualAt(const QString& chapter, const QString& heading) {
  const QString manual = files::inDataFolder(QStringLiteral("sc_manual.pdf"));
  if (!files::exists(manual)) {
    openDocument(makerPage(QStringLiteral("/faqs.html")));
    return nullptr;
  }
  gui::HelpWindow* window = gui::HelpWindow::instance();
  if (!window->load(manual)) {
    gui::messageBox(nullptr, QStringLiteral("Stationcraft Help"),
                    QStringLiteral("The manual %1 cannot be read.").arg(manual));
    window->close();
    return nullptr;
  }
  // A kind's chapter without its own mode sections opens at the chapter.
  window->showSection({chapter, heading});
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void STANDARDSHELLWINDOW::WEBFAQS() { openDocument(makerPage(QStringLiteral("/faqs.html"))); }
void STANDARDSHELLWINDOW::WEB1() { openDocument(QUrl(kMakerSite)); }
void STANDARDSHELLWINDOW::WEB2() { openDocument(makerPage(QStringLiteral("/pricing_specials.html"))); }
void STANDARDSHELLWINDOW::WEB3() { openDocument(makerPage(QStringLiteral("/downloads.html#stationcraft_update"))); }
void STANDARDSHELLWINDOW::WEB4() { openDocument(makerPage(QStringLiteral("/sc_new.html"))); }
void STANDARDSHELLWINDOW::WEB5() { WEB4(); }
void STANDARDSHELLWINDOW::WEB6() { WEB4(); }
void STANDARDSHELLWINDOW::WEB7() { WEB4(); }
void STANDARDSHELLWINDOW::WEB8() { openDocument(QUrl(kSupplierSite)); }
void STANDARDSHELLWINDOW::WEB9() { openDocument(QUrl(kSupplierSite + QStringLiteral("/cardstock.html"))); }
void STANDARDSHELLWINDOW::WEB10() { openDocument(QUrl(kSupplierSite + QStringLiteral("/labels.html"))); }
void STANDARDSHELLWINDOW::WEB11() { openDocument(makerPage(QStringLiteral("/download.html"))); }

// There is no compiled help here: the help topics are sections of the manual.
void STANDARDSHELLWINDOW::HELPUSINGHELP() { openManualAt(QStringLiteral("Using Help")); }
void STANDARDSHELLWINDOW::HELPCONTENTS() { openManualAt(QStringLiteral("Contents")); }

void STANDARDSHELLWINDOW::MAINQUICKHELP() { openManualAt(QStringLiteral("Contents")); }

void STANDARDSHELLWINDOW::OPENQUICKHELP() {
  if (auto* target = dynamic_cast<gui::CommandTarget*>(OACTIVE.data()))
    if (target->answers(QStringLiteral("QUICKHELP"))) target->perform(QStringLiteral("QUICKHELP"));
}

}  // namespace shell
