#!/usr/bin/env python3
"""Paired timings of the batch paths against their floors, in one run.

Each path is timed against a small program under bench/floors/ that prints
the same lines (or does the same sums) the shortest way; the two are run
alternately, a pair at a time, and the ratio of each pair is taken, so that a
machine busy with other work slows both sides of a pair alike. The table
gives the median time of each side and the median of the ratios, as Markdown.

Usage: bench/floors.py [BUILD]   (BUILD: a Release build with the benchmarks,
  e.g. cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
  -DBUILD_TESTING=OFF && cmake --build build-release; the default is
  build-release). Environment: PAIRS (default 5), SIGHTS (default 100000),
  SEXTANT_SIGHTS (default 10000: the sights of `sight --file` against
  sight_floor), ONLY=sight (the two `sight --file` rows alone), ONLY=almanac
  (the daily pages against page_floor alone), ONLY=start
  (the start of `meridex --version` and `meridex almanac --time T --body Sun`
  against /bin/true and their floors; START_PAIRS rounds, default 15, of
  START_RUNS runs of each command, default 200; START_BEFORE=BINARY times an
  earlier meridex beside them).
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build-release"
meridex = os.path.join(build, "meridex")
floor = lambda name: os.path.join(build, "bench", name)
pairs = int(os.environ.get("PAIRS", "5"))
sights = int(os.environ.get("SIGHTS", "100000"))
processors = sorted(os.sched_getaffinity(0))
one_core = ["taskset", "-c", str(processors[-1])]


def run(command):
    """Wall seconds and peak resident kilobytes of one run, output and warnings
    discarded (meridex still writes its warnings: `sight --file`'s random
    sights give one or two each).

    The peak is read by GNU time (Debian package time): the rusage of a child
    that Python starts also counts the pages of Python itself."""
    with tempfile.NamedTemporaryFile("r") as peak, open(os.devnull, "wb") as null:
        start = time.perf_counter()
        status = subprocess.call(["/usr/bin/time", "-q", "-o", peak.name, "-f", "%M %U %S"] + command, stdout=null,
                                 stderr=null)
        seconds = time.perf_counter() - start
        if status != 0:
            sys.exit(f"floors: {' '.join(command)} failed ({status})")
        fields = peak.read().split()
        run.cpu = float(fields[-2]) + float(fields[-1])
        return seconds, int(fields[-3])


def paired(a, b):
    """Median seconds of a and b and the median of the ratios a / b."""
    ta, tb, ratios = [], [], []
    run(a), run(b)  # warm the caches
    for _ in range(pairs):
        x, _ = run(a)
        y, _ = run(b)
        ta.append(x), tb.append(y), ratios.append(x / y)
    return statistics.median(ta), statistics.median(tb), statistics.median(ratios)


def sight_file(path, count):
    """Sights from a Park-Miller generator, half by intercept, half from the LHA."""
    x = 1
    def draw():
        nonlocal x
        x = (16807 * x) % 2147483647
        return x
    with open(path, "w") as out:
        for i in range(count):
            lat = (draw() % 7000) / 100; dec = (draw() % 3000) / 100; lha = (draw() % 36000) / 100
            ns = "N" if draw() % 2 else "S"; ho = 5 + (draw() % 7500) / 100; lon = (draw() % 18000) / 100
            we = "W" if draw() % 2 else "E"
            if i % 2:
                out.write(f'--lat "{lat:.2f}{ns}" --dec "{dec:.2f}{ns}" --lha "{lha:.2f}"\n')
            else:
                out.write(f'--lat "{lat:.2f}{ns}" --dec "{dec:.2f}{ns}" --ho "{ho:.2f}" '
                          f'--gha "{lha:.2f}" --lon "{lon:.2f}{we}"\n')


SIGHT_BODIES = ["Sun", "Moon", "Venus", "Mars", "Jupiter", "Saturn", "Sirius", "Canopus", "Vega", "Arcturus",
                "Capella", "Rigel", "Procyon", "Achernar", "Polaris", "Rigil\\ Kent."]


def sextant_file(path, count, body=None):
    """The sextant sights of bench/sight_file_bench.sh (the same generator, the
    same lines): 16 bodies in equal shares, each at its own time in 2026; with
    body, every line that body."""
    x = 1
    def draw():
        nonlocal x
        x = (16807 * x) % 2147483647
        return x
    with open(path, "w") as out:
        for _ in range(count):
            b = SIGHT_BODIES[draw() % 16]
            day = 1 + draw() % 28; month = 1 + draw() % 12; hour = draw() % 24; minute = draw() % 60
            hs = 5 + (draw() % 7500) / 100; lat = (draw() % 7000) / 100; lon = (draw() % 18000) / 100
            ns = "N" if draw() % 2 else "S"; we = "W" if draw() % 2 else "E"
            out.write(f"--body {body or b} --hs {hs:.2f} --ie 1.2 --height 3 --time 2026-{month:02d}-{day:02d}T"
                      f"{hour:02d}:{minute:02d}:00Z --lat {lat:.2f}{ns} --lon {lon:.2f}{we}\n")


def sight_rows(work, rows):
    """`sight --file` against sight_floor: the mix of bodies, and the Moon alone."""
    count = int(os.environ.get("SEXTANT_SIGHTS", "10000"))
    catalogue = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "nav", "almanac", "data",
                             "navstars.csv")
    per = 1e6 / count
    for name, body in ((f"`sight --file`, {count:,} mixed sights", None),
                       (f"`sight --file`, {count:,} Moon sights", "Moon")):
        path = os.path.join(work, "sextant.txt")
        sextant_file(path, count, body)
        a, b, r = paired([meridex, "sight", "--file", path], [floor("sight_floor"), catalogue, path])
        rows.append((name, f"{a * per:.0f} µs a sight", f"{b * per:.0f} µs", r, "≤ 1.3"))


def almanac_rows(rows):
    """`almanac --date` against page_floor: one day's pages, and a year's
    (the floor on one thread, meridex on all the affinity mask allows)."""
    catalogue = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "nav", "almanac", "data",
                             "navstars.csv")
    a, b, r = paired([meridex, "almanac", "--date", "2026-12-24"], [floor("page_floor"), catalogue, "2026-12-24"])
    rows.append(("`almanac --date`, one day's pages", f"{a * 1000:.1f} ms", f"{b * 1000:.1f} ms", r, "≤ 1.5"))
    a, b, r = paired([meridex, "almanac", "--date", "2026-01-01", "--days", "365"],
                     [floor("page_floor"), catalogue, "2026-01-01", "365"])
    rows.append(("`almanac --date --days 365` (floor on one thread)", f"{a:.2f} s", f"{b:.2f} s", r, "≤ 1 s wall"))


START_TIME = "2026-12-24T12:00Z"
START_DELTA_T = "69.21095205575423"  # meridex's ΔT at START_TIME (almanac --json)


def instructions(command, main_only=False):
    """Instructions of one run counted by valgrind's callgrind, the whole run or,
    with main_only, what is executed from main on."""
    with tempfile.NamedTemporaryFile("r") as log, open(os.devnull, "wb") as null:
        toggle = ["--toggle-collect=main"] if main_only else []
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", f"--log-file={log.name}"] +
                       toggle + command, stdout=null, check=True)
        for line in log.read().splitlines():
            if "Collected :" in line:
                return int(line.split()[-1])
    sys.exit(f"floors: no count from callgrind for {' '.join(command)}")


def spawned_seconds(command, runs):
    """Wall seconds of one run of command, the mean of `runs` runs started one
    after another by posix_spawn, output discarded."""
    null = os.open(os.devnull, os.O_WRONLY)
    actions = [(os.POSIX_SPAWN_DUP2, null, 1)]
    start = time.perf_counter()
    for _ in range(runs):
        pid = os.posix_spawn(command[0], command, os.environ, file_actions=actions)
        _, status = os.waitpid(pid, 0)
        if status != 0:
            sys.exit(f"floors: {' '.join(command)} failed ({status})")
    seconds = (time.perf_counter() - start) / runs
    os.close(null)
    return seconds


def start_rows():
    """The start of the two commands against /bin/true and their floors.

    The work itself is what the command's floor does beyond the start of a
    program linked as meridex is: in instructions, what the floor executes
    from main on; in wall time, the floor's time less version_floor's (whose
    own work, one line, is under a thousand instructions). The goal is
    meridex ≤ 1.5 × /bin/true + the work. The floors print the same text as meridex (held
    here byte for byte) in the environment's locale."""
    true = ["/bin/true"]
    version = [meridex, "--version"]
    almanac = [meridex, "almanac", "--time", START_TIME, "--body", "Sun"]
    version_floor = [floor("version_floor")]
    almanac_floor = [floor("almanac_floor"), START_TIME, START_DELTA_T]
    for a, b in ((version, version_floor), (almanac, almanac_floor)):
        if subprocess.run(a, capture_output=True).stdout != subprocess.run(b, capture_output=True).stdout:
            sys.exit(f"floors: {' '.join(b)} does not print what {' '.join(a)} prints")
    before = os.environ.get("START_BEFORE")
    commands = {"true": true, "version": version, "almanac": almanac, "version_floor": version_floor,
                "almanac_floor": almanac_floor}
    if before:
        commands["version_before"] = [before, "--version"]
        commands["almanac_before"] = [before] + almanac[1:]

    count = {name: instructions(c) for name, c in commands.items()}
    work = {"version": instructions(version_floor, True), "almanac": instructions(almanac_floor, True)}

    rounds = int(os.environ.get("START_PAIRS", "15"))
    runs = int(os.environ.get("START_RUNS", "200"))
    names = list(commands)
    wall = {name: [] for name in names}
    for r in range(rounds):
        # Each round in another order, so that no command always follows
        # the same one.
        for name in names[r % len(names):] + names[:r % len(names)]:
            wall[name].append(spawned_seconds(commands[name], runs))
    median = {name: statistics.median(times) for name, times in wall.items()}
    wall_work = {"version": 0.0, "almanac": max(0.0, median["almanac_floor"] - median["version_floor"])}

    def of_goal(name, work_name):
        """The median over the rounds of each round's time against that
        round's goal: the rounds' load moves both alike."""
        ratios = []
        for r in range(rounds):
            work_seconds = 0.0 if work_name == "version" else max(
                0.0, wall["almanac_floor"][r] - wall["version_floor"][r])
            ratios.append(wall[name][r] / (1.5 * wall["true"][r] + work_seconds))
        return statistics.median(ratios)

    print("| command | instructions | goal | wall | goal |")
    print("|---|---:|---:|---:|---:|")
    print(f"| `/bin/true` | {count['true']:,} | – | {median['true'] * 1e3:.3f} ms | – |")
    for name, label in (("version", "`meridex --version`"), ("almanac", f"`meridex almanac --time {START_TIME} "
                                                                       "--body Sun`")):
        goal = 1.5 * count["true"] + work[name]
        wall_goal = 1.5 * median["true"] + wall_work[name]
        print(f"| {label} | {count[name]:,} ({count[name] / goal:.2f} of the goal) | {goal:,.0f} | "
              f"{median[name] * 1e3:.3f} ms ({of_goal(name, name):.2f}) | {wall_goal * 1e3:.3f} ms |")
        if before:
            b = name + "_before"
            print(f"| the same, before | {count[b]:,} ({count[b] / goal:.2f}) | | "
                  f"{median[b] * 1e3:.3f} ms ({of_goal(b, name):.2f}) | |")
        f = name + "_floor"
        print(f"| {f} | {count[f]:,} (from main: {work[name]:,}) | – | {median[f] * 1e3:.3f} ms | – |")
    print(f"\nwall: the median of the rounds; in brackets the median of each round's time against its goal. "
          f"{rounds} rounds of {runs} runs each; load average {os.getloadavg()[0]:.1f}; "
          f"LANG={os.environ.get('LANG', '')}")


