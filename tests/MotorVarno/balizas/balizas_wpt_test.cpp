// The WPT waypoint file around its waypoint lines, and the choice of format by extension.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/balizas_formatos_tabla.h"
#include "balizas_prueba.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "support/TestSupport.h"

namespace {

bool Lee_Wpt(TBalizas& f, const std::string& fichero, DString& error, bool cabecera = false) {
  return f.LeeEx(TStringNomFitx(fichero.c_str()), error, nullptr, cabecera, nullptr);
}

class BalizasWPT : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Config.coordenadas.Sistema_Guardar = 1;
  }
  varno_test::TempDir dir;
};

}  // namespace

TEST_F(BalizasWPT, GoldenFileAndReadBack) {
  TBalizas f(nullptr);
  // Positions the stored units hold exactly, in one UTM zone.
  Pon(f, 45, 2.8125, -9999, "AB");
  TBaliza& b = Pon(f, 42.1875, 1.40625, 1234.5f, "TOP ONE");
  b.SetSubString(TBaliza::TXT_SIMBOLO, "Summit");
  b.presentacion.Set_Rumbo_Byte(45);
  b.CreateContenedor()->Anyade_Archivo((dir.path() + "/photos/p1.jpg").c_str(), "", 0);
  f.simbolos_por_defecto = false;
  std::string nombre = dir.file("g.wpt");
  DString error;
  ASSERT_TRUE(f.GravateComo(TStringNomFitx(nombre.c_str()), error, nullptr, nullptr)) << error.c_str();
  EXPECT_FALSE(f.Modificado());
  EXPECT_STREQ(f.nombre.c_str(), nombre.c_str());

  const std::string g = TPuntoGrados::CharGrados();
  std::string texto = varno_test::ReadFile(nombre);
  const std::string cabecera = "\xEF\xBB\xBF" "B  UTF-8\r\nG  WGS 84\r\nU  1\r\nz  ";
  ASSERT_EQ(texto.substr(0, cabecera.size()), cabecera) << texto;
  // The extent in WGS 84 degrees: the waypoints with the margin of their circles.
  double z[4];
  ASSERT_EQ(std::sscanf(texto.c_str() + cabecera.size(), "%lf,%lf,%lf,%lf", &z[0], &z[1], &z[2], &z[3]), 4);
  const double esperado[4] = {1.40625, 42.1875, 2.8125, 45};
  for (int i = 0; i < 4; i++) EXPECT_NEAR(z[i], esperado[i], 1e-3) << i;
  const std::string w_ab = "\r\nW  AB____ A 45.00000000" + g + "N 2.81250000" + g +
                           "E 27-MAR-62 00:00:00 -9999.000000 \r\n";
  EXPECT_NE(texto.find(w_ab), std::string::npos) << texto;
  EXPECT_NE(texto.find("W  TOP_ONE A 42.18750000" + g + "N 1.40625000" + g +
                       "E 27-MAR-62 00:00:00 1234.500000 \r\nw Summit,0,-1.0,"),
            std::string::npos)
      << texto;
  EXPECT_NE(texto.find("\r\na photos/p1.jpg,0\r\n"), std::string::npos) << texto;
  EXPECT_EQ(texto.substr(texto.size() - 4), "\r\n\r\n");

  TBalizas r(nullptr);
  ASSERT_TRUE(Lee_Wpt(r, nombre, error)) << error.c_str();
  ASSERT_EQ(r.Numero(), 2);
  EXPECT_STREQ(r[0].Nombre(), "AB");
  EXPECT_EQ(r[0].posicion.altura, -9999);
  EXPECT_STREQ(r[1].Nombre(), "TOP ONE");
  EXPECT_STREQ(r[1].GetSubString(TBaliza::TXT_SIMBOLO), "Summit");
  EXPECT_EQ(r[1].presentacion.Rumbo_Byte(), 45);
  ASSERT_NE(r[1].contenedor, nullptr);
  EXPECT_STREQ(r[1].contenedor->Archivo(0).nombre.c_str(), "photos/p1.jpg");
  EXPECT_FALSE(r.Modificado());

  // The header alone: reading stops at a "z" line of four values, with the extent and no waypoint.
  TBalizas c(nullptr);
  ASSERT_TRUE(Lee_Wpt(c, nombre, error, true));
  EXPECT_EQ(c.Numero(), 0);
  double w, s, e, n;
  c.extremos.Exporta_LatLon84(w, s, e, n);
  EXPECT_NEAR(w, z[0], 1e-6);
  EXPECT_NEAR(n, z[3], 1e-6);
}

