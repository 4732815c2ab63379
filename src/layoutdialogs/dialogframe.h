#pragma once
// What the layout dialogs' forms share: the modal frame and the controls of a
// dialog resource, each named by its control type and number and placed in
// dialog units of the resource's font.

#include <QDialog>
#include <QString>

#include "gui/dialogunits.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace layoutdialogs {

// A modal dialog frame of `width` x `height` dialog units in the font `face`,
// `points`, with `caption`. The dialog keeps `units` for its controls.
void makeFrame(QDialog& dialog, const gui::DialogUnits& units, int width, int height, const QString& caption);

// A push button that is never the default button.
QPushButton* pushButton(QDialog& dialog, const gui::DialogUnits& units, const char* name, const QString& text,
                        int x, int y, int width, int height);
QLabel* fixedText(QDialog& dialog, const gui::DialogUnits& units, const char* name, const QString& text, int x,
                  int y, int width, int height);
// A bordered single-line edit that scrolls sideways and sets no length limit.
QLineEdit* singleLineEdit(QDialog& dialog, const gui::DialogUnits& units, const char* name, int x, int y,
                          int width, int height);
// A list box of one selection, its vertical scroll bar kept (disabled when not needed).
QListWidget* listBox(QDialog& dialog, const gui::DialogUnits& units, const char* name, int x, int y, int width,
                     int height);

// Shows `dialog` modally through the question seam; its result afterwards is
// the answer (1 confirmed, 0 cancelled or closed).
int showModal(QDialog& dialog);

}  // namespace layoutdialogs
