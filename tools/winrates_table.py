#!/usr/bin/env python3
# The table of tools/winrates: per level its kind and enemies (read from the level templates in play order, as
# content/scenes/Game.json lists them), the idea it brings (docs/level_ideas.tsv), and the autopilot's results
# from the run folders that tools/winrates filled (one report.json per level and seed).
#   winrates_table.py WORK LEVELS [CONTENT_DIR] [IDEAS_TSV]    (LEVELS: comma-separated level numbers)
import collections, json, os, statistics, sys

work, wanted = sys.argv[1], [int(n) for n in sys.argv[2].split(",") if n]
here = os.path.dirname(os.path.abspath(__file__))
content = sys.argv[3] if len(sys.argv) > 3 else os.path.join(here, "..", "content")
ideas_path = sys.argv[4] if len(sys.argv) > 4 else os.path.join(here, "..", "docs", "level_ideas.tsv")

KINDS = {"Stickman": "plain", "FastStickman": "fast", "ToughStickman": "tough", "GiantStickman": "giant"}
DEN_ENEMIES_PER_ROUND = 2  # AutomaticEnemySpawner's kEnemiesPerSpawn


def load(rel):
    with open(os.path.join(content, rel + ".json")) as f:
        return json.load(f)


def child(node, name):
    for c in node.get("children", []):
        if c.get("name") == name:
            return c
    return None


def resolve(node):
    """A level file as loaded: a prefab instance gets its template, its overrides, its added children."""
    if "prefab" not in node:
        return node
    base = resolve(json.loads(json.dumps(load(node["prefab"]))))
    for comp in node.get("components", []):
        for have in base.get("components", []):
            if have["type"] == comp["type"]:
                have.update({k: v for k, v in comp.items() if k != "type"})
    for path, over in node.get("set", {}).items():
        target = base
        for part in path.split("/"):
            target = child(target, part) if target else None
        if target is None:
            continue
        for comp in over.get("components", []):
            for have in target.get("components", []):
                if have["type"] == comp["type"]:
                    have.update({k: v for k, v in comp.items() if k != "type"})
        target.setdefault("children", []).extend(over.get("children", []))
    for add in node.get("children", []):
        same = child(base, add.get("name"))
        if same is not None and "prefab" not in add:
            same.setdefault("children", []).extend(add.get("children", []))
        else:
            base.setdefault("children", []).append(add)
    return base


def walk(node):
    yield node
    for c in node.get("children", []):
        yield from walk(c)


def describe(rel):
    level = resolve(load(rel))
    types = [c["type"] for n in walk(level) for c in n.get("components", [])]
    view = level["components"][0]
    prefabs = [n.get("prefab", "") for n in walk(level)]
    if "BossLevelView" in types:
        kind = "boss"
    elif view.get("levelRewardMultiplier") == 5:
        kind = "bonus"
    elif any(p.startswith("prefabs/base/") for p in prefabs) or "BuildingsManager" in types:
        kind = "base"
    else:
        kind = "normal"
    count = collections.Counter()
    for n in walk(level):
        for c in n.get("components", []):
            rows = []
            if c["type"] == "EnemySpawnPoint":
                rows = c.get("enemyGroups", [])
            elif c["type"] == "LevelEnemyComposition":  # waves laid out by SpawnReplaceHelper
                rows = [s for w in c.get("levelWaves", []) for s in w.get("enemySquads", [])]
            for g in rows:
                name = g["enemyType"].split("/")[-1]
                count[KINDS.get(name, name.lower())] += g.get("enemyCount", 0)
    enemies = f"{sum(count.values())}: " + ", ".join(f"{n} {k}" for k, n in count.most_common()) if count else "0"
    # A den sends its walkers on top of the waves, while the level is played.
    den = collections.Counter()
    placed = [m for n in walk(level) if "prefab" in n for m in walk(resolve(json.loads(json.dumps(n))))]
    for n in list(walk(level)) + placed:
        for c in n.get("components", []):
            if c["type"] == "AutomaticEnemySpawner":
                name = c.get("enemyPrefab", "").split("/")[-1]
                den[KINDS.get(name, name.lower())] += c.get("spawnRounds", 0) * DEN_ENEMIES_PER_ROUND
    if den:
        enemies += " (and " + ", ".join(f"{n} {k}" for k, n in den.most_common()) + " from the den)"
    return kind, enemies


game = json.load(open(os.path.join(content, "scenes", "Game.json")))
levels = next(c["levels"] for r in game["roots"] for c in r.get("components", []) if c["type"] == "GameManager")
ideas = {}
if os.path.exists(ideas_path):
    for line in open(ideas_path):
        if line.strip() and not line.startswith("#"):
            n, _, text = line.rstrip("\n").partition("\t")
            ideas[int(n)] = text



def aim(level):
    """The curve the levels are tuned to: 95 % at level 1 falling evenly to 65 % at level 40."""
    return 95 - 30 * (min(level, 40) - 1) / 39


print("| Level | Kind | New idea | Enemies | Wins | Win rate | Aim | Kills | Play (s) | Won play, median (s) |")
print("|---|---|---|---|---|---|---|---|---|---|")
total = wins_all = 0
for level in wanted:
    rel = levels[(level - 1) % len(levels)].removeprefix("asset:")
    kind, enemies = describe(rel)
    wins = runs = stuck = 0
    kills, fight, won = [], [], []
    for d in sorted(os.listdir(work)):
        if not d.startswith(f"L{level}_"):
            continue
        try:
            rec = json.load(open(os.path.join(work, d, "report.json")))["autoplay"]["levels"][0]
        except (OSError, KeyError, IndexError, ValueError):
            rec = {"result": "stuck"}
        runs += 1
        wins += rec.get("result") == "win"
        stuck += rec.get("result") == "stuck"
        if "enemiesKilled" in rec:
            kills.append(rec["enemiesKilled"])
        play = rec.get("playSeconds", rec.get("fightSeconds"))
        if play:
            fight.append(play)
            if rec.get("result") == "win":
                won.append(play)
    total += runs
    wins_all += wins
    rng = lambda v, f: f"{f(min(v))}..{f(max(v))}" if v else "-"
    rate = f"{100 * wins / runs:.0f} %" if runs else "-"
    median = f"{statistics.median(won):.0f}" if won else "-"
    stuck_note = f" ({stuck} stuck)" if stuck else ""
    print(f"| {level} | {kind} | {ideas.get(level, '')} | {enemies} | {wins}/{runs}{stuck_note} | {rate} | "
          f"{aim(level):.0f} % | "
          f"{rng(kills, int)} | {rng(fight, lambda x: round(x))} | {median} |")
print(f"\nOverall {wins_all}/{total}")
