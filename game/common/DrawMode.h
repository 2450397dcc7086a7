// How the drawn strokes are sorted into body parts: automatically (FREE) or by markers placed by hand (RIGGING).
#pragma once

enum class DrawMode { FREE = 0, RIGGING = 2 };
