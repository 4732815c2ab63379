#pragma once

#include <QString>
#include <QWidget>

#include "gui/commands.h"

namespace designers {

class Designer;

// The drawing surface: fixed size, painted by its designer. The objects on it are its
// children; the commands they send their owner by name go on to the designer. The selected
// object's frame and handles are painted on a layer above them all, which the mouse passes
// through, so that no object (a picture beneath the selected one) covers them. The ink of a
// text block past its edges lies on a layer of its own right above the block, in the stack as
// the paper draws it.
class DesignerCanvas : public QWidget, public gui::CommandTarget {
  Q_OBJECT
 public:
  explicit DesignerCanvas(Designer* owner);
  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;
  // Puts the selection's layer above the objects again, once they were restacked.
  void keepSelectionOnTop();
  // Paints `area` anew (the whole canvas when empty) with every object on it and the selection
  // over them. An update of the canvas alone leaves out what an opaque object (a picture)
  // covers, so a frame drawn or taken away over a picture would never show or stay behind.
  void repaintWithSelection(const QRect& area = {});

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  // Picture files dragged from the graphics manager or a file manager.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  // Repainting the canvas alone would leave the selection and the objects over it stale:
  // through the canvas, only repaintWithSelection is offered.
  using QWidget::update;
  using QWidget::repaint;

  Designer* owner_;
  QWidget* selectionLayer_ = nullptr;
};

}  // namespace designers
