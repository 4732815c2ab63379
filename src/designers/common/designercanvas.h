#pragma once

#include <QString>
#include <QWidget>

#include "gui/commands.h"

namespace designers {

class Designer;

// The drawing surface: fixed size, painted by its designer. The objects on it are its
// children; the commands they send their owner by name go on to the designer.
class DesignerCanvas : public QWidget, public gui::CommandTarget {
  Q_OBJECT
 public:
  explicit DesignerCanvas(Designer* owner);
  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  // Picture files dragged from the graphics manager or a file manager.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  Designer* owner_;
};

}  // namespace designers
