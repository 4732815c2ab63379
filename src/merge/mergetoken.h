#pragma once

namespace merge {

// One placeholder of a merge text and the address field it stands for.
struct MergeToken {
  const char* token;  // "<|LASTNAME|>"
  const char* field;  // the address field it stands for
  const char* shown;  // its readable name; null for PHONE, which has none
};

}  // namespace merge
