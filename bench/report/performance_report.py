#!/usr/bin/env python3
"""Writes docs/performance.md from the JSON results of the benchmark programs (make bench).

Every figure is the median of the repetitions Google Benchmark ran; the coefficient of variation of
those repetitions is shown next to it so a noisy run can be seen for what it is.
"""
import argparse
import json
import os
import re
import sys

FRAME_MS = 1000.0 / 60.0

TARGETS = {
    "frame_busiest": 1.0,      # ms, logic + physics on the busiest level
    "frame_1000": 4.0,         # ms, with 1000 aliens
    "reload": 5.0,             # ms, every level
    "startup": 150.0,          # ms, to the first main-menu frame
    "headless": 200.0,         # game seconds per wall second, busiest level
}


def load(folder, program):
    path = os.path.join(folder, program + ".json")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def to_ms(entry, key="real_time"):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry.get("time_unit", "ns")]
    return entry[key] * scale


def aggregates(data):
    """{run_name: {aggregate_name: entry}} of one program's results."""
    out = {}
    if not data:
        return out
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "aggregate":
            continue
        out.setdefault(b["run_name"], {})[b["aggregate_name"]] = b
    return out


def find(aggs, pattern):
    """Runs whose name matches pattern, as (match, {aggregate: entry}), in name order of the number."""
    found = []
    for name, a in aggs.items():
        m = re.match(pattern, name)
        if m and "median" in a:
            found.append((m, a))
    return found


def cv_percent(a, key="real_time"):
    # Google Benchmark reports the coefficient of variation as a fraction in the "cv" aggregate.
    c = a.get("cv")
    return "" if c is None else "%.0f %%" % (100.0 * c.get(key, 0.0))


def share(ms):
    return "%.1f %%" % (100.0 * ms / FRAME_MS)


def verdict(ok):
    return "met" if ok else "**missed**"


