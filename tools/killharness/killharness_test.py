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
# the harness checks with, where FAULT does its damage.
FAKE = r'''#!/usr/bin/env python3
import os, sqlite3, sys, time
args = sys.argv[1:]
folder = args[args.index("--data-dir") + 1]
fault = os.environ.get("FAULT", "")
db = sqlite3.connect(os.path.join(folder, "prefs.sqlite"))
db.execute("PRAGMA journal_mode=WAL")
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
db.commit()
work = sqlite3.connect(os.path.join(folder, "cache.tmp"))
work.execute("CREATE TABLE IF NOT EXISTS GameSettings (id INTEGER PRIMARY KEY, name TEXT, value TEXT)")
work.commit()
work.close()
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
    return subprocess.run([sys.executable, HARNESS, "--bin", fake, "--kills", "2", "--max-seconds", "0.4"],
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
