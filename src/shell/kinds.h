#pragma once
// The stationery kinds: which menu item, open command, designer class, kind code,
// default open parameter and preview picture belong to each.

#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>

namespace shell {

struct StationeryKind {
  int row = -1;             // position in the Selection menu; -1 for a kind no item opens
  int menuId = 0;           // the Selection item; 0 for none
  QString caption;          // the item's caption
  QString openCommand;      // the shell's open method
  QString designerClass;    // the designer window class that edits the kind
  QString kindCode;         // first two characters of its format ids
  QString formatPrefix;     // format ids of this row begin so (the tickets class serves several rows)
  QString defaultParameter; // open parameter when none is given
  QString preview;          // preview bitmap name; empty for none
  QSize previewSize;        // its size in pixels
};

// Every kind, the ten Selection items in menu order first, then the coupons.
const QList<StationeryKind>& kinds();
// The kind whose open command is `name` (letter case ignored); nullptr for none.
const StationeryKind* kindByOpenCommand(const QString& name);
// The kind of the Selection item `menuId`; nullptr for none.
const StationeryKind* kindByMenuId(int menuId);
// The Selection row a window of `designerClass` holding format id `format` belongs to: the
// class's one row with a menu item, or, for a class serving several rows, the row whose
// format prefix begins the format id. nullptr when none (for example a coupon form).
const StationeryKind* kindOfDesigner(const QString& designerClass, const QString& format);

// The open parameter that a text given to an open command stands for: the text itself, or the
// kind's default when it is missing, blank or not text.
QString openParameterOr(const QVariant& given, const StationeryKind& kind);

}  // namespace shell
