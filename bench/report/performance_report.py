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

# The browser build's section, beside this file.
import web_section

FRAME_MS = 1000.0 / 60.0

TARGETS = {
    "play_mean": 0.05,         # ms, logic + physics of real play, every level
    "play_p99": 0.2,           # ms
    "play_worst": 1.0,         # ms, the level-completing frame included
    "packed_1000": 3.0,        # ms, 1000 aliens packed
    "growth": 1.2,             # cost growth over alien growth, 1000 to 3000
    "scroll_ratio": 1.1,       # scrolling frame over still frame, 1000 aliens (noise allowed)
    "reload": 5.0,             # ms, every level
    "first_entry": 10e6,       # instructions, a level's first entry in a run to its first frame
    "software_draw": 3.0,      # ms, busiest level, finished
    "startup": 100.0,          # ms, median, process to the first main-menu frame
    "autoplay": 1000.0,        # game seconds per wall second, busiest level, bot playing
    "game_alone": 2000.0,      # game seconds per wall second, busiest level, replay
    "memory": 40.0,            # MiB peak, headless play of the busiest level
    "peer_ratio": 1.0,         # our drawing time over the SFML peer's, same frames
    "window_p99": 4.0,         # ms, the whole drawn frame in the window, heaviest level
    "start_window": 100.0,     # ms, to the window's first frame; to the menu answering, past its game time
    "own_memory": 48.0,        # MiB, our own heap and textures drawn at 1x
}

# Targets in instructions (callgrind, main thread): what the code costs whatever the machine.
INSTRUCTION_TARGETS = {
    "play": 80e3,              # a frame of real play (logic and physics), levels 25 and 26
    "packed_1000": 9e6,        # a frame of 1000 aliens packed
    "packed_256": 2.5e6,       # a frame of the game's 256-alien limit packed
    "peer_ratio": 1.0,         # our main thread's instructions a frame over the peer's
    # Headless on the busiest level, a game second (60 frames): the game alone within the real-play
    # target (80 K a frame), the bot playing within twice that, as the wall targets are 2000 and 1000.
    "game_alone": 60 * 80e3,
    "autoplay": 2 * 60 * 80e3,
}


def fmt_count(n):
    """An instruction count, short: 81.2 K, 12.3 M."""
    if n >= 1e9:
        return "%.2f G" % (n / 1e9)
    if n >= 1e6:
        return "%.2f M" % (n / 1e6)
    if n >= 1e3:
        return "%.1f K" % (n / 1e3)
    return "%.0f" % n


