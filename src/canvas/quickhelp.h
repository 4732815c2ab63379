#pragma once
// QUICKHELP: a rich-text help file shown read-only in a modal dialog.

#include <QDialog>

#include "gui/dialogwindow.h"
#include <QString>

class QGroupBox;

namespace richedit {
class RICHEDIT20;
}

namespace canvas {

class QUICKHELP : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // Shows `file` (an RTF file) when it exists; a missing file leaves the text empty.
  QUICKHELP(QWidget* owner, const QString& file);

  void setCAPTION(const QString& caption) { setWindowTitle(caption); }
  QString CAPTION() const { return windowTitle(); }

  richedit::RICHEDIT20* RICHEDIT1 = nullptr;
  QGroupBox* GROUPBOX1 = nullptr;

 private:
  void POSTINIT(const QString& file);
};

}  // namespace canvas