TEST_F(BalizasWPT, HeaderLinesTemplatesAndAttachments) {
  const std::string g = TPuntoGrados::CharGrados();
  const std::string w1 = "W  ONE A 1.00000000" + g + "N 1.00000000" + g + "E 27-MAR-62 00:00:00 5.000000 d\r\n";
  const std::string w2 = "W  TWO A 2.00000000" + g + "N 2.00000000" + g + "E 27-MAR-62 00:00:00 5.000000 d\r\n";
  // A "w" line before the first waypoint applies to every later one, one after a waypoint to
  // that waypoint only; an "a" line before the first waypoint is the file's own; a "z" line of
  // three values does not end a header read; an "e" block keeps a GPX extension.
  varno_test::WriteFile(dir.file("t.wpt"),
                        "G  WGS 84\r\nU  1\r\nz  1,2,3\r\nD  base.db\r\n"
                        "w  Flag,0,0,0,0,0,39,,0,0,-1,0\r\n"
                        "a  readme.txt,0\r\n" +
                            w1 + "w  Anchor,0,0,0,0,0,39,,0,0,90,50\r\n" + w2 +
                            "e\r\n<ext:cache xmlns:ext=\"x\"><ext:type>Multi</ext:type></ext:cache>\r\nee\r\n"
                            "\r\n\r\n");
  TBalizas f(nullptr);
  DString error;
  ASSERT_TRUE(Lee_Wpt(f, dir.file("t.wpt"), error, true)) << error.c_str();  // read whole
  ASSERT_EQ(f.Numero(), 2);
  EXPECT_STREQ(f[0].GetSubString(TBaliza::TXT_SIMBOLO), "Anchor");
  EXPECT_EQ(f[0].presentacion.Rumbo_Byte(), 45);
  EXPECT_STREQ(f[1].GetSubString(TBaliza::TXT_SIMBOLO), "Flag");
  EXPECT_EQ(f[1].presentacion.Rumbo_Byte(), 255);
  ASSERT_NE(f.adjuntos, nullptr);
  EXPECT_STREQ(f.adjuntos->Archivo(0).nombre.c_str(), "readme.txt");
  ASSERT_NE(f[1].contenedor, nullptr);
  ASSERT_EQ(f[1].contenedor->Numero_ExtGPX(), 1);
  EXPECT_TRUE(f[1].contenedor->Busca_ExtGPXtag("ext:cache"));

  // Written back, the extension block comes out again and reads the same.
  ASSERT_TRUE(f.GravateComo(TStringNomFitx(dir.file("u.wpt").c_str()), error, nullptr, nullptr));
  std::string texto = varno_test::ReadFile(dir.file("u.wpt"));
  EXPECT_NE(texto.find("\r\ne\r\n<ext:cache"), std::string::npos) << texto;
  EXPECT_NE(texto.find(">\r\nee\r\n"), std::string::npos) << texto;
  TBalizas r(nullptr);
  ASSERT_TRUE(Lee_Wpt(r, dir.file("u.wpt"), error)) << error.c_str();
  ASSERT_EQ(r.Numero(), 2);
  ASSERT_NE(r[1].contenedor, nullptr);
  EXPECT_TRUE(r[1].contenedor->Busca_ExtGPXtag("ext:cache"));

  // A bad waypoint line fails the read but keeps the others; an empty file is a good empty one.
  varno_test::WriteFile(dir.file("bad.wpt"), "U  1\r\n" + w1 + "W  broken\r\n" + w2);
  TBalizas m(nullptr);
  EXPECT_FALSE(Lee_Wpt(m, dir.file("bad.wpt"), error));
  EXPECT_EQ(m.Numero(), 2);
  varno_test::WriteFile(dir.file("empty.wpt"), "");
  EXPECT_TRUE(Lee_Wpt(m, dir.file("empty.wpt"), error));
  EXPECT_EQ(m.Numero(), 0);
}

