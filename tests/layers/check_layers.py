#!/usr/bin/env python3
"""The module order of the engine and the game, and a check that every include follows it.

Each layer is one or more module folders. A source file may include headers of its own layer and
of the layers listed before it, never of a later one, so no include can go up a layer or close a
cycle between layers. The folders of one layer call each other by design (the scene graph and
the input events it hears; level play with the actors, bar and dialogs it owns).

Usage: check_layers.py ROOT    prints one line per include out of order, exit status 1 if any.
A new module folder has to be given its place here; docs/architecture.md says what goes where.
"""
import os
import re
import sys

LAYERS = [
    # The engine, from the bottom: it knows nothing of the game.
    ["engine/base"],
    ["engine/platform"],
    ["engine/time"],
    ["engine/render"],
    ["engine/store"],
    ["engine/audio"],
    ["engine/nodes", "engine/input"],
    ["engine/actions"],
    ["engine/physics"],
    ["engine/sprite"],
    ["engine/text"],
    ["engine/tilemap"],
    ["engine/ui"],
    ["engine/app"],
    # The game, on top of the whole engine.
    ["game/data"],
    ["game/platform"],
    ["game/play", "game/actors", "game/hud", "game/dialogs"],
    ["game/menus"],
    ["game/app"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|game)/[^"/]+)/[^"]+"', re.MULTILINE)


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
                    problems.append(f"{relative}: module {module} has no layer; give it one in {__file__}")
                    continue
                with open(path, encoding="utf-8", errors="replace") as source:
                    text = source.read()
                for line_number, included in lines_of(text):
                    if included not in index:
                        problems.append(f"{relative}:{line_number}: includes {included}, which has no layer")
                    elif index[included] > index[module]:
                        problems.append(f"{relative}:{line_number}: {module} includes {included}, "
                                        f"a layer above it")
    return problems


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
