#pragma once
// ZELHYPERLINK: a link label. Its caption shows underlined in blue on one line, the
// pointer is a pointing hand over it, and releasing the left button over it either
// calls the owner's method named after the label (no action text, the owner has the
// method) or opens the action text (else the caption) with the desktop's handler.

#include "utilities/gui/zelcustomtextcntrl.h"

namespace utilities {

class ZELHYPERLINK : public ZELCUSTOMTEXTCNTRL {
  Q_OBJECT
 public:
  ZELHYPERLINK(QWidget* owner, const QString& name, QPoint origin, QSize size);

  QString ACTION() const { return action_; }
  QString ACTION(const QString& text) { return action_ = text; }
  bool AUTOSIZE() const { return autoSize_; }
  bool AUTOSIZE(bool on) { return autoSize_ = on; }
  bool TRANSPARENT() const { return transparent_; }
  bool TRANSPARENT(bool on);
  void DRAW(QPainter& dc) override;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString action_;
  bool transparent_ = false;
  bool autoSize_ = true;
};

}  // namespace utilities