TEST_F(BalizasWPT, DispatchErrorsAndFailedSaves) {
  TBalizas f(nullptr);
  DString error;
  EXPECT_FALSE(Lee_Wpt(f, dir.file("a.xyz"), error));
  EXPECT_EQ(std::string(error.c_str()), "Unknown file format: " + dir.file("a.xyz"));
  EXPECT_FALSE(f.GravateComo(TStringNomFitx(dir.file("a.xyz").c_str()), error, nullptr, nullptr));
  EXPECT_EQ(std::string(error.c_str()), "Unknown file format: " + dir.file("a.xyz"));
  // Formats read but not written say so on save.
  for (const char* e : {"a.loc", "a.kml", "a.mrk"}) {
    EXPECT_FALSE(f.GravateComo(TStringNomFitx(dir.file(e).c_str()), error, nullptr, nullptr)) << e;
    EXPECT_EQ(std::string(error.c_str()), "Unknown file format: " + dir.file(e));
  }
  // Each extension of the format table names one row, in any case.
  int n = 0;
  const TFormatoWpt* filas = Formatos_Wpt(n);
  for (int i = 0; i < n; i++) {
    Vector<DString> partes;
    DString(filas[i].extensiones).Separa_En_Palabras(",", partes);
    for (int j = 0; j < partes.Numero(); j++) {
      DString menor(partes[j]);
      menor.A_Minusculas();
      EXPECT_EQ(Formato_Wpt(partes[j].c_str()), &filas[i]) << partes[j].c_str();
      EXPECT_EQ(Formato_Wpt(menor.c_str()), &filas[i]) << menor.c_str();
    }
  }
  EXPECT_EQ(Formato_Wpt("XYZ"), nullptr);

  // A missing file: false with the file class's reason, the element already has the name.
  EXPECT_FALSE(Lee_Wpt(f, dir.file("none.wpt"), error));
  EXPECT_GT(error.strlen(), 0);
  EXPECT_STREQ(f.nombre.c_str(), dir.file("none.wpt").c_str());

  // A cancelled save keeps the previous file and the element's name.
  Pon(f, 1, 1, 0, "A");
  Pon(f, 2, 2, 0, "B");
  f.nombre = "/keep.wpt";
  varno_test::WriteFile(dir.file("old.wpt"), "old");
  struct Parar : TMonitorProc {
    bool Incre(int n) override {
      Cancelar();
      return TMonitorProc::Incre(n);
    }
  } parar;
  EXPECT_FALSE(f.GravateComo(TStringNomFitx(dir.file("old.wpt").c_str()), error, &parar, nullptr));
  EXPECT_EQ(varno_test::ReadFile(dir.file("old.wpt")), "old");
  EXPECT_STREQ(f.nombre.c_str(), "/keep.wpt");
  // A folder that does not exist: nothing written, the reason in parentheses.
  EXPECT_FALSE(f.GravateComo(TStringNomFitx(dir.file("no/such/x.wpt").c_str()), error, nullptr, nullptr));
  EXPECT_NE(std::string(error.c_str()).find(" ("), std::string::npos) << error.c_str();

  // fs-WPT lists: only the UTM form; five words per waypoint, in WGS 84.
  varno_test::WriteFile(dir.file("fs.wpt"), "$FormatUTM\r\nBASE 31T 430000 4580000 x\r\nshort 31T\r\n");
  TBalizas s(nullptr);
  ASSERT_TRUE(Lee_Wpt(s, dir.file("fs.wpt"), error)) << error.c_str();
  ASSERT_EQ(s.Numero(), 1);
  EXPECT_STREQ(s[0].Nombre(), "BASE");
  EXPECT_NEAR(s[0].posicion.Lat(), 41.3694, 1e-3);
  EXPECT_STREQ(s[0].GetSubString(TBaliza::TXT_SIMBOLO), "Waypoint");
  EXPECT_TRUE(s.flags & FLAG_ELEM_GUARDAR_COMO);
  varno_test::WriteFile(dir.file("fs2.wpt"), "$FormatGEO\r\n");
  EXPECT_FALSE(Lee_Wpt(s, dir.file("fs2.wpt"), error));
  EXPECT_STREQ(error.c_str(), "Varnoxis can only read fs-WPT files in $FormatUTM");
  varno_test::WriteFile(dir.file("oz.wpt"), "OziExplorer Waypoint File Version 9\r\n");
  EXPECT_FALSE(Lee_Wpt(s, dir.file("oz.wpt"), error));
  EXPECT_STREQ(error.c_str(), "Unknown OziExplorer waypoint format");
  EXPECT_TRUE(s.origen_ozi);

  // Lines of no key of the format are no waypoint file; an empty file is an empty one.
  for (const char* texto : {"\xe0\x17\xc8\x83\r\n4@\x9f\r\n", ""}) {
    varno_test::WriteFile(dir.file("otro.wpt"), texto);
    TBalizas o(nullptr);
    error = "";
    EXPECT_EQ(Lee_Wpt(o, dir.file("otro.wpt"), error), !*texto);
    EXPECT_STREQ(error.c_str(), *texto ? "Not a waypoint file: no line begins with a key of one" : "");
  }
}

