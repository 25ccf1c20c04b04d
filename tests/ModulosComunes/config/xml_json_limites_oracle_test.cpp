// Random documents written by lxml read here node for node, and read back out pass xmllint;
// JSON printed here means to jq what it means to us.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/config/json.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "support/TestSupport.h"

namespace {

// Makes UTF-8 the default code page for the length of a test, so that texts can be compared byte
// by byte with what the tools write. The destructor puts the earlier value back, also when an
// ASSERT leaves the test early.
struct Utf8PorDefecto {
  int antes;
  Utf8PorDefecto() : antes(DUString::default_codepage) { DUString::default_codepage = 65001; }
  ~Utf8PorDefecto() { DUString::default_codepage = antes; }
};

// Every node: "path=value", depth first; attributes come before child elements as lxml
// lists them, and the reader keeps them as the first children.
void Hojas(const TItemXML& n, const std::string& ruta, std::string& out) {
  // Must give the same lines as hojas in the script below. For <root><a1 k2="v">x</a1></root> both
  // give /root=, /root/a1=x and /root/a1/k2=v, in that order.
  std::string aqui = ruta + "/" + n.nombre.c_str();
  out += aqui + "=" + n.valor.c_str() + "\n";
  for (int i = 0; i < n.Numero(); i++) Hojas(n[i], aqui, out);
}

// Trees of random depth and width; text only in leaves (the reader keeps one text per
// element), without leading or trailing blanks, which the reader trims; runs of blanks are
// kept as they stand.
const char* kGenera = R"PY(
import random, re, sys
from lxml import etree
random.seed(int(sys.argv[2]))
alfabeto = 'abcxyz019 <>&"\'\u00e9\u20ac\U0001F600-_.;'
def texto():
    return ''.join(random.choice(alfabeto) for _ in range(random.randint(1, 12))).strip() or 'k'
def nombre():
    return random.choice('abcdefgh') + str(random.randint(0, 99))
def hojas(e, ruta, out):
    aqui = ruta + '/' + e.tag
    kids = list(e)
    junta = lambda t: t
    out.append(aqui + '=' + ('' if kids else junta(e.text or '')))
    for k, v in e.attrib.items():
        out.append(aqui + '/' + k + '=' + junta(v))
    for k in kids:
        hojas(k, aqui, out)
def arbol(e, d):
    for _ in range(random.randint(0, 3)):
        e.set(nombre(), texto())
    n = random.randint(0, 4) if d < 5 else 0
    if n == 0:
        if random.random() < 0.7:
            e.text = texto()
        return
    for _ in range(n):
        arbol(etree.SubElement(e, nombre()), d + 1)
for i in range(500):
    r = etree.Element('root')
    arbol(r, 0)
    base = '%s/t%03d' % (sys.argv[1], i)
    open(base + '.xml', 'wb').write(etree.tostring(r, xml_declaration=True, encoding='UTF-8'))
    out = []
    hojas(r, '', out)
    open(base + '.txt', 'wb').write(('\n'.join(out) + '\n').encode('utf-8'))
)PY";

}  // namespace

