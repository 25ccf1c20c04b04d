// XML written by the system is well formed for xmllint and means the same to lxml; documents
// written by lxml read into the same values here.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/config/xml_qrb.h"
#include "support/TestSupport.h"

using varno_test::Python;

namespace {

// Text of every leaf and attribute, depth first, one "path=value" a line.
void Hojas(const TItemXML& n, const std::string& ruta, std::string& out) {
  std::string aqui = ruta + "/" + n.nombre.c_str();
  if (n.valor.strlen() || !n.Numero()) out += aqui + "=" + n.valor.c_str() + "\n";
  for (int i = 0; i < n.Numero(); i++) Hojas(n[i], aqui, out);
}

// The same listing made by lxml: attributes and elements in document order, whitespace-only
// text of elements with children ignored; text kept as it stands but for the leading blanks
// of element text, which the reader skips.
const char* kListaLxml = R"PY(
import sys
from lxml import etree
t = etree.parse(sys.argv[1], etree.XMLParser(resolve_entities=False, no_network=True))
out = []
def junta(s):
    return s
def norm(s):
    return s.lstrip(' \t\r\n')
def walk(e, ruta):
    aqui = ruta + '/' + e.tag
    kids = [k for k in e if isinstance(k.tag, str)]
    txt = norm(e.text or '') if not kids else ''
    if txt or (not kids and not e.attrib):
        out.append(aqui + '=' + txt)
    for k, v in e.attrib.items():
        out.append(aqui + '/' + k + '=' + junta(v))
    for k in kids:
        walk(k, aqui)
walk(t.getroot(), '')
sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))
)PY";

}  // namespace

TEST(XmlOracle, WrittenDocumentsAreWellFormedAndKeepTheirText) {
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;
  TItemXML gpx("gpx");
  gpx.AddStr("creator", "A \"quoted\" & <odd> 'name'", true);
  TItemXML& wpt = gpx.NewItem("wpt");
  wpt.AddStr("lat", "41.5", true);
  wpt.AddStr("name", "Caf\xC3\xA9 \xE2\x82\xAC & co", false);
  wpt.AddStr("desc", "<p>1 < 2 && 3 > 2</p>\x01\x1F", false);
  TItemXML& trk = gpx.NewItem("trk");
  for (int i = 0; i < 3; i++) {
    TItemXML& p = trk.NewItem("trkpt");
    p.AddInt("n", i, true);
    p.AddStr("ele", "12.5", false);
  }
  std::string nombre = dir.file("w.gpx");
  TGestorXML g;
  DString error;
  ASSERT_TRUE(g.Guarda(TStringNomFitx(nombre.c_str()), gpx, error)) << error.c_str();
  auto r = varno_test::Run("xmllint --noout '" + nombre + "' 2>&1");
  EXPECT_EQ(r.status, 0) << r.output;

  std::string nuestro;
  TItemXML leido;
  ASSERT_TRUE(g.Lee(TStringNomFitx(nombre.c_str()), leido, error)) << error.c_str();
  Hojas(leido, "", nuestro);
  varno_test::WriteFile(dir.file("lista.py"), kListaLxml);
  auto py = varno_test::Run(std::string(Python()) + " '" + dir.file("lista.py") + "' '" + nombre + "'");
  ASSERT_EQ(py.status, 0);
  EXPECT_EQ(nuestro, py.output);
}

TEST(XmlOracle, DocumentsFromLxmlReadTheSame) {
  varno_test::TempDir dir;
  const char* genera = R"PY(
import sys
from lxml import etree
root = etree.Element('doc', version='1.1')
for i, t in enumerate(['plain', 'a < b & c > d', 'quote " and apos \'', 'caf\u00e9 \u20ac \U0001F600',
                       '  spaced   out  ', 'x' * 700 + ' tail']):
    e = etree.SubElement(root, 'item', n=str(i), note=t)
    e.text = t
etree.SubElement(root, 'empty')
c = etree.SubElement(root, 'cdata')
c.text = etree.CDATA('<b>bold</b> 5 > 3')
root.append(etree.Comment(' a > b '))
data = etree.tostring(root, xml_declaration=True, encoding=sys.argv[2])
open(sys.argv[1], 'wb').write(data)
)PY";
  varno_test::WriteFile(dir.file("gen.py"), genera);
  varno_test::WriteFile(dir.file("lista.py"), kListaLxml);
  // ascii (and Latin-1 for the rest): characters arrive as numeric references.
  for (const char* enc : {"UTF-8", "ISO-8859-1", "ascii", "UTF-16"}) {
    std::string nombre = dir.file(std::string("d-") + enc + ".xml");
    ASSERT_EQ(varno_test::Run(std::string(Python()) + " '" + dir.file("gen.py") + "' '" + nombre + "' " + enc)
                  .status,
              0);
    TItemXML root;
    DString error;
    TGestorXML g;
    ASSERT_TRUE(g.Lee(TStringNomFitx(nombre.c_str()), root, error)) << enc << ": " << error.c_str();
    std::string nuestro;
    Hojas(root, "", nuestro);
    auto py = varno_test::Run(std::string(Python()) + " '" + dir.file("lista.py") + "' '" + nombre + "'");
    ASSERT_EQ(py.status, 0);
    EXPECT_EQ(nuestro, py.output) << enc;
  }
}
