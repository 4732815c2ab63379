/*
 * Gives the owner's dialog parent as a widget, or null when it is not one.
 */
#include "printing/ownerwindow.h"

#include <QWidget>

#include "printrun/printowner.h"

namespace printing {

QWidget* ownerWindow(PrintOwner& owner) { return qobject_cast<QWidget*>(owner.dialogParent()); }

}  // namespace printing
