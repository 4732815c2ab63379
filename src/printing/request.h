#pragma once
// The small rules all print dialogs share.

#include <QString>
#include "printing/dialogdevice.h"
#include "printrun/printrequest.h"

class QDialog;
class QWidget;

namespace gui {
class DialogUnits;
}

namespace print {
class PRINTINGDEVICE;
}

namespace printing {

class PrintOwner;

// The whole-number part of the number a text begins with (leading blanks skipped); 0 when
// it begins with none. "7.9" gives 7, "7abc" 7, "-3" -3.
int leadingWhole(const QString& text);
// `n` right-aligned and blank-padded in `width` characters (the pictures "999", "9999").
QString picture(int n, int width);

// "&Adjustments" of every print dialog: shows the print adjustment dialog starting from
// the request's values; on "&OK" the request takes the new values, and when the user
// asked to keep them the owner's format array takes them too and the owner stores them
// with the form.
void RUNADJUSTMENTS(QWidget* parent, PrintRequest& request, PrintOwner& owner);

// Names, titles and sizes a print dialog `w` x `h` dialog units, modal, in the units' font.
void frameDialog(QDialog* d, const char* name, const char* title, int w, int h, gui::DialogUnits& du);

// Counts below 1 are refused with this message and the dialog stays open.
bool refuseCountBelowOne(QWidget* parent, int count);
// TRUE, after telling the user, when `device` has no printer (or no PDF file) to print to:
// the print dialog then stays open with what was typed, and its setup can choose one.
bool refuseWithoutPrinter(QWidget* parent, const DialogDevice& device);
inline constexpr const char* kCountCaption = "Number required";
inline constexpr const char* kCountText = "Please enter a number of 1 or more.";

}  // namespace printing
