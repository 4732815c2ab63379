#pragma once

#include <optional>

#include "files/filespec.h"
#include "utilities/zelfileversion.h"

namespace shell {

// The version texts of a program file; every text empty where nothing can be read.
utilities::ZELFILEVERSION READFILEVERSION(const std::optional<files::FILESPEC>& spec);

// The running program's own file (the program does not live in the data folder here).
files::FILESPEC programFile();

}  // namespace shell
