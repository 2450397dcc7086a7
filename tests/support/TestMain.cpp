// Test entry point: quiet log echo so that failures stand out.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Debug::sink().echoToStderr = false;
  return RUN_ALL_TESTS();
}
