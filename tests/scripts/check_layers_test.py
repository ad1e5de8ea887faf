#!/usr/bin/env python3
"""The layer check on small trees: which includes it lets through and which it
refuses, and the line it prints for a refused one."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../scripts/check_layers.py")

# engine_core below engine_render, both in the group engine; the game's frame,
# a rule (gameplay), the window manager and the screens (a folder inside the
# window manager's) on the engine, in the group game; app on both.
LAYERS = [
    {"name": "engine_log", "dir": "engine/log", "deps": [], "private_deps": []},
    {"name": "engine_core", "dir": "engine/core", "deps": [], "private_deps": ["engine_log"]},
    {"name": "engine_render", "dir": "engine/render", "deps": ["engine_core"], "private_deps": []},
    {"name": "engine", "dir": "", "deps": ["engine_log", "engine_core", "engine_render"], "private_deps": []},
    {"name": "game_frame", "dir": "game/frame", "deps": ["engine"], "private_deps": []},
    {"name": "game_gameplay", "dir": "game/gameplay", "deps": ["engine", "game_frame"], "private_deps": []},
    {"name": "game_ui", "dir": "game/ui", "deps": ["engine", "game_frame"], "private_deps": []},
    {"name": "game_screens", "dir": "game/ui/screens", "deps": ["engine", "game_frame", "game_ui"],
     "private_deps": ["game_gameplay"]},
    {"name": "game", "dir": "", "deps": ["game_frame", "game_gameplay", "game_ui", "game_screens"], "private_deps": []},
    {"name": "app", "dir": "app", "deps": ["game", "engine"], "private_deps": []},
]

HEADERS = ["engine/log/Log.h", "engine/core/World.h", "engine/render/Camera.h", "game/frame/GameState.h",
           "game/frame/RunLinks.h", "game/gameplay/PlayerController.h", "game/ui/WindowMgr.h",
           "game/ui/screens/BattleWindow.h", "app/Boot.h"]


def run_check(extra_file, text):
    with tempfile.TemporaryDirectory() as root:
        for path in HEADERS + [extra_file]:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text if path == extra_file else "#pragma once\n")
        manifest = os.path.join(root, "layers.json")
        with open(manifest, "w") as f:
            json.dump(LAYERS, f)
        return subprocess.run([sys.executable, SCRIPT, "check", "--root", root, "--manifest", manifest],
                              capture_output=True, text=True)


class LayerCheckTest(unittest.TestCase):
    def test_forward_includes_pass(self):
        cases = [
            ("engine/core/World.cpp", '#include "engine/log/Log.h"\n'),      # a private dependency, from a source
            ("engine/render/Camera.cpp", '#include "engine/core/World.h"\n'),
            ("engine/render/Mesh.cpp", '#include "Camera.h"\n'),             # beside the file, same layer
            ("game/gameplay/LevelMgr.cpp", '#include "engine/render/Camera.h"\n#include "game/frame/GameState.h"\n'),
            # A rule reaches the screens through the frame's seam; the seam's body, with the screens, sees both.
            ("game/gameplay/Coin.cpp", '#include "game/frame/RunLinks.h"\n'),
            ("game/ui/screens/RunLinks.cpp",
             '#include "game/frame/RunLinks.h"\n#include "game/ui/screens/BattleWindow.h"\n#include "game/ui/WindowMgr.h"\n'
             '#include "game/gameplay/PlayerController.h"\n'),
            ("app/main.cpp", '#include "game/frame/GameState.h"\n#include "engine/log/Log.h"\n#include "app/Boot.h"\n'),
            ("engine/core/Math.h", '#include <glm/glm.hpp>\n#include "stb_image.h"\n'),  # third-party
        ]
        for path, text in cases:
            with self.subTest(path=path):
                result = run_check(path, text)
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_backward_includes_fail_with_the_file_line_and_the_reason(self):
        cases = [
            ("engine/core/World.cpp", '#include "game/frame/GameState.h"\n',
             'engine/core/World.cpp:1: error: engine/core/World.cpp may not include "game/frame/GameState.h": '
             "engine_core does not depend on game_frame; it may include engine_log"),
            ("engine/core/Component.cpp", '// two lines down\n\n#include "engine/render/Camera.h"\n',
             'engine/core/Component.cpp:3: error: engine/core/Component.cpp may not include "engine/render/Camera.h": '
             "engine_core does not depend on engine_render; it may include engine_log"),
            ("engine/core/World.h", '#include "engine/log/Log.h"\n',
             'engine/core/World.h:1: error: engine/core/World.h may not include "engine/log/Log.h": '
             "engine_log is a private dependency of engine_core; a header may include only nothing but itself"),
            ("game/gameplay/LevelMgr.cpp", '#include "app/Boot.h"\n',
             'game/gameplay/LevelMgr.cpp:1: error: game/gameplay/LevelMgr.cpp may not include "app/Boot.h": '
             "game_gameplay does not depend on app; it may include engine_core, engine_log, engine_render, game_frame"),
            # A rule never includes a screen, nor the window manager a screen of the folder inside its own.
            ("game/gameplay/LevelMgr.cpp", '#include "game/ui/screens/BattleWindow.h"\n',
             'game/gameplay/LevelMgr.cpp:1: error: game/gameplay/LevelMgr.cpp may not include '
             '"game/ui/screens/BattleWindow.h": game_gameplay does not depend on game_screens; '
             "it may include engine_core, engine_log, engine_render, game_frame"),
            ("game/ui/WindowMgr.cpp", '#include "game/ui/screens/BattleWindow.h"\n',
             'game/ui/WindowMgr.cpp:1: error: game/ui/WindowMgr.cpp may not include "game/ui/screens/BattleWindow.h": '
             "game_ui does not depend on game_screens; it may include engine_core, engine_log, engine_render, game_frame"),
            # The screens may use a rule in their sources only.
            ("game/ui/screens/BattleWindow.h", '#include "game/gameplay/PlayerController.h"\n',
             'game/ui/screens/BattleWindow.h:1: error: game/ui/screens/BattleWindow.h may not include '
             '"game/gameplay/PlayerController.h": game_gameplay is a private dependency of game_screens; '
             "a header may include only engine_core, engine_log, engine_render, game_frame, game_ui"),
            ("engine/log/Log.cpp", '#include "../core/World.h"\n',
             'engine/log/Log.cpp:1: error: engine/log/Log.cpp may not include "../core/World.h": '
             "engine_log does not depend on engine_core; it may include nothing but itself"),
        ]
        for path, text, line in cases:
            with self.subTest(path=path):
                result = run_check(path, text)
                self.assertEqual(result.returncode, 1)
                self.assertIn(line, result.stderr.splitlines())


class ReadmeDiagramTest(unittest.TestCase):
    def test_a_stale_diagram_fails_and_write_redraws_it_from_the_layers(self):
        with tempfile.TemporaryDirectory() as root:
            manifest = os.path.join(root, "layers.json")
            with open(manifest, "w") as f:
                json.dump(LAYERS, f)
            readme = os.path.join(root, "README.md")
            with open(readme, "w") as f:
                f.write("# Title\n<!-- layers: drawn from the build by scripts/check_layers.py; do not edit -->\n"
                        "engine_core -> game\n<!-- layers: end -->\nafter\n")

            def readme_mode(*extra):
                return subprocess.run([sys.executable, SCRIPT, "readme", "--manifest", manifest, "--readme", readme,
                                       *extra], capture_output=True, text=True)

            self.assertEqual(readme_mode().returncode, 1)
            self.assertEqual(readme_mode("--write").returncode, 0)
            self.assertEqual(readme_mode().returncode, 0)
            with open(readme) as f:
                text = f.read()
            self.assertIn("engine_core    engine/core/       -> engine_log*\n", text)
            self.assertIn("app            app/               -> game, engine\n", text)
            self.assertNotIn("engine_core -> game", text)
            self.assertTrue(text.startswith("# Title\n") and text.endswith("after\n"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
