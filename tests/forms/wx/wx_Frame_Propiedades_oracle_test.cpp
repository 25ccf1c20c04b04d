// The properties page written by the frame's export, read by independent tools: xmllint's HTML
// parser finds nothing to complain of, and Python's html.parser reads the element's texts back
// exactly as they are, the nested rows indented and the pictures of the 3D icon and of an image
// value by their own paths.
#include <gtest/gtest.h>

#include <string>

#include "panel_propiedades_prueba.h"

using namespace props_prueba;

namespace {

// Prints each row's cells, tab-separated, then one "img" line per picture source as written.
const char* const kLector_Propiedades = R"(import sys, html.parser
class L(html.parser.HTMLParser):
    def __init__(s):
        super().__init__(convert_charrefs=True); s.filas=[]; s.celda=None; s.imgs=[]
    def handle_starttag(s, tag, attrs):
        if tag == 'tr': s.filas.append([])
        elif tag == 'td': s.celda = ''
        elif tag == 'img': s.imgs.append(dict(attrs)['src'])
    def handle_endtag(s, tag):
        if tag == 'td': s.filas[-1].append(s.celda); s.celda = None
    def handle_data(s, d):
        if s.celda is not None: s.celda += d
l = L(); l.feed(open(sys.argv[1], encoding='utf-8').read())
for f in l.filas: print('\t'.join(f).replace('\xa0', '~'))
for i in l.imgs: print('img ' + i)
)";

std::string Tool(const std::string& linea) {
  const varno_test::RunResult r = varno_test::Run(linea);
  return std::to_string(r.status) + ":" + r.output;
}

}  // namespace

TEST_F(PanelPropiedades, ThePageReadsBackTheTextsAsTheyAreAndXmllintFindsNoFault) {
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;
  const std::string icono = dir.file("a b&c%.3di");
  varno_test::WriteFile(icono + ".bmp", "BM");
  w->SetSubString(TBaliza::TXT_NOMBRE, "<b>&\"x");
  w->nota = "1 < 2 & 'y' > \"z\"";
  w->icono3d = icono;
  TDibIGyMask imagen;
  imagen.nom_fitx = dir.file("ic on#.png").c_str();
  w->imagen = &imagen;
  const std::string pagina = dir.file("props.html");
  Exporta(pagina);
  ASSERT_FALSE(varno_test::ReadFile(pagina).empty());
  EXPECT_EQ(Tool("xmllint --html --noout '" + pagina + "' 2>&1"), "0:");

  varno_test::WriteFile(dir.file("lee.py"), kLector_Propiedades);
  const std::string leido = Tool(std::string(varno_test::Python()) + " '" + dir.file("lee.py") + "' '" + pagina + "'");
  DString nombre, nota, icono_campo;
  Nombre_Campo(kNombre, nombre, 1);
  Nombre_Campo(kNota, nota, 1);
  Nombre_Campo(kIcono3D, icono_campo, 1);
  // Every cell starts with the page's own blank; a nested row adds four more.
  for (const std::string& fila : {"~" + std::string(nombre.c_str()) + "\t~<b>&\"x\n",
                                  "~~~~~" + std::string(nota.c_str()) + "\t~1 < 2 & 'y' > \"z\"\n",
                                  "~" + std::string(icono_campo.c_str()) + "\t~\n"})
    EXPECT_NE(leido.find(fila), std::string::npos) << fila << "\n" << leido;
  EXPECT_NE(leido.find("img " + dir.path() + "/a%20b%26c%25.3di.bmp\n"), std::string::npos) << leido;
  EXPECT_NE(leido.find("img " + dir.path() + "/ic%20on%23.png\n"), std::string::npos) << leido;
  EXPECT_EQ(leido.find("s3cret"), std::string::npos);

  // Without the preview picture the icon's cell stays empty.
  w->imagen = nullptr;
  std::remove((icono + ".bmp").c_str());
  Exporta(pagina);
  EXPECT_EQ(Tool(std::string(varno_test::Python()) + " '" + dir.file("lee.py") + "' '" + pagina + "'").find("img "),
            std::string::npos);
}