def counted_range(med):
    if "counted_from" in med and "counted_to" in med:
        return "frames %d–%d" % (med["counted_from"], med["counted_to"])
    return ""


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
    single = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "aggregate":
            single.setdefault(b.get("run_name", b["name"]), []).append(b)
            continue
        out.setdefault(b["run_name"], {})[b["aggregate_name"]] = b
    # A benchmark run once (a whole level played in a window) has no aggregates: its one run stands.
    for name, runs in single.items():
        if name not in out and len(runs) == 1:
            out[name] = {"median": runs[0], "max": runs[0]}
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

    replay = aggregates(load(args.results, "ReplayFrameBench"))
    level = aggregates(load(args.results, "LevelReloadBench"))
    stress = aggregates(load(args.results, "StressFrameBench"))
    start = aggregates(load(args.results, "StartupBench"))
    draw = aggregates(load(args.results, "LevelDrawBench"))
    headless = aggregates(load(args.results, "HeadlessRunBench"))
    context = None
    for program in ("ReplayFrameBench", "LevelReloadBench", "StressFrameBench", "StartupBench", "LevelDrawBench", "HeadlessRunBench"):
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
    w("variation). Shares are of the 16.7 ms frame of 60 frames a second. The whole frame a player sees")
    w("(logic, physics, drawing and the GL driver's work finished, in a window) has a section of its")
    w("own; \"real play\" and the crowds are engine frames without drawing (input, timers, actions,")
    w("physics step and contacts, release pool). Other programs build on this machine at the same")
    w("time, and another machine of the same kind runs the same code several times faster: wall-clock")
    w("figures say little on their own. Every figure that depends on the machine's speed has its")
    w("instruction count beside it (callgrind, the main thread, over the frame range stated), and the")
    w("targets that the code alone answers for are stated in instructions.")
    w("")
    load_avg = context.get("load_avg") or []
    w("Machine: %s, %s CPUs at %s MHz, load average at the start %s; %s build of the game."
      % (context.get("host_name", "?"), context.get("num_cpus", "?"), context.get("mhz_per_cpu", "?"),
         ", ".join("%.1f" % x for x in load_avg) if load_avg else "?", os.environ.get("BENCH_BUILD_TYPE", "RelWithDebInfo")))
    w("Run on %s." % context.get("date", "?"))
    w("")

    summary = []

    # ---- real play, from the golden replays
    plays = sorted(find(replay, r"GoldenReplayFrame/(\d+)/"), key=lambda x: int(x[0].group(1)))
    if plays:
        w("## Real play per level (logic + physics, golden replays)")
        w("")
        w("Each level's golden replay (the bot's recorded run) played by the runner's own loop, headless, on the")
        w("profile it was recorded on (fresh up to level 18, from level 19 the shop's gun: marine 1, 1000")
        w("bullets); every frame from the level's first to the one that completes it. Frames are timed in")
        w("the game thread's own CPU time: the machine is shared, and a frame's wall time also holds the time")
        w("it waited for a CPU (the mean in wall time is shown for comparison). The frame that completes the")
        w("level writes the profile, so it is also shown in wall time; the profile is written by another")
        w("process before each run, as a player's last session left it, so the level's end is the run's")
        w("first commit (the write-ahead log made anew and synced), as in a real session. Mean and 99th")
        w("percentile are medians over the runs; the worst frame before completing is shown for the median")
        w("run (a frame that is slow every run) and the worst run (a frame that was slow once); the summary")
        w("takes the worst run. Instructions (callgrind, main thread) are counted on levels 9, 25 and 26:")
        w("a frame on average over the level's frames 600–1599, and the completing frame.")
        w("")
        w("| level | frames | mean ms | cv | mean, wall ms | p99 ms | worst before completing, median run ms | the same, worst run ms | the same, worst run, wall ms | completing frame ms | completing frame, wall ms | instructions a frame | completing frame, instructions |")
        w("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
        worst_mean = worst_p99 = worst_playing = worst_completing = (0, 0.0)
        play_counts = {}
        completing_counts = {}
        for m, a in plays:
            n = int(m.group(1))
            med = a["median"]
            top = a.get("max", med)
            mean = to_ms(med)
            p99 = med.get("p99_ms", 0)
            playing = top.get("worst_playing_ms", 0)
            completing = top.get("completing_wall_ms", 0)
            if med.get("instructions_per_frame"):
                play_counts[n] = (med["instructions_per_frame"], counted_range(med))
            if med.get("completing_instructions"):
                completing_counts[n] = med["completing_instructions"]
            w("| %d | %d | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
                n, med.get("frames", 0), fmt_ms(mean), cv_percent(a), fmt_ms(med.get("mean_wall_ms", 0)), fmt_ms(p99),
                fmt_ms(med.get("worst_playing_ms", 0)), fmt_ms(playing), fmt_ms(top.get("worst_playing_wall_ms", 0)),
                fmt_ms(top.get("completing_ms", 0)), fmt_ms(completing),
                fmt_count(play_counts[n][0]) if n in play_counts else "",
                fmt_count(completing_counts[n]) if n in completing_counts else ""))
            worst_mean = max(worst_mean, (n, mean), key=lambda x: x[1])
            worst_p99 = max(worst_p99, (n, p99), key=lambda x: x[1])
            worst_playing = max(worst_playing, (n, playing), key=lambda x: x[1])
            worst_completing = max(worst_completing, (n, completing), key=lambda x: x[1])
        w("")
        summary.append(("Real play, mean frame, worst level (%d)" % worst_mean[0], "%s ms" % fmt_ms(worst_mean[1]),
                        share(worst_mean[1]), "at most %g ms" % TARGETS["play_mean"],
                        verdict(worst_mean[1] <= TARGETS["play_mean"])))
        summary.append(("Real play, 99th percentile, worst level (%d)" % worst_p99[0], "%s ms" % fmt_ms(worst_p99[1]),
                        share(worst_p99[1]), "at most %g ms" % TARGETS["play_p99"],
                        verdict(worst_p99[1] <= TARGETS["play_p99"])))
        summary.append(("Real play, worst frame before the completing one (level %d)" % worst_playing[0],
                        "%s ms" % fmt_ms(worst_playing[1]), share(worst_playing[1]), "at most %g ms" % TARGETS["play_worst"],
                        verdict(worst_playing[1] <= TARGETS["play_worst"])))
        summary.append(("Real play, the level-completing frame (the profile's first commit), wall (level %d)" % worst_completing[0],
                        "%s ms" % fmt_ms(worst_completing[1]), share(worst_completing[1]), "at most %g ms" % TARGETS["play_worst"],
                        verdict(worst_completing[1] <= TARGETS["play_worst"])))
        for n in sorted(completing_counts):
            summary.append(("Real play, the level-completing frame, level %d, instructions" % n, fmt_count(completing_counts[n]),
                            "", "", ""))
        for n in sorted(play_counts):
            if n in (25, 26):
                count, frames = play_counts[n]
                summary.append(("Real play, logic and physics, level %d, instructions a frame (%s)" % (n, frames),
                                fmt_count(count), "", "at most %s" % fmt_count(INSTRUCTION_TARGETS["play"]),
                                verdict(count <= INSTRUCTION_TARGETS["play"])))

    # ---- stress
    instructions = {}

    def crowd_table(title, intro, pattern):
        crowds = sorted(find(stress, pattern), key=lambda x: int(x[0].group(1)))
        costs = {}
        if not crowds:
            return costs
        w(title)
        w("")
        for line in intro:
            w(line)
        w("")
        w("| aliens | bullets fired per frame | ms per frame | share of frame | cv | µs per alien | growth vs previous (cost / aliens) | instructions a frame |")
        w("|---:|---:|---:|---:|---:|---:|---:|---:|")
        prev = None
        for m, a in crowds:
            n = int(m.group(1))
            med = a["median"]
            ms = to_ms(med)
            growth = ""
            if prev:
                growth = "%.2f× / %.2f× = %.2f" % (ms / prev[1], n / prev[0], (ms / prev[1]) / (n / prev[0]))
            count = ""
            if med.get("instructions_per_frame"):
                count = "%s (%s)" % (fmt_count(med["instructions_per_frame"]), counted_range(med))
                instructions[(pattern, n)] = med["instructions_per_frame"]
            w("| %d | %d | %s | %s | %s | %.2f | %s | %s |" % (n, med.get("bullets_per_frame", 0), fmt_ms(ms), share(ms),
                                                              cv_percent(a), ms * 1000.0 / n, growth, count))
            prev = (n, ms)
            costs[n] = ms
        w("")
        return costs

    def growth_row(label, costs):
        if 1000 in costs and 3000 in costs:
            g = (costs[3000] / costs[1000]) / 3.0
            summary.append((label, "%.2f" % g, "", "at most %g" % TARGETS["growth"], verdict(g <= TARGETS["growth"])))

    apart = crowd_table("## Frame cost under stress (busiest level, crowded)",
                        ["Aliens on a grid one alien apart (112 px) on free ground, past the map's edges when it is full,",
                         "none within reach of the marine (on free ground in the map's middle); a tenth as many marine",
                         "bullets in flight, fired from among the crowd in every direction (each lives 0.2 s or bursts on",
                         "what it hits). A level holds at most 256 live aliens; the crowds lift that limit to measure the",
                         "physics past it."],
                        r"CrowdedFrame/(\d+)/")
    packed = crowd_table("## Frame cost under stress, packed crowd",
                         ["The same with the aliens packed shoulder to shoulder (64 px apart): most alien boxes touch",
                          "their neighbours, the worst case for the physics step."],
                         r"PackedCrowdFrame/(\d+)/")
    scrolling = crowd_table("## Frame cost under stress, scrolling",
                            ["The first crowd, with the marine walking a 40 px circle (3 px a frame) and the view following",
                             "it, so the map moves under the screen every frame, as in real play."],
                            r"ScrollingCrowdFrame/(\d+)/")
    w("A growth figure of 1.00 is linear growth in the number of aliens; above 1 the cost per alien rises.")
    w("")
    if 1000 in packed:
        summary.append(("Frame cost, 1000 aliens packed", "%s ms" % fmt_ms(packed[1000]), share(packed[1000]),
                        "at most %g ms" % TARGETS["packed_1000"], verdict(packed[1000] <= TARGETS["packed_1000"])))
    for n, key in ((1000, "packed_1000"), (256, "packed_256")):
        count = instructions.get((r"PackedCrowdFrame/(\d+)/", n))
        if count:
            summary.append(("Frame cost, %d aliens packed, instructions a frame" % n, fmt_count(count), "",
                            "at most %s" % fmt_count(INSTRUCTION_TARGETS[key]), verdict(count <= INSTRUCTION_TARGETS[key])))
    growth_row("Growth 1000 to 3000 aliens, one apart (cost / aliens)", apart)
    growth_row("Growth 1000 to 3000 aliens, packed (cost / aliens)", packed)
    if 1000 in apart and 1000 in scrolling:
        r = scrolling[1000] / apart[1000]
        summary.append(("Scrolling frame over still frame, 1000 aliens", "%.2f" % r, "",
                        "about 1 (at most %g)" % TARGETS["scroll_ratio"], verdict(r <= TARGETS["scroll_ratio"])))

    # ---- reload
    reloads = {int(m.group(1)): a for m, a in find(level, r"LevelReload/(\d+)/")}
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

    # ---- a level's first entry
    for m, a in find(level, r"LevelFirstEntry/(\d+)/"):
        e = a.get("median") or next(iter(a.values()))
        n = int(m.group(1))
        first, again = e.get("first_instructions", 0), e.get("again_instructions", 0)
        if first:
            summary.append(("A level's first entry in a run to its first frame (level %d), instructions; %s ms"
                            % (n, fmt_ms(to_ms(e))), fmt_count(first), "",
                            "at most %s" % fmt_count(TARGETS["first_entry"]), verdict(first <= TARGETS["first_entry"])))
            summary.append(("The same level entered again, instructions; %s ms" % fmt_ms(e.get("again_ms", 0)),
                            fmt_count(again), "", "", ""))

    # ---- start-up
    if start:
        w("## Start-up (the runner as a new process, measured from outside)")
        w("")
        w("From the spawn to the process's exit (exit included), each run on a fresh profile. In a window")
        w("(a virtual X server; OpenGL on Mesa's llvmpipe), paced by the clock as a player's window is:")
        w("to the window's first frame, and to the frame from which the main menu answers a tap (the")
        w("splash's 2 s and its 0.5 s fade into the menu are game time the game must show; what is past")
        w("them is the start's own cost). Headless for comparison. Instructions: the main thread's whole")
        w("run under callgrind (its other threads decode the start's pictures and sounds, mix and rasterise).")
        w("")
        w("| figure | frames | median of the runs, ms | past the game time shown, ms | its CPU time (user + system), ms | cv | main thread, instructions |")
        w("|---|---:|---:|---:|---:|---:|---:|")
        for label, pattern, key in (
                ("in a window, to its first frame (`skarnox --frames 1`)", r"WindowToFirstFrame", "first"),
                ("in a window, to the frame from which the main menu answers a tap", r"WindowToMainMenuAnswering", "answering"),
                ("`skarnox --headless` to its first main-menu frame (splash screen included), then exit", r"RunnerToFirstMainMenuFrame", "headless"),
                ("`skarnox --headless --frames 1`: start, launch, splash set-up, one frame, exit", r"RunnerOneFrame", "")):
            for m, a in find(start, pattern):
                med = a["median"]
                ms = med.get("median_ms", to_ms(med))
                beyond = med.get("beyond_game_time_ms")
                count = med.get("main_thread_instructions", 0)
                w("| %s | %d | %s | %s | %s | %s | %s |" % (label, med.get("frames", 0), fmt_ms(ms),
                                                         fmt_ms(beyond) if beyond is not None else "",
                                                         fmt_ms(med.get("median_cpu_ms", 0)), cv_percent(a),
                                                         fmt_count(count) if count else ""))
                suffix = (", main thread %s instructions" % fmt_count(count)) if count else ""
                if key == "first":
                    summary.append(("Start-up in a window to its first frame (median)%s" % suffix, "%s ms" % fmt_ms(ms), "",
                                    "at most %g ms" % TARGETS["start_window"], verdict(ms <= TARGETS["start_window"])))
                elif key == "answering" and beyond is not None:
                    summary.append(("Start-up in a window to the main menu answering (frame %d), past its %.1f s of game time%s"
                                    % (med.get("frames", 0), med.get("frames", 0) / 60.0, suffix),
                                    "%s ms" % fmt_ms(beyond), "", "at most %g ms" % TARGETS["start_window"],
                                    verdict(beyond <= TARGETS["start_window"])))
                elif key == "headless":
                    summary.append(("Start-up headless, process to its first main-menu frame (median)%s" % suffix,
                                    "%s ms" % fmt_ms(ms), "", "at most %g ms" % TARGETS["startup"], verdict(ms <= TARGETS["startup"])))
        w("")

    # ---- the whole frame a player sees
    window = aggregates(load(args.results, "WindowFrameBench"))
    frames_seen = sorted(find(window, r"WindowedLevelFrame/(\d+)/"), key=lambda x: int(x[0].group(1)))
    if frames_seen:
        w("## The whole frame a player sees, per level (a window, OpenGL)")
        w("")
        w("Each level's golden replay played in a window on a virtual X server with the game's renderer on")
        w("OpenGL (Mesa's software GL, llvmpipe: no GPU here), every frame as the runner's window runs it:")
        w("input, one tick (logic and physics), the scene drawn, the GL driver's work finished (a pixel read")
        w("back) and the picture shown; not paced by the clock, each frame timed on its own from the level's")
        w("first frame to the one that completes it, in wall time (what the player waits, the driver's")
        w("rasterising threads included) and in the main thread's own CPU time. One run per level.")
        w("Instructions: the main thread over the level's frames 600–659 (callgrind; level 26, the busiest,")
        w("and level 6, the most drawn), and the driver's rasterising threads' over the same frames (counted")
        w("with the driver rasterising on the main thread, less the main thread's own count): the pixel work,")
        w("which the machine's load does not change, where the rasterisers' milliseconds wait for free CPUs.")
        w("")
        w("| level | frames | mean ms | p99 ms | worst ms | frames over 16.7 ms | main thread CPU, mean ms | main thread CPU, p99 ms | main thread, instructions a frame | rasteriser, instructions a frame |")
        w("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
        heaviest = None
        worst_p99 = (0, 0.0)
        for m, a in frames_seen:
            n = int(m.group(1))
            med = a["median"]
            mean = to_ms(med)
            count = med.get("instructions_per_frame", 0)
            raster = med.get("rasteriser_instructions_per_frame", 0)
            w("| %d | %d | %s | %s | %s | %d | %s | %s | %s | %s |" % (
                n, med.get("frames", 0), fmt_ms(mean), fmt_ms(med.get("p99_ms", 0)), fmt_ms(med.get("worst_ms", 0)),
                med.get("over_budget", 0), fmt_ms(med.get("cpu_mean_ms", 0)), fmt_ms(med.get("cpu_p99_ms", 0)),
                ("%s (%s)" % (fmt_count(count), counted_range(med))) if count else "",
                fmt_count(raster) if raster else ""))
            # The heaviest level is the one whose main thread runs most instructions where they were
            # counted (the busiest level); the main thread's CPU time only when none were.
            weight = (med.get("instructions_per_frame", 0), med.get("cpu_mean_ms", 0))
            if heaviest is None or weight > heaviest[2]:
                heaviest = (n, med, weight)
            worst_p99 = max(worst_p99, (n, med.get("p99_ms", 0)), key=lambda x: x[1])
        w("")
        n, med, _ = heaviest
        summary.append(("The whole frame in a window on GL, mean, heaviest level (%d)" % n,
                        "%s ms" % fmt_ms(to_ms(med)), share(to_ms(med)), "", ""))
        summary.append(("The whole frame in a window on GL, 99th percentile, heaviest level (%d)" % n,
                        "%s ms" % fmt_ms(med.get("p99_ms", 0)), share(med.get("p99_ms", 0)),
                        "at most %g ms" % TARGETS["window_p99"], verdict(med.get("p99_ms", 99) <= TARGETS["window_p99"])))
        summary.append(("The whole frame in a window on GL, 99th percentile, worst level (%d)" % worst_p99[0],
                        "%s ms" % fmt_ms(worst_p99[1]), share(worst_p99[1]), "", ""))
        summary.append(("The whole frame in a window on GL, worst frame, heaviest level (%d)" % n,
                        "%s ms" % fmt_ms(med.get("worst_ms", 0)), share(med.get("worst_ms", 0)), "", ""))
        for m, a in frames_seen:
            med = a["median"]
            if med.get("instructions_per_frame"):
                summary.append(("The whole frame in a window on GL, level %s, main thread instructions a frame (%s)"
                                % (m.group(1), counted_range(med)), fmt_count(med["instructions_per_frame"]), "", "", ""))
            if med.get("rasteriser_instructions_per_frame"):
                summary.append(("The whole frame in a window on GL, level %s, the driver's rasterisers' instructions a frame (%s)"
                                % (m.group(1), counted_range(med)), fmt_count(med["rasteriser_instructions_per_frame"]),
                                "", "", ""))

    # ---- drawing
    sprites = aggregates(load(args.results, "SpriteDrawBench"))
    if draw or sprites:
        w("## Drawing (offscreen, each frame timed until the renderer has finished it)")
        w("")
        w("| figure | ms per frame | share of frame | cv | quads / calls to SDL per frame |")
        w("|---|---:|---:|---:|---:|")
        for label, aggs, pattern in (("busiest level, software (SDL)", draw, r"BusiestLevelDrawSoftware"),
                                     ("busiest level, OpenGL (Mesa llvmpipe)", draw, r"BusiestLevelDrawOpenGL"),
                                     ("500 rotated sprites, one copy each, software", sprites, r"copies/software"),
                                     ("500 rotated sprites, one geometry batch, software", sprites, r"batch/software"),
                                     ("500 rotated sprites, one copy each, OpenGL", sprites, r"copies/opengl"),
                                     ("500 rotated sprites, one geometry batch, OpenGL", sprites, r"batch/opengl")):
            for m, a in find(aggs, pattern):
                ms = to_ms(a["median"])
                med = a["median"]
                calls = ("%.0f / %.0f" % (med["quads_per_frame"], med["sdl_calls_per_frame"])) if "quads_per_frame" in med else ""
                w("| %s | %s | %s | %s | %s |" % (label, fmt_ms(ms), share(ms), cv_percent(a), calls))
                if label == "busiest level, software (SDL)":
                    summary.append(("Software drawing, busiest level, finished", "%s ms" % fmt_ms(ms), share(ms),
                                    "at most %g ms" % TARGETS["software_draw"], verdict(ms <= TARGETS["software_draw"])))
        w("")
        for m, a in find(draw, r"BusiestLevelDrawSoftware"):
            if "layer_cache_kib" in a["median"]:
                w("The software renderer draws the map's tile layers from a cache of opaque chunks "
                  "(`engine/tilemap/TileLayerCache`): at most %.0f KiB held on the busiest level at 800 x 480." % a["median"]["layer_cache_kib"])
                w("")

    # ---- the peer
    peer = aggregates(load(args.results, "PeerDrawBench"))
    if peer:
        w("## Drawing beside a peer (SFML 2.5, same frames, same Mesa driver)")
        w("")
        w("Every quad our renderer drew for a frame, handed as a list to a small SFML program (`bench/peer`)")
        w("that draws them into a render texture, one vertex array per run of one texture; both on Mesa's")
        w("llvmpipe (ours offscreen through EGL, the peer on a virtual X server), each frame finished by a")
        w("pixel read back, one round of ours then one of the peer's, in turn.")
        w("")
        w("Instructions: the main thread of each side over 10 frames after its warm-up (callgrind), a frame.")
        w("")
        w("| frame | quads | ours, ms | peer, ms | ratio (ours / peer) | cv of ours | ours, instructions a frame | peer, instructions a frame | ratio of instructions |")
        w("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
        for label, pattern in (("busiest level while played", r"LevelFrameBesidePeer"),
                               ("500 rotated sprites of one atlas frame", r"SpritesBesidePeer")):
            for m, a in find(peer, pattern):
                med = a["median"]
                ours_i, peer_i, ratio_i = med.get("ours_instructions", 0), med.get("peer_instructions", 0), med.get("instruction_ratio", 0)
                w("| %s | %d | %s | %s | %.2f | %s | %s | %s | %s |" % (
                    label, med.get("quads", 0), fmt_ms(med.get("ours_ms", 0)), fmt_ms(med.get("peer_ms", 0)),
                    med.get("ratio", 0), cv_percent(a), fmt_count(ours_i) if ours_i else "",
                    fmt_count(peer_i) if peer_i else "", "%.2f" % ratio_i if ratio_i else ""))
                summary.append(("Drawing beside the SFML peer, %s (ours / peer, time)" % label, "%.2f" % med.get("ratio", 0), "",
                                "at most %g" % TARGETS["peer_ratio"], verdict(med.get("ratio", 99) <= TARGETS["peer_ratio"])))
                if ratio_i:
                    summary.append(("Drawing beside the SFML peer, %s, main thread instructions a frame (ours / peer: %s / %s)"
                                    % (label, fmt_count(ours_i), fmt_count(peer_i)), "%.2f" % ratio_i, "",
                                    "at most %g" % INSTRUCTION_TARGETS["peer_ratio"],
                                    verdict(ratio_i <= INSTRUCTION_TARGETS["peer_ratio"])))
        w("")

    # ---- headless
    if headless:
        w("## Headless play of the busiest level (the runner as a new process)")
        w("")
        w("Game seconds per wall-clock second between a run of 600 frames and one of 6600, so start and exit")
        w("cancel out. Instructions: the main thread of the same two runs under callgrind (the bot plans on")
        w("it), their difference over the 100 game seconds between them.")
        w("")
        w("| figure | game s per wall s | game s per CPU s of the process | cv | instructions a game second | a frame |")
        w("|---|---:|---:|---:|---:|---:|")
        for label, pattern, key, target in (
                ("bot playing (`--autoplay --level 26 --seed 26`)", r"AutoplayBusiestLevel", "autoplay", TARGETS["autoplay"]),
                ("the game alone (its golden replay fed in)", r"ReplayBusiestLevel", "game_alone", TARGETS["game_alone"])):
            for m, a in find(headless, pattern):
                rate = a["median"].get("game_seconds_per_wall_second", 0)
                per_second = a["median"].get("instructions_per_game_second", 0)
                w("| %s | %.0f | %.0f | %s | %s | %s |" % (
                    label, rate, a["median"].get("game_seconds_per_cpu_second", 0), cv_percent(a),
                    fmt_count(per_second) if per_second else "", fmt_count(per_second / 60) if per_second else ""))
                summary.append(("Headless game seconds per wall second, level 26, %s" % label.split(" (")[0], "%.0f" % rate,
                                "", "at least %g" % target, verdict(rate >= target)))
                if per_second:
                    limit = INSTRUCTION_TARGETS[key]
                    summary.append(("Headless, level 26, %s, instructions a game second (frames 600–6599)" % label.split(" (")[0],
                                    fmt_count(per_second), "", "at most %s" % fmt_count(limit),
                                    verdict(per_second <= limit)))
        w("")

    # ---- memory
    memory = []
    for label, aggs, pattern in (
            ("headless play of the busiest level to its end, nothing drawn", headless, r"BusiestLevelPeakMemory/"),
            ("the same with one frame drawn (a screenshot: the GL driver loaded)", headless, r"BusiestLevelPeakMemoryDrawn"),
            ("`skarnox --headless` to its first main-menu frame", start, r"RunnerToFirstMainMenuFrame"),
            ("stress program (in process), after every crowd up to 3000 aliens", stress, r"ScrollingCrowdFrame/3000/")):
        for m, a in find(aggs, pattern):
            memory.append((label, a["median"].get("peak_rss_mib", 0)))
    if memory:
        w("## Peak memory")
        w("")
        w("Peak resident set size of the process (`wait4`'s `ru_maxrss` for a runner process).")
        w("")
        w("| process | MiB |")
        w("|---|---:|")
        for label, mib in memory:
            w("| %s | %.1f |" % (label, mib))
        w("")
        if len(memory) >= 2 and memory[1][0].startswith("the same"):
            w("What drawing adds (the GL driver stack and the textures it holds): %.1f MiB." % (memory[1][1] - memory[0][1]))
            w("")
        summary.append(("Peak memory, headless play of level 26", "%.1f MiB" % memory[0][1], "",
                        "at most %g MiB" % TARGETS["memory"], verdict(memory[0][1] <= TARGETS["memory"])))
    drawn = aggregates(load(args.results, "DrawnMemoryBench"))
    drawn_rows = []
    for label, pattern in (("ours: software renderer, 800 x 480 (1x)", r"OwnMemorySoftware1x"),
                           ("ours: software renderer, 1600 x 960 (2x)", r"OwnMemorySoftware2x"),
                           ("with the GL driver: OpenGL (llvmpipe), 800 x 480 (1x)", r"WithDriverOpenGL1x")):
        for m, a in find(drawn, pattern):
            drawn_rows.append((label, a["median"]))
    if drawn_rows:
        w("## Memory of our own, drawn (the busiest level played in a window to its end)")
        w("")
        w("Our own is measured with SDL's software renderer: nothing of a GL driver is in the process, and")
        w("every texture and render target is a picture in our heap. *Heap* is the peak of glibc's count of")
        w("bytes in use, sampled after every frame (textures and the tile layers' cache included; they are")
        w("also shown apart, at four bytes a pixel). On OpenGL the driver's heap is the process's too (its")
        w("copies of the textures, its compiled shaders, its rasteriser's buffers): the difference is its share.")
        w("*Resident* is the process's resident memory at the level's end (one process runs all three, in order).")
        w("")
        w("| drawn | heap peak, MiB | textures, MiB | tile layers' cache, MiB | resident, MiB |")
        w("|---|---:|---:|---:|---:|")
        for label, med in drawn_rows:
            w("| %s | %.1f | %.1f | %.1f | %.1f |" % (label, med.get("heap_peak_mib", 0), med.get("textures_mib", 0),
                                                     med.get("layer_cache_mib", 0), med.get("resident_mib", 0)))
        w("")
        for label, med in drawn_rows:
            if label.startswith("ours") and "(1x)" in label:
                summary.append(("Memory of our own (heap with textures), drawn at 1x", "%.1f MiB" % med.get("heap_peak_mib", 0), "",
                                "at most %g MiB" % TARGETS["own_memory"], verdict(med.get("heap_peak_mib", 99) <= TARGETS["own_memory"])))
            elif label.startswith("ours"):
                summary.append(("Memory of our own (heap with textures), drawn at 2x", "%.1f MiB" % med.get("heap_peak_mib", 0), "", "", ""))

    # The browser build's figures, when make bench measured them (bench/web).
    lines.extend(web_section.lines(args.results))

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
