#!/usr/bin/env python3
"""The header count on a small tree: through other headers, once a unit, cycles closed, and
through the test helpers the tests find from their own folder."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'header_reach.py')

TREE = {
    'a/base.h': '#pragma once\n#include "a/otro.h"\n',
    'a/otro.h': '#pragma once\n#include "a/base.h"\n',      # a cycle of two headers
    'a/medio.h': '#pragma once\n#include "base.h"\n',       # beside-the-file form
    'a/uno.cpp': '#include "a/medio.h"\n#include "a/base.h"\n',
    'b/dos.cpp': '#include "a/otro.h"\n',
    'b/tres.cpp': '#include <vector>\n',
    'tests/a/ayuda.h': '#pragma once\n#include "a/base.h"\n',  # a test helper
    'tests/a/cuatro_test.cpp': '#include "a/ayuda.h"\n',      # found from tests/
    'b/cinco.cpp': '#include "a/ayuda.h"\n',                  # not on a program unit's path
}


class HeaderReach(unittest.TestCase):
    def test_counts_the_units_that_reach_each_header(self):
        with tempfile.TemporaryDirectory() as d:
            for p, t in TREE.items():
                os.makedirs(os.path.join(d, os.path.dirname(p)), exist_ok=True)
                with open(os.path.join(d, p), 'w') as f:
                    f.write(t)
            out = subprocess.run([sys.executable, TOOL, '--root', d, 'a/base.h', 'a/medio.h', 'a/otro.h',
                                  'tests/a/ayuda.h'],
                                 capture_output=True, text=True, check=True).stdout.split('\n')
            self.assertEqual(out[0], '5 units')
            counts = {l.split()[1]: int(l.split()[0]) for l in out[1:] if l.strip()}
            self.assertEqual(counts, {'a/base.h': 3, 'a/medio.h': 1, 'a/otro.h': 3, 'tests/a/ayuda.h': 1})


if __name__ == '__main__':
    unittest.main()
