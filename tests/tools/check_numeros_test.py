#!/usr/bin/env python3
"""The field-number check on small files: it passes named fields and fails bare numbers."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'check_numeros.py')

NAMED = """
const TEnumCampo CAMPOGPS_velocidad = 21;
bool T::Campo(TEnumCampo campo, TValCampo& v) {
  switch (campo) {
    case CAMPOGPS_velocidad: v.numero = 1; break;
    default: break;
  }
  // case 21: in a comment is no label
  const char* s = "case 21:";
  switch (tipo) {  // not a field switch: kinds keep their numbers
    case 3: return true;
  }
  switch ((int)Magnitud_Campo(campo)) {  // what a call answers of the field is no field
    case 14: return true;
  }
  switch (e.PuedeEmpilarPropUndo(campo)) {
    case 1: return true;
  }
  return false;
}
"""


BARE = 'void f(TEnumCampo campo) {\n  switch (campo) {\n    case 21: break;\n  }\n}\n'


def run(files, named=True):
    """Exit code and report of the check over a tree holding the given files; with named
    false the check walks the tree itself."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w') as fh:
                fh.write(text)
        r = subprocess.run([sys.executable, TOOL, '--root', root] + (sorted(files) if named else []),
                           capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr


class CheckNumeros(unittest.TestCase):
    def test_named_fields_pass(self):
        code, out = run({'a/campos.cpp': NAMED})
        self.assertEqual(code, 0, out)

    def test_bare_numbers_fail_and_are_named(self):
        cases = [
            # (what, source, text the report must hold)
            ('a bare number in a switch on campo', BARE, 'a/x.cpp:3: case 21:'),
            ('a cast of the field',
             'void f(TEnumCampo campo) {\n  switch ((int)campo) {\n    case 21: break;\n  }\n}\n',
             'a/x.cpp:3: case 21:'),
            ('a field variable of another name',
             'void f(TEnumCampo c) {\n  switch (c) {\n    case CAMPO_A: case 0x2A: break;\n  }\n}\n',
             'a/x.cpp:3: case 0x2A:'),
            ('the field of a member call',
             'void f() {\n  switch (d.Campo()) {\n    case 7:\n      break;\n  }\n}\n',
             'a/x.cpp:3: case 7:'),
            ('a field switch around a kind switch',
             'void f(TEnumCampo campo) {\n  switch (campo) {\n    case CAMPO_A:\n      switch (k) { case 1: break; }\n'
             '      break;\n    case 300: break;\n  }\n}\n',
             'a/x.cpp:6: case 300:'),
        ]
        for what, source, expected in cases:
            with self.subTest(what):
                code, out = run({'a/x.cpp': source})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.assertEqual(out.count('bare number;'), 1, out)

    def test_without_files_every_source_is_checked_but_build_and_hidden_folders(self):
        tree = {'a/ok.cpp': NAMED, 'b/c/x.h': BARE, 'build/gen.cpp': BARE, 'build/CMakeCache.txt': '',
                '.git/y.cpp': BARE, 'b/notes.txt': BARE}
        code, out = run(tree, named=False)
        self.assertEqual(code, 1, out)
        self.assertIn('b/c/x.h:3: case 21:', out)
        self.assertEqual(out.count('bare number;'), 1, out)

    def test_a_listed_file_that_moved_fails(self):
        with tempfile.TemporaryDirectory() as root:
            r = subprocess.run([sys.executable, TOOL, '--root', root, 'a/gone.cpp'], capture_output=True, text=True)
        self.assertEqual(r.returncode, 1)
        self.assertIn('a/gone.cpp: cannot be read', r.stdout)


if __name__ == '__main__':
    unittest.main()
