#!/usr/bin/env python3
"""The module order of the engine and the game, and a check that every include follows it.

Each layer is one or more module folders (cmake/layers.txt, which the build reads too). A source
file may include headers of its own layer and of the layers listed before it, never of a later
one, so no include can go up a layer or close a cycle between layers. The build compiles each
layer against only what it may see; this check also refuses the ways of naming our own headers
that would reach around that: relative to the including file, in angle brackets, or from a folder
above every layer.

Usage: check_layers.py ROOT    prints one line per include out of order, exit status 1 if any.
A new module folder has to be given its place in cmake/layers.txt; docs/architecture.md says what
goes where.
"""
import os
import re
import sys

LAYERS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "layers.txt")


def read_layers(path=LAYERS_FILE):
    """The layers of cmake/layers.txt, bottom first: one line each, its modules split at spaces."""
    with open(path, encoding="utf-8") as text:
        return [line.split() for line in text if line.strip() and not line.startswith("#")]


LAYERS = read_layers()

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|game)/[^"/]+)/[^"]+"', re.MULTILINE)
# Our own headers are named from the source root in quotes. The other ways of naming one would
# reach around the build's own walls: a path relative to the including file, brackets, or a folder
# above every layer (the runner, the tools, the tests).
OTHER_INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)
ABOVE_EVERY_LAYER = ("runner/", "tools/", "tests/", "bench/", "fuzz/")


def layer_of():
    index = {}
    for number, modules in enumerate(LAYERS):
        for module in modules:
            index[module] = number
    return index


def check(root):
    index = layer_of()
    problems = []
    for top in ("engine", "game"):
        for folder, _, files in sorted(os.walk(os.path.join(root, top))):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, root)
                parts = relative.split(os.sep)
                if len(parts) < 3:
                    continue  # files beside the module folders (none today) belong to no layer
                module = "/".join(parts[:2])
                if module not in index:
                    problems.append(f"{relative}: module {module} has no layer; give it one in cmake/layers.txt")
                    continue
                with open(path, encoding="utf-8", errors="replace") as source:
                    text = source.read()
                problems.extend(other_forms(root, relative, text))
                for line_number, included in lines_of(text):
                    if included not in index:
                        problems.append(f"{relative}:{line_number}: includes {included}, which has no layer")
                    elif index[included] > index[module]:
                        problems.append(f"{relative}:{line_number}: {module} includes {included}, "
                                        f"a layer above it")
    return problems


def other_forms(root, relative, text):
    """Includes of our own code that do not name it from the source root in quotes."""
    found = []
    here = os.path.dirname(os.path.join(root, relative))
    for match in OTHER_INCLUDE.finditer(text):
        line_number = text.count("\n", 0, match.start()) + 1
        bracket, name = match.group(1), match.group(2)
        ours = name.startswith(("engine/", "game/")) or name.startswith(ABOVE_EVERY_LAYER)
        if bracket == "<":
            if ours:
                found.append(f"{relative}:{line_number}: includes <{name}>; name our headers in quotes")
            continue
        if name.startswith(ABOVE_EVERY_LAYER):
            found.append(f"{relative}:{line_number}: includes {name}, which is above every layer")
        elif not ours and os.path.exists(os.path.normpath(os.path.join(here, name))):
            found.append(f"{relative}:{line_number}: includes \"{name}\" relative to itself; "
                         "name it from the source root")
    return found


def lines_of(text):
    for match in INCLUDE.finditer(text):
        yield text.count("\n", 0, match.start()) + 1, match.group(1)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    problems = check(sys.argv[1])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
