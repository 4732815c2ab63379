#pragma once
// What the turned text objects of the canvas share (the rotatable text field DECONTROL,
// the numbering field TSCONTROL that no window creates, and a kind's own).
//
// They are child widgets that paint themselves; their owner places them (through
// CanvasFrame), disables them and takes every mouse event itself. The owner reads
// and writes the public fields and calls update() after changing them.

#include <QColor>
#include <QString>
#include <QWidget>

#include "layouts/fontspec.h"

class QPainter;

namespace canvas {

// Shared by every turned text object: rotation, font, alignment, and the SETFONT rule.
class TurnedTextControl : public QWidget {
  Q_OBJECT
 public:
  TurnedTextControl(QWidget* owner, int id, const QString& toolTip);

  int id() const { return id_; }

  QString CROT = QStringLiteral("C");  // "R" reads downward, "L" upward, "C" unturned
  layouts::FontSpec CFNT;             // characters 43-51 are the text colour
  QString CALIGN = QStringLiteral("C");  // "L" start, "R" end, anything else centre

  // CFNT := `spec`, or the default for texts given none when it is blank; CROT :=
  // `rotation` when that is one of "C", "L", "R", else CROT stays.
  void SETFONT(const layouts::FontSpec& spec, const QString& rotation);
  void SETFONT(const QString& spec, const QString& rotation);

  // A one-pixel frame around the object (the border window style); off by default.
  void setBorder(bool on);
  bool hasBorder() const { return border_; }
  // The area inside the frame.
  QRect clientRect() const;

  // Paints the object into `painter` (the widget's own paint uses it too).
  virtual void DRAW(QPainter& painter) = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The frame when it has one, and the client area filled with `background`.
  void paintFrame(QPainter& painter, QRgb background) const;
  // Draws `text` turned by CROT and aligned by CALIGN, 2 pixels inside the client area.
  void drawText(QPainter& painter, const QString& text);

 private:
  int id_ = 0;
  bool border_ = false;
};

}  // namespace canvas
