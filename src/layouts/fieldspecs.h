/*
 * Describes each column of the layouts table as a db::FIELDSPEC subclass whose constructor passes
 * a four-part label, then the type letter, width and decimals. The label holds the field name, the
 * caption with only its first letter in capitals, an empty string and the name prefixed with
 * "Layouts_". The types are the dBase letters C for character, N for numeric and M for memo.
 * Nothing here reads or writes data; each class only fixes the shape of one column.
 */
#pragma once
// The field descriptions of the layouts table, one class per column in file
// order: name, caption, help context, type, width and decimals.

#include "db/dbserver.h"

namespace layouts {

// First column, character data 40 wide with no decimals.
class LAYOUTS_LODE : public db::FIELDSPEC {
 public:
  // Label parts as for every class here: "LODE", caption "Lode", an empty string, "Layouts_LODE".
  LAYOUTS_LODE() : FIELDSPEC({"LODE", "Lode", "", "Layouts_LODE"}, 'C', 40, 0) {}
};
// Four characters wide. It shares its name with the FOID column of the formats table, which
// FORMATS::FINDFORM matches after trimming both sides.
class LAYOUTS_FOID : public db::FIELDSPEC {
 public:
  LAYOUTS_FOID() : FIELDSPEC({"FOID", "Foid", "", "Layouts_FOID"}, 'C', 4, 0) {}
};
// Character column 25 wide, the last before the OB run.
class LAYOUTS_XTRA : public db::FIELDSPEC {
 public:
  LAYOUTS_XTRA() : FIELDSPEC({"XTRA", "Xtra", "", "Layouts_XTRA"}, 'C', 25, 0) {}
};
// First of the 42 character columns OB1 to OB42, each 80 wide with no decimals. 80 is the width of
// one object descriptor, and 42 is the slot count of a layout.
class LAYOUTS_OB1 : public db::FIELDSPEC {
 public:
  // The caption keeps the first letter in capitals and lowers the rest, so "OB1" gets "Ob1".
  LAYOUTS_OB1() : FIELDSPEC({"OB1", "Ob1", "", "Layouts_OB1"}, 'C', 80, 0) {}
};
class LAYOUTS_OB2 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB2() : FIELDSPEC({"OB2", "Ob2", "", "Layouts_OB2"}, 'C', 80, 0) {}
};
class LAYOUTS_OB3 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB3() : FIELDSPEC({"OB3", "Ob3", "", "Layouts_OB3"}, 'C', 80, 0) {}
};
class LAYOUTS_OB4 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB4() : FIELDSPEC({"OB4", "Ob4", "", "Layouts_OB4"}, 'C', 80, 0) {}
};
class LAYOUTS_OB5 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB5() : FIELDSPEC({"OB5", "Ob5", "", "Layouts_OB5"}, 'C', 80, 0) {}
};
class LAYOUTS_OB6 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB6() : FIELDSPEC({"OB6", "Ob6", "", "Layouts_OB6"}, 'C', 80, 0) {}
};
class LAYOUTS_OB7 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB7() : FIELDSPEC({"OB7", "Ob7", "", "Layouts_OB7"}, 'C', 80, 0) {}
};
class LAYOUTS_OB8 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB8() : FIELDSPEC({"OB8", "Ob8", "", "Layouts_OB8"}, 'C', 80, 0) {}
};
class LAYOUTS_OB9 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB9() : FIELDSPEC({"OB9", "Ob9", "", "Layouts_OB9"}, 'C', 80, 0) {}
};
// From OB10 the names take four characters; the caption rule gives "Ob10", and the width stays 80.
class LAYOUTS_OB10 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB10() : FIELDSPEC({"OB10", "Ob10", "", "Layouts_OB10"}, 'C', 80, 0) {}
};
class LAYOUTS_OB11 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB11() : FIELDSPEC({"OB11", "Ob11", "", "Layouts_OB11"}, 'C', 80, 0) {}
};
class LAYOUTS_OB12 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB12() : FIELDSPEC({"OB12", "Ob12", "", "Layouts_OB12"}, 'C', 80, 0) {}
};
class LAYOUTS_OB13 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB13() : FIELDSPEC({"OB13", "Ob13", "", "Layouts_OB13"}, 'C', 80, 0) {}
};
class LAYOUTS_OB14 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB14() : FIELDSPEC({"OB14", "Ob14", "", "Layouts_OB14"}, 'C', 80, 0) {}
};
class LAYOUTS_OB15 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB15() : FIELDSPEC({"OB15", "Ob15", "", "Layouts_OB15"}, 'C', 80, 0) {}
};
class LAYOUTS_OB16 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB16() : FIELDSPEC({"OB16", "Ob16", "", "Layouts_OB16"}, 'C', 80, 0) {}
};
class LAYOUTS_OB17 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB17() : FIELDSPEC({"OB17", "Ob17", "", "Layouts_OB17"}, 'C', 80, 0) {}
};
class LAYOUTS_OB18 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB18() : FIELDSPEC({"OB18", "Ob18", "", "Layouts_OB18"}, 'C', 80, 0) {}
};
class LAYOUTS_OB19 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB19() : FIELDSPEC({"OB19", "Ob19", "", "Layouts_OB19"}, 'C', 80, 0) {}
};
class LAYOUTS_OB20 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB20() : FIELDSPEC({"OB20", "Ob20", "", "Layouts_OB20"}, 'C', 80, 0) {}
};
class LAYOUTS_OB21 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB21() : FIELDSPEC({"OB21", "Ob21", "", "Layouts_OB21"}, 'C', 80, 0) {}
};
class LAYOUTS_OB22 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB22() : FIELDSPEC({"OB22", "Ob22", "", "Layouts_OB22"}, 'C', 80, 0) {}
};
class LAYOUTS_OB23 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB23() : FIELDSPEC({"OB23", "Ob23", "", "Layouts_OB23"}, 'C', 80, 0) {}
};
class LAYOUTS_OB24 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB24() : FIELDSPEC({"OB24", "Ob24", "", "Layouts_OB24"}, 'C', 80, 0) {}
};
class LAYOUTS_OB25 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB25() : FIELDSPEC({"OB25", "Ob25", "", "Layouts_OB25"}, 'C', 80, 0) {}
};
class LAYOUTS_OB26 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB26() : FIELDSPEC({"OB26", "Ob26", "", "Layouts_OB26"}, 'C', 80, 0) {}
};
class LAYOUTS_OB27 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB27() : FIELDSPEC({"OB27", "Ob27", "", "Layouts_OB27"}, 'C', 80, 0) {}
};
class LAYOUTS_OB28 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB28() : FIELDSPEC({"OB28", "Ob28", "", "Layouts_OB28"}, 'C', 80, 0) {}
};
class LAYOUTS_OB29 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB29() : FIELDSPEC({"OB29", "Ob29", "", "Layouts_OB29"}, 'C', 80, 0) {}
};
class LAYOUTS_OB30 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB30() : FIELDSPEC({"OB30", "Ob30", "", "Layouts_OB30"}, 'C', 80, 0) {}
};
class LAYOUTS_OB31 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB31() : FIELDSPEC({"OB31", "Ob31", "", "Layouts_OB31"}, 'C', 80, 0) {}
};
class LAYOUTS_OB32 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB32() : FIELDSPEC({"OB32", "Ob32", "", "Layouts_OB32"}, 'C', 80, 0) {}
};
class LAYOUTS_OB33 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB33() : FIELDSPEC({"OB33", "Ob33", "", "Layouts_OB33"}, 'C', 80, 0) {}
};
class LAYOUTS_OB34 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB34() : FIELDSPEC({"OB34", "Ob34", "", "Layouts_OB34"}, 'C', 80, 0) {}
};
class LAYOUTS_OB35 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB35() : FIELDSPEC({"OB35", "Ob35", "", "Layouts_OB35"}, 'C', 80, 0) {}
};
class LAYOUTS_OB36 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB36() : FIELDSPEC({"OB36", "Ob36", "", "Layouts_OB36"}, 'C', 80, 0) {}
};
class LAYOUTS_OB37 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB37() : FIELDSPEC({"OB37", "Ob37", "", "Layouts_OB37"}, 'C', 80, 0) {}
};
class LAYOUTS_OB38 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB38() : FIELDSPEC({"OB38", "Ob38", "", "Layouts_OB38"}, 'C', 80, 0) {}
};
class LAYOUTS_OB39 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB39() : FIELDSPEC({"OB39", "Ob39", "", "Layouts_OB39"}, 'C', 80, 0) {}
};
class LAYOUTS_OB40 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB40() : FIELDSPEC({"OB40", "Ob40", "", "Layouts_OB40"}, 'C', 80, 0) {}
};
class LAYOUTS_OB41 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB41() : FIELDSPEC({"OB41", "Ob41", "", "Layouts_OB41"}, 'C', 80, 0) {}
};
// Last of the OB columns. The file order puts all 42 OB columns before any OT column.
class LAYOUTS_OB42 : public db::FIELDSPEC {
 public:
  LAYOUTS_OB42() : FIELDSPEC({"OB42", "Ob42", "", "Layouts_OB42"}, 'C', 80, 0) {}
};
// First of the 42 columns OT1 to OT42, each of type 'M' and width 10. In a dBase table a memo
// column keeps only a 10-character block reference in the record, so what it holds is not limited
// to 10 characters.
class LAYOUTS_OT1 : public db::FIELDSPEC {
 public:
  // Same label pattern as the OB classes: "OT1", "Ot1", an empty string, "Layouts_OT1".
  LAYOUTS_OT1() : FIELDSPEC({"OT1", "Ot1", "", "Layouts_OT1"}, 'M', 10, 0) {}
};
class LAYOUTS_OT2 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT2() : FIELDSPEC({"OT2", "Ot2", "", "Layouts_OT2"}, 'M', 10, 0) {}
};
class LAYOUTS_OT3 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT3() : FIELDSPEC({"OT3", "Ot3", "", "Layouts_OT3"}, 'M', 10, 0) {}
};
class LAYOUTS_OT4 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT4() : FIELDSPEC({"OT4", "Ot4", "", "Layouts_OT4"}, 'M', 10, 0) {}
};
class LAYOUTS_OT5 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT5() : FIELDSPEC({"OT5", "Ot5", "", "Layouts_OT5"}, 'M', 10, 0) {}
};
class LAYOUTS_OT6 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT6() : FIELDSPEC({"OT6", "Ot6", "", "Layouts_OT6"}, 'M', 10, 0) {}
};
class LAYOUTS_OT7 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT7() : FIELDSPEC({"OT7", "Ot7", "", "Layouts_OT7"}, 'M', 10, 0) {}
};
class LAYOUTS_OT8 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT8() : FIELDSPEC({"OT8", "Ot8", "", "Layouts_OT8"}, 'M', 10, 0) {}
};
class LAYOUTS_OT9 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT9() : FIELDSPEC({"OT9", "Ot9", "", "Layouts_OT9"}, 'M', 10, 0) {}
};
class LAYOUTS_OT10 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT10() : FIELDSPEC({"OT10", "Ot10", "", "Layouts_OT10"}, 'M', 10, 0) {}
};
class LAYOUTS_OT11 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT11() : FIELDSPEC({"OT11", "Ot11", "", "Layouts_OT11"}, 'M', 10, 0) {}
};
class LAYOUTS_OT12 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT12() : FIELDSPEC({"OT12", "Ot12", "", "Layouts_OT12"}, 'M', 10, 0) {}
};
class LAYOUTS_OT13 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT13() : FIELDSPEC({"OT13", "Ot13", "", "Layouts_OT13"}, 'M', 10, 0) {}
};
class LAYOUTS_OT14 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT14() : FIELDSPEC({"OT14", "Ot14", "", "Layouts_OT14"}, 'M', 10, 0) {}
};
class LAYOUTS_OT15 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT15() : FIELDSPEC({"OT15", "Ot15", "", "Layouts_OT15"}, 'M', 10, 0) {}
};
class LAYOUTS_OT16 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT16() : FIELDSPEC({"OT16", "Ot16", "", "Layouts_OT16"}, 'M', 10, 0) {}
};
class LAYOUTS_OT17 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT17() : FIELDSPEC({"OT17", "Ot17", "", "Layouts_OT17"}, 'M', 10, 0) {}
};
class LAYOUTS_OT18 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT18() : FIELDSPEC({"OT18", "Ot18", "", "Layouts_OT18"}, 'M', 10, 0) {}
};
class LAYOUTS_OT19 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT19() : FIELDSPEC({"OT19", "Ot19", "", "Layouts_OT19"}, 'M', 10, 0) {}
};
class LAYOUTS_OT20 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT20() : FIELDSPEC({"OT20", "Ot20", "", "Layouts_OT20"}, 'M', 10, 0) {}
};
class LAYOUTS_OT21 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT21() : FIELDSPEC({"OT21", "Ot21", "", "Layouts_OT21"}, 'M', 10, 0) {}
};
class LAYOUTS_OT22 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT22() : FIELDSPEC({"OT22", "Ot22", "", "Layouts_OT22"}, 'M', 10, 0) {}
};
class LAYOUTS_OT23 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT23() : FIELDSPEC({"OT23", "Ot23", "", "Layouts_OT23"}, 'M', 10, 0) {}
};
class LAYOUTS_OT24 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT24() : FIELDSPEC({"OT24", "Ot24", "", "Layouts_OT24"}, 'M', 10, 0) {}
};
class LAYOUTS_OT25 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT25() : FIELDSPEC({"OT25", "Ot25", "", "Layouts_OT25"}, 'M', 10, 0) {}
};
class LAYOUTS_OT26 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT26() : FIELDSPEC({"OT26", "Ot26", "", "Layouts_OT26"}, 'M', 10, 0) {}
};
class LAYOUTS_OT27 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT27() : FIELDSPEC({"OT27", "Ot27", "", "Layouts_OT27"}, 'M', 10, 0) {}
};
class LAYOUTS_OT28 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT28() : FIELDSPEC({"OT28", "Ot28", "", "Layouts_OT28"}, 'M', 10, 0) {}
};
class LAYOUTS_OT29 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT29() : FIELDSPEC({"OT29", "Ot29", "", "Layouts_OT29"}, 'M', 10, 0) {}
};
class LAYOUTS_OT30 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT30() : FIELDSPEC({"OT30", "Ot30", "", "Layouts_OT30"}, 'M', 10, 0) {}
};
class LAYOUTS_OT31 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT31() : FIELDSPEC({"OT31", "Ot31", "", "Layouts_OT31"}, 'M', 10, 0) {}
};
class LAYOUTS_OT32 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT32() : FIELDSPEC({"OT32", "Ot32", "", "Layouts_OT32"}, 'M', 10, 0) {}
};
class LAYOUTS_OT33 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT33() : FIELDSPEC({"OT33", "Ot33", "", "Layouts_OT33"}, 'M', 10, 0) {}
};
class LAYOUTS_OT34 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT34() : FIELDSPEC({"OT34", "Ot34", "", "Layouts_OT34"}, 'M', 10, 0) {}
};
class LAYOUTS_OT35 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT35() : FIELDSPEC({"OT35", "Ot35", "", "Layouts_OT35"}, 'M', 10, 0) {}
};
class LAYOUTS_OT36 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT36() : FIELDSPEC({"OT36", "Ot36", "", "Layouts_OT36"}, 'M', 10, 0) {}
};
class LAYOUTS_OT37 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT37() : FIELDSPEC({"OT37", "Ot37", "", "Layouts_OT37"}, 'M', 10, 0) {}
};
class LAYOUTS_OT38 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT38() : FIELDSPEC({"OT38", "Ot38", "", "Layouts_OT38"}, 'M', 10, 0) {}
};
class LAYOUTS_OT39 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT39() : FIELDSPEC({"OT39", "Ot39", "", "Layouts_OT39"}, 'M', 10, 0) {}
};
class LAYOUTS_OT40 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT40() : FIELDSPEC({"OT40", "Ot40", "", "Layouts_OT40"}, 'M', 10, 0) {}
};
class LAYOUTS_OT41 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT41() : FIELDSPEC({"OT41", "Ot41", "", "Layouts_OT41"}, 'M', 10, 0) {}
};
// Last of the OT columns; the numeric columns follow.
class LAYOUTS_OT42 : public db::FIELDSPEC {
 public:
  LAYOUTS_OT42() : FIELDSPEC({"OT42", "Ot42", "", "Layouts_OT42"}, 'M', 10, 0) {}
};
// Numeric, 5 wide, no decimals: whole numbers up to 99999, or down to -9999 because the minus sign
// takes one character.
class LAYOUTS_XSIZ : public db::FIELDSPEC {
 public:
  LAYOUTS_XSIZ() : FIELDSPEC({"XSIZ", "Xsiz", "", "Layouts_XSIZ"}, 'N', 5, 0) {}
};
// Same shape as XSIZ: numeric, 5 wide, whole numbers.
class LAYOUTS_YSIZ : public db::FIELDSPEC {
 public:
  LAYOUTS_YSIZ() : FIELDSPEC({"YSIZ", "Ysiz", "", "Layouts_YSIZ"}, 'N', 5, 0) {}
};
// Numeric 6 wide with 3 decimals. The dBase width counts the point and every digit, so 3 decimals
// and the point leave 2 integer places, at most 99.999.
class LAYOUTS_MSIZ : public db::FIELDSPEC {
 public:
  LAYOUTS_MSIZ() : FIELDSPEC({"MSIZ", "Msiz", "", "Layouts_MSIZ"}, 'N', 6, 3) {}
};
// Character column of 8 characters, not the dBase date type 'D'.
class LAYOUTS_DSTAMP : public db::FIELDSPEC {
 public:
  LAYOUTS_DSTAMP() : FIELDSPEC({"DSTAMP", "Dstamp", "", "Layouts_DSTAMP"}, 'C', 8, 0) {}
};
// Also a character column of 8 characters, like DSTAMP.
class LAYOUTS_TSTAMP : public db::FIELDSPEC {
 public:
  LAYOUTS_TSTAMP() : FIELDSPEC({"TSTAMP", "Tstamp", "", "Layouts_TSTAMP"}, 'C', 8, 0) {}
};

}  // namespace layouts
