#!/usr/bin/env python3
"""Runs the game and watches its resident memory: over time, and at the start of each level.

  tools/memwatch/memwatch.py [--warmup N] [--interval S] [--trim] [--json FILE] [--max-mb M] [--flat-mb F]
      [--figure rss|anon] -- build/inkbrawl --headless --autoplay 50

The program gets a fresh temporary data folder unless its arguments name one (--data-dir). Level starts are
read from the log the game writes into that folder ("Start: Level_..."), which it flushes line by line. At
each start, and every --interval seconds between, the tool reads /proc/PID/status (VmRSS, RssAnon, RssFile,
RssShmem, VmHWM) and /proc/PID/smaps_rollup (Pss, Private_Dirty).

Prints one row per level (RSS and its parts when the level started) and a summary: the peak, and after the
first N levels (warm-up: content and caches loading) the spread of the level-start RSS, its slope per level
(least squares) and the slope of every sample over time. File-backed pages (the program's code and libraries)
leave RSS when the kernel reclaims them on a machine short of memory and come back later, so the anonymous
part is the one that tells the program's own growth. --trim asks the program's allocator to give back what
it holds free (malloc_trim(0), from a helper preloaded into it) right after each level-start sample, and
samples again: the difference is memory the allocator kept, not memory the program uses. Exits 1 when
--max-mb or --flat-mb is given and not met, 2 when the program failed.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

LEVEL_START = re.compile(r"Start: (Level_\S+)")
LOG_NAME = "inkbrawl.log"
STATUS_FIELDS = ("VmRSS", "RssAnon", "RssFile", "RssShmem", "VmHWM")
ROLLUP_FIELDS = ("Pss", "Private_Dirty")


def read_kb_fields(path, names):
    """The named "Key:   123 kB" fields of a /proc file, in MB; None when the process is gone."""
    values = {}
    try:
        with open(path) as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in names:
                    values[key] = int(rest.split()[0]) / 1024.0
    except (OSError, ValueError, IndexError):
        return None
    return values


def sample(pid, started):
    status = read_kb_fields(f"/proc/{pid}/status", STATUS_FIELDS)
    if not status or not status.get("VmRSS"):
        return None
    status.update(read_kb_fields(f"/proc/{pid}/smaps_rollup", ROLLUP_FIELDS) or {})
    status["t"] = time.monotonic() - started
    return status


# Preloaded into the program for --trim: a thread that calls malloc_trim(0) for each byte read from the
# fifo named in MEMWATCH_TRIM and answers with one byte on MEMWATCH_TRIMMED (a thread, not a signal handler:
# malloc_trim takes the allocator's locks).
TRIM_HELPER = r"""
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>
static void* serve(void* unused) {
  (void)unused;
  int in = open(getenv("MEMWATCH_TRIM"), O_RDONLY), out = open(getenv("MEMWATCH_TRIMMED"), O_WRONLY);
  char c;
  while (in >= 0 && out >= 0 && read(in, &c, 1) == 1) {
    malloc_trim(0);
    if (write(out, &c, 1) != 1) break;
  }
  return 0;
}
__attribute__((constructor)) static void start(void) {
  if (!getenv("MEMWATCH_TRIM")) return;
  pthread_t t;
  if (pthread_create(&t, 0, serve, 0) == 0) pthread_detach(t);
}
"""


class Trimmer:
    """Builds the trim helper and sets up the program's environment for it; trim() waits for the answer."""

    def __init__(self, folder):
        source, self.library = os.path.join(folder, "trim.c"), os.path.join(folder, "trim.so")
        with open(source, "w") as f:
            f.write(TRIM_HELPER)
        cc = shutil.which("cc") or shutil.which("gcc")
        if not cc or subprocess.run([cc, "-shared", "-fPIC", "-O1", "-o", self.library, source, "-lpthread"]).returncode:
            raise SystemExit("memwatch: --trim needs a C compiler")
        self.ask, self.answer = os.path.join(folder, "trim.fifo"), os.path.join(folder, "trimmed.fifo")
        os.mkfifo(self.ask)
        os.mkfifo(self.answer)
        self.to, self.back = None, None

    def env(self):
        preload = " ".join(filter(None, [self.library, os.environ.get("LD_PRELOAD")]))
        return dict(os.environ, LD_PRELOAD=preload, MEMWATCH_TRIM=self.ask, MEMWATCH_TRIMMED=self.answer)

    def trim(self):
        if self.to is None:  # the helper opens its end as the program starts; these block until it has
            self.to = os.open(self.ask, os.O_WRONLY)
            self.back = os.open(self.answer, os.O_RDONLY)
        os.write(self.to, b"t")
        os.read(self.back, 1)

    def close(self):
        for fd in (self.to, self.back):
            if fd is not None:
                os.close(fd)


