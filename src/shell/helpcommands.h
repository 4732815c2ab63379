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

}  // namespace shell
