#pragma once
// The folder of the shared tables: the network data folder when it holds
// "layout.dbf", else the data folder.

#include <QString>

namespace layouts {

// The folder, ending in its separator, in which the layouts table and the
// default address file open; empty for the data folder. The preference is
// joined directly with "layout.dbf", so a folder without its closing separator
// fails the test. On failure the user is warned ("Invalid network path") and
// the data folder is used. No state is kept: every call tests again.
QString GETNETPATH(const QString& netPath);
QString GETNETPATH();  // with the current preferences' NETPATH

}  // namespace layouts
