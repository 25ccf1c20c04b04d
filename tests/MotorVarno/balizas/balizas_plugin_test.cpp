// Waypoint files read through format plug-ins, and waypoints exported as vector drawings through
// the recording test plug-in (its output lists every call it was given).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/enlace_dibujo_vectorial.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/proyecciones/proyeccion_export.h"
#include "MotorVarno/visor/dibujos_vectoriales.h"
#include "../mapas/plugins_prueba.h"
#include "balizas_prueba.h"

namespace {

// The base set-up runs first, then the drawing hook is bound for each test, since one test here
// unbinds it.
class BalizasPlugIn : public PlugInsPrueba {
 protected:
  void SetUp() override {
    PlugInsPrueba::SetUp();
    Carga_Tabla_Datums();
    Enlaza_Dibujo_Vectorial_Visor();
    ProyeccionExport.Set_Proyeccion(PROY_LATLON);
    DatumExport = 0;
  }
  // The extension given here decides which plug-in format receives the content.
  bool Lee(TBalizas& f, const std::string& contenido, const char* ext, DString& error) {
    const std::string n = dir_.file(std::string("puntos.") + ext);
    varno_test::WriteFile(n, contenido);
    return f.LeeEx(TStringNomFitx(n.c_str()), error, nullptr, false, nullptr);
  }
  // Two waypoints, the second without altitude.
  static void Dos(TBalizas& f) {
    TBaliza& a = Pon(f, 41.5, 2.25, 812.5f, "Coll");
    a.SetSubString(TBaliza::TXT_DESCRIPCION, "Pass, north side");
    a.SetSubString(TBaliza::TXT_SIMBOLO, "Summit");
    Pon(f, 42.0, 1.75, -9999, "Font");
  }
};

// One entity of the recorded output: n is the vertex count announced in its heading, while puntos
// holds the vertices listed after it.
struct TPoli {
  int tipo, n;
  std::string nombre, tamanyos;
  std::vector<std::vector<double>> puntos;
};

// The recording plug-in's output: its entities in order; "OPEN" and "CLOSE" counted apart.
std::vector<TPoli> Entidades(const std::string& fichero, int* abre = nullptr, int* cierra = nullptr) {
  std::ifstream in(fichero);
  std::vector<TPoli> r;
  std::string l;
  int a = 0, c = 0;
  while (std::getline(in, l)) {
    if (l.rfind("OPEN", 0) == 0) a++;
    else if (l == "CLOSE") c++;
    else if (l.rfind("POLY", 0) == 0) {
      TPoli p;
      char nombre[256] = "", tam[16] = "";
      int capa;
      // The widths 15 and 255 leave room for the closing zero in the two arrays. The name comes
      // last and runs to the end of the line, so it may contain spaces.
      std::sscanf(l.c_str(), "POLY type=%d layer=%d n=%d size=%15s name=%255[^\n]", &p.tipo, &capa, &p.n, tam, nombre);
      p.nombre = nombre;
      p.tamanyos = tam;
      r.push_back(p);
    } else if (!r.empty()) {
      // A line that is not a heading belongs to the latest entity; lines before the first POLY are
      // ignored.
      std::istringstream s(l);
      std::vector<double> v(3);
      s >> v[0] >> v[1] >> v[2];
      r.back().puntos.push_back(v);
    }
  }
  if (abre) *abre = a;
  if (cierra) *cierra = c;
  return r;
}

// Turns a null text into an empty one, so a missing field and an empty field compare alike.
const char* Str_Plugin(const char* s) { return s ? s : ""; }

bool Guarda(TBalizas& f, const std::string& n, DString& error) {
  return f.GravateComo(TStringNomFitx(n.c_str()), error, nullptr, nullptr);
}

}  // namespace

