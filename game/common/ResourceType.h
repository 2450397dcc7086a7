// The kinds of building material a level's resource sources yield and its build areas take.
#pragma once

enum class ResourceType { NORMAL = 0, DARK = 1 };
