#!/usr/bin/env python3
"""The layer check on small trees: it passes a clean one and fails each kind of fault."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'check_layers.py')

ARCH = """# Architecture

## Layers, lowest first

1. `pda/Linux` — platform.
2. `ModulosComunes/texto` — strings.
3. `ModulosComunes/ficheros`, `ModulosComunes/sistema` — files and log.
4. `MotorVarno/coordenadas` — geodesy.
5. `MotorVarno/config` — settings.

## Libraries, lowest first

Libraries: `pda_Linux`, `ModulosComunes`, `MotorVarno_coordenadas`, `MotorVarno`

## Allowed exceptions

{allowed}
"""

CMAKE = {
    'pda/Linux/CMakeLists.txt': 'varno_library(pda_Linux)\n',
    'ModulosComunes/CMakeLists.txt': 'varno_library(ModulosComunes ZLIB::ZLIB)\n',
    'MotorVarno/CMakeLists.txt': 'varno_library(MotorVarno_coordenadas DIRS coordenadas)\n'
                                 'varno_library(MotorVarno EXCLUDE coordenadas)\n',
}
LINKS = ('varno_link(ModulosComunes pda_Linux)\n'
         'varno_link(MotorVarno_coordenadas ModulosComunes)\n'
         'varno_link(MotorVarno MotorVarno_coordenadas ModulosComunes)\n')
SOURCES = {
    'pda/Linux/a.h': '#include <string>\n',
    'ModulosComunes/texto/t.h': '#include "pda/Linux/a.h"\n',
    'ModulosComunes/ficheros/f.h': '#include "ModulosComunes/texto/t.h"\n',
    'ModulosComunes/sistema/s.cpp': '#include "ModulosComunes/ficheros/f.h"\n#include "s.h"\n',
    'ModulosComunes/sistema/s.h': '',
    'MotorVarno/coordenadas/c.h': '#include "ModulosComunes/sistema/s.h"\n',
    'MotorVarno/config/k.cpp': '  #  include "MotorVarno/coordenadas/c.h"\n',
}


def run(extra_sources=None, links=LINKS, allowed='None.', arch=None):
    with tempfile.TemporaryDirectory() as root:
        files = dict(CMAKE)
        files.update(SOURCES)
        files.update(extra_sources or {})
        files['CMakeLists.txt'] = links
        files['ARCHITECTURE.md'] = arch if arch is not None else ARCH.format(allowed=allowed)
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w') as fh:
                fh.write(text)
        r = subprocess.run([sys.executable, TOOL, '--root', root], capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr


class CheckLayers(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, out = run()
        self.assertEqual(code, 0, out)

    def test_faults_fail_and_are_named(self):
        cases = [
            # (what, extra sources, varno_link lines, text the report must hold)
            ('upward include', {'ModulosComunes/texto/u.cpp': '#include "ModulosComunes/ficheros/f.h"\n'},
             LINKS, 'ModulosComunes/texto/u.cpp:1'),
            ('cycle inside one layer', {'ModulosComunes/ficheros/g.cpp': '#include "ModulosComunes/sistema/s.h"\n'},
             LINKS, 'cycle between folders ModulosComunes/ficheros, ModulosComunes/sistema'),
            ('folder missing from the list', {'MotorVarno/nuevo/n.h': ''}, LINKS, 'MotorVarno/nuevo'),
            ('link pointing up', {}, LINKS + 'varno_link(ModulosComunes MotorVarno)\n',
             'varno_link(ModulosComunes MotorVarno) does not point down'),
            ('include without a link', {}, 'varno_link(ModulosComunes pda_Linux)\n'
             'varno_link(MotorVarno MotorVarno_coordenadas)\n', 'library MotorVarno_coordenadas does not link'),
        ]
        for what, extra, links, expected in cases:
            with self.subTest(what):
                code, out = run(extra, links)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_allowed_include_passes_and_its_cycle_is_still_shown(self):
        extra = {'ModulosComunes/texto/u.cpp': '#include "ModulosComunes/ficheros/f.h"\n'}
        code, out = run(extra, allowed='- `ModulosComunes/texto` -> `ModulosComunes/ficheros`: kept for a test')
        self.assertEqual(code, 0, out)
        self.assertIn('folder cycle: ModulosComunes/ficheros <-> ModulosComunes/texto', out)

    def test_stated_library_order_must_match(self):
        arch = ARCH.format(allowed='None.').replace('`MotorVarno_coordenadas`, `MotorVarno`',
                                                    '`MotorVarno`, `MotorVarno_coordenadas`')
        code, out = run(arch=arch)
        self.assertEqual(code, 1, out)
        self.assertIn('ARCHITECTURE.md states', out)

    def test_a_layer_may_list_its_folders_one_a_line(self):
        listed = ARCH.format(allowed='None.').replace(
            "3. `ModulosComunes/ficheros`, `ModulosComunes/sistema` — files and log.",
            "3. Files and log:\n    - `ModulosComunes/ficheros` — files.\n    - `ModulosComunes/sistema` — log.")
        self.assertEqual(run(arch=listed)[0], 0)
        # the folders keep their layer: an include from below still runs upward
        code, out = run({'ModulosComunes/texto/u.cpp': '#include "ModulosComunes/sistema/s.h"\n'}, arch=listed)
        self.assertEqual(code, 1, out)
        self.assertIn('ModulosComunes/texto/u.cpp:1', out)


if __name__ == '__main__':
    unittest.main()
