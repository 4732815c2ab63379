/*
 * Shows an RTF file read-only in a rich-edit control that fills a modal dialog. After loading, the
 * focus goes to a group box of no height, so no caret shows in the text. The constructor builds
 * the controls and POSTINIT fills them and sets the focus.
 */
#include "canvas/quickhelp.h"

#include <QFile>
#include <QGroupBox>
#include <QTextDocument>

#include "files/datafolder.h"
#include "gui/dialogunits.h"
#include "richedit/richedit20.h"
#include "richtext/rtf.h"

namespace canvas {

QUICKHELP::QUICKHELP(QWidget* owner, const QString& file) : gui::DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("QUICKHELP"));
  setWindowTitle(QStringLiteral("Dialog Caption"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  setFont(du.font());
  resize(du.size(417, 251));

  RICHEDIT1 = new richedit::RICHEDIT20(this, 100);
  RICHEDIT1->setObjectName(QStringLiteral("RICHEDIT1"));
  du.place(RICHEDIT1, 0, 0, 416, 251);
  RICHEDIT1->setReadOnly(true);
  RICHEDIT1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RICHEDIT1->SETEXSTYLE(richedit::WS_EX_CLIENTEDGE, true);
  RICHEDIT1->setBACKGROUNDCOLOR(QColor(233, 244, 254));

  // An empty group box of no height takes the focus, so no caret shows in the text.
  GROUPBOX1 = new QGroupBox(this);
  GROUPBOX1->setObjectName(QStringLiteral("GROUPBOX1"));
  du.place(GROUPBOX1, 0, 0, 3, 0);
  GROUPBOX1->setFocusPolicy(Qt::StrongFocus);

  POSTINIT(file);
}

void QUICKHELP::POSTINIT(const QString& file) {
  // An empty name, or a file that does not open, leaves the text empty.
  if (!file.isEmpty()) {
    QFile f(files::resolve(file));
    if (f.open(QIODevice::ReadOnly)) {
      // Undo is off while the file is read, so loading is not an undoable step, and it is turned
      // back on afterwards.
      RICHEDIT1->document()->setUndoRedoEnabled(false);
      richedit::readRtf(f.readAll(), RICHEDIT1->document());
      RICHEDIT1->document()->setUndoRedoEnabled(true);
    }
  }
  GROUPBOX1->setFocus();
}

}  // namespace canvas