def fmt_ms(ms):
    if ms < 0.1:
        return "%.3f" % ms
    if ms < 10:
        return "%.2f" % ms
    return "%.1f" % ms


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--results", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--repetitions", default="several")
    args = parser.parse_args()

    level = aggregates(load(args.results, "LevelFrameBench"))
    stress = aggregates(load(args.results, "StressFrameBench"))
    start = aggregates(load(args.results, "StartupBench"))
    draw = aggregates(load(args.results, "LevelDrawBench"))
    headless = aggregates(load(args.results, "HeadlessRunBench"))
    context = None
    for program in ("LevelFrameBench", "StressFrameBench", "StartupBench", "LevelDrawBench", "HeadlessRunBench"):
        data = load(args.results, program)
        if data:
            context = data.get("context")
            break
    if context is None:
        sys.exit("performance_report: no benchmark results in " + args.results)

    lines = []
    w = lines.append
    w("# Performance")
    w("")
    w("Written by `make bench` from the benchmarks in `bench/` (Google Benchmark); do not edit by hand.")
    w("Each figure is the **median of %s runs**; *cv* is the spread of those runs (coefficient of"
      % args.repetitions)
    w("variation). Shares are of the 16.7 ms frame of 60 frames a second. Frame costs are whole engine")
    w("frames without drawing (input, timers, actions, physics step and contacts, release pool) of the")
    w("real play layer on the real level maps, with a scripted player walking round and firing.")
    w("")
    load_avg = context.get("load_avg") or []
    w("Machine: %s, %s CPUs at %s MHz, load average at the start %s; %s build of the game."
      % (context.get("host_name", "?"), context.get("num_cpus", "?"), context.get("mhz_per_cpu", "?"),
         ", ".join("%.1f" % x for x in load_avg) if load_avg else "?", os.environ.get("BENCH_BUILD_TYPE", "RelWithDebInfo")))
    w("Run on %s." % context.get("date", "?"))
    w("")

    summary = []

    # ---- frame cost per level
    levels = sorted(find(level, r"LevelFrame/(\d+)/"), key=lambda x: int(x[0].group(1)))
    reloads = {int(m.group(1)): a for m, a in find(level, r"LevelReload/(\d+)/")}
    busiest = None
    if levels:
        w("## Frame cost per level (logic + physics)")
        w("")
        w("| level | map objects | aliens at start | ms per frame | share of frame | cv | per map object |")
        w("|---:|---:|---:|---:|---:|---:|---:|")
        for m, a in levels:
            n = int(m.group(1))
            med = a["median"]
            ms = to_ms(med)
            objects = med.get("map_children", 0)
            per = "%.2f µs" % (ms * 1000.0 / objects) if objects else ""
            w("| %d | %d | %d | %s | %s | %s | %s |" % (n, objects, med.get("aliens_at_start", 0), fmt_ms(ms),
                                                       share(ms), cv_percent(a), per))
            if busiest is None or objects > busiest[1]:
                busiest = (n, objects, ms)
        w("")
        w("Cost grows with the objects on the map (walls, boxes, aliens, holes, items): the last column, the")
        w("cost per map object, stays within a narrow band from the smallest to the largest level.")
        w("")
        summary.append(("Frame cost, busiest level (%d)" % busiest[0], "%s ms" % fmt_ms(busiest[2]), share(busiest[2]),
                        "at most %g ms" % TARGETS["frame_busiest"], verdict(busiest[2] <= TARGETS["frame_busiest"])))

    # ---- stress
    def crowd_table(title, intro, pattern, summarise):
        crowds = sorted(find(stress, pattern), key=lambda x: int(x[0].group(1)))
        if not crowds:
            return
        w(title)
        w("")
        for line in intro:
            w(line)
        w("")
        w("| aliens | bullets fired per frame | ms per frame | share of frame | cv | µs per alien | growth vs previous (cost / aliens) |")
        w("|---:|---:|---:|---:|---:|---:|---:|")
        prev = None
        for m, a in crowds:
            n = int(m.group(1))
            med = a["median"]
            ms = to_ms(med)
            growth = ""
            if prev:
                growth = "%.2f× / %.2f× = %.2f" % (ms / prev[1], n / prev[0], (ms / prev[1]) / (n / prev[0]))
            w("| %d | %d | %s | %s | %s | %.2f | %s |" % (n, med.get("bullets_per_frame", 0), fmt_ms(ms), share(ms),
                                                         cv_percent(a), ms * 1000.0 / n, growth))
            prev = (n, ms)
            if n == 1000:
                summary.append((summarise, "%s ms" % fmt_ms(ms), share(ms),
                                "at most %g ms" % TARGETS["frame_1000"], verdict(ms <= TARGETS["frame_1000"])))
        w("")

    crowd_table("## Frame cost under stress (busiest level, crowded)",
                ["Aliens on a grid one alien apart (112 px) on free ground, past the map's edges when it is full,",
                 "none within reach of the marine; a tenth as many marine bullets in flight, fired from among the",
                 "crowd in every direction (each lives 0.2 s or bursts on what it hits)."],
                r"CrowdedFrame/(\d+)/", "Frame cost, 1000 aliens")
    crowd_table("## Frame cost under stress, packed crowd",
                ["The same with the aliens packed shoulder to shoulder (64 px apart): most alien boxes touch",
                 "their neighbours, the worst case for the physics step."],
                r"PackedCrowdFrame/(\d+)/", "Frame cost, 1000 aliens packed")
    w("A growth figure of 1.00 is linear growth in the number of aliens; above 1 the cost per alien rises.")
    w("")

    # ---- reload
    if reloads:
        w("## `reload` per level")
        w("")
        w("Building a level from its map, the old map released with it.")
        w("")
        w("| level | map objects | ms | share of frame | cv |")
        w("|---:|---:|---:|---:|---:|")
        worst = None
        for n in sorted(reloads):
            a = reloads[n]
            med = a["median"]
            ms = to_ms(med)
            w("| %d | %d | %s | %s | %s |" % (n, med.get("map_children", 0), fmt_ms(ms), share(ms), cv_percent(a)))
            if worst is None or ms > worst[1]:
                worst = (n, ms)
        w("")
        summary.append(("`reload`, slowest level (%d)" % worst[0], "%s ms" % fmt_ms(worst[1]), share(worst[1]),
                        "at most %g ms" % TARGETS["reload"], verdict(worst[1] <= TARGETS["reload"])))

    # ---- start-up
    if start:
        w("## Start-up")
        w("")
        w("| figure | ms | cv |")
        w("|---|---:|---:|")
        for m, a in find(start, r"LaunchToMainMenuFrame"):
            ms = to_ms(a["median"])
            w("| launch, splash set-up, main-menu set-up and its first frame drawn and shown (in process, engine reset between runs) | %s | %s |"
              % (fmt_ms(ms), cv_percent(a)))
            summary.append(("Start-up to the first main-menu frame", "%s ms" % fmt_ms(ms), "",
                            "at most %g ms" % TARGETS["startup"], verdict(ms <= TARGETS["startup"])))
        for m, a in find(start, r"RunnerProcessFirstFrame"):
            ms = to_ms(a["median"])
            w("| the runner as a new process: start, launch, splash set-up, one frame, exit (`skarnox --headless --frames 1`) | %s | %s |"
              % (fmt_ms(ms), cv_percent(a)))
        w("")
        w("The splash screen's 2 s wait and the 0.5 s fade to the main menu are left out.")
        w("")

    # ---- drawing
    if draw:
        w("## Drawing, busiest level")
        w("")
        w("| renderer | ms per frame | share of frame | cv |")
        w("|---|---:|---:|---:|")
        for label, pattern in (("software (SDL), offscreen", r"BusiestLevelDrawSoftware"),
                               ("OpenGL (Mesa llvmpipe), offscreen", r"BusiestLevelDrawOpenGL")):
            for m, a in find(draw, pattern):
                ms = to_ms(a["median"])
                w("| %s | %s | %s | %s |" % (label, fmt_ms(ms), share(ms), cv_percent(a)))
                if "software" in label:
                    summary.append(("Software drawing, busiest level", "%s ms" % fmt_ms(ms), share(ms), "", ""))
        w("")

    # ---- headless
    if headless:
        w("## Headless simulation, busiest level")
        w("")
        w("| figure | median | cv |")
        w("|---|---:|---:|")
        for m, a in find(headless, r"BusiestLevelHeadless"):
            rate = a["median"].get("game_seconds_per_wall_second", 0)
            w("| game seconds simulated per wall-clock second | %.0f | %s |" % (rate, cv_percent(a, "game_seconds_per_wall_second")))
            summary.append(("Headless game seconds per wall second, busiest level", "%.0f" % rate, "",
                            "at least %g" % TARGETS["headless"], verdict(rate >= TARGETS["headless"])))
        w("")

    # ---- memory
    memory = []
    for label, aggs, pattern, key in (
            ("headless play of the busiest level (a minute of game time per run)", headless, r"BusiestLevelHeadless", "peak_rss_mib"),
            ("stress program, after every crowd up to 3000 aliens", stress, r"PackedCrowdFrame/3000/", "peak_rss_mib"),
            ("start-up program (ten launches)", start, r"LaunchToMainMenuFrame", "peak_rss_mib"),
            ("the runner process, one frame", start, r"RunnerProcessFirstFrame", "runner_peak_rss_mib")):
        for m, a in find(aggs, pattern):
            memory.append((label, a["median"].get(key, 0)))
    if memory:
        w("## Peak memory")
        w("")
        w("Peak resident set size (`getrusage`, `ru_maxrss`) of the process, GL driver included.")
        w("")
        w("| process | MiB |")
        w("|---|---:|")
        for label, mib in memory:
            w("| %s | %.0f |" % (label, mib))
        w("")
        summary.append(("Peak memory, headless busiest level", "%.0f MiB" % memory[0][1], "", "", ""))

    head = ["## Summary", "", "| figure | measured | share of frame | target | |", "|---|---:|---:|---|---|"]
    for row in summary:
        head.append("| %s |" % " | ".join(row))
    head.append("")
    notes_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "notes.md")
    if os.path.exists(notes_path):
        with open(notes_path) as f:
            head.append(f.read().rstrip())
            head.append("")
    at = lines.index("") + 1
    intro_end = next(i for i in range(at, len(lines)) if lines[i].startswith("Run on")) + 2
    lines[intro_end:intro_end] = head

    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("performance_report: wrote " + args.out)


if __name__ == "__main__":
    main()
