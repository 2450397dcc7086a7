#!/usr/bin/env python3
"""check_includes.py over a small tree with one breach of each kind: every breach is named with its file and
line, the allowed includes pass, and a clean tree passes."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")

# path -> lines; the expected messages below refer to these lines.
TREE = {
    "engine/core/Good.cpp": ['#include "engine/core/Good.h"', '#include "engine/math/Vector3.h"',
                             "#include <vector>", "#include <nlohmann/json.hpp>"],
    "engine/core/Up.cpp": ["// a comment", '#include "engine/render/Camera.h"'],
    "engine/render/Sdl.cpp": ["#include <SDL.h>"],
    "engine/platform/Window.cpp": ["#include <SDL.h>", "#include <curl/curl.h>"],
    "engine/ui/Game.cpp": ['#  include "game/flow/GameManager.h"'],
    "engine/physics/Relative.cpp": ['#include "../../game/flow/GameManager.h"'],
    "engine/platform/PrefsStore.cpp": ["#include <sqlite3.h>", "#include <SQLiteCpp/Database.h>"],
    "engine/platform/Http.cpp": ["#include <sqlite3.h>"],
    "engine/newroom/Thing.cpp": ['#include "engine/core/Good.h"'],
    "game/flow/GameManager.h": ["#pragma once", "#include <SQLiteCpp/Database.h>", "#include <CLI/CLI.hpp>"],
    "game/flow/Bad.cpp": ['#include "app/AppOptions.h"', "#include <btBulletDynamicsCommon.h>",
                          "#include <DetourCrowd.h>", "#include <epoxy/gl.h>", "#include <stb_image.h>",
                          "#include <gif_lib.h>", "#include <glm/glm.hpp>", "#include <gtest/gtest.h>"],
    "game/studio/Db.cpp": ["#include <sqlite3.h>", "#include <SQLiteCpp/SQLiteCpp.h>"],
    "samples/demo/main.cpp": ['#include "engine/render/Camera.h"', '#include "tests/support/TempDir.h"'],
    "tests/engine/platform/PrefsStoreTest.cpp": ["#include <gtest/gtest.h>", "#include <SQLiteCpp/Database.h>",
                                                 '#include "engine/tube/Tube.h"'],
    "tests/game/flow/FlowTest.cpp": ["#include <sqlite3.h>"],
    "app/main.cpp": ["#include <CLI/CLI.hpp>", '#include "game/flow/GameManager.h"'],
    "bench/engine/Bench.cpp": ["#include <benchmark/benchmark.h>"],
}

ABOVE = "so the arrow runs up (hand it in through a setter or a registration)"
EXPECTED = [
    f'engine/core/Up.cpp:2: includes "engine/render/Camera.h": engine/core sits below engine/render in the room order, {ABOVE}',
    'engine/newroom/Thing.cpp:1: engine/newroom is not in the room order (tools/house/check_includes.py, docs/engine_rooms.md)',
    'engine/physics/Relative.cpp:1: includes "../../game/flow/GameManager.h": engine/ never includes game/',
    "engine/platform/Http.cpp:1: includes <sqlite3.h>: SQLite headers belong in game/studio, engine/platform/PrefsStore only",
    "engine/render/Sdl.cpp:1: includes <SDL.h>: SDL headers belong in engine/platform only",
    'engine/ui/Game.cpp:1: includes "game/flow/GameManager.h": engine/ never includes game/',
    'game/flow/Bad.cpp:1: includes "app/AppOptions.h": game/ never includes app/',
    "game/flow/Bad.cpp:2: includes <btBulletDynamicsCommon.h>: Bullet headers belong in engine/physics only",
    "game/flow/Bad.cpp:3: includes <DetourCrowd.h>: Recast/Detour headers belong in engine/nav only",
    "game/flow/Bad.cpp:4: includes <epoxy/gl.h>: GL/epoxy headers belong in engine/render only",
    "game/flow/Bad.cpp:5: includes <stb_image.h>: stb headers belong in engine/render only",
    "game/flow/Bad.cpp:6: includes <gif_lib.h>: giflib headers belong in engine/render, tests/support/GifFileCheck only",
    "game/flow/Bad.cpp:7: includes <glm/glm.hpp>: glm headers belong in engine/math only",
    "game/flow/Bad.cpp:8: includes <gtest/gtest.h>: GoogleTest headers belong in tests only",
    "game/flow/GameManager.h:2: includes <SQLiteCpp/Database.h>: SQLite headers belong in game/studio, engine/platform/PrefsStore only",
    "game/flow/GameManager.h:3: includes <CLI/CLI.hpp>: CLI11 headers belong in app only",
    'samples/demo/main.cpp:2: includes "tests/support/TempDir.h": samples/ never includes tests/',
    "tests/game/flow/FlowTest.cpp:1: includes <sqlite3.h>: SQLite headers belong in game/studio, engine/platform/PrefsStore only",
]


def write(root, tree):
    for path, lines in tree.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write("\n".join(lines) + "\n")


def run(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        write(root, TREE)
        r = run(root)
        got = r.stdout.splitlines()
        if r.returncode != 1:
            failures.append(f"exit code {r.returncode} on a tree with breaches, expected 1")
        for line in sorted(set(EXPECTED) - set(got)):
            failures.append(f"missed: {line}")
        for line in sorted(set(got) - set(EXPECTED)):
            failures.append(f"unexpected: {line}")
    with tempfile.TemporaryDirectory() as root:
        write(root, {p: l for p, l in TREE.items() if p in ("engine/core/Good.cpp", "engine/platform/PrefsStore.cpp",
                                                             "game/studio/Db.cpp", "bench/engine/Bench.cpp")})
        r = run(root)
        if r.returncode != 0 or r.stdout:
            failures.append(f"a clean tree failed ({r.returncode}): {r.stdout}")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