TEST(XmlOracle, RandomLxmlTreesReadNodeForNodeAndWriteBackWellFormed) {
  VARNO_REQUIRE_TOOL("xmllint");
  Utf8PorDefecto u;
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("gen.py"), kGenera);
  // The last argument is the random seed; with 7 the script makes the same trees on every run.
  auto g = varno_test::Run(std::string(varno_test::Python()) + " '" + dir.file("gen.py") + "' '" +
                           dir.path() + "' 7");
  ASSERT_EQ(g.status, 0) << g.output;
  std::string escritos;
  for (int i = 0; i < 500; i++) {
    char base[16];
    // The name has to match the t%03d pattern with which the script saves its files.
    snprintf(base, sizeof base, "t%03d", i);
    // Reader and root are new for each document, so nothing read from one can reach the next.
    TItemXML root;
    DString error;
    TGestorXML lector;
    ASSERT_TRUE(lector.Lee(TStringNomFitx(dir.file(std::string(base) + ".xml").c_str()), root, error))
        << base << ": " << error.c_str();
    std::string nuestro;
    Hojas(root, "", nuestro);
    std::string suyo = varno_test::ReadFile(dir.file(std::string(base) + ".txt"));
    if (nuestro != suyo) {
      size_t k = 0;
      while (k < nuestro.size() && k < suyo.size() && nuestro[k] == suyo[k]) k++;
      // Shows up to 80 bytes before the first difference, or starts at the beginning when there
      // are fewer, in a window of 160.
      size_t desde = k > 80 ? k - 80 : 0;
      FAIL() << base << " differs at byte " << k << ": ours ..." << nuestro.substr(desde, 160)
             << "\nlxml ..." << suyo.substr(desde, 160);
    }
    // Written under another name, so lxml's own document stays beside it for comparison.
    std::string salida = dir.file(std::string(base) + ".out.xml");
    ASSERT_TRUE(lector.Guarda(TStringNomFitx(salida.c_str()), root, error)) << error.c_str();
    // The paths are gathered so that xmllint is started once, not 500 times.
    escritos += " '" + salida + "'";
  }
  // Its messages go to the error stream, which is joined to the output so that a failure can show
  // them.
  auto r = varno_test::Run("xmllint --noout" + escritos + " 2>&1");
  EXPECT_EQ(r.status, 0) << r.output.substr(0, 2000);
}

TEST(JsonOracle, PrintedTextMeansTheSameToJq) {
  VARNO_REQUIRE_TOOL("jq");
  Utf8PorDefecto u;
  varno_test::TempDir dir;
  CJSON* o = CJSON::CreateObject();
  // Mixes what must be escaped (quote, backslash, tab, line breaks) with what may stay as it is
  // (slash, accented letter, a four-byte character).
  o->AddStringToObject("s", "caf\xC3\xA9 \"q\" \\ / \t\n\r \xF0\x9F\x98\x80");
  o->AddNumberToObject("i", -42);
  o->AddNumberToObject("r", 0.5);
  o->AddNumberToObject("big", 12345678901.0);
  o->AddTrueToObject("t");
  o->AddFalseToObject("f");
  o->AddNullToObject("n");
  CJSON* a = CJSON::CreateArray();
  a->AddItemToArray(CJSON::CreateNumber(1));
  a->AddItemToArray(CJSON::CreateArray());
  a->AddItemToArray(CJSON::CreateObject());
  a->AddItemToArray(CJSON::CreateString(""));
  o->AddItemToObject("a", a);
  DString con, sin;
  ASSERT_TRUE(o->Print(con));
  ASSERT_TRUE(o->PrintUnformatted(sin));
  // Both prints are already held in con and sin, so the tree is no longer needed; o also frees the
  // array a.
  delete o;
  // Written by hand rather than printed by CJSON, so that an error in the printer cannot hide in
  // both sides.
  const char* esperado =
      "{\"s\":\"caf\xC3\xA9 \\\"q\\\" \\\\ / \\t\\n\\r \xF0\x9F\x98\x80\",\"i\":-42,\"r\":0.5,"
      "\"big\":12345678901,\"t\":true,\"f\":false,\"n\":null,\"a\":[1,[],{},\"\"]}";
  varno_test::WriteFile(dir.file("e.json"), esperado);
  varno_test::WriteFile(dir.file("con.json"), con.c_str());
  varno_test::WriteFile(dir.file("sin.json"), sin.c_str());
  // With -S jq sorts the keys and with -c it drops the layout, so what remains to compare is the
  // content. The printer writes 0.5000000 for r, which has to come out like the 0.5 here.
  auto e = varno_test::Run("jq -S -c . '" + dir.file("e.json") + "'");
  ASSERT_EQ(e.status, 0) << e.output;
  // The formatted and the compact print must both match the same reference output.
  for (const char* f : {"con.json", "sin.json"}) {
    auto r = varno_test::Run(std::string("jq -S -c . '") + dir.file(f) + "' 2>&1");
    EXPECT_EQ(r.status, 0) << f << ": " << r.output;
    EXPECT_EQ(r.output, e.output) << f;
  }
}
