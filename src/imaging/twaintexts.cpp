/*
 * Turns scanner codes and connection states into display text. Three functions index a fixed name
 * table by the code, and the fourth maps error codes through a switch. Any value outside a table,
 * or at a gap in one, gets a general form that carries the number, so no input is rejected.
 */
#include "imaging/twaintexts.h"

#include <array>

namespace imaging {

QString twainReturnCodeText(int code) {
  static const std::array<const char*, 10> texts = {
      "TWRC_SUCCESS",  "TWRC_FAILURE",       "TWRC_CHECKSTATUS", "TWRC_CANCEL",           "TWRC_DSEVENT",
      "TWRC_NOTDSEVENT", "TWRC_XFERDONE",    "TWRC_ENDOFLIST",   "TWRC_INFONOTSUPPORTED", "TWRC_DATANOTAVAILABLE"};
  // Negative codes and codes of 10 or more give the general form; 12, for example, gives "<Error
  // Code:12>".
  if (code >= 0 && code < int(texts.size())) return QString::fromLatin1(texts[code]);
  return QStringLiteral("<Error Code:%1>").arg(code);
}

QString twainConditionCodeText(int code) {
  // 7 and 8 have no standard name and keep the general form.
  static const std::array<const char*, 24> texts = {
      "TWCC_SUCCESS",      "TWCC_BUMMER",          "TWCC_LOWMEMORY",     "TWCC_NODS",
      "TWCC_MAXCONNECTIONS", "TWCC_OPERATIONERROR", "TWCC_BADCAP",        nullptr,
      nullptr,             "TWCC_BADPROTOCOL",     "TWCC_BADVALUE",      "TWCC_SEQERROR",
      "TWCC_BADDEST",      "TWCC_CAPUNSUPPORTED",  "TWCC_CAPBADOPERATION", "TWCC_CAPSEQERROR",
      "TWCC_DENIED",       "TWCC_FILEEXISTS",      "TWCC_FILENOTFOUND",  "TWCC_NOTEMPTY",
      "TWCC_PAPERJAM",     "TWCC_PAPERDOUBLEFEED", "TWCC_FILEWRITEERROR", "TWCC_CHECKDEVICEONLINE"};
  // Bounds are checked before the table is read, so -1 or 24 fall through to "<Condition Code:n>".
  if (code >= 0 && code < int(texts.size()) && texts[code]) return QString::fromLatin1(texts[code]);
  return QStringLiteral("<Condition Code:%1>").arg(code);
}

QString twainStateName(unsigned state) {
  static const std::array<const char*, 8> names = {
      "0:NO_TWAIN_STATE", "1:PRE_SESSION",    "2:SOURCE_MANAGER_LOADED", "3:SOURCE_MANAGER_OPEN",
      "4:SOURCE_OPEN",    "5:SOURCE_ENABLED", "6:TRANSFER_READY",        "7:TRANSFERRING"};
  // The parameter is unsigned, so only the upper bound needs checking; state 9 gives plain "9".
  return state < names.size() ? QString::fromLatin1(names[state]) : QString::number(state);
}

QString twainErrorText(int code) {
  switch (code) {
    case 0: return QStringLiteral("Unable to load or open Source Manager");
    case 1: return QStringLiteral("Unable to open Datasource");
    case 2: return QStringLiteral("Unable to enable Datasource");
    case 3: return QStringLiteral("Capability set outside state 4 (SOURCE_OPEN)");
    case 5: return QStringLiteral("Capability set failed");
    case 100: return QStringLiteral("Cannot allocate memory in SetCapOneValue");
    case 101: return QStringLiteral("Error Locking bitmap into memory");
    case 102: return QStringLiteral("Error creating file");
    // Codes not listed, such as 4 or 99, give this text.
    default: return QStringLiteral("!! Unknown Error !!");
  }
}

}  // namespace imaging
