// The property list page read by independent tools: xmllint's HTML parser finds nothing to
// complain of, and Python's html.parser reads a track name full of markup back as it is, under
// numbered track headers whatever the count.
#include <gtest/gtest.h>

#include <string>

#include "EntornoWx.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/Unit_Form_Propiedades_Subtrack.h"
#include "forms/wx/Unit_Frame_Lista_Propiedades.h"
#include "support/TestSupport.h"
#include "MotorVarno/elementos/campos_vuelo.h"

namespace {

// Prints each row's cells, tab-separated, with the page's blanks as "~".
const char* const kLector = R"(import sys, html.parser
class L(html.parser.HTMLParser):
    def __init__(s):
        super().__init__(convert_charrefs=True); s.filas=[]; s.celda=None
    def handle_starttag(s, tag, attrs):
        if tag == 'tr': s.filas.append([])
        elif tag == 'td': s.celda = ''
    def handle_endtag(s, tag):
        if tag == 'td': s.filas[-1].append(s.celda); s.celda = None
    def handle_data(s, d):
        if s.celda is not None: s.celda += d
l = L(); l.feed(open(sys.argv[1], encoding='utf-8').read())
for f in l.filas: print('\t'.join(f).replace('\xa0', '~'))
)";

// Builds a track of n points, each 100 further north and 60 seconds later than the one before. The
// name is only a label here; no such file is read or created.
TVolGPS* Track(const std::string& nombre, int n) {
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  volgps_prueba::nombre(*t) = TStringNomFitx(nombre.c_str());
  for (int i = 0; i < n; i++) {
    TPuntVol q;
    q.coord = vista_prueba::Utm(430000, 4580000 + 100 * i);
    q.tiempo.segs = 1.7e9 + 60 * i;
    volgps_prueba::Anyade_Punto_cp(*t, q);
  }
  // Run once all the points are in, before the track is handed over.
  volgps_prueba::Recalculate(*t, true, false);
  return t;
}

}  // namespace

TEST(ListaPropiedadesWeb, ThePageReadsBackTheNamesAsTheyAreAndXmllintFindsNoFault) {
  VARNO_REQUIRE_WX();
  // Both needs are checked before the program path is changed.
  VARNO_REQUIRE_TOOL("xmllint");
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TFrame_Lista_Propiedades* lista = Form_Propiedades_Subtrack().Lista();
  ASSERT_NE(lista, nullptr);
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("lee.py"), kLector);
  TCampos campos;
  campos.Anyade(CAMPOVOL_nombre_fichero);
  campos.Anyade(CAMPOVOL_numero_puntos);
  // The row labels are asked from the program, so the expected text follows its own field names.
  DString n133, n116;
  Nombre_Campo(133, n133, 0);
  Nombre_Campo(116, n116, 0);
  struct Caso {
    int tracks;
    std::string esperado;
  };
  // Each cell begins with a non-breaking space, printed as "~", and the first row numbers the
  // tracks even when there is one. The name comes back without its folder and with its markup
  // intact. The second case stops after the name row.
  const Caso casos[] = {
      {1, "~\t~1\n~" + std::string(n133.c_str()) + "\t~<b>&\"x'.TRK\n~" + std::string(n116.c_str()) + "\t~3\n"},
      {2, "~\t~1\t~2\n~" + std::string(n133.c_str()) + "\t~<b>&\"x'.TRK\t~<b>&\"x'.TRK\n"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tracks);
    auto tracks_propio = volgps_prueba::Nueva_Lista(0, 4, true);
    VectorP<TVolGPS>& tracks = *tracks_propio;
    for (int i = 0; i < c.tracks; i++) tracks.Anyade(*Track(dir.file("<b>&\"x'.TRK"), 3));
    lista->Set_Datos(tracks, campos, 0);
    TStringNomFitx pagina(dir.file("lista.html").c_str());
    ASSERT_TRUE(lista->Guarda_WEB(pagina, false));
    // Error output is joined to the normal output, so an empty string means that the parser had no
    // complaint.
    const varno_test::RunResult x = varno_test::Run("xmllint --html --noout '" + dir.file("lista.html") + "' 2>&1");
    EXPECT_EQ(x.status, 0);
    EXPECT_EQ(x.output, "");
    const varno_test::RunResult p = varno_test::Run(std::string(varno_test::Python()) + " '" + dir.file("lee.py") +
                                                    "' '" + dir.file("lista.html") + "'");
    // Only the start of the output is compared, which lets a case list fewer rows than the page
    // holds.
    EXPECT_EQ(p.output.rfind(c.esperado, 0), 0u) << p.output;
    // The frame lives on in its form after this pass, so an empty list takes the place of the
    // tracks before they are destroyed.
    auto nada_propio = volgps_prueba::Nueva_Lista(0, 1, false);
    VectorP<TVolGPS>& nada = *nada_propio;
    lista->Set_Datos(nada, campos, 0);
  }
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}
