#include "designers/common/designercanvas.h"

#include <QChildEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QUrl>

#include "designers/common/designer.h"

namespace designers {

namespace {

// Paints the designer's selection over the canvas's children; transparent elsewhere.
class SelectionLayer : public QWidget {
 public:
  SelectionLayer(QWidget* canvas, Designer* owner) : QWidget(canvas), owner_(owner) {
    setObjectName(QStringLiteral("SelectionLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter dc(this);
    owner_->paintSelection(dc);
  }

 private:
  Designer* owner_;
};

}  // namespace

DesignerCanvas::DesignerCanvas(Designer* owner) : QWidget(nullptr), owner_(owner) {
  setObjectName(QStringLiteral("DesignerCanvas"));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  selectionLayer_ = new SelectionLayer(this, owner);
}

void DesignerCanvas::keepSelectionOnTop() {
  if (selectionLayer_) selectionLayer_->raise();
}

void DesignerCanvas::repaintWithSelection(const QRect& area) {
  // The layer lies over everything and lets it show through: its update repaints all beneath.
  if (selectionLayer_) selectionLayer_->update(area.isEmpty() ? rect() : area);
  else update(area.isEmpty() ? rect() : area);
}

bool DesignerCanvas::event(QEvent* e) {
  // An object made on the canvas stacks above what is there: the layer goes above it again.
  if (e->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(e)->child() != selectionLayer_ &&
      static_cast<QChildEvent*>(e)->child()->isWidgetType())
    keepSelectionOnTop();
  return QWidget::event(e);
}

void DesignerCanvas::resizeEvent(QResizeEvent* e) {
  if (selectionLayer_) selectionLayer_->setGeometry(rect());
  QWidget::resizeEvent(e);
}

bool DesignerCanvas::answers(const QString& name) const { return owner_->answers(name); }
bool DesignerCanvas::perform(const QString& name) { return owner_->perform(name); }

void DesignerCanvas::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  owner_->EXPOSE(dc);
}

void DesignerCanvas::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls() && owner_->DRAGOVER()) e->acceptProposedAction();
}

void DesignerCanvas::dragLeaveEvent(QDragLeaveEvent*) { owner_->DRAGLEAVE(); }

void DesignerCanvas::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void DesignerCanvas::dropEvent(QDropEvent* e) {
  const QList<QUrl> urls = e->mimeData()->urls();
  if (urls.isEmpty()) {
    owner_->DISABLEIMAGES_();
    return;
  }
  if (owner_->DROP(urls.first().toLocalFile(), e->position().toPoint())) e->acceptProposedAction();
}

}  // namespace designers
