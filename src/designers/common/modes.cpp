/*
 * Builds the standard mode table and the help heading for each mode.
 */
#include "designers/common/modes.h"

namespace designers {

namespace {
constexpr int kSave = 13115;
constexpr int kSelect = 13121;
constexpr int kText = 13122;
constexpr int kPreview = 13123;
constexpr int kBackground = 13124;
const QList<int> kTextItems = {13110, 13111, 13112, 13113, 13114, 13130, 13131, 13132, 13133};
}  // namespace

ModeTable standardModes() {
  ModeTable t;
  // Each mode disables its own tool-bar item and enables save and the other three mode items. Only
  // Text Mode enables the text items, which the other three modes disable.
  t[SelectMode] = {QStringLiteral("EDITLAYOUT"), true, false, {kText, kPreview, kBackground, kSave},
                   QList<int>{kSelect} + kTextItems, false};
  // Text Mode is the only mode that types into texts and keeps the font boxes usable. Select and
  // Background modes move objects, and Preview does neither.
  t[TextMode] = {QStringLiteral("EDITFORM"), false, true, QList<int>{kSelect, kPreview, kBackground, kSave} + kTextItems,
                 {kText}, true};
  t[BackgroundMode] = {QStringLiteral("EDITBACK"), true, false, {kSelect, kText, kPreview, kSave},
                       QList<int>{kBackground} + kTextItems, false};
  t[PreviewMode] = {QStringLiteral("FORMVIEW"), false, false, {kSelect, kText, kBackground, kSave},
                    QList<int>{kPreview} + kTextItems, false};
  return t;
}

QString modeHeading(int mode) {
  switch (mode) {
    case SelectMode: return QStringLiteral("Select Mode");
    case TextMode: return QStringLiteral("Text Mode");
    case BackgroundMode: return QStringLiteral("Background Mode");
    default: return QStringLiteral("Preview Mode");
  }
}

}  // namespace designers
