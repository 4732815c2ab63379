#pragma once
// The scanner's texts: names of the TWAIN return and condition codes, of the
// connection's states, and the error texts its owners show.

#include <QString>

namespace imaging {

// "TWRC_SUCCESS" ... "TWRC_DATANOTAVAILABLE"; "<Error Code:n>" for any other code.
QString twainReturnCodeText(int code);
// "TWCC_SUCCESS" ... "TWCC_CHECKDEVICEONLINE"; "<Condition Code:n>" for any other code.
QString twainConditionCodeText(int code);
// "0:NO_TWAIN_STATE" ... "7:TRANSFERRING".
QString twainStateName(unsigned state);
// What an owner's error box says for a scanner error code ("!! Unknown Error !!" for others).
QString twainErrorText(int code);

}  // namespace imaging
