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

    def test_commands_and_field_lists_by_number_fail_where_their_names_pass(self):
        catalogue = {
            'MotorVarno/comandas/comandas_catalogo.h':
                'VARNO_COMANDA(403, Abrir, A, "s", 1, -1, "", "")\nVARNO_COMANDA(2617, Enviar, A, "s", 2, -1, "", "")\n',
            'MotorVarno/elementos/campos_movil.h': 'const TEnumCampo CAMPOGPS_pulso = 56;\n',
            'MotorVarno/comandas/vector_comandas.h':
                'struct TVectorComandas {\n  void Anyade_Comanda(int comanda, const char* texto = nullptr);\n};\n',
        }
        named = ('void Pon(TCampos& l, std::initializer_list<int> campos);\n'
                 'void f(TVectorComandas& m, TCampos* campos, int comanda, bool b) {\n'
                 '  m.Anyade_Comanda(b ? Command_Abrir : Command_Enviar);\n'
                 '  if (comanda == Command_Abrir) campos->Anyade(CAMPOGPS_pulso, 3);\n'
                 '  Pon(*campos, {CAMPOGPS_pulso, 7});  // 7 is no field\n'
                 '  m.Anyade(403);  // no command parameter\n'
                 '  Espera(56);\n'
                 '}\n')
        code, out = run(dict(catalogue, **{'a/ok.cpp': named}))
        self.assertEqual(code, 0, out)
        cases = [
            # (what, source, text the report must hold)
            ('an argument where a function takes its command',
             'void f(TVectorComandas& m, bool b) {\n  m.Anyade_Comanda(b ? 403 : Command_Enviar);\n}\n',
             'a/x.cpp:2: command 403 passed as a command to Anyade_Comanda'),
            ('an argument of the command type, whatever its name',
             'bool Corre(TComandasVarnoxis c, const char* p);\nvoid f() {\n  Corre(2617, nullptr);\n}\n',
             'a/x.cpp:3: command 2617 passed as a command to Corre'),
            ('a comparison with a command',
             'bool f(const TItem& item) {\n  return item.comanda != 2617;\n}\n',
             'a/x.cpp:2: command 2617 compared with a command'),
            ('a case of a switch on a command',
             'void f(int comanda) {\n  switch (comanda) {\n    case 403: break;\n  }\n}\n',
             'a/x.cpp:3: command 403 a case of a command switch'),
            ('a file-local helper taking a command, walked from a list',
             'static void Pon_Menu(TVectorComandas& m, int comanda) { m.Anyade_Comanda(comanda); }\n'
             'void f(TVectorComandas& m) {\n  for (int c : {Command_Abrir, 2617}) Pon_Menu(m, c);\n}\n',
             'a/x.cpp:3: command 2617 a command of a listed loop'),
            ('a field list',
             'void f(TCampos& l) {\n  Pon(l, {CAMPOGPS_velocidad,\n          56});\n}\n',
             'a/x.cpp:3: field 56 a field of a field list'),
            ('a field given to a field set',
             'void f(TCampos* campos_punt) {\n  if (campos_punt->Busca(56) < 0) return;\n}\n',
             'a/x.cpp:2: field 56 a field given to Busca'),
        ]
        for what, source, expected in cases:
            with self.subTest(what):
                code, out = run(dict(catalogue, **{'a/x.cpp': source}))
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
