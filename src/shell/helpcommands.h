#pragma once
// The addresses the Help and Online commands open.

#include <QString>
#include <QUrl>

namespace shell {

// The maker's web site; the product has no real host yet.
inline const QString kMakerSite = QStringLiteral("https://stationcraft.example");
// A stationery supplier's site, reached by commands no menu offers.
inline const QString kSupplierSite = QStringLiteral("https://supplies.stationcraft.example");

QUrl makerPage(const QString& path);

// Opens a file or web page through the desktop's URL handler; one call each.
void openDocument(const QUrl& url);

// The manual's page index beside it ("sc_manual.idx": a "page<TAB>heading" line for each
// heading): the page of the first heading `heading` after heading `within`; 0 when there
// is none.
int manualPage(const QString& indexFile, const QString& within, const QString& heading);
// Opens the manual at that page (its first page when the index does not know the
// heading), or the web site's questions when the manual is missing.
void openManualAt(const QString& within, const QString& heading);

}  // namespace shell
