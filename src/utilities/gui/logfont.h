#pragma once
// A font's full description as a font handle yields it: signed height, width,
// escapement, orientation (tenths of a degree) and weight, the one-byte attributes
// and the face name.

#include <QFont>
#include <QString>
#include <QtGlobal>

namespace utilities {

struct LogFont {
  qint32 height = 0;  // negative: character height; positive: cell height
  qint32 width = 0;
  qint32 escapement = 0;
  qint32 orientation = 0;
  qint32 weight = 0;  // 0..1000, 400 normal, 700 bold
  quint8 italic = 0, underline = 0, strikeOut = 0, charSet = 0;
  quint8 outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
  QString faceName;

  // The description of a Qt font (pixel heights; no escapement).
  static LogFont fromQFont(const QFont& font);
};

}  // namespace utilities
