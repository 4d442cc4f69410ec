#!/usr/bin/env python3
"""The layer check on small source trees: each forbidden include is reported with its file,
line and rule, allowed ones are not, and the script's exit code says which happened.
Usage: layer_rule_test.py [path of tools/check_layers.py]"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.abspath(
    sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(HERE, "../../tools/check_layers.py"))
sys.path.insert(0, os.path.dirname(CHECKER))
import check_layers  # noqa: E402

# Headers every tree holds, so quoted includes resolve as they would in the real one.
HEADERS = [
    "app/TrFrame.h",
    "grid/text_bytes.h",
    "grid/ids.h",
    "table/column_kind.h",
    "table/table_access.h",
    "table/label_dialog.h",
    "files/stored_area_ui.h",
    "files/beside_ui.h",
    "tests/gui/gui_test.h",
]

# (including file, include line, words of the reported rule, or None when it is allowed)
CASES = [
    # The core: no toolkit, nothing above it, nothing generated.
    ("timecode/timecode.cpp", "#include <wx/string.h>", "no toolkit header"),
    ("table/cell_rules.h", "  #  include <wx/grid.h>", "no toolkit header"),
    ("files/cue_list.cpp", "#include <gtk/gtk.h>", "no toolkit header"),
    ("table/cell_rules.cpp", '#include "grid/text_bytes.h"', "only core headers (grid/text_bytes.h is grid)"),
    ("files/table_format.cpp", '#include "table/label_dialog.h"', "only core headers (table/label_dialog.h is handlers)"),
    ("timecode/timecode.h", '#include "app/TrFrame.h"', "only core headers (app/TrFrame.h is app)"),
    ("files/cue_list.cpp", '#include "beside_ui.h"', "only core headers (files/beside_ui.h is handlers)"),
    ("table/column_kind.cpp", '#include "tavrel_version.h"', "only app/ includes headers generated"),
    ("files/cue_list.cpp", '#include "tests/gui/gui_test.h"', "only production headers"),
    ("table/cell_rules.cpp", '#include "table/column_kind.h"', None),
    ("table/cell_rules.cpp", "#include <string>", None),
    ("table/cell_rules.cpp", '// #include "app/TrFrame.h" in a comment', None),
    # The grid layer: the toolkit and the core, nothing above.
    ("grid/cue_table.cpp", '#include "table/label_dialog.h"', "grid and core headers (table/label_dialog.h is handlers)"),
    ("grid/cue_table.cpp", '#include "app/TrFrame.h"', "grid and core headers (app/TrFrame.h is app)"),
    ("grid/cue_table.cpp", "#include <wx/grid.h>", None),
    ("grid/cue_table.cpp", '#include "table/table_access.h"', None),
    ("grid/cue_table.cpp", '#include "grid/ids.h"', None),
    # Handlers: each other, the grid layer and the core, not the main window.
    ("table/clipboard_ui.cpp", '#include "app/TrFrame.h"', "handler, grid and core headers (app/TrFrame.h is app)"),
    ("timecode/timecode_dialog.h", '#include "app/TrFrame.h"', "handler, grid and core headers"),
    ("table/edit_commands_ui.cpp", '#include "files/stored_area_ui.h"', None),
    ("timecode/timecode_dialog.cpp", '#include "grid/ids.h"', None),
    ("files/file_commands_ui.cpp", "#include <wx/filedlg.h>", None),
    # The main window may use everything, generated headers too.
    ("app/TrFrame.cpp", '#include "table/label_dialog.h"', None),
    ("app/TrFrame.cpp", '#include "tavrel_version.h"', None),
    # Tests and tools are not production code.
    ("tests/gui/main_window_test.cpp", '#include "app/TrFrame.h"', None),
]


def make_tree(root, files):
    for relpath, text in files.items():
        path = os.path.join(root, relpath)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)


class LayerRuleTest(unittest.TestCase):
    def test_each_include_is_judged_by_the_layers_of_both_files(self):
        for relpath, line, rule in CASES:
            with self.subTest(file=relpath, include=line), tempfile.TemporaryDirectory() as root:
                files = {h: "// header\n" for h in HEADERS}
                files[relpath] = "// first line\n%s\nint x;\n" % line
                make_tree(root, files)
                found, _ = check_layers.check(root)
                if rule is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertEqual(found[0][:3], (relpath, 2, line.strip()))
                    self.assertIn(rule, found[0][3])

    def test_the_script_prints_file_and_line_and_fails_only_on_a_broken_rule(self):
        with tempfile.TemporaryDirectory() as root:
            files = {h: "// header\n" for h in HEADERS}
            files["table/clipboard_ui.cpp"] = '#include "grid/ids.h"\n'
            make_tree(root, files)
            clean = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
            self.assertEqual(clean.returncode, 0, clean.stdout)

            with open(os.path.join(root, "table/clipboard_ui.cpp"), "a", encoding="utf-8") as f:
                f.write('#include "app/TrFrame.h"\n')
            broken = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
            self.assertEqual(broken.returncode, 1)
            self.assertIn('table/clipboard_ui.cpp:2: #include "app/TrFrame.h": ', broken.stdout)


if __name__ == "__main__":
    unittest.main()
