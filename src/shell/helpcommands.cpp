// The Help and Online commands of the shell window.
#include "shell/helpcommands.h"

#include <QDesktopServices>
#include <QFile>
#include <QTextStream>

#include "files/datafolder.h"
#include "shell/shellwindow.h"

namespace shell {

QUrl makerPage(const QString& path) { return QUrl(kMakerSite + path); }

void openDocument(const QUrl& url) { QDesktopServices::openUrl(url); }

int manualPage(const QString& indexFile, const QString& within, const QString& heading) {
  QFile file(indexFile);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
  QTextStream in(&file);
  bool inside = within.isEmpty();
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0) continue;
    const QString text = line.mid(tab + 1).trimmed();
    if (!inside) {
      inside = text.compare(within, Qt::CaseInsensitive) == 0;
    } else if (text.compare(heading, Qt::CaseInsensitive) == 0) {
      bool ok = false;
      const int page = line.left(tab).toInt(&ok);
      return ok && page > 0 ? page : 0;
    }
  }
  return 0;
}

void openManualAt(const QString& within, const QString& heading) {
  const QString manual = files::inDataFolder(QStringLiteral("sc_manual.pdf"));
  if (!files::exists(manual)) {
    openDocument(makerPage(QStringLiteral("/faqs.html")));
    return;
  }
  QUrl url = QUrl::fromLocalFile(manual);
  // PDF viewers open a "page=N" fragment at that page.
  if (const int page = manualPage(files::inDataFolder(QStringLiteral("sc_manual.idx")), within, heading))
    url.setFragment(QStringLiteral("page=%1").arg(page));
  openDocument(url);
}

void STANDARDSHELLWINDOW::HELPINDEX() {
  const QString manual = files::inDataFolder(QStringLiteral("sc_manual.pdf"));
  if (files::exists(manual))
    openDocument(QUrl::fromLocalFile(manual));
  else
    openDocument(makerPage(QStringLiteral("/faqs.html")));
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

// The compiled help file has no viewer here: with a help display these topics have nowhere to go.
void STANDARDSHELLWINDOW::HELPUSINGHELP() {}
void STANDARDSHELLWINDOW::HELPCONTENTS() {}

void STANDARDSHELLWINDOW::MAINQUICKHELP() {}

void STANDARDSHELLWINDOW::OPENQUICKHELP() {
  if (auto* target = dynamic_cast<gui::CommandTarget*>(OACTIVE.data()))
    if (target->answers(QStringLiteral("QUICKHELP"))) target->perform(QStringLiteral("QUICKHELP"));
}

}  // namespace shell
