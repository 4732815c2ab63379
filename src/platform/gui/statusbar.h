#pragma once
// The shell's status bar: a message area, a permanent text and an optional clock.

#include <QStatusBar>

class QLabel;
class QTimer;

namespace gui {

class STATUSBAR : public QStatusBar {
  Q_OBJECT
 public:
  explicit STATUSBAR(QWidget* parent = nullptr);
  // Shows the time of day, kept current every second.
  void DISPLAYTIME();
  bool clockShown() const;
  QString clockText() const;
  void setPermanentText(const QString& text);
  QString permanentText() const;
  void setControlText(const QString& text);

 private:
  void tick();
  QLabel* permanent_ = nullptr;
  QLabel* clock_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace gui
