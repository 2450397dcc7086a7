#!/usr/bin/env python3
"""memwatch against a stand-in that logs level starts as the game does and keeps or frees memory per level:
growth must fail the flatness check, a steady program must pass it, and --trim must answer at every level."""
import json
import os
import stat
import subprocess
import sys
import tempfile

MEMWATCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "memwatch.py")

# Six levels; each keeps GROW_MB more (touched, so resident) or, without GROW_MB, works in the same buffer.
# The start line follows the level's allocation, so that the sample taken on it sees it.
FAKE = r'''#!/usr/bin/env python3
import os, sys, time
folder = sys.argv[sys.argv.index("--data-dir") + 1]
grow = int(os.environ.get("GROW_MB", "0"))
kept, work = [], bytearray(4 << 20)
with open(os.path.join(folder, "inkbrawl.log"), "w") as log:
    log.write("Starting\n")
    for level in range(1, 7):
        if grow:
            kept.append(bytearray(grow << 20))
            for i in range(0, len(kept[-1]), 4096):
                kept[-1][i] = 1
        for i in range(0, len(work), 4096):
            work[i] = level
        log.write(f"<b>[Velka Events] </b>Start: Level_{level:03d}_r0\n")
        log.flush()
        time.sleep(0.15)
'''


def run(folder, extra, grow):
    fake = os.path.join(folder, "fake-inkbrawl")
    with open(fake, "w") as f:
        f.write(FAKE)
    os.chmod(fake, os.stat(fake).st_mode | stat.S_IEXEC)
    report = os.path.join(folder, "report.json")
    env = dict(os.environ, GROW_MB=str(grow))
    done = subprocess.run([sys.executable, MEMWATCH, "--warmup", "1", "--interval", "0.05", "--json", report,
                           "--flat-mb", "2"] + extra + ["--", fake], capture_output=True, text=True, env=env,
                          timeout=60)
    with open(report) as f:
        return done, json.load(f)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for grow, extra, want_exit in ((5, [], 1), (0, [], 0), (0, ["--trim"], 0)):
            done, report = run(folder, extra, grow)
            what = f"grow {grow} MB a level {' '.join(extra)}"
            names = [lv["name"] for lv in report["levels"]]
            if names != [f"Level_{i:03d}_r0" for i in range(1, 7)]:
                failures.append(f"{what}: level starts read as {names}")
            if done.returncode != want_exit:
                failures.append(f"{what}: exit {done.returncode}, not {want_exit}\n{done.stdout}{done.stderr}")
            per_level = report["summary"]["rss"]["per_level"]
            if grow and not grow - 1 < per_level < grow + 1:
                failures.append(f"{what}: slope {per_level:.2f} MB a level")
            if "--trim" in extra and not all("trimmed_rss" in lv for lv in report["levels"]):
                failures.append(f"{what}: a level without its trimmed figure")
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
