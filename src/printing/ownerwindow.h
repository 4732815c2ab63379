#pragma once

class QWidget;

namespace printing {

class PrintOwner;

// The window of the designer that prints, which the print dialogs belong to; none without one.
QWidget* ownerWindow(PrintOwner& owner);

}  // namespace printing
