#pragma once
// ERROR: the run time's error object, the fields an error handler reads and sets.

#include <QString>
#include <cstdint>

#include "utilities/value.h"

namespace utilities {

class ERROR : public Object {
 public:
  int64_t GENCODE = 0;  // generic code
  int64_t SUBCODE = 0;  // specific code
  int64_t OSCODE = 0;   // operating-system code
  int64_t SEVERITY = 0;
  bool CANDEFAULT = false;
  bool CANRETRY = false;
  bool CANSUBSTITUTE = false;
  QString OPERATION;
  QString DESCRIPTION;
  QString FILENAME;
  Value ARGS;  // array of the failing call's arguments
  int64_t TRIES = 0;
  Value FUNCSYM;
  int64_t FILEHANDLE = -1;
  int64_t ARGNUM = 0;
  Value FUNCPTR;
  QString SUBCODETEXT;
  Value ARG;
  int64_t ARGTYPE = 0;
  int64_t ARGTYPEREQ = 0;
  int64_t MAXSIZE = 0;
  int64_t SUBSTITUTETYPE = 0;
  Value CHOICE;
  Value CALLFUNCSYM;
  Value CARGO;
  Value METHODSELF;
};

}  // namespace utilities
