#!/usr/bin/env python3
"""The layer check passes on the tree as it is and refuses an include planted
to reach up, directly or through a test fixture."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CHECK = os.path.join(HERE, "check_layers.py")


def run(root):
    r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return r.returncode, r.stdout


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.fresh()

    def fresh(self):
        """A copy of the real src/ and tests/ to plant includes in."""
        self.tmp = tempfile.mkdtemp(prefix="ludo-layers-")
        self.addCleanup(shutil.rmtree, self.tmp)
        for top in ("src", "tests"):
            shutil.copytree(os.path.join(ROOT, top), os.path.join(self.tmp, top),
                            ignore=shutil.ignore_patterns("node_modules"))

    def plant(self, rel, include):
        path = os.path.join(self.tmp, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "a") as f:
            f.write(f'\n#include "{include}"\n')

    def test_the_tree_as_it_is_passes(self):
        code, out = run(self.tmp)
        self.assertEqual(code, 0, out)

    def test_each_planted_upward_include_is_refused(self):
        cases = [
            ("src/platform/core/engine.h", "rules/colours.h"),
            ("src/platform/core/engine.h", "platform/sdl/window.h"),
            ("src/rules/colours.h", "game/board/movement.h"),
            ("src/art/kit.h", "game/board/movement.h"),
            ("src/game/board/movement.h", "scenes/scenes.h"),
            ("src/game/menu/links.h", "platform/net/socket.h"),
            ("src/scenes/scenes.h", "app/tools/driver.h"),
            ("tests/game/social/web_api_test.cpp", "scenes/scenes.h"),
        ]
        for rel, include in cases:
            with self.subTest(file=rel, include=include):
                self.fresh()
                self.plant(rel, include)
                code, out = run(self.tmp)
                self.assertEqual(code, 1, out)
                self.assertIn(f'{rel}: includes "{include}"', out)

    def test_a_fixture_is_held_to_what_it_includes(self):
        self.plant("tests/support/scene_only.h", "scenes/scenes.h")
        self.plant("tests/game/social/web_api_test.cpp", "support/scene_only.h")
        code, out = run(self.tmp)
        self.assertEqual(code, 1, out)
        self.assertIn('includes "scenes/scenes.h" (through support/scene_only.h)', out)

    def test_a_file_outside_every_layer_is_named(self):
        self.plant("src/misc/loose.h", "platform/core/log.h")
        code, out = run(self.tmp)
        self.assertEqual(code, 1, out)
        self.assertIn("src/misc/loose.h: in no layer", out)


if __name__ == "__main__":
    unittest.main()
