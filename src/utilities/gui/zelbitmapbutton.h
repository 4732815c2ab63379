#pragma once
// ZELBITMAPBUTTON: a self-painted push button showing an image of an image list and a
// caption placed by CAPTIONPOS, with pressed, hot, focused and disabled looks, drawn
// with the style's theme or in the classic look. A click calls the owner's method
// named after the button, when the owner has one.

#include <QRect>

#include "utilities/gui/imagelist.h"
#include "utilities/gui/zelcustomtextcntrl.h"

namespace utilities {

class ZELBITMAPBUTTON : public ZELCUSTOMTEXTCNTRL {
  Q_OBJECT
 public:
  ZELBITMAPBUTTON(QWidget* owner, const QString& name, QPoint origin, QSize size);

  QString CAPTIONPOS() const { return captionPos_; }
  // One of TOP, LEFT, BOTTOM, RIGHT, CENTER (any letter case); anything else is ignored.
  QString CAPTIONPOS(const QString& position);
  // The list is held, neither copied nor freed.
  ImageList* IMAGELIST() const { return imageList_; }
  ImageList* IMAGELIST(ImageList* list);
  bool USEXPTHEME() const { return useTheme_; }
  bool USEXPTHEME(bool on);
  bool pressed() const { return pressed_; }
  bool hot() const { return hot_; }
  bool focused() const { return focus_; }

  // BM_CLICK: clicks the button (the owner's method, when it has one).
  void click();
  void DRAW(QPainter& dc) override;
  virtual void DRAWBACKGROUND(QPainter& dc);
  virtual void DRAWCONTROL(QPainter& dc);
  virtual void DRAWIMAGE(QPainter& dc);
  virtual void DRAWTEXT(QPainter& dc);
  virtual void DRAWFOCUS(QPainter& dc);
  virtual QRect CALCTEXTRECT(QPainter& dc);
  virtual QRect CALCIMAGERECT();
  virtual QRect GETCLIENTRECT() const { return rect(); }
  // An 8 x 8 checkerboard brush.
  static QBrush GETHALFTONEBRUSH();
  // The theme state the frame and caption are drawn in.
  int themeState() const;

 protected:
  // The caption's extent in the painter's font.
  virtual QSize measureCaption(QPainter& dc, const QString& text);
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool themed() const;

 private:
  ImageList* imageList_ = nullptr;
  bool pressed_ = false;
  QString captionPos_ = QStringLiteral("CENTER");
  bool focus_ = false;
  bool hot_ = false;
  bool useTheme_ = false;
};

}  // namespace utilities