def print_rows(rows):
    print("| path | meridex | floor | ratio | goal |")
    print("|---|---:|---:|---:|---|")
    for name, a, b, r, goal in rows:
        print(f"| {name} | {a} | {b} | {r:.2f} | {goal} |")


def main():
    rows = []
    if os.environ.get("ONLY") == "almanac":
        almanac_rows(rows)
        print_rows(rows)
        print(f"\nload average {os.getloadavg()[0]:.1f}")
        return
    if os.environ.get("ONLY") == "start":
        start_rows()
        return
    if os.environ.get("ONLY") == "sight":
        with tempfile.TemporaryDirectory() as work:
            sight_rows(work, rows)
        print_rows(rows)
        print(f"\nload average {os.getloadavg()[0]:.1f}")
        return
    with tempfile.TemporaryDirectory() as work:
        small = os.path.join(work, "small.txt")
        large = os.path.join(work, "sights.txt")
        sight_file(small, sights // 10)
        sight_file(large, sights)
        per = 1e6 / sights
        a, b, r = paired([meridex, "reduce", "--file", large], [floor("reduce_floor"), large])
        rows.append(("`reduce --file`, text", f"{a * per:.1f} µs a sight", f"{b * per:.1f} µs", r, "≤ 2.5"))
        a, b, r = paired([meridex, "reduce", "--json", "--file", large], [floor("reduce_floor"), "--json", large])
        rows.append(("`reduce --file`, JSON", f"{a * per:.1f} µs a sight", f"{b * per:.1f} µs", r, "≤ 3"))

        bench = subprocess.run([floor("floors_bench"), "--benchmark_format=csv", "--benchmark_min_time=0.5"],
                               capture_output=True, text=True, check=True).stdout.splitlines()
        times = {}
        for line in bench:
            fields = line.split(",")
            if fields[0].strip('"') in ("BM_SolveAgeton", "BM_AgetonByFormula"):
                times[fields[0].strip('"')] = float(fields[3])  # cpu_time, ns
        rows.append(("`solveAgeton`", f"{times['BM_SolveAgeton'] / 1000:.2f} µs",
                     f"{times['BM_AgetonByFormula'] / 1000:.2f} µs (by formula)",
                     times["BM_SolveAgeton"] / times["BM_AgetonByFormula"], "≤ 2"))

        a, b, r = paired(one_core + [meridex, "accuracy", "--sights", "1000000"],
                         one_core + [floor("accuracy_floor"), "1000000"])
        rows.append(("`accuracy`, 1 M sights, one core", f"{a:.2f} s", f"{b:.2f} s", r, "≤ 2"))
        a, b, r = paired([meridex, "table"], [floor("table_floor")])
        rows.append(("`table`, 91 pages", f"{a * 1000:.0f} ms", f"{b * 1000:.0f} ms", r, "≤ 2"))
        a, b, r = paired(one_core + [meridex, "table"], one_core + [floor("table_floor")])
        rows.append(("`table`, 91 pages, one core", f"{a * 1000:.0f} ms", f"{b * 1000:.0f} ms", r, "≤ 2"))
        sight_rows(work, rows)
        almanac_rows(rows)

        print_rows(rows)

        print()
        print("| other goal | measured | goal |")
        print("|---|---:|---|")
        one, every, r = paired(one_core + [meridex, "accuracy", "--sights", "1000000"],
                               [meridex, "accuracy", "--sights", "1000000"])
        load = os.getloadavg()[0]
        rows = [(f"`accuracy`, 1 M sights: one core / all {len(processors)} (load average {load:.1f})",
                 f"{r:.1f}× ({one:.2f} s / {every:.2f} s)", "≥ 10× on 15 cores")]
        t, _ = run([meridex, "table", "--layout", "adjustable", "--increment", "0.001"])
        rows.append(("`table --layout adjustable --increment 0.001` (5.5 million rows)",
                     f"{t:.2f} s wall, {run.cpu:.1f} s CPU", "< 1 s"))
        _, m1 = run([meridex, "reduce", "--file", small])
        _, m2 = run([meridex, "reduce", "--file", large])
        rows.append((f"peak memory, `reduce --file` {sights // 10} / {sights} sights", f"{m1} / {m2} kB", "the same"))
        _, m1 = run([meridex, "accuracy", "--sights", "100000"])
        _, m2 = run([meridex, "accuracy", "--sights", "10000000"])
        rows.append(("peak memory, `accuracy` 100 k / 10 M sights", f"{m1} / {m2} kB", "the same"))
        for name, value, goal in rows:
            print(f"| {name} | {value} | {goal} |")


if __name__ == "__main__":
    main()
