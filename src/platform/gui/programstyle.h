#pragma once
// ProgramStyle: the platform's own style, with one difference in timing. Every menu bar and
// tool bar makes an extension button whose picture the style reads from an image file, and the
// first image read loads every image-format plugin installed: a large part of start-up for a
// button that shows only when a bar overflows. Here that picture is read when it is first drawn.

#include <QProxyStyle>

namespace gui {

class ProgramStyle : public QProxyStyle {
  Q_OBJECT
 public:
  ProgramStyle();
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace gui
