#!/usr/bin/env python3
"""Probes that must fail: code that goes up a layer does not compile, or does not link.

Each probe is compiled exactly as a source file of the layer it pretends to belong to (the command
the build uses for that layer, from compile_commands.json, with the probe put in place of the
source), and must fail; the same command with the whole source tree in view must succeed, so each
probe fails for the layer's walls and for nothing else. The call probe compiles, then links with
its layer alone, every symbol resolved, and must fail; linked with the engine it must succeed.

Usage: probe_layers.py SOURCE_DIR BUILD_DIR [--link]
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# (probe, the module whose compile command it borrows)
COMPILE_PROBES = [
    ("UpwardInclude.cpp", "engine/base"),
    ("BracketInclude.cpp", "engine/base"),
    ("RunnerInclude.cpp", "game/play"),
]
LINK_PROBE = ("UpwardCall.cpp", "engine/base", "liblayer_engine_base_link.so")


def command_for(build, source_root, module):
    """The build's compile command of one source file of module, as a list of arguments."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    folder = os.path.join(source_root, module) + os.sep
    for entry in entries:
        if entry["file"].startswith(folder) and "/layer_" in entry.get("output", entry["command"]):
            return shlex.split(entry["command"]), entry["directory"]
    raise SystemExit(f"no compile command of a layer's source in {module}: build the tree first")


def compile_probe(args, directory, probe, out, extra=()):
    """Runs the compile command with probe as its source and out as its object file."""
    cmd = []
    skip = False
    for i, arg in enumerate(args):
        if skip:
            skip = False
            continue
        if arg in ("-o", "-c", "-MF", "-MT"):
            skip = True
            continue
        if arg == "-MD":
            continue
        cmd.append(arg)
    cmd += list(extra) + ["-o", out, "-c", os.path.join(HERE, "probes", probe)]
    return subprocess.run(cmd, cwd=directory, capture_output=True, text=True)


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    source_root, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "probe.o")
        for probe, module in COMPILE_PROBES:
            args, directory = command_for(build, source_root, module)
            walled = compile_probe(args, directory, probe, out)
            if walled.returncode == 0:
                failures.append(f"{probe} compiled as part of {module}: the layer sees above itself")
            elif "No such file" not in walled.stderr and "file not found" not in walled.stderr:
                failures.append(f"{probe} failed as part of {module}, but not for a missing header:\n"
                                + walled.stderr)
            control = compile_probe(args, directory, probe, out, ["-I" + source_root])
            if control.returncode != 0:
                failures.append(f"{probe} does not compile even with the whole tree in view:\n"
                                + control.stderr)
        if "--link" in sys.argv:
            probe, module, layer_library = LINK_PROBE
            args, directory = command_for(build, source_root, module)
            compiled = compile_probe(args, directory, probe, out)
            if compiled.returncode != 0:
                failures.append(f"{probe} does not compile as part of {module}:\n" + compiled.stderr)
            else:
                compiler = args[0]
                layer = os.path.join(build, "layers", "lib", layer_library)
                engine = os.path.join(build, "engine", "libskengine.so")
                base = [compiler, "-shared", "-Wl,--no-undefined", "-o", os.path.join(scratch, "probe.so"), out]
                walled = subprocess.run(base + [layer], capture_output=True, text=True)
                if walled.returncode == 0:
                    failures.append(f"{probe} linked with {module} alone: a call up a layer resolved")
                control = subprocess.run(base + [layer, engine], capture_output=True, text=True)
                if control.returncode != 0:
                    failures.append(f"{probe} does not link even with the engine:\n" + control.stderr)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
