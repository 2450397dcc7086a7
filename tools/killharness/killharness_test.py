#!/usr/bin/env python3
"""The kill harness against stand-in programs that behave well or lose, damage or leave behind what a faulty
game would: each fault must be counted, and the good one must pass."""
import os
import stat
import subprocess
import sys
import tempfile

HARNESS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "killharness.py")

# A stand-in for the game: "--autoplay" plays (the level goes up and is committed), "--frames" is the start
# the harness checks with, where FAULT does its damage. Like the game it never shows a half-made store: each is
# built aside and renamed into place, and what a kill left aside is cleared at the next start.
FAKE = r'''#!/usr/bin/env python3
import glob, os, sqlite3, sys, time
args = sys.argv[1:]
folder = args[args.index("--data-dir") + 1]
fault = os.environ.get("FAULT", "")
for left in glob.glob(os.path.join(folder, "*.part*")):
    os.remove(left)
def made(name, schema, wal):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        new = sqlite3.connect(path + ".part")
        if wal:
            new.execute("PRAGMA journal_mode=WAL")
        new.execute(schema)
        new.commit()
        new.close()
        os.rename(path + ".part", path)
    return path
db = sqlite3.connect(made("prefs.sqlite",
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", True))
made("cache.tmp", "CREATE TABLE GameSettings (id INTEGER PRIMARY KEY, name TEXT, value TEXT)", False)
def level():
    row = db.execute("SELECT value FROM prefs WHERE key = 'Current Fake Level'").fetchone()
    return row[0] if row else 1
def put(key, value):
    db.execute("INSERT OR REPLACE INTO prefs VALUES (?, ?)", (key, value))
    db.commit()
if "--autoplay" in args:
    while True:
        put("Current Fake Level", level() + 1)
        time.sleep(0.01)
open(os.path.join(folder, "inkbrawl.log"), "w").close()
if fault == "regress":
    put("Current Fake Level", 1)
elif fault == "partial":
    open(os.path.join(folder, "cache.tmp.part"), "w").write("half")
elif fault == "damage":
    db.close()
    with open(os.path.join(folder, "prefs.sqlite"), "r+b") as f:
        f.seek(0)
        f.write(b"garbage" * 200)
elif fault == "log":
    open(os.path.join(folder, "inkbrawl.log"), "w").write("[error] Prefs: x is damaged (y)\n")
'''


def run(fault, folder):
    fake = os.path.join(folder, "fake-inkbrawl")
    with open(fake, "w") as f:
        f.write(FAKE)
    os.chmod(fake, os.stat(fake).st_mode | stat.S_IEXEC)
    env = dict(os.environ, FAULT=fault)
    # Seed 1 makes both kills play kills: each comes after a commit, however slowly the stand-in starts, so
    # "regress" always has a level to move back.
    return subprocess.run([sys.executable, HARNESS, "--bin", fake, "--kills", "2", "--max-seconds", "0.4",
                           "--seed", "1"],
                          capture_output=True, text=True, env=env, timeout=120)


def main():
    cases = [("", 0, None), ("regress", 1, "lost values 0"), ("partial", 1, "partial files 0"),
             ("damage", 1, "corrupt stores 0"), ("log", 1, "failed starts 0")]
    bad = 0
    with tempfile.TemporaryDirectory() as folder:
        for fault, code, clean in cases:
            r = run(fault, folder)
            counted = clean is None or clean not in r.stdout
            if r.returncode != code or not counted:
                bad += 1
                print(f"FAULT={fault or 'none'}: exit {r.returncode} (want {code}); {r.stdout.strip()} "
                      f"{r.stderr.strip()[:400]}")
    print(f"{len(cases) - bad} passed, {bad} failed")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
