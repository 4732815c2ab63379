#include "gui/programstyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <memory>

namespace gui {

namespace {

// An icon that asks the platform style for its real picture on first use and then answers as that one.
class DeferredIcon : public QIconEngine {
 public:
  // The option is kept as a plain one: the extension buttons pass nothing more.
  DeferredIcon(const QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option, const QWidget* widget)
      : style_(style), which_(which), widget_(widget) {
    if (option) option_ = std::make_shared<QStyleOption>(*option);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    real().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  // At a ratio of 1 the icon answers with its engine's own pixmap and size, unscaled.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return real().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return scale > 0 ? real().pixmap(size / scale, scale, mode, state) : pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return pixmap(size, mode, state).size();
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return real().availableSizes(mode, state);
  }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("DeferredIcon"); }
  QIconEngine* clone() const override {
    auto* copy = new DeferredIcon(style_, which_, option_.get(), widget_);
    copy->real_ = real_;
    copy->made_ = made_;
    return copy;
  }

 private:
  const QIcon& real() {
    if (!made_) {
      made_ = true;
      // The platform style itself: asking the program's style again would defer once more.
      if (style_) real_ = style_->standardIcon(which_, option_.get(), widget_);
    }
    return real_;
  }
  QPointer<const QStyle> style_;
  QStyle::StandardPixmap which_;
  QPointer<const QWidget> widget_;
  std::shared_ptr<const QStyleOption> option_;
  QIcon real_;
  bool made_ = false;
};

}  // namespace

ProgramStyle::ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
    return QIcon(new DeferredIcon(baseStyle(), icon, option, widget));
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace gui
