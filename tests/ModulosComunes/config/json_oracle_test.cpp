// JSON printed by the system loads in Python's json module with the same content, and JSON
// written by Python parses here into the same tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModulosComunes/config/json.h"
#include "support/TestSupport.h"

namespace {

// Writes a document in several layouts, then compares each of our prints of it with the
// original data (reals within the seven decimals we print).
const char* kScript = R"PY(
import json, math, sys
data = {"name": "caf\u00e9 \u20ac \U0001F600", "esc": "q\"b\\s/t\tn\nr\r", "i": -42,
        "big": 12345678901, "r": 3.14159265, "tiny": 1.5e-9, "huge": 6.02e23,
        "t": True, "f": False, "n": None, "list": [1, [2, [3, []]], {}, {"k": "v"}],
        "Mixed": {"Deep": [{"x": 0.5}, "y"]}}
def close(a, b):
    if isinstance(a, float) or isinstance(b, float):
        return math.isclose(a, b, rel_tol=1e-6, abs_tol=1e-7)
    if isinstance(a, dict):
        return isinstance(b, dict) and a.keys() == b.keys() and all(close(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(map(close, a, b))
    return a == b
if sys.argv[1] == 'write':
    d = sys.argv[2]
    open(d + '/a.json', 'w', encoding='utf-8').write(json.dumps(data, ensure_ascii=True))
    open(d + '/b.json', 'w', encoding='utf-8').write(json.dumps(data, ensure_ascii=False, indent=2))
else:
    for f in sys.argv[2:]:
        got = json.loads(open(f, 'rb').read().decode('utf-8'))
        if not close(data, got):
            print(f, got)
            sys.exit(1)
)PY";

}  // namespace

TEST(JsonOracle, PrintedTextLoadsInPython) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("s.py"), kScript);
  std::string py = std::string(varno_test::Python()) + " '" + dir.file("s.py") + "' ";
  ASSERT_EQ(varno_test::Run(py + "write '" + dir.path() + "'").status, 0);
  std::string salidas;
  for (const char* f : {"a.json", "b.json"}) {
    CJSON j;
    DString texto(varno_test::ReadFile(dir.file(f)).c_str()), error;
    ASSERT_TRUE(j.Parse(texto, error)) << f << ": " << error.c_str();
    EXPECT_STREQ(j.GetObjectItem("mixed")->GetObjectItem("deep")->GetArrayItem(1)->GetValueString(), "y");
    DString con, sin;
    j.Print(con);
    j.PrintUnformatted(sin);
    std::string base = dir.file(f);
    varno_test::WriteFile(base + ".con", con.c_str());
    varno_test::WriteFile(base + ".sin", sin.c_str());
    salidas += " '" + base + ".con' '" + base + ".sin'";
  }
  auto r = varno_test::Run(py + "check" + salidas);
  EXPECT_EQ(r.status, 0) << r.output;
}
