#pragma once
// The stationery kinds: which menu item, open command, designer class, kind code, default open
// parameter, recent-selection word and preview picture belong to each. A kind gives its rows
// once, in its one registration, with its designer (registerDesigner in shell/designerwindow.h);
// the shell knows no kind of its own.

#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>
#include <functional>

class QPainter;

namespace shell {

// Draws a kind's preview picture of `size` over the ground the shell lays under every preview.
using PreviewArt = std::function<void(QPainter& painter, QSize size)>;

struct StationeryKind {
  int row = -1;             // position in the Selection menu; -1 for a kind no item opens
  int menuId = 0;           // the Selection item; 0 for none
  QString caption{};        // the item's caption
  QString openCommand{};    // the shell's open command
  QString designerClass{};  // the designer window class that edits the kind
  QString kindCode{};       // first two characters of its format ids
  QString formatPrefix{};   // format ids of this row begin so (the tickets class serves several rows)
  QString defaultParameter{};  // open parameter when none is given
  QString recentWord{};     // the recent selections show its layouts as "<word> - <name>"
  QString preview{};        // preview picture name; empty for none
  QSize previewSize{};      // its size in pixels
  PreviewArt previewArt{};  // draws it
};

// Every registered kind: those with a Selection item in menu order, then the others in the
// order they were registered (the coupons).
const QList<StationeryKind>& kinds();
// The rows of designer class `designerClass` become `rows` (none: the class's rows go); a row of
// the same open command registered by another class is replaced.
void setKindRows(const QString& designerClass, const QList<StationeryKind>& rows);
// The kind whose open command is `name` (letter case ignored); nullptr for none.
const StationeryKind* kindByOpenCommand(const QString& name);
// The kind of the Selection item `menuId`; nullptr for none.
const StationeryKind* kindByMenuId(int menuId);
// The Selection row a window of `designerClass` holding format id `format` belongs to: the
// class's one row with a menu item, or, for a class serving several rows, the row whose
// format prefix begins the format id. nullptr when none (for example a coupon form).
const StationeryKind* kindOfDesigner(const QString& designerClass, const QString& format);
// The Selection row whose kind code begins `format`; nullptr for none.
const StationeryKind* menuKindOfFormat(const QString& format);

// The open parameter that a text given to an open command stands for: the text itself, or the
// kind's default when it is missing, blank or not text.
QString openParameterOr(const QVariant& given, const StationeryKind& kind);

}  // namespace shell
