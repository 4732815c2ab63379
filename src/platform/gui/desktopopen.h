#pragma once
// Handing an address (a web page, a mail address, a file) to the desktop, for every window
// that opens one: the user is told when no program on this computer opens it.

#include <QUrl>

namespace gui {

// Opens a file or web page through the desktop's URL handler; one call each. False, with
// the user told, when nothing on this computer opens it; where the desktop's opener takes it,
// true, and the user is told once the opener has found no program for it.
bool openDocument(const QUrl& url);

}  // namespace gui
