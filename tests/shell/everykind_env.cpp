// The shell knows the kinds only as they register themselves. These tests see every kind's menu
// item, recent-selection word and preview as the program registers them, with no designer and no
// utility window behind them until a test registers its own.

#include <gtest/gtest.h>

#include "programparts.h"
#include "shell/designerwindow.h"
#include "shell/stationerykind.h"

namespace {

class EveryKindRow : public ::testing::Environment {
 public:
  void SetUp() override {
    registerKinds();
    for (const shell::StationeryKind& k : shell::kinds()) shell::registerDesigner(k.designerClass, {});
  }
};

[[maybe_unused]] const ::testing::Environment* const everyKindRow =
    ::testing::AddGlobalTestEnvironment(new EveryKindRow);

}  // namespace
