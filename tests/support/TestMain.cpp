// Test entry point: quiet log echo so that failures stand out.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/Debug.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Debug::sink().echoToStderr = false;
  // A first start follows the system's language: the tests' texts are English whatever the machine speaks.
  setenv("LC_ALL", "C", 1);
  return RUN_ALL_TESTS();
}