TEST_F(BalizasPlugIn, WaypointsThroughTheLoaderOrAsWptText) {
  ASSERT_EQ(Carga({"Test", "TestIGC"}), "");
  TBalizas f(nullptr);
  DString error;
  // A W line gives longitude, latitude and altitude, then name, description, symbol and radius
  // between bars. The three B lines add no waypoint, so two remain, and the spaces around Font are
  // trimmed.
  ASSERT_TRUE(Lee(f,
                  "W 2.25 41.5 812.5 Coll|Pass, north side|Summit|150\n"
                  "B nan\nB size\nB header\n"
                  "W -3.5 -12.125 -9999  Font  ||Flag|0\n",
                  "twp", error))
      << error.c_str();
  ASSERT_EQ(f.Numero(), 2);
  EXPECT_STREQ(f[0].Nombre(), "Coll");
  EXPECT_STREQ(Str_Plugin(f[0].GetSubString(TBaliza::TXT_DESCRIPCION)), "Pass, north side");
  EXPECT_STREQ(Str_Plugin(f[0].GetSubString(TBaliza::TXT_SIMBOLO)), "Summit");
  EXPECT_FLOAT_EQ(f[0].radio.AsFloat(), 150);
  EXPECT_FLOAT_EQ(f[0].posicion.altura, 812.5f);
  TPuntoGrados g;
  // In the degrees obtained x is the longitude and y the latitude.
  f[1].posicion.A_Grados(g, 0);
  EXPECT_NEAR(g.x, -3.5, 1e-6);
  EXPECT_NEAR(g.y, -12.125, 1e-6);
  EXPECT_STREQ(f[1].Nombre(), "Font");
  // What came through a plug-in cannot simply be saved over its source: the list keeps the path as
  // its name but asks for a new one.
  EXPECT_TRUE(f.flags & FLAG_ELEM_GUARDAR_COMO);
  EXPECT_STREQ(f.nombre.c_str(), dir_.file("puntos.twp").c_str());

  // The same plug-in failing: its text.
  TBalizas h(nullptr);
  EXPECT_FALSE(Lee(h, "F no waypoints here\n", "twp", error));
  // The message is the plug-in's own text, the part after the F, passed on unchanged.
  EXPECT_STREQ(error.c_str(), "no waypoints here");

  // WPT text from the plug-in is read as a WPT file.
  TBalizas w(nullptr), origen(nullptr);
  // The WPT text comes from the program's own writer, so the test needs no handmade sample and can
  // demand the exact position back.
  Dos(origen);
  const std::string wpt = dir_.file("origen.wpt");
  ASSERT_TRUE(Guarda(origen, wpt, error)) << error.c_str();
  ASSERT_TRUE(Lee(w, varno_test::ReadFile(wpt), "twt", error)) << error.c_str();
  ASSERT_EQ(w.Numero(), 2);
  EXPECT_STREQ(w[1].Nombre(), "Font");
  EXPECT_EQ(w[0].posicion, origen[0].posicion);
  EXPECT_TRUE(w.flags & FLAG_ELEM_GUARDAR_COMO);
  EXPECT_STREQ(w.nombre.c_str(), dir_.file("puntos.twt").c_str());
}

// DXF and DWG: per waypoint a label and a cross of 8 vertices (centre to south, east, north and
// west) with arms of 0.0001 degree in a geographic export; SHP: a point each.
TEST_F(BalizasPlugIn, ExportsThroughTheDrawingPlugIn) {
  ASSERT_EQ(Carga({"Test"}), "");
  TBalizas f(nullptr);
  Dos(f);
  DString error;
  // The second extension is in capitals, so the choice by extension must ignore case.
  for (const char* ext : {"dxf", "DWG"}) {
    const std::string n = dir_.file(std::string("cruces.") + ext);
    ASSERT_TRUE(Guarda(f, n, error)) << error.c_str();
    int abre, cierra;
    std::vector<TPoli> e = Entidades(n, &abre, &cierra);
    EXPECT_EQ(abre, 1);
    EXPECT_EQ(cierra, 1);
    // Label and cross alternate, so waypoint i has its label at 2i and its cross at 2i + 1.
    ASSERT_EQ(e.size(), 4u) << ext;
    const double centros[2][2] = {{2.25, 41.5}, {1.75, 42.0}};
    for (int i = 0; i < 2; i++) {
      const TPoli& texto = e[2 * i];
      const TPoli& cruz = e[2 * i + 1];
      EXPECT_EQ(texto.tipo, 3);
      EXPECT_EQ(texto.n, 1);
      EXPECT_EQ(texto.nombre, i == 0 ? "Coll" : "Font");
      EXPECT_EQ(texto.tamanyos, "ok");
      // Positions are stored to about 1e-7 degree; the arms are exact around the stored centre.
      EXPECT_NEAR(texto.puntos[0][0], centros[i][0], 2e-7);
      EXPECT_NEAR(texto.puntos[0][1], centros[i][1], 2e-7);
      EXPECT_EQ(cruz.tipo, 0);
      ASSERT_EQ(cruz.n, 8);
      // Offsets in arm lengths, x to the east and y to the north. The line returns to the centre
      // between arms, so a single polyline draws the cross: around latitude 41.5, vertex 1 lies at
      // 41.4999.
      const double d[8][2] = {{0, 0}, {0, -1}, {0, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 0}, {-1, 0}};
      for (int k = 0; k < 8; k++) {
        // Measured from the recorded label and not from the nominal centre, which may differ by
        // the storage rounding and would not allow so small a tolerance.
        EXPECT_NEAR(cruz.puntos[k][0], texto.puntos[0][0] + d[k][0] * 0.0001, 1e-9) << ext << " " << k;
        EXPECT_NEAR(cruz.puntos[k][1], texto.puntos[0][1] + d[k][1] * 0.0001, 1e-9) << ext << " " << k;
      }
    }
  }
  const std::string shp = dir_.file("puntos.shp");
  ASSERT_TRUE(Guarda(f, shp, error)) << error.c_str();
  std::vector<TPoli> e = Entidades(shp);
  ASSERT_EQ(e.size(), 2u);
  for (const TPoli& p : e) {
    EXPECT_EQ(p.tipo, 3);
    EXPECT_EQ(p.n, 1);
  }
  EXPECT_NEAR(e[1].puntos[0][1], 42.0, 2e-7);
  // The table beside it: dBase III, two rows, four columns (name, description, symbol as text,
  // altitude as a number, blank when unknown).
  const std::string dbf = varno_test::ReadFile(dir_.file("puntos.dbf"));
  ASSERT_GT(dbf.size(), 32u);
  // The table stores its numbers with the low byte first. The casts to uint8_t keep bytes of 0x80
  // and above from turning negative before they are joined.
  const auto u16 = [&](size_t o) { return (unsigned)(uint8_t)dbf[o] | ((unsigned)(uint8_t)dbf[o + 1] << 8); };
  EXPECT_EQ((uint8_t)dbf[0], 3);
  EXPECT_EQ(u16(4), 2u);
  const unsigned cabecera = u16(8), registro = u16(10);
  // 32 bytes of header, 32 for each of the four columns and one closing byte make 161; after the
  // two rows one end byte follows.
  EXPECT_EQ(cabecera, 32u + 4 * 32 + 1);
  EXPECT_EQ(dbf.size(), cabecera + 2 * registro + 1);
  const char tipos[] = {'C', 'C', 'C', 'N'};
  // The type letter is byte 11 of each 32-byte column description.
  for (int c = 0; c < 4; c++) EXPECT_EQ(dbf[32 + 32 * c + 11], tipos[c]) << c;
  const std::string fila1 = dbf.substr(cabecera, registro), fila2 = dbf.substr(cabecera + registro, registro);
  EXPECT_NE(fila1.find("Pass, north side"), std::string::npos);
  EXPECT_NE(fila1.find("812.5"), std::string::npos);
  // Neither the name Font nor the empty description and symbol contains a digit, so a digit in
  // this row could only come from the altitude.
  EXPECT_EQ(fila2.find_first_of("0123456789"), std::string::npos) << fila2;
  EXPECT_EQ(varno_test::ReadFile(dir_.file("puntos.cpg")), "UTF-8");
  // DGN takes points too.
  ASSERT_TRUE(Guarda(f, dir_.file("p.dgn"), error));
  EXPECT_EQ(Entidades(dir_.file("p.dgn")).size(), 2u);
}

