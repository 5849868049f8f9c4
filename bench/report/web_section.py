"""The browser build's section of docs/performance.md, from bench-results/web.json (bench/web)."""
import json
import os


def _kib(n):
    if n < 1024:
        return "%d B" % n
    return "%.0f KiB" % (n / 1024.0) if n < 1024 * 1024 else "%.2f MiB" % (n / 1048576.0)


def lines(results_dir):
    path = os.path.join(results_dir, "web.json")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        web = json.load(f)
    out = []
    w = out.append
    w("## The browser build (make web)")
    w("")
    w("Measured by `bench/web/web_bench.mjs` in %s, headless, drawing with SwiftShader (software GL): "
      "median of %d page loads each, on %s. Wall-clock figures only: the game runs as WebAssembly "
      "inside the browser, where callgrind cannot count its instructions; the spread of the runs "
      "stands beside each." % (web["browser"], web["runs"], web["date"][:10]))
    w("")
    w("| download | raw | gzipped |")
    w("|---|---:|---:|")
    total_raw = total_gz = 0
    for name, size in web["sizes"].items():
        total_raw += size["raw"]
        total_gz += size["gzip"]
        w("| `%s` | %s | %s |" % (name, _kib(size["raw"]), _kib(size["gzip"])))
    w("| all | %s | %s |" % (_kib(total_raw), _kib(total_gz)))
    w("")
    start = web["startUp"]
    w("Over a link throttled to %d Mbit/s with %d ms latency, nothing cached, the page served "
      "uncompressed from loopback (the raw sizes above cross the link):" % (web["linkMbit"], web["latencyMs"]))
    w("")
    w("| from the page's start to | median | runs from .. to |")
    w("|---|---:|---:|")
    w("| the game's first frame drawn | %.0f ms | %.0f .. %.0f ms |"
      % (start["firstFrameMs"], start["spread"]["firstFrameMs"][0], start["spread"]["firstFrameMs"][1]))
    w("| the main menu answering (after the 2 s splash) | %.0f ms | %.0f .. %.0f ms |"
      % (start["menuMs"], start["spread"]["menuMs"][0], start["spread"]["menuMs"][1]))
    w("")
    w("The main loop in the page, unthrottled, over %d s after the first 240 frames: one call per "
      "animation frame, each running the game frames due and drawing one picture. The page's clock "
      "counts in steps of 0.1 ms (browsers coarsen it for pages without cross-origin isolation)."
      % web["loopSeconds"])
    w("")
    w("| where | frames a second | main-loop call, median | 99th percentile |")
    w("|---|---:|---:|---:|")
    for name, loop in web["loops"].items():
        w("| %s | %.1f | %.2f ms | %.2f ms |" % (name, loop["fps"], loop["medianMs"], loop["p99Ms"]))
    w("")
    return out
