#pragma once
// What the layout being printed holds that the numbered print dialogs offer and check.

namespace designers {

struct NumberedLayout {
  // A ticket-number field: without one the numbering choices stay off.
  bool numbered = false;
  // A number field printing Roman figures: a run beyond their range is questioned.
  bool roman = false;
};

}  // namespace designers