TEST_F(BalizasPlugIn, ExportsWithoutPlugInNameTheMissingPiece) {
  TBalizas f(nullptr);
  Dos(f);
  DString error;
  // No plug-in has been loaded in this test yet. For DXF and DWG the message names the library
  // that is needed, while E00 and SHP are reported as unknown extensions.
  EXPECT_FALSE(Guarda(f, dir_.file("a.dxf"), error));
  EXPECT_STREQ(error.c_str(), "File VarnoPlugIn_ACAD.so not found");
  EXPECT_FALSE(Guarda(f, dir_.file("a.DWG"), error));
  EXPECT_STREQ(error.c_str(), "File VarnoPlugIn_ACAD.so not found");
  EXPECT_FALSE(Guarda(f, dir_.file("a.e00"), error));
  EXPECT_STREQ(error.c_str(), " Guarda_Dibujo_Vectorial: extension no reconocida: a.e00");
  EXPECT_FALSE(Guarda(f, dir_.file("a.shp"), error));
  EXPECT_STREQ(error.c_str(), " Guarda_Dibujo_Vectorial: extension no reconocida: a.shp");
  // A failed SHP export must not leave its table behind.
  EXPECT_FALSE(std::ifstream(dir_.file("a.dbf")).good());
  // The plug-in refusing an entity: its text, and the drawing still closed.
  ASSERT_EQ(Carga({"Test"}), "");
  // The refused waypoint is the third, so the drawing is already open and has accepted entities
  // when the error comes.
  Pon(f, 40, 1, 0, "FAIL");
  EXPECT_FALSE(Guarda(f, dir_.file("b.dxf"), error));
  EXPECT_STREQ(error.c_str(), "refused entity");
  int cierra = 0;
  Entidades(dir_.file("b.dxf"), nullptr, &cierra);
  // The failed export must still close the drawing exactly once.
  EXPECT_EQ(cierra, 1);
  // Unbound hook: a clear failure.
  Enlaza_Guarda_Dibujo_Vectorial(nullptr);
  EXPECT_FALSE(Guarda(f, dir_.file("c.dxf"), error));
  EXPECT_GT(error.strlen(), 0);
  // The hook is shared by the whole program, so it is bound again before the test ends.
  Enlaza_Dibujo_Vectorial_Visor();
}
