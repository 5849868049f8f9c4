"""The layer check finds what goes up a layer, and only that, on small made-up source trees."""
import os
import tempfile
import unittest

import check_layers


def tree(files):
    root = tempfile.TemporaryDirectory()
    for path, text in files.items():
        full = os.path.join(root.name, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)
    return root


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("down and sideways in a layer are fine",
             {"engine/nodes/Node.cpp": '#include "engine/base/Log.h"\n#include "engine/input/Touch.h"\n',
              "game/play/PlayScene.cpp": '#include "engine/app/Director.h"\n#include "game/hud/Bar.h"\n'},
             []),
            ("up a layer, in the engine and from the engine into the game",
             {"engine/nodes/Node.cpp": '// why\n#include "engine/app/Director.h"\n',
              "engine/base/Log.h": '#include <cstdio>\n#include "game/data/Definition.h"\n'},
             ["engine/base/Log.h:2: engine/base includes game/data, a layer above it",
              "engine/nodes/Node.cpp:2: engine/nodes includes engine/app, a layer above it"]),
            ("a cycle between two layers shows as its upward edge",
             {"game/menus/MainScene.cpp": '#include "game/app/GameApp.h"\n',
              "game/app/GameApp.cpp": '#include "game/menus/MainScene.h"\n'},
             ["game/menus/MainScene.cpp:1: game/menus includes game/app, a layer above it"]),
            ("a module with no layer",
             {"engine/widgets/Knob.h": '#include "engine/base/Log.h"\n',
              "engine/ui/Menu.cpp": '#  include "engine/widgets/Knob.h"\n'},
             ["engine/ui/Menu.cpp:1: includes engine/widgets, which has no layer",
              "engine/widgets/Knob.h: module engine/widgets has no layer; give it one in cmake/layers.txt"]),
            ("relative, bracketed and above-every-layer names of our own headers",
             {"engine/base/Log.cpp": '#include "../app/Director.h"\n#include <engine/app/Director.h>\n',
              "engine/app/Director.h": "",
              "game/play/PlayScene.cpp": '#include "runner/Runner.h"\n#include <vector>\n#include "box2d/box2d.h"\n'},
             ['engine/base/Log.cpp:1: includes "../app/Director.h" relative to itself; name it from the source root',
              "engine/base/Log.cpp:2: includes <engine/app/Director.h>; name our headers in quotes",
              "game/play/PlayScene.cpp:1: includes runner/Runner.h, which is above every layer"]),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                root = tree(files)
                self.assertEqual(check_layers.check(root.name), expected)
                root.cleanup()


if __name__ == "__main__":
    unittest.main()