def slope(xs, ys):
    """Least-squares slope of ys over xs (0 with fewer than two distinct xs)."""
    n = len(xs)
    if n < 2:
        return 0.0
    mx, my = sum(xs) / n, sum(ys) / n
    sxx = sum((x - mx) ** 2 for x in xs)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sxx if sxx else 0.0


def settle(levels, key, warmup):
    """Spread, first, last and slope per level of one figure over the levels after `warmup`."""
    settled = [lv for lv in levels if lv["index"] > warmup and key in lv]
    if not settled:
        return None
    values = [lv[key] for lv in settled]
    return {"first": values[0], "last": values[-1], "spread": max(values) - min(values),
            "per_level": slope([lv["index"] for lv in settled], values)}


def summarise(levels, samples, warmup):
    """The peak, and after `warmup` levels the spread and slopes of the level-start figures (RSS, its anonymous
    part, and both after trimming when there is that) and of every RSS sample over time."""
    peak = max((s.get("VmHWM", s["VmRSS"]) for s in samples), default=0.0)
    out = {"levels": len(levels), "warmup": warmup, "peak_mb": peak, "mb_per_minute": None,
           "settled_levels": sum(1 for lv in levels if lv["index"] > warmup)}
    for key in ("rss", "anon", "trimmed_rss", "trimmed_anon"):
        out[key] = settle(levels, key, warmup)
    if out["settled_levels"]:
        since = next(lv["t"] for lv in levels if lv["index"] > warmup)
        after = [s for s in samples if s["t"] >= since]
        out["mb_per_minute"] = 60.0 * slope([s["t"] for s in after], [s["VmRSS"] for s in after])
    return out


def program_with_data_dir(program):
    """The program's arguments with a data folder (a fresh temporary one unless named), and that folder."""
    if "--data-dir" in program:
        i = program.index("--data-dir")
        if i + 1 >= len(program):
            raise SystemExit("memwatch: --data-dir needs a folder")
        return program, program[i + 1], None
    folder = tempfile.mkdtemp(prefix="inkbrawl-memwatch-")
    return program + ["--data-dir", folder], folder, folder


def watch(program, folder, interval, trimmer):
    proc = subprocess.Popen(program, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=trimmer.env() if trimmer else None)
    started = time.monotonic()
    samples, levels = [], []
    log_path, log, pending = os.path.join(folder, LOG_NAME), None, ""
    next_sample = 0.0
    try:
        while proc.poll() is None:
            if log is None and os.path.exists(log_path):
                log = open(log_path, errors="replace")
            chunk = log.read() if log else ""
            pending += chunk
            lines = pending.split("\n")
            pending = lines.pop()  # an unfinished line waits for its end
            for line in lines:
                m = LEVEL_START.search(line)
                if not m:
                    continue
                s = sample(proc.pid, started)
                if not s:
                    break
                samples.append(s)
                level = {"index": len(levels) + 1, "name": m.group(1), "t": s["t"], "rss": s["VmRSS"],
                         "anon": s.get("RssAnon", 0.0), "file": s.get("RssFile", 0.0),
                         "shmem": s.get("RssShmem", 0.0), "pss": s.get("Pss", 0.0)}
                if trimmer:
                    trimmer.trim()
                    after = sample(proc.pid, started)
                    if after:
                        samples.append(after)
                        level["trimmed_rss"], level["trimmed_anon"] = after["VmRSS"], after.get("RssAnon", 0.0)
                levels.append(level)
            now = time.monotonic() - started
            if now >= next_sample:
                s = sample(proc.pid, started)
                if s:
                    samples.append(s)
                next_sample = now + interval
            time.sleep(0.02)
    finally:
        if proc.poll() is None:
            proc.kill()
        proc.wait()
        if log:
            log.close()
    return proc.returncode, samples, levels


