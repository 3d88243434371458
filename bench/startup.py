#!/usr/bin/env python3
"""Start-up of Quantix beside its floor, a bare Qt Widgets window, under one Xvfb server.

Neither program knows it is measured. Each run is a fresh process started by the outside
observer bench_watch_window, a plain X client that waits until a top-level window of that
process is mapped and viewable and the drawing the server has received for it covers the whole
window (the DAMAGE extension; the most an outside client can tell of "painted" without reading
pixels). The time from just before the start to that moment is the figure; the time to the map
is printed beside it. Then the observer closes the window as a window manager's close button
does (WM_DELETE_WINDOW), and the program must end with status 0 (Quantix saves its package).

Runs go in pairs, Quantix and the bare window, the order swapped from pair to pair; the figures
are medians (and ranges), with the ratio of the medians. The peak resident size comes from the
kernel for the timed runs, the peak heap from the preloaded counter (bench_heap_peak) in three
separate pairs. The CPU time to the shown window is the time the kernel counted on a processor
for every thread of the program (/proc/PID/task/*/schedstat) when the observer saw it shown.

Cases: the 36 built-in categories (goal: at most 1.15 times the bare window in time and
instructions), a first category of 10,000 and of 100,000 units shown (goals at 100,000: heap at
most 3.5 and CPU time at most 1.3 times the floor), and 1,000 categories.

With --callgrind the programs run under callgrind instead: when the observer sees the window
shown, callgrind_control writes the counts so far, and those instructions (all threads, from
the first instruction of the dynamic loader) are the figure; only then is the window closed.

usage: bench/startup.py [--callgrind] [--only=TEXT] [BUILD_DIR] [RUNS]
    --only=TEXT runs only the cases whose names hold TEXT ("100,000").
    BUILD_DIR defaults to build/default. RUNS: pairs per case, 31 for times (a single start
    varies by several milliseconds on a shared machine), 3 for instructions (they differ by
    well under a percent).
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile

GOAL = 1.15  # 36 categories: at most this many times the bare window, in time and instructions
HEAP_GOAL = 3.5  # 100,000 units shown: heap peak at most this many times the floor's
CPU_GOAL = 1.3   # and CPU time to the shown window

callgrind = "--callgrind" in sys.argv[1:]
only = [a[len("--only="):] for a in sys.argv[1:] if a.startswith("--only=")]
args = [a for a in sys.argv[1:] if a != "--callgrind" and not a.startswith("--only=")]
build = os.path.abspath(args[0] if args else "build/default")
runs = int(args[1]) if len(args) > 1 else (3 if callgrind else 31)
quantix = os.path.join(build, "bin", "quantix")
bare = os.path.join(build, "bench", "bench_bare_window")
watch = os.path.join(build, "bench", "bench_watch_window")
make = os.path.join(build, "bench", "bench_make_startup_packages")
heap = os.path.join(build, "bench", "libbench_heap_peak.so")


def start_xvfb():
    read, write = os.pipe()
    # -noreset: the server would otherwise start afresh whenever its last client leaves, between
    # two runs, and refuse the next one for a moment.
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=[write],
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


def watched(argv, env, when_shown=None, timeout=60):
    """Starts argv under the observer; returns its figures once the program has ended.

    when_shown(pid) runs after the window was seen shown and before it is closed."""
    with tempfile.TemporaryFile(mode="w+") as err:
        child = subprocess.Popen([watch, "--timeout", str(timeout)] + argv, env=env,
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err,
                                 text=True)
        figures = {}
        for line in child.stdout:
            key, _, value = line.strip().partition("=")
            figures[key] = value
            if key == "shown_ns":
                break
        if "shown_ns" in figures and when_shown:
            figures.update(when_shown(int(figures["pid"])))
        try:
            child.stdin.write("close\n")
            child.stdin.close()
        except BrokenPipeError:
            pass
        for line in child.stdout:
            key, _, value = line.strip().partition("=")
            figures[key] = value
        child.wait(timeout=timeout + 10)
        err.seek(0)
        errors = err.read()
    if child.returncode != 0 or figures.get("status") != "0":
        sys.exit("%s failed (observer %s, program status %s): %s"
                 % (" ".join(argv), child.returncode, figures.get("status"), errors[-800:]))
    peak = re.search(r"heap_peak=(\d+)", errors)
    return {
        "shown": int(figures["shown_ns"]) / 1e6,
        "mapped": int(figures["mapped_ns"]) / 1e6,
        "rss": int(figures["maxrss_kb"]) / 1024.0,
        "heap": int(peak.group(1)) / 2**20 if peak else None,
        "instructions": figures.get("instructions"),
        "cpu": figures.get("cpu"),
    }


def cpu_so_far(pid):
    """Processor time of every thread of pid until now, ms."""
    total = 0
    tasks = "/proc/%d/task" % pid
    for task in os.listdir(tasks):
        try:
            with open(os.path.join(tasks, task, "schedstat")) as stat:
                total += int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return {"cpu": total / 1e6}


def counted(argv, env, folder):
    """Instructions to the shown window under callgrind."""
    def dump(pid):
        # Counts from the start up to now go to <out>.1; what the closing costs goes elsewhere.
        told = subprocess.run(["callgrind_control", "--dump=shown", str(pid)],
                              capture_output=True, text=True)
        if told.returncode != 0:
            sys.exit("callgrind_control failed: " + told.stdout + told.stderr)
        with open(os.path.join(folder, "cg.%d.1" % pid)) as dumped:
            totals = re.search(r"^totals: (\d+)", dumped.read(), re.M)
        return {"instructions": int(totals.group(1))}
    out = os.path.join(folder, "cg.%p")
    result = watched(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + argv,
                     env, dump, timeout=600)
    for name in os.listdir(folder):
        if name.startswith("cg."):
            os.remove(os.path.join(folder, name))
    return result["instructions"]


def describe(values, scale=1.0, digits=1):
    return "%.*f (%.*f-%.*f)" % (digits, statistics.median(values) / scale, digits,
                                 min(values) / scale, digits, max(values) / scale)


def ratio(quantix_values, floor_values):
    return statistics.median(quantix_values) / statistics.median(floor_values)


def verdict(value, goal=GOAL):
    return "goal <= %.2f: %s" % (goal, "met" if value <= goal else "NOT met")


def pairs(count, run_quantix, run_floor):
    """count pairs, the order swapped each time; two lists of results."""
    q, f = [], []
    for i in range(count):
        if i % 2 == 0:
            q.append(run_quantix())
            f.append(run_floor())
        else:
            f.append(run_floor())
            q.append(run_quantix())
    return q, f


def main():
    for needed in (quantix, bare, watch, make):
        if not os.path.exists(needed):
            sys.exit("missing %s (build the default preset; bench_watch_window needs "
                     "libxcb-damage0-dev, see scripts/deps.sh)" % needed)
    server, display = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        env.pop("LD_PRELOAD", None)
        with tempfile.TemporaryDirectory() as folder:
            listing = subprocess.run([make, folder], check=True, capture_output=True,
                                     text=True).stdout
            first36 = int(re.search(r"36: \d+ categories, first has (\d+) units", listing)
                          .group(1))
            # name, folder, the floor's arguments (table rows, list items), goals
            cases = [("36 categories", "36", [first36], "time"),
                     ("10,000-unit category shown", "10000", [10000], None),
                     ("100,000-unit category shown", "100000", [100000], "heap"),
                     ("1,000 categories", "1000cats", [first36, 1000], None)]
            print("Start-up to the shown window (mapped, viewable, whole window drawn), seen "
                  "from outside; Xvfb %s" % display)
            print("%d pairs per case, interleaved (Quantix and floor, order swapped each pair); "
                  "%s" % (runs, "instructions by callgrind" if callgrind else "medians (range)"))
            counts = os.path.join(folder, "counts")
            os.mkdir(counts)
            for name, dir_, floor_args, goals in cases:
                if only and not any(o in name for o in only):
                    continue
                has_goal = goals == "time"
                qenv = dict(env, QUANTIX_PROGRAM_DIR=os.path.join(folder, dir_))
                q_argv, b_argv = [quantix], [bare] + [str(a) for a in floor_args]
                print("\n%s (floor: bare window, table of %d rows, texts made when asked%s)"
                      % (name, floor_args[0],
                         ", list of %d items" % floor_args[1] if len(floor_args) > 1 else ""))
                if callgrind:
                    qi, bi = pairs(runs, lambda: counted(q_argv, qenv, counts),
                                   lambda: counted(b_argv, env, counts))
                    r = ratio(qi, bi)
                    print("  instructions, M:   Quantix %s   floor %s   ratio %.3f%s"
                          % (describe(qi, 1e6), describe(bi, 1e6), r,
                             "   " + verdict(r) if has_goal else ""))
                    continue
                watched(q_argv, qenv)  # warm the caches
                watched(b_argv, env)
                q, b = pairs(runs, lambda: watched(q_argv, qenv, cpu_so_far),
                             lambda: watched(b_argv, env, cpu_so_far))
                qt, bt = [x["shown"] for x in q], [x["shown"] for x in b]
                r = ratio(qt, bt)
                pairwise = statistics.median(x / y for x, y in zip(qt, bt))
                print("  to shown, ms:      Quantix %s   floor %s   ratio %.3f (pairwise %.3f)%s"
                      % (describe(qt), describe(bt), r, pairwise,
                         "   " + verdict(r) if has_goal else ""))
                qm, bm = [x["mapped"] for x in q], [x["mapped"] for x in b]
                print("  to mapped, ms:     Quantix %s   floor %s   ratio %.3f"
                      % (describe(qm), describe(bm), ratio(qm, bm)))
                qc, bc = [x["cpu"] for x in q], [x["cpu"] for x in b]
                r = ratio(qc, bc)
                print("  CPU to shown, ms:  Quantix %s   floor %s   ratio %.3f%s"
                      % (describe(qc), describe(bc), r,
                         "   " + verdict(r, CPU_GOAL) if goals == "heap" else ""))
                qr, br = [x["rss"] for x in q], [x["rss"] for x in b]
                print("  peak resident, MB: Quantix %s   floor %s   ratio %.3f"
                      % (describe(qr), describe(br), ratio(qr, br)))
                preload = ["env", "LD_PRELOAD=" + heap]
                qh, bh = pairs(3, lambda: watched(preload + q_argv, qenv)["heap"],
                               lambda: watched(preload + b_argv, env)["heap"])
                r = ratio(qh, bh)
                print("  heap peak, MB:     Quantix %s   floor %s   ratio %.3f   %s"
                      % (describe(qh, digits=2), describe(bh, digits=2), r,
                         verdict(r, HEAP_GOAL) if goals == "heap" else "(no goal)"))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
