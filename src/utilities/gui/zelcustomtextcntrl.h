#pragma once
// ZELCUSTOMTEXTCNTRL: the base of the self-painted controls that show a text. It keeps
// the caption in step with the control's text, holds a font and a text colour, and
// prepares a painter's colours (colour hook); subclasses paint in DRAW.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>

namespace utilities {

class ZELCUSTOMTEXTCNTRL : public QWidget {
  Q_OBJECT
 public:
  // `name` is the control's name (its object name), by which it reports to its owner.
  ZELCUSTOMTEXTCNTRL(QWidget* owner, const QString& name, QPoint origin, QSize size);

  QWidget* OWNER() const { return parentWidget(); }
  QString CAPTION();
  QString CAPTION(const QString& text);
  QString TEXTVALUE() { return CAPTION(); }
  QString TEXTVALUE(const QString& text) { return CAPTION(text); }
  // Sets the font (none: the stock variable-width font) and returns the former one.
  std::optional<QFont> FONT(const std::optional<QFont>& font);
  // The font in use: the control's own; else a copy of the owner's own font (not
  // stored); else one made from the control's current font, stored and kept.
  QFont FONT();
  // The font property's write: none puts the control on the default GUI font.
  std::optional<QFont> SETFONT(const std::optional<QFont>& font);
  bool hasOwnFont() const { return font_.has_value(); }
  std::optional<QColor> TEXTCOLOR() const { return textColor_; }
  // An invalid colour is refused with std::invalid_argument and the former one kept.
  QColor TEXTCOLOR(const QColor& colour);
  // A background brush of the control's own; the colour hook uses the button face without it.
  void setBackgroundBrush(const std::optional<QBrush>& brush) { background_ = brush; }
  void UPDATE() { update(); }
  virtual void DRAW(QPainter& dc);
  void DESTROY();

  // The colour hook: text colour and background of `dc`; returns the background brush.
  virtual QBrush SETCOLORS_(QPainter& dc);

 protected:
  QString GETTEXT_() const { return windowText_; }
  QString SETTEXT_(const QString& text);
  void paintEvent(QPaintEvent*) override;
  // The font handed to the widget.
  void applyFont_(const QFont& font);

  std::optional<QFont> font_;
  std::optional<QColor> textColor_;
  std::optional<QBrush> background_;
  std::optional<QString> caption_;
  QString windowText_;
};

}  // namespace utilities