def print_report(levels, summary, code, out):
    trimmed = any("trimmed_rss" in lv for lv in levels)
    head = f"{'level':>5} {'name':<18} {'t s':>7} {'RSS MB':>8} {'anon':>7} {'file':>7} {'shmem':>7} {'PSS':>7}"
    print(head + (f" {'trim RSS':>8} {'anon':>7}" if trimmed else ""), file=out)
    for lv in levels:
        row = (f"{lv['index']:>5} {lv['name']:<18} {lv['t']:>7.1f} {lv['rss']:>8.1f} {lv['anon']:>7.1f} "
               f"{lv['file']:>7.1f} {lv['shmem']:>7.1f} {lv['pss']:>7.1f}")
        if trimmed:
            row += f" {lv.get('trimmed_rss', 0.0):>8.1f} {lv.get('trimmed_anon', 0.0):>7.1f}"
        print(row, file=out)
    print(f"exit {code}, {summary['levels']} levels, peak {summary['peak_mb']:.1f} MB", file=out)
    if not summary["settled_levels"]:
        print(f"no level after the {summary['warmup']} warm-up levels: no slope", file=out)
        return
    print(f"after {summary['warmup']} warm-up levels ({summary['settled_levels']} levels), level starts, "
          f"RSS over time {summary['mb_per_minute']:+.2f} MB/min:", file=out)
    for key, name in (("rss", "RSS"), ("anon", "anonymous"), ("trimmed_rss", "RSS trimmed"),
                      ("trimmed_anon", "anonymous trimmed")):
        f = summary[key]
        if f:
            print(f"  {name:<18} {f['first']:7.1f} -> {f['last']:7.1f} MB, spread {f['spread']:5.2f} MB, "
                  f"slope {f['per_level']:+.3f} MB/level", file=out)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--warmup", type=int, default=3, help="levels left out of the spread and slopes")
    ap.add_argument("--interval", type=float, default=0.5, help="seconds between samples")
    ap.add_argument("--trim", action="store_true", help="malloc_trim(0) after each level-start sample")
    ap.add_argument("--json", help="write the levels, samples and summary to FILE")
    ap.add_argument("--max-mb", type=float, help="fail when the peak RSS is above this")
    ap.add_argument("--flat-mb", type=float, help="fail when the settled level starts spread more than this")
    ap.add_argument("--figure", choices=("rss", "anon"), default="rss",
                    help="what --flat-mb checks: all resident pages, or the anonymous ones only (the program's "
                         "own; file pages come and go with the kernel's reclaim on a busy machine)")
    ap.add_argument("program", nargs=argparse.REMAINDER, help="-- the program and its arguments")
    args = ap.parse_args(argv)
    program = args.program[1:] if args.program[:1] == ["--"] else args.program
    if not program:
        ap.error("no program to run")
    program, folder, made = program_with_data_dir(program)
    helper_folder = tempfile.mkdtemp(prefix="inkbrawl-memwatch-trim-") if args.trim else None
    trimmer = Trimmer(helper_folder) if args.trim else None
    try:
        code, samples, levels = watch(program, folder, args.interval, trimmer)
    finally:
        if trimmer:
            trimmer.close()
        for f in (made, helper_folder):
            if f:
                shutil.rmtree(f, ignore_errors=True)
    summary = summarise(levels, samples, args.warmup)
    print_report(levels, summary, code, sys.stdout)
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"program": program, "exit": code, "summary": summary, "levels": levels,
                       "samples": samples}, f, indent=1)
    if code != 0:
        return 2
    failed = False
    if args.max_mb is not None and summary["peak_mb"] > args.max_mb:
        print(f"peak {summary['peak_mb']:.1f} MB is over {args.max_mb} MB", file=sys.stderr)
        failed = True
    settled = summary[args.figure]
    if args.flat_mb is not None and (not settled or settled["spread"] > args.flat_mb):
        print(f"level starts ({args.figure}) are not flat within {args.flat_mb} MB", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
