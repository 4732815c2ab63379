#pragma once
// The recent selections: the five layouts saved last, of any kind, newest first. The shell's
// GETLAST5 refills the list; the items 13001 to 13005 of the "Re&cent Selections" submenu open them.

#include <QList>
#include <QString>

namespace shell {

struct RecentSlot {
  QString format = QStringLiteral(" ");  // the format id as stored
  QString name = QStringLiteral(" ");    // the layout name as stored, trailing blanks kept
  // A slot is filled when its layout name is not blank.
  bool filled() const { return !name.trimmed().isEmpty(); }
};

// The program-wide list: empty until the first GETLAST5, then always five slots.
QList<RecentSlot>& recentSelections();
// Slot n (1 to 5); an empty slot for any n the list does not have.
RecentSlot recentSlot(int n);

// Reads the five newest layouts of the layouts table by "DSTAMP+TSTAMP" (the index "last5.ntx",
// built anew in the data folder), newest first; the list stops at the first layout without a
// save time. A table or index that cannot be opened or built gives five empty slots.
QList<RecentSlot> readRecentSelections();

// The caption of a recent item: the kind's prefix ("Bookmark - ") and the trimmed layout name.
QString recentCaption(const RecentSlot& slot);
// The designer class a recent slot opens; empty when its kind code is in no row.
QString recentDesignerClass(const QString& format);

// The first recent item id; the item of slot n is RECENT_BASE + n.
inline constexpr int RECENT_BASE = 13000;
inline constexpr int ID_RECENT_MENU = 27636;
inline constexpr int ID_RECENT_PLACEHOLDER = 27637;

}  // namespace shell
