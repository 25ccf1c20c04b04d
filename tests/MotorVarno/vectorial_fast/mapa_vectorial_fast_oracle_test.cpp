// The file layout against an independent reader: a python3 struct parser of the header and the
// directories finds the same levels and cell positions as the C++ reader, rising and inside
// the file.
#include <gtest/gtest.h>

#include <sstream>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "TdibVect_support.h"
#include "mpvf_support.h"
#include "support/TestSupport.h"

using namespace varno_test;

// Both readers turn the same file into text lines, and the test compares the texts whole. A
// difference in order, number or spacing fails it, so this output and that of mpvf_layout.py must
// change together.
TEST(MapaVectorialFastLayout, StructParserAgrees) {
  Carga_Tabla_Datums();
  TempDir dir;
  mpvf_test::CacheUsuario cache_usuario(dir.path());
  celdas_test::Capas capas;
  auto celda = [&](float x) {
    TDibVect d;
    celdas_test::Llena(d, {{1, TPolilineaFast::LINEA, {{x, 10}, {x + 50, 900}}, "A"}});
    DString e;
    return celdas_test::Escribe(d, capas.capas, 1, 15, e);
  };
  mpvf_test::Mapa m;
  m.E = 1;
  m.red_valida = true;
  m.indice = 2;
  m.bytes_iconos = "PK";
  m.niveles.resize(3);
  // The empty entry makes place and number differ: the reader holds two levels, and the second one
  // is number 2.
  m.niveles[1].vacio = true;
  // Three columns and one row, so swapping the two dimensions would show.
  m.niveles[2].nx = 3;
  m.niveles[2].ny = 1;
  for (auto& n : m.niveles)
    for (int i = 0; i < n.nx * n.ny; i++) n.celdas.push_back(celda(100.0f * i));
  const std::string f = dir.file("o.mpvf");
  WriteFile(f, mpvf_test::Escribe(m));
  // Error output is joined to the normal output, so a script failure appears in the message of the
  // next check.
  RunResult r = varno_test::Run(std::string(Python()) + " " + SourceDir() + "/tests/MotorVarno/vectorial_fast/mpvf_layout.py " + f + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;

  TMapaVectorialFast mapa(nullptr);
  DString error;
  ASSERT_TRUE(mapa.Lee_Cabecera(TStringNomFitx(f.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  std::ostringstream esperado;
  for (int i = 0; i < mapa.GetNiveles(); i++) {
    TLevelVectorialFast& n = *mapa.Nivel(i);
    // Prints the level's own number and not i, to match the directory entry the script sees.
    esperado << "level " << n.nivel << " " << n.pos_cabecera << " " << n.celdas_x << " " << n.celdas_y << " "
             << n.pos_directorio << "\n";
    for (int k = 0; k < n.celdas_x * n.celdas_y; k++) {
      std::string b(8, '\0');
      // The directory has 8 bytes per cell, row by row: in the 3 x 1 level, k = 2 is at offset 16
      // and is cell (0, 2).
      ASSERT_TRUE(mapa.fichero.LeeBytesPos(n.pos_directorio + 8 * k, &b[0], 8));
      int64_t p;
      memcpy(&p, b.data(), 8);
      esperado << "cell " << n.nivel << " " << k << " " << p << "\n";
      TBlockerCelda bl;
      EXPECT_TRUE(mapa.Celda_Cache(i, k / n.celdas_x, k % n.celdas_x, bl)) << i << " " << k;
    }
  }
  EXPECT_EQ(r.output, esperado.str());
}
