#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments and checks that nothing a player earned is lost.

Each data folder sees a chain of runs: the program plays headless (the autopilot, so levels are won, coins
picked up and progress saved all the time) and is killed after a random delay, short (start-up: the stores
opening, the working database being copied) or longer (play and saving; such a kill waits for the run's first
commit to the preference store, so that a slow start-up cannot turn it into another start-up kill). Every few
runs the working database is removed first, so that its copy from the shipped one is killed too. After each
kill:

  - the preference store and the working database pass SQLite's integrity check (read from copies, so that the
    check itself changes nothing);
  - a committed value never goes back: the shown and real level numbers never fall, and first-run coins
    granted, an unlocked item and a level-index repair stay done;
  - a normal start on the folder opens both stores with no error (no "damaged", "empty" or "cannot" line in
    its log) and keeps every value;
  - after that start no partial file is left: no copy in progress (*.part), no store moved aside
    (*.corrupt-*), no rollback journal.

  tools/killharness/killharness.py --bin build/inkbrawl --kills 1000 --jobs 4
Prints one summary line ("kills N, survived N, corrupt stores N, lost values N, failed starts N, partial
files N"); exits 1 when any check failed, naming each failure on stderr.
"""
import argparse
import glob
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

MONOTONE = ("Current Fake Level", "Real Level")  # level numbers: a win adds one, a loss retries the same
STICKY_PREFIXES = {"InitialCurrencyAdded": 1, "IsItemLocked": 0, "LevelIndexPatchedV": "Yes"}
LOG_FAULTS = ("damaged", "is empty", "cannot save", "Cannot create the working database", "RESET DB")
PARTIAL_PATTERNS = ("*.part", "*.corrupt-*", "*-journal")


def snapshot(folder, name):
    """Rows of one SQLite file (with its -wal), read from a copy; None when absent; raises on damage."""
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return None
    with tempfile.TemporaryDirectory() as tmp:
        shutil.copy(path, os.path.join(tmp, name))
        if os.path.exists(path + "-wal"):
            shutil.copy(path + "-wal", os.path.join(tmp, name + "-wal"))
        db = sqlite3.connect(os.path.join(tmp, name))
        try:
            check = db.execute("PRAGMA integrity_check").fetchone()[0]
            if check != "ok":
                raise sqlite3.DatabaseError("integrity check: " + check)
            if name == "prefs.sqlite":
                return dict(db.execute("SELECT key, value FROM prefs"))
            tables = {r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'")}
            if "GameSettings" not in tables:
                raise sqlite3.DatabaseError("no GameSettings table")
            return tables
        finally:
            db.close()


def wal_state(path):
    """Size and change time of a write-ahead log, or None when there is none."""
    try:
        st = os.stat(path)
        return st.st_size, st.st_mtime_ns
    except OSError:
        return None


WAL_HEADER = 32  # bytes before the first frame: a log of this size holds no commit yet


def wrote_since(path, before):
    """True once the log holds a commit made after `before` was taken (opening a store and starting a write
    make a log with its header only)."""
    now = wal_state(path)
    return now is not None and now[0] > WAL_HEADER and now != before


def went_back(before, after):
    """The committed values of `before` that `after` lost or moved back, as texts."""
    lost = []
    for key, value in before.items():
        now = after.get(key)
        if key in MONOTONE:
            if not isinstance(now, int) or now < value:
                lost.append(f"{key}: {value} -> {now}")
            continue
        for prefix, done in STICKY_PREFIXES.items():
            if key.startswith(prefix) and value == done and now != done:
                lost.append(f"{key}: {value} -> {now}")
    return lost


class Chain:
    """One data folder killed again and again."""

    def __init__(self, args, index, kills):
        self.args, self.index, self.kills = args, index, kills
        self.rng = random.Random(args.seed * 1000 + index)
        self.folder = tempfile.mkdtemp(prefix=f"inkbrawl-kill-{index}-")
        self.counts = dict(kills=0, survived=0, corrupt=0, lost=0, failedStarts=0, partial=0)
        self.failures = []
        self.committed = {}

    def fail(self, what, kind):
        self.counts[kind] += 1
        self.failures.append(f"chain {self.index}, kill {self.counts['kills']}: {what}")

    def program(self, extra):
        return [self.args.bin, "--headless", "--fixed-dt", "--data-dir", self.folder] + extra

    def read_stores(self, when):
        try:
            prefs = snapshot(self.folder, "prefs.sqlite")
            snapshot(self.folder, "cache.tmp")
            return prefs or {}
        except sqlite3.Error as e:
            self.fail(f"{when}: a store is damaged: {e}", "corrupt")
            return None

    def check_values(self, prefs, when):
        lost = went_back(self.committed, prefs)
        for what in lost:
            self.fail(f"{when}: {what}", "lost")
        # What is on disk now is committed: later runs must keep it.
        for key, value in prefs.items():
            if key in MONOTONE and isinstance(value, int):
                self.committed[key] = max(value, self.committed.get(key, value))
            elif any(key.startswith(p) and value == d for p, d in STICKY_PREFIXES.items()):
                self.committed[key] = value
        return not lost

    def one_kill(self):
        n = self.counts["kills"] + 1
        if n % self.args.remove_db_every == 0:
            for f in glob.glob(os.path.join(self.folder, "cache.tmp*")):
                os.remove(f)
        startup = self.rng.random() < 0.3
        delay = self.rng.uniform(0.0, 0.25) if startup else self.rng.uniform(0.25, self.args.max_seconds)
        seed = str(self.rng.randrange(1, 1 << 30))
        wal = os.path.join(self.folder, "prefs.sqlite-wal")
        before = wal_state(wal)
        proc = subprocess.Popen(self.program(["--autoplay", "100000", "--seed", seed]),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        launched = time.monotonic()
        if startup:
            time.sleep(delay)
        else:
            # A kill meant for play must not land before the program has saved anything: on a loaded machine
            # its start-up can outlast the whole delay, and such a kill would test the start-up again while
            # the checks that need committed values would have none.
            limit = launched + self.args.save_wait
            while proc.poll() is None and time.monotonic() < limit and not wrote_since(wal, before):
                time.sleep(0.005)
            time.sleep(max(0.0, launched + delay - time.monotonic()))
        if proc.poll() is not None:
            self.fail(f"the program ended by itself (exit {proc.returncode}) before the kill", "failedStarts")
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        self.counts["kills"] += 1
        ok = True
        prefs = self.read_stores("after the kill")
        ok = prefs is not None and self.check_values(prefs, "after the kill") and ok
        # A normal start on what the kill left: both stores open, nothing is lost, nothing partial remains.
        start = subprocess.run(self.program(["--frames", "30"]), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=60)
        log = ""
        try:
            with open(os.path.join(self.folder, "inkbrawl.log"), encoding="utf-8", errors="replace") as f:
                log = f.read()
        except OSError:
            pass
        faults = [line for line in log.splitlines() if any(k in line for k in LOG_FAULTS)]
        if start.returncode != 0 or faults:
            self.fail(f"the start after the kill: exit {start.returncode}; " + " | ".join(faults[:3]),
                      "failedStarts")
            ok = False
        prefs = self.read_stores("after the next start")
        ok = prefs is not None and self.check_values(prefs, "after the next start") and ok
        left = [os.path.basename(p) for pat in PARTIAL_PATTERNS for p in glob.glob(os.path.join(self.folder, pat))]
        if left:
            self.fail("partial files left: " + ", ".join(sorted(left)), "partial")
            ok = False
            for p in left:
                os.remove(os.path.join(self.folder, p))
        if ok:
            self.counts["survived"] += 1

    def run(self):
        try:
            for _ in range(self.kills):
                self.one_kill()
        finally:
            if not self.args.keep:
                shutil.rmtree(self.folder, ignore_errors=True)
        return self


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin", default="build/inkbrawl")
    ap.add_argument("--kills", type=int, default=20, help="kills in all, spread over the jobs")
    ap.add_argument("--jobs", type=int, default=1, help="data folders killed side by side")
    ap.add_argument("--remove-db-every", type=int, default=4, help="remove the working database before every Nth run")
    ap.add_argument("--max-seconds", type=float, default=2.0, help="longest run before its kill")
    ap.add_argument("--save-wait", type=float, default=60.0,
                    help="longest wait for a run meant to be killed in play to save something first")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--keep", action="store_true", help="keep the data folders")
    args = ap.parse_args()
    if not os.access(args.bin, os.X_OK):
        sys.exit(f"no program at {args.bin}")
    per = [args.kills // args.jobs + (1 if i < args.kills % args.jobs else 0) for i in range(args.jobs)]
    started = time.time()
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        chains = list(pool.map(lambda ik: Chain(args, ik[0], ik[1]).run(), enumerate(per)))
    total = {k: sum(c.counts[k] for c in chains) for k in chains[0].counts}
    for c in chains:
        for f in c.failures:
            print(f, file=sys.stderr)
    levels = max((c.committed.get("Current Fake Level", 0) for c in chains), default=0)
    print(f"kills {total['kills']}, survived {total['survived']}, corrupt stores {total['corrupt']}, "
          f"lost values {total['lost']}, failed starts {total['failedStarts']}, partial files {total['partial']}; "
          f"highest level reached {levels}; {time.time() - started:.0f} s")
    sys.exit(0 if total["survived"] == total["kills"] else 1)


if __name__ == "__main__":
    main()
