#!/usr/bin/env python3
"""The include checker refuses an include of src that points up or sideways (CTest
include_check_refuses): trees planted in a temporary folder, checked with --root."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECKER = os.path.join(ROOT, "tools", "check_includes.py")


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="layers-")
        self.addCleanup(shutil.rmtree, self.tree)

    def plant(self, path, text):
        full = os.path.join(self.tree, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def check(self, *files):
        run = subprocess.run([sys.executable, CHECKER, "--root", self.tree,
                              *(os.path.join(self.tree, f) for f in files)],
                             capture_output=True, text=True, check=False)
        return run.returncode, run.stdout.splitlines()

    def test_screens_and_toolkit_headers_in_the_calculation_are_refused(self):
        # The real allowable stresses with a mask's header and the toolkit's planted in.
        os.makedirs(os.path.join(self.tree, "src", "calc"))
        for name in ("allowable.cpp", "allowable.hpp"):
            shutil.copy(os.path.join(ROOT, "src", "calc", name),
                        os.path.join(self.tree, "src", "calc", name))
        path = "src/calc/allowable.cpp"
        with open(os.path.join(self.tree, path), encoding="utf-8") as f:
            lines = f.read().split("\n")
        first = next(i for i, l in enumerate(lines) if l.startswith("#include"))
        lines[first + 1:first + 1] = ['#include "screens/mask_w1.hpp"', '#include "toolkit/headers.hpp"']
        self.plant(path, "\n".join(lines))
        status, out = self.check(path)
        self.assertEqual(status, 1)
        self.assertEqual(out, [
            f'{path}:{first + 2}: calc/ may not include screens/ ("screens/mask_w1.hpp"; allowed: data)',
            f'{path}:{first + 3}: calc/ may not include toolkit/ ("toolkit/headers.hpp"; allowed: data)',
        ])

    def test_the_arrows_down_and_the_own_folder_pass(self):
        self.plant("src/calc/a.hpp", '#pragma once\n#include "calc/b.hpp"\n#include "data/numeric.hpp"\n'
                   '#include "b.hpp"\n// #include "screens/mask_w1.hpp" in a comment is no include\n'
                   '/* #include "shell/batch.hpp" */\n')
        self.plant("src/web/w.cpp", '#include "report/json.hpp"\n#include "study/staged_run.hpp"\n')
        self.plant("src/main.cpp", '#include "shell/batch.hpp"\n#include "web/serve_command.hpp"\n')
        self.assertEqual(self.check("src/calc/a.hpp", "src/web/w.cpp", "src/main.cpp"), (0, []))

    def test_sideways_includes_and_unknown_folders_are_refused(self):
        cases = [
            # (file, its text, the finding)
            ("src/web/w.cpp", '#include "screens/mask_w1.hpp"\n',
             'src/web/w.cpp:1: web/ may not include screens/ ("screens/mask_w1.hpp"; '
             'allowed: report, study, calc, data, platform)'),
            ("src/report/r.cpp", '\n#include "shell/batch.hpp"\n',
             'src/report/r.cpp:2: report/ may not include shell/ ("shell/batch.hpp"; '
             'allowed: study, calc, data, platform)'),
            ("src/platform/p.hpp", '#pragma once\n#include "data/numeric.hpp"\n',
             'src/platform/p.hpp:2: platform/ may not include data/ ("data/numeric.hpp"; '
             'allowed: none)'),
            ("src/data/d.cpp", '#include "calc/results.hpp"\n',
             'src/data/d.cpp:1: data/ may not include calc/ ("calc/results.hpp"; allowed: platform)'),
            ("src/extra/e.cpp", '#include "calc/results.hpp"\n',
             'src/extra/e.cpp:1: the folder extra/ is not in LAYERS of tools/check_includes.py '
             '(add it with the folders it may include)'),
        ]
        for path, text, finding in cases:
            with self.subTest(path=path):
                self.plant(path, text)
                self.assertEqual(self.check(path), (1, [finding]))


if __name__ == "__main__":
    unittest.main()
