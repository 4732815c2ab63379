// The Help and Online commands of the shell window.
#include "shell/helpcommands.h"

#include <QFile>

#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/desktopopen.h"
#include "gui/helpwindow.h"
#include "shell/standardshellwindow.h"

namespace shell {

// The path is appended as plain text, so it must begin with a slash, as "/faqs.html" does.
QUrl makerPage(const QString& path) { return QUrl(kMakerSite + path); }

// An empty heading opens the manual at its start.
void STANDARDSHELLWINDOW::HELPINDEX() { openManualAt(QString()); }

QString manualDestination(const QString& heading) {
  QString out;
  // Only ASCII letters and digits survive: "Using Help!" gives "UsingHelp", and "Café 2" gives
  // "Caf2".
  for (const QChar c : heading)
    if (c.isLetterOrNumber() && c.unicode() < 128) out += c;
  return out;
}

gui::HelpWindow* openManualAt(const QString& heading) { return openManualAt(QString(), heading); }

gui::HelpWindow* openManualAt(const QString& chapter, const QString& heading) {
  const QString manual = files::inDataFolder(QStringLiteral("sc_manual.pdf"));
  // Without the manual in the data folder, the FAQ page opens in the desktop browser instead and
  // nullptr is returned, so callers must handle nullptr.
  if (!files::exists(manual)) {
    gui::openDocument(makerPage(QStringLiteral("/faqs.html")));
    return nullptr;
  }
  gui::HelpWindow* window = gui::HelpWindow::instance();
  // When loading fails, the user is told, the window is closed, and callers get nullptr as when
  // the manual is missing.
  if (!window->load(manual)) {
    gui::messageBox(nullptr, QStringLiteral("Stationcraft Help"),
                    QStringLiteral("The manual %1 cannot be read.").arg(manual));
    window->close();
    return nullptr;
  }
  // A kind's chapter without its own mode sections opens at the chapter.
  window->showSection({chapter, heading});
  // Raising and activating bring an already open window to the front with the keyboard focus.
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void STANDARDSHELLWINDOW::WEBFAQS() { gui::openDocument(makerPage(QStringLiteral("/faqs.html"))); }
void STANDARDSHELLWINDOW::WEB1() { gui::openDocument(QUrl(kMakerSite)); }
void STANDARDSHELLWINDOW::WEB2() { gui::openDocument(makerPage(QStringLiteral("/pricing_specials.html"))); }
void STANDARDSHELLWINDOW::WEB3() { gui::openDocument(makerPage(QStringLiteral("/downloads.html#stationcraft_update"))); }
void STANDARDSHELLWINDOW::WEB4() { gui::openDocument(makerPage(QStringLiteral("/sc_new.html"))); }
// WEB5, WEB6 and WEB7 open the same page as WEB4.
void STANDARDSHELLWINDOW::WEB5() { WEB4(); }
void STANDARDSHELLWINDOW::WEB6() { WEB4(); }
void STANDARDSHELLWINDOW::WEB7() { WEB4(); }
void STANDARDSHELLWINDOW::WEB8() { gui::openDocument(QUrl(kSupplierSite)); }
void STANDARDSHELLWINDOW::WEB9() { gui::openDocument(QUrl(kSupplierSite + QStringLiteral("/cardstock.html"))); }
void STANDARDSHELLWINDOW::WEB10() { gui::openDocument(QUrl(kSupplierSite + QStringLiteral("/labels.html"))); }
void STANDARDSHELLWINDOW::WEB11() { gui::openDocument(makerPage(QStringLiteral("/download.html"))); }

// There is no compiled help here: the help topics are sections of the manual.
void STANDARDSHELLWINDOW::HELPUSINGHELP() { openManualAt(QStringLiteral("Using Help")); }
void STANDARDSHELLWINDOW::HELPCONTENTS() { openManualAt(QStringLiteral("Contents")); }

void STANDARDSHELLWINDOW::MAINQUICKHELP() { openManualAt(QStringLiteral("Contents")); }

void STANDARDSHELLWINDOW::OPENQUICKHELP() {
  // Quick help is only passed on when the active window is a CommandTarget that answers QUICKHELP;
  // otherwise nothing happens.
  if (auto* target = dynamic_cast<gui::CommandTarget*>(OACTIVE.data()))
    if (target->answers(QStringLiteral("QUICKHELP"))) target->perform(QStringLiteral("QUICKHELP"));
}

}  // namespace shell
