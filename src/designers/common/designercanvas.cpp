#include "designers/common/designercanvas.h"

#include <QChildEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QUrl>
#include <QMoveEvent>
#include <QResizeEvent>

#include "designers/common/designer.h"
#include "richedit/richedit20.h"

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
    // The ink of a text block's lines past its edges (an italic's curl), which its control
    // cannot paint: texts lie above pictures, so above every object.
    for (const richedit::RICHEDIT20* block :
         parentWidget()->findChildren<richedit::RICHEDIT20*>(Qt::FindDirectChildrenOnly))
      block->paintPastEdges(dc);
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
      static_cast<QChildEvent*>(e)->child()->isWidgetType()) {
    keepSelectionOnTop();
    // A text block's ink past its edges is the layer's to paint, where it was and where it is.
    if (auto* block = qobject_cast<richedit::RICHEDIT20*>(static_cast<QChildEvent*>(e)->child())) {
      block->installEventFilter(this);
      connect(block, &richedit::RICHEDIT20::shownChanged, this,
              [this, block] { repaintWithSelection(block->pastEdgesArea()); });
    }
  }
  return QWidget::event(e);
}

bool DesignerCanvas::eventFilter(QObject* watched, QEvent* e) {
  auto* block = qobject_cast<richedit::RICHEDIT20*>(watched);
  if (block && block->parentWidget() == this) {
    switch (e->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide: {
        QRect was = block->pastEdgesArea();
        if (e->type() == QEvent::Move) was.translate(static_cast<QMoveEvent*>(e)->oldPos() - block->pos());
        if (e->type() == QEvent::Resize) {
          const QSize old = static_cast<QResizeEvent*>(e)->oldSize();
          if (old.isValid()) was = QRect(block->pos(), old).adjusted(-old.width(), -old.height(), old.width(), old.height());
        }
        repaintWithSelection(was | block->pastEdgesArea());
        break;
      }
      default: break;
    }
  }
  return QWidget::eventFilter(watched, e);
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
