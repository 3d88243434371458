#!/usr/bin/env python3
"""Start-up of Quantix beside a bare Qt Widgets window, under one Xvfb server.

Each run is a fresh process told its launch time in QUANTIX_EXIT_WHEN_SHOWN; it prints the
nanoseconds until its main window was first exposed and drawn, then ends. Runs of the two
programs alternate; the figures are medians (and ranges) over the runs, the peak heap comes
from the preloaded counter (bench_heap_peak) in separate runs, and the peak resident size from
the kernel.

usage: bench/startup.py [BUILD_DIR] [RUNS]     (default build/default, 31 runs: a single start
varies by several milliseconds on a virtual machine, and 15 runs left the ratio within ±0.07)
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/default")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 31
quantix = os.path.join(build, "bin", "quantix")
bare = os.path.join(build, "bench", "bench_bare_window")
make = os.path.join(build, "bench", "bench_make_startup_packages")
heap = os.path.join(build, "bench", "libbench_heap_peak.so")


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=[write],
                              stderr=subprocess.DEVNULL)
    os.close(write)
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        display += chunk
    os.close(read)
    return server, ":" + display.decode().strip()


def run_once(argv, env, preload=False):
    env = dict(env)
    if preload:
        env["LD_PRELOAD"] = heap
    env["QUANTIX_EXIT_WHEN_SHOWN"] = str(time.monotonic_ns())
    child = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, err = child.communicate(timeout=60)
    shown = re.search(rb"shown_ns=(\d+)", out)
    if child.returncode != 0 or not shown:
        sys.exit("%s failed (%s): %s" % (argv[0], child.returncode, err.decode()[-500:]))
    peak = re.search(rb"heap_peak=(\d+)", err)
    return int(shown.group(1)) / 1e6, int(peak.group(1)) if peak else None


def rss_once(argv, env):
    env = dict(env)
    env["QUANTIX_EXIT_WHEN_SHOWN"] = str(time.monotonic_ns())
    child = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    return usage.ru_maxrss / 1024.0


def describe(values):
    return "%.1f (%.1f-%.1f)" % (statistics.median(values), min(values), max(values))


def main():
    server, display = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        env.pop("LD_PRELOAD", None)
        with tempfile.TemporaryDirectory() as folder:
            listing = subprocess.run([make, folder], check=True, capture_output=True,
                                     text=True).stdout
            first36 = int(re.search(r"36: \d+ categories, first has (\d+) units", listing)
                          .group(1))
            cases = [("36 categories", os.path.join(folder, "36"), first36),
                     ("10,000-unit category shown", os.path.join(folder, "10000"), 10000)]
            print("runs per program and case: %d (interleaved), Xvfb %s" % (runs, display))
            for name, dir_, rows in cases:
                qenv = dict(env, QUANTIX_PROGRAM_DIR=dir_)
                q_argv, b_argv = [quantix], [bare, str(rows)]
                run_once(q_argv, qenv)  # warm the caches
                run_once(b_argv, env)
                qt, bt = [], []
                for _ in range(runs):
                    qt.append(run_once(q_argv, qenv)[0])
                    bt.append(run_once(b_argv, env)[0])
                qh, bh, qr, br = [], [], [], []
                for _ in range(3):
                    qh.append(run_once(q_argv, qenv, preload=True)[1])
                    bh.append(run_once(b_argv, env, preload=True)[1])
                    qr.append(rss_once(q_argv, qenv))
                    br.append(rss_once(b_argv, env))
                print("\n%s (bare table: %d rows)" % (name, rows))
                print("  to mapped window, ms: Quantix %s   bare %s   ratio %.2f"
                      % (describe(qt), describe(bt),
                         statistics.median(qt) / statistics.median(bt)))
                mq, mb = statistics.median(qh) / 2**20, statistics.median(bh) / 2**20
                print("  heap peak, MB:        Quantix %.2f   bare %.2f   ratio %.2f"
                      % (mq, mb, mq / mb))
                rq, rb = statistics.median(qr), statistics.median(br)
                print("  peak resident, MB:    Quantix %.1f   bare %.1f   ratio %.2f"
                      % (rq, rb, rq / rb))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
