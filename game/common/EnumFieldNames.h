// Content names of the shared enums (include in a .cpp that declares fields of these types).
#pragma once
#include "engine/content/Fields.h"
#include "game/common/BodyPart.h"
#include "game/common/DrawMode.h"
#include "game/common/GamePhase.h"
#include "game/common/ResourceType.h"
#include "game/common/UnlockType.h"

ENGINE_ENUM_NAMES(BodyPart, {"HEAD", 0}, {"TORSO", 1}, {"RIGHT_ARM", 2}, {"RIGHT_LEG", 3}, {"LEFT_ARM", 4},
                  {"LEFT_LEG", 5}, {"NONE", 6})
ENGINE_ENUM_NAMES(GamePhase, {"DRAW_CHARACTER", 0}, {"DRAW_WEAPON", 1}, {"RIGGING", 2}, {"PLAYING", 3})
ENGINE_ENUM_NAMES(DrawMode, {"FREE", 0}, {"RIGGING", 2})
ENGINE_ENUM_NAMES(ResourceType, {"NORMAL", 0}, {"DARK", 1})
ENGINE_ENUM_NAMES(Unlock_Type, {"MONEY", 0}, {"VIDEO", 1}, {"BOSS", 2}, {"PROGRESSION", 3}, {"CHEST", 4})
