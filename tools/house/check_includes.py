#!/usr/bin/env python3
"""The include rules of the house, checked over the source tree.

    check_includes.py [ROOT]

Prints one "file:line: message" per broken rule and exits 1 when there is any; ROOT defaults to the checkout
this script lives in. The rules:
  - engine/ and samples/ never include game/, app/, bench/ or tests/; game/ never includes app/, bench/, tests/;
  - an engine room includes only itself and the rooms below it in ENGINE_ROOMS (docs/engine_rooms.md);
  - a third-party library's headers appear only in the rooms that wrap it (THIRD_PARTY).
For third-party headers a file under tests/ or bench/ counts as the room its path mirrors
(tests/engine/platform/X.cpp as engine/platform's), so a room's own tests may reach what the room wraps.
"""
import os
import re
import sys

# Lowest first: a room may include rooms to its left, never to its right.
ENGINE_ROOMS = ["math", "routine", "input", "core", "content", "tween", "anim",
                "physics", "nav", "platform", "audio", "render", "tube", "camera", "ui"]

# Top folders and the top folders they must never include.
NEVER = {
    "engine": ["game", "app", "bench", "tests", "samples"],
    "samples": ["game", "app", "bench", "tests"],
    "game": ["app", "bench", "tests", "samples"],
}

# (library, header pattern, owners). An owner ending in "/" is a room; otherwise it is a file stem, so that
# "engine/platform/PrefsStore" covers PrefsStore.h, PrefsStore.cpp and the store's own tests.
THIRD_PARTY = [
    ("Bullet", r"(btBullet\w*\.h|Bullet\w*/.*|LinearMath/.*)", ["engine/physics/"]),
    ("Recast/Detour", r"(Recast\w*\.h|Detour\w*\.h|recastnavigation/.*)", ["engine/nav/"]),
    ("SDL", r"(SDL\w*\.h|SDL2/.*)", ["engine/platform/"]),
    ("GL/epoxy", r"(epoxy/.*|GL/.*|GLES\d*/.*|EGL/.*|KHR/.*)", ["engine/render/"]),
    ("stb", r"(stb_\w+\.h|stb/.*)", ["engine/render/"]),
    ("SQLite", r"(sqlite3\.h|SQLiteCpp/.*)", ["game/studio/", "engine/platform/PrefsStore"]),
    ("giflib", r"gif_lib\.h", ["engine/render/", "tests/support/GifFileCheck"]),
    ("glm", r"glm/.*", ["engine/math/"]),
    ("tweeny", r"tweeny/.*", ["engine/tween/"]),
    ("libcurl", r"curl/.*", ["engine/platform/"]),
    ("CLI11", r"CLI/.*", ["app/"]),
    ("GoogleTest", r"(gtest|gmock)/.*", ["tests/"]),
    ("Google Benchmark", r"benchmark/.*", ["bench/"]),
]
THIRD_PARTY = [(name, re.compile(pattern + r"$"), owners) for name, pattern, owners in THIRD_PARTY]

SCANNED = ["engine", "samples", "game", "app", "tools", "tests", "bench"]
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def owner_path(rel):
    """The path a file answers for: tests/ and bench/ files stand for the room they mirror."""
    for top in ("tests/", "bench/"):
        if rel.startswith(top):
            rest = rel[len(top):]
            if rest.split("/")[0] in ("engine", "game", "app", "samples"):
                return rest
    return rel


def resolve(root, rel, target):
    """A quoted include as a path from ROOT: relative to the including file when it exists there."""
    here = os.path.normpath(os.path.join(os.path.dirname(rel), target))
    if not here.startswith("..") and os.path.isfile(os.path.join(root, here)):
        return here.replace(os.sep, "/")
    return os.path.normpath(target).replace(os.sep, "/")


def check_line(root, rel, bracket, target):
    owner = owner_path(rel)
    parts = rel.split("/")
    top = parts[0]
    problems = []
    for name, pattern, owners in THIRD_PARTY:
        if pattern.match(target):
            if not any(owner.startswith(o) or rel.startswith(o) for o in owners):
                where = ", ".join(o.rstrip("/") for o in owners)
                problems.append(f'includes <{target}>: {name} headers belong in {where} only')
            return problems
    if bracket != '"':
        return problems
    path = resolve(root, rel, target)
    target_top = path.split("/")[0]
    if target_top in NEVER.get(top, []):
        problems.append(f'includes "{target}": {top}/ never includes {target_top}/')
    if top == "engine" and len(parts) > 2 and target_top == "engine" and path.count("/") >= 2:
        room, target_room = parts[1], path.split("/")[1]
        if room not in ENGINE_ROOMS:
            problems.append(f"engine/{room} is not in the room order (tools/house/check_includes.py, "
                            "docs/engine_rooms.md)")
        elif target_room not in ENGINE_ROOMS:
            problems.append(f'includes "{target}": engine/{target_room} is not in the room order')
        elif ENGINE_ROOMS.index(target_room) > ENGINE_ROOMS.index(room):
            problems.append(f'includes "{target}": engine/{room} sits below engine/{target_room} in the room '
                            "order, so the arrow runs up (hand it in through a setter or a registration)")
    return problems


def check(root):
    problems = []
    for top in SCANNED:
        base = os.path.join(root, top)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for fn in sorted(filenames):
                if not fn.endswith(SOURCE):
                    continue
                full = os.path.join(dirpath, fn)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            for p in check_line(root, rel, m.group(1), m.group(2).strip()):
                                problems.append(f"{rel}:{number}: {p}")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__))))
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include rule(s) broken", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
