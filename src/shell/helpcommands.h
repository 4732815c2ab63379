#pragma once
// The addresses the Help and Online commands open (through gui::openDocument).

#include <QString>
#include <QUrl>

namespace gui {
class HelpWindow;
}

namespace shell {

// The maker's web site; the product has no real host yet.
inline const QString kMakerSite = QStringLiteral("https://stationcraft.example");
// A stationery supplier's site, reached by commands no menu offers.
inline const QString kSupplierSite = QStringLiteral("https://supplies.stationcraft.example");

QUrl makerPage(const QString& path);

// The manual's named destination of a section heading: its letters and digits
// ("Select Mode" is "SelectMode"), as the manual's maker names them. A heading below a
// chapter is also named "<chapter>.<heading>" ("Designingabookmark.SelectMode").
QString manualDestination(const QString& heading);
// Opens the manual in the program's manual window at the section `heading` (its start for
// none) and returns the window; without the manual, the FAQ page, and nullptr.
gui::HelpWindow* openManualAt(const QString& heading);
// The same for a heading inside chapter `chapter` (a mode section of one kind's chapter);
// a chapter without that section opens at the chapter.
gui::HelpWindow* openManualAt(const QString& chapter, const QString& heading);

}  // namespace shell
