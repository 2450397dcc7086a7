// The state of one level: Menu from the scene load until the monster is sent, Playing, then Results.
#pragma once

enum class GameState { Menu = 0, Playing = 1, Results = 2 };
