// What a chest prize is: a ready-made weapon, coins or a brush colour.
#pragma once

enum class PrizeType { SKIN = 0, MONEY = 1, COLOR = 2 };
