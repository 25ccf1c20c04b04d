#!/usr/bin/env python3
"""The unity name check on small trees: what two units of a folder may and may not share."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'check_unity_names.py')

# A unit with a helper of its own, a class whose members reuse common names, and names that
# only live inside a function: none of them is a file-local name but Ayuda and kTope.
UNIT = '''#include <string>
#define TAM 8
#define AUX(x) ((x) + 1)
#undef AUX
namespace fs = std::filesystem;
namespace {
// it's the "helper"
int Ayuda(int x) { return x + '}'; }
constexpr int kTope = 3;
inline int I32(const char* p) { return *p; }
using Lista = std::vector<int>;
struct Caja : Base {
  int Texto() const override { struct Local { int Ayuda; }; return 1; }
  static int Cuenta;
};
}  // namespace
int Caja::Cuenta = 0;
void Publica(int Texto) { int kTope = Texto; }
TEST(Suite, Name) { EXPECT_EQ(Ayuda(1), 2); }
'''


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w') as fh:
                fh.write(text)
        r = subprocess.run([sys.executable, TOOL, '--root', root], capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr


class CheckUnityNames(unittest.TestCase):
    def test_units_apart_pass(self):
        cases = [
            ('one unit', {'MotorVarno/tracks/a.cpp': UNIT}),
            ('two folders', {'MotorVarno/tracks/a.cpp': UNIT, 'MotorVarno/balizas/a.cpp': UNIT}),
            ('a plain and an oracle test', {'tests/gpc/a_test.cpp': UNIT, 'tests/gpc/b_oracle_test.cpp': UNIT}),
            ('members, locals and the same alias', {
                'forms/wx/a.cpp': UNIT,
                'forms/wx/b.cpp': 'namespace { using Lista = std::vector<int>; }\n'
                                  'struct Otra { int Ayuda(); int kTope; };\nvoid Publica2() { int Ayuda = 0; }\n'
                                  '#define TAM  8\n#define AUX(x) (x)\n'}),
            ('a helper header whose namespace no unit opens', {
                'tests/gpc/red_prueba.h': 'namespace red { struct Red {}; }\n',
                'tests/gpc/a_test.cpp': '#include "red_prueba.h"\nTEST(A, B) { red::Red r; }\n',
                'tests/gpc/b_test.cpp': 'namespace {\nstruct Red {};\n}\n'}),
            ('plug-in modules built apart', {'tests/MotorVarno/mapas/plugin_prueba/p.cpp': UNIT,
                                             'tests/MotorVarno/mapas/plugin_prueba/q.cpp': UNIT}),
        ]
        for what, files in cases:
            with self.subTest(what):
                code, out = run(files)
                self.assertEqual(code, 0, out)

    def test_shared_local_names_fail_and_are_named(self):
        cases = [
            ('anonymous helper', 'namespace {\nbool Ayuda(const char*) { return true; }\n}\n',
             'tests/gpc/b_test.cpp:2: "Ayuda" is also a file-local name of tests/gpc/a_test.cpp'),
            ('static constant', 'static const double kTope = 1;\n', '"kTope"'),
            ('another alias', 'namespace {\nusing Lista = std::vector<double>;\n}\n', '"Lista"'),
            ('struct', 'namespace {\nstruct Caja {};\n}\n', '"Caja"'),
            ('all-capital helper', 'namespace {\nint I32(const char*);\n}\n', '"I32"'),
            ('macro defined otherwise', '#define TAM \\\n  16\n', 'macro "TAM"'),
        ]
        for what, other, expected in cases:
            with self.subTest(what):
                code, out = run({'tests/gpc/a_test.cpp': UNIT, 'tests/gpc/b_test.cpp': other})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_name_of_an_opened_helper_namespace_fails(self):
        code, out = run({'tests/gpc/red_prueba.h': 'namespace red {\nstruct Red {};\n}\n',
                         'tests/gpc/a_test.cpp': '#include "red_prueba.h"\nusing namespace red;\n',
                         'tests/gpc/b_test.cpp': 'namespace {\nstruct Red {};\n}\n'})
        self.assertEqual(code, 1, out)
        self.assertIn('tests/gpc/b_test.cpp:2: "Red" is also a file-local name of tests/gpc/red_prueba.h', out)


if __name__ == '__main__':
    unittest.main()
