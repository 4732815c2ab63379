/*
 * Defines the FIELDSPEC constructor, which stores the label, type letter, width and decimals
 * unchanged.
 */
#include "db/fieldspec.h"

namespace db {

FIELDSPEC::FIELDSPEC(const HYPERLABEL& label, char type, int length, int decimals)
    : label_(label), type_(type), length_(length), decimals_(decimals) {}
FIELDSPEC::~FIELDSPEC() = default;

}  // namespace db
