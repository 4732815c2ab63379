#pragma once
// The data folder and the lookup of the program's file names in it.
//
// Stored names come from a platform whose file names ignore letter case and
// use backslashes, so every name the program builds goes through resolve():
// an exact match wins, otherwise each component is looked up case-insensitively
// in its folder. A name that does not exist yet resolves to the spelling given,
// so new files take the name as the program writes it.

#include <QString>
#include <QStringList>

namespace files {

// The data folder with a trailing '/', set once at start from the working directory.
QString dataFolder();
void setDataFolder(const QString& folder);

// A stored name with its backslashes read as separators.
QString fromStoredName(const QString& name);

// The existing path that `path` names, matched case-insensitively where the exact
// spelling is not there; `path` itself (separators fixed) when nothing matches.
QString resolve(const QString& path);

// The data folder followed directly by `name`, resolved.
QString inDataFolder(const QString& name);

// Every name in `folder` but "." and "..", in the order the directory lists them; none for a
// folder that cannot be read. Nothing is looked up or sorted: this is the cheap listing.
QStringList entryNames(const QString& folder);

// Files of `folder` whose names match the wildcard `pattern` ('*', '?') ignoring
// letter case, sorted by name; full paths.
QStringList glob(const QString& folder, const QString& pattern);

bool exists(const QString& path);  // a regular file, after resolve()

}  // namespace files
