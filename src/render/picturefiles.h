#pragma once
// Finding the file a stored picture name names.
//
// Stored names may carry a folder of another workstation and backslashes; a
// picture that is not found under its own name is looked for in the image
// library folder ("assets" in the data folder) under its bare name and
// extension. "Exists" always means a regular file; letter case is ignored.

#include <QString>

namespace imaging {

// The regular file `name` names (trailing and leading blanks dropped, a name
// without a folder counted from the data folder, letter case ignored), or an
// empty string when there is none.
QString existingFile(const QString& name);

// The name's file part (after the last '/' or '\'), in the image library folder.
QString imageLibraryCandidate(const QString& name);

// existingFile(name) when that exists, else the image library candidate when
// that exists, else an empty string.
QString findPictureFile(const QString& name);

}  // namespace imaging