TEST_F(BalizasWPT, StreamFormsTextAndGpx) {
  TBalizas f(nullptr);
  Pon(f, 45, -22.5, 10, "AB");
  Pon(f, -11.25, 22.5, -9999, "CD");
  for (int tipo : {STREAM_ELEM_TEXTO, STREAM_ELEM_GPX}) {
    std::string n = dir.file("s" + std::to_string(tipo));
    {
      TFicheroQRB w;
      ASSERT_TRUE(w.Abre(TStringNomFitx(n.c_str()), mfEscritura | mfTexto));
      TFicheroStreamElementoGPS s(w);
      s.tipo_stream = tipo;
      ASSERT_TRUE(f.GravaStream(s)) << s.error.c_str();
    }
    TFicheroQRB r;
    ASSERT_TRUE(r.Abre(TStringNomFitx(n.c_str()), mfLectura | mfTexto));
    TFicheroStreamElementoGPS s(r);
    s.tipo_stream = tipo;
    TBalizas g(nullptr);
    ASSERT_TRUE(g.LeeStream(s)) << s.error.c_str();
    ASSERT_EQ(g.Numero(), 2) << tipo;
    EXPECT_STREQ(g[1].Nombre(), "CD");
    EXPECT_EQ(g[1].posicion.lat, f[1].posicion.lat);
  }
  TFicheroQRB x;
  TFicheroStreamElementoGPS otro(x);
  otro.tipo_stream = STREAM_ELEM_BLOQUES;
  EXPECT_FALSE(f.GravaStream(otro));
}

TEST_F(BalizasWPT, OwnFormatsReadBackWholeAndSaveAgainByteForByte) {
  Enlaza_Ficheros_Bloques();
  // Colour settings whose low bits the stored colours lose.
  const uint32_t fondo = Config.balizas.Color_Fondo.GetColor(), texto = Config.balizas.Balizas_Color.GetColor();
  Config.balizas.Color_Fondo = TColorIG(0x00FFFFFF);
  Config.balizas.Balizas_Color = TColorIG(0x000000FF);
  TBalizas f(nullptr);
  TBaliza& a = Pon(f, 41.123456, 2.654321, 812.25f, "Font_de  l'Àlber");
  a.SetSubString(TBaliza::TXT_DESCRIPCION, "Aigua  fresca");
  a.tiempo = 1623666030;
  Pon(f, 42.5, 1.25, -9999, "Cim");
  for (const char* ext : {"wpt", "bwpt"}) {
    SCOPED_TRACE(ext);
    const std::string x = dir.file(std::string("a.") + ext), y = dir.file(std::string("b.") + ext);
    DString error;
    ASSERT_TRUE(f.GravateComo(TStringNomFitx(x.c_str()), error, nullptr, nullptr)) << error.c_str();
    TBalizas g(nullptr);
    ASSERT_TRUE(Lee_Wpt(g, x, error)) << error.c_str();
    ASSERT_EQ(g.Numero(), f.Numero());
    for (int i = 0; i < f.Numero(); i++) {
      SCOPED_TRACE(i);
      EXPECT_STREQ(g[i].Nombre(), f[i].Nombre());
      EXPECT_STREQ(g[i].GetSubString(TBaliza::TXT_DESCRIPCION), f[i].GetSubString(TBaliza::TXT_DESCRIPCION));
      EXPECT_NEAR(g[i].posicion.Lat(), f[i].posicion.Lat(), 1e-7);
      EXPECT_NEAR(g[i].posicion.Lon(), f[i].posicion.Lon(), 1e-7);
      EXPECT_FLOAT_EQ(g[i].posicion.altura, f[i].posicion.altura);
      EXPECT_EQ(g[i].tiempo.segs, f[i].tiempo.segs);
    }
    ASSERT_TRUE(g.GravateComo(TStringNomFitx(y.c_str()), error, nullptr, nullptr)) << error.c_str();
    EXPECT_EQ(varno_test::ReadFile(y), varno_test::ReadFile(x));
  }
  Config.balizas.Color_Fondo = TColorIG(fondo);
  Config.balizas.Balizas_Color = TColorIG(texto);
}
