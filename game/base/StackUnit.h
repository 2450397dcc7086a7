// One carried piece of building material as the bag lists it: the piece's controller.
#pragma once
#include "engine/core/Ref.h"

class StackController;

struct StackUnit {
  engine::Ref<StackController> stackController;
};
