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

// The manual's named destination of a section heading: its letters and digits
// ("Select Mode" is "SelectMode"), as the manual's maker names them. A heading below a
// chapter is also named "<chapter>.<heading>" ("Designingabookmark.SelectMode").
QString manualDestination(const QString& heading);
// Opens the manual at the section `heading` ("#nameddest=", which PDF viewers follow);
// without the manual, the FAQ page as Search Index does.
void openManualAt(const QString& heading);
// The same for a heading inside chapter `chapter` (a mode section of one kind's chapter).
void openManualAt(const QString& chapter, const QString& heading);

}  // namespace shell
