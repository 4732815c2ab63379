#include "designers/common/designercanvas.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QUrl>

#include "designers/common/designer.h"

namespace designers {

DesignerCanvas::DesignerCanvas(Designer* owner) : QWidget(nullptr), owner_(owner) {
  setObjectName(QStringLiteral("DesignerCanvas"));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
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
