// The steps of building a fighter before a level is played: draw the body, draw a weapon, rig, then play.
#pragma once

enum class GamePhase { DRAW_CHARACTER = 0, DRAW_WEAPON = 1, RIGGING = 2, PLAYING = 3 };
