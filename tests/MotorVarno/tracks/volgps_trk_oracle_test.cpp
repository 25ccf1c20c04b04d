// BTRK files written by us, decoded by an independent Python struct/zlib reader.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"

// GravateComo writes the file, a Python process decodes it and prints one line of words, and LeeEx
// then reads the same file. A mistake that our writer and reader share would cancel out in the
// second half but still shows in the first.
TEST(TrackBTRK, PythonReaderDecodesTheFile) {
  Carga_Tabla_Datums();
  Enlaza_Ficheros_Bloques();
  varno_test::TempDir d;
  TVolGPS v(nullptr);
  v.color_vol.color = 0x00FF8040;
  v.ancho_linea = 5;
  v.categorias[1].valor = 2;
  // The half second shows up any loss of fractions: point 4999 must come back as 1773495907.5 +
  // 4999 = 1773500906.500.
  const double t0 = 1773495907.5;
  const int n = 5000;  // several blocks
  for (int i = 0; i < n; i++) {
    TPuntVol* p = new TPuntVol(&v);
    p->coord = TPuntoGrados(1 + i * 1e-4, 41 + i * 1e-5);
    p->SetAlturaGPS(100.0f + i);
    p->tiempo.segs = t0 + i;
    v.Anyade_Punto(*p, -1, false);
  }
  // A second segment starts half way, with a colour and a name of its own; a point has a
  // barometric altitude beside its GPS one.
  TPuntVol& corte = v[n / 2];
  corte.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  corte.Tramo().color.color = 0x0000FF;
  corte.Tramo().nombre = "Vuelta";
  v[n - 1].SetAlturaBaro(4321.5f);
  const std::string f = d.file("t.btrk");
  DString error;
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();

  const std::string script = varno_test::SourceDir() + "/tests/MotorVarno/documento/lee_bloques.py";
  // Replacing __main__ keeps the script's main block from running, so only its functions lee and
  // track are used. In each decoded point, 0 and 1 are the coded longitude and latitude, 2 the
  // altitude, 3 the time, 4 the flags and 6 the barometric altitude. The cuts are the points with
  // bit 0x40 clear, joined by commas so that >> reads them as one word.
  const std::string orden = std::string(varno_test::Python()) + " -c \"import json,sys;"
      "sys.argv=['x','--btrk','" + f + "'];"
      "exec(open('" + script + "').read().replace('__main__','__none__'));"
      "r=lee(open('" + f + "','rb').read());t=track(r,r['version']);p=t['puntos'];"
      "print(r['version'],r['numero'],len(r['bloques']),t['color'],t['ancho'],"
      "' '.join('%d:%d'%(c[0],c[1]) for c in t['categorias']),len(p),"
      "'%.3f'%p[0][3],'%.3f'%p[-1][3],'%.1f'%p[-1][2],p[-1][0],p[-1][1],r['resto'],"
      "','.join(str(i) for i in range(1, len(p)) if not p[i][4] & 0x40),p[" + std::to_string(n / 2) + "][7][1],"
      "'%.1f'%p[-1][6])\"";
  varno_test::RunResult r = varno_test::Run(orden);
  ASSERT_EQ(r.status, 0) << r.output;
  SCOPED_TRACE(r.output);
  std::istringstream in(r.output);
  int version, numero, bloques, ancho, puntos, lon, lat, resto;
  unsigned color;
  std::string c1, c2, c3, t_primero, t_ultimo, alt, cortes, tramo, baro;
  in >> version >> numero >> bloques >> color >> ancho >> c1 >> c2 >> c3 >> puntos >> t_primero >>
      t_ultimo >> alt >> lon >> lat >> resto >> cortes >> tramo >> baro;
  EXPECT_EQ(version, 10);
  EXPECT_EQ(cortes, std::to_string(n / 2));
  EXPECT_EQ(tramo, "Vuelta");
  EXPECT_EQ(baro, "4321.5");
  EXPECT_EQ(numero, n);
  EXPECT_GE(bloques, 2);
  EXPECT_EQ(color, 0x00FF8040u);
  EXPECT_EQ(ancho, 5);
  // Only categorias[1], type 402, was set; the other two keep 255.
  EXPECT_EQ(c1 + " " + c2 + " " + c3, "401:255 402:2 403:255");
  EXPECT_EQ(puntos, n);
  EXPECT_EQ(t_primero, "1773495907.500");
  EXPECT_EQ(t_ultimo, "1773500906.500");
  // The last point has 100 + 4999 m of GPS altitude; its barometric 4321.5 must not replace it.
  EXPECT_EQ(alt, "5099.0");
  EXPECT_EQ(lon, v[n - 1].coord.lon);
  EXPECT_EQ(lat, v[n - 1].coord.lat);
  EXPECT_EQ(resto, 0);

  // And our own reader gives the same track back.
  TVolGPS w(nullptr);
  ASSERT_TRUE(w.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  ASSERT_EQ(w.NumeroPuntos(), n);
  EXPECT_EQ(w.color_vol.color, 0x00FF8040u);
  EXPECT_EQ(w.categorias[1].valor, 2);
  EXPECT_EQ(w[n - 1].coord, v[n - 1].coord);
  EXPECT_DOUBLE_EQ(w[n - 1].tiempo.segs, t0 + n - 1);
  // Only the point at the cut loses the flag; the next one is joined again.
  EXPECT_FALSE(w[n / 2].flags_punt.flags & TFlagsPunt::UNIDO);
  EXPECT_TRUE(w[n / 2 + 1].flags_punt.flags & TFlagsPunt::UNIDO);
  ASSERT_NE(w[n / 2].tramo, nullptr);
  EXPECT_STREQ(w[n / 2].tramo->nombre.c_str(), "Vuelta");
  EXPECT_EQ(w[n / 2].tramo->color.color, 0x0000FFu);
  EXPECT_FLOAT_EQ(w[n - 1].altura_baro, 4321.5f);
}
