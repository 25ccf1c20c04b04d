// The preview painter of the file dialogs with its real worker thread: files written by the
// tests, pictures read through the program's plug-ins, placeholders from the data folder.
#include "MotorVarno/documento/FileThumbPaintVarno.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/documento/datos_dlg_archivos.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/LienzoRaster.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

using varno_test::TempDir;
using varno_test::WriteFile;
using Reloj = std::chrono::steady_clock;

const uint32_t kFondo = TColoresIG::clBtnFace.color & 0xFFFFFF;
const uint32_t kRojoError = 0x1E1ED2;  // (210, 30, 30) as 0x00BBGGRR

double Ms(Reloj::time_point desde) {
  return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}

// A TRK track of n points going north-east from UTM 31T (430000, 4620000), 10 m apart.
std::string Track(const TempDir& dir, const char* nombre, int n) {
  std::string s = "G  WGS 84\r\nU  0\r\n";
  char linea[160];
  for (int i = 0; i < n; i++) {
    std::snprintf(linea, sizeof linea, "T  31T %.1f %.1f 14-Mar-26 13:45:07 %c 1000 10 0 0 0 1.5 0 8 -1 -1\r\n",
                  430000.0 + 10 * (i % 1000), 4620000.0 + 10 * (i % 1000), i == 0 ? 'N' : 's');
    s += linea;
  }
  WriteFile(dir.file(nombre), s);
  return dir.file(nombre);
}

std::string Png(const TempDir& dir, const char* nombre, int w, int h, uint32_t color) {
  varno_test::Carga_PlugIns_Imagen();
  TDibIGformat d;
  EXPECT_TRUE(d.Crea(w, -h, 24, 0, nullptr, false));
  d.SetAllPixels(TColorIG(color));
  DString e;
  EXPECT_TRUE(d.Guarda(dir.file(nombre).c_str(), e, nullptr)) << e.c_str();
  return dir.file(nombre);
}

// A painter as a dialog holds it, drawing into a 200 x 150 canvas.
struct Vista {
  TFileThumbPaintVarno pintor{nullptr};
  varno_test::LienzoIDC lienzo{200, 150};
  TRectIG rect{0, 0, 200, 150};

  bool Pide(const std::string& f, int opcion = 0, const TRectCoord& area = TRectCoord()) {
    return pintor.Paint(rect, lienzo.dc, TStringNomFitx(f.c_str()), opcion, area);
  }
  // Asks again, as a dialog repaints, until the preview is finished; false after two minutes
  // (a sanitizer build on a loaded machine reads a long track slowly).
  bool Espera(const std::string& f, int opcion = 0, const TRectCoord& area = TRectCoord()) {
    for (auto t = Reloj::now(); Ms(t) < 120000;) {
      if (Pide(f, opcion, area)) return true;
      Sleep(10);
    }
    return false;
  }
  TThreadVistaPrevia& Hilo() { return *pintor.Hilo; }
  // The preview's pixel, 0x00BBGGRR.
  uint32_t Pixel(int x, int y) {
    TCriticalSectionQRBEntra l(Hilo().Seccion);
    return Hilo().Dib.GetPixel(x, y).color & 0xFFFFFF;
  }
  int Distintos_Del_Fondo() {
    TCriticalSectionQRBEntra l(Hilo().Seccion);
    int n = 0;
    for (int y = 0; y < Hilo().Dib.AbsHeight(); y++)
      for (int x = 0; x < Hilo().Dib.Width(); x++) n += (Hilo().Dib.GetPixel(x, y).color & 0xFFFFFF) != kFondo;
    return n;
  }
  int Previas() {
    TCriticalSectionQRBEntra l(Hilo().Seccion);
    return Hilo().Previas;
  }
  TRectCoord Area() {
    TCriticalSectionQRBEntra l(Hilo().Seccion);
    return Hilo().AreaDibujada;
  }
  // A new request made of an idle thread, then until the reader reports progress on it.
  bool Pide_Y_Espera_Lectura(const std::string& f, int ms) {
    Hilo().Monitor.pos = -1;
    if (Pide(f)) return false;
    for (auto t = Reloj::now(); Ms(t) < ms;) {
      if (Hilo().Monitor.pos > 0) return true;
      Sleep(1);
    }
    return false;
  }
  bool Espera_Libre(int ms) {
    for (auto t = Reloj::now(); Ms(t) < ms;) {
      if (!Hilo().Ocupado) return true;
      Sleep(2);
    }
    return false;
  }
};

struct Aviso {
  int codigo;
  std::string texto;
  int nivel;
};
std::vector<Aviso> avisos;
TCriticalSectionQRB candado_avisos;
void Espia(void*, int codigo, const char* texto, int nivel) {
  TCriticalSectionQRBEntra l(candado_avisos);
  avisos.push_back({codigo, texto ? texto : "", nivel});
}
int Avisos_De(int codigo) {
  TCriticalSectionQRBEntra l(candado_avisos);
  int n = 0;
  for (const Aviso& a : avisos) n += a.codigo == codigo;
  return n;
}

class VistaPrevia : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    Enlaza_Servicios_Archivos_Documento();
    varno_test::Carga_PlugIns_Imagen();
    avisos.clear();
    CallbackWarningsVarnoxis.Reinicia();
    CallbackWarningsVarnoxis.Instala(Espia, nullptr);
  }
  void TearDown() override {
    CallbackWarningsVarnoxis.Instala(nullptr, nullptr);
    TThreadVistaPrevia::IntentosParada = 100;
    Fin_Vistas_Previas();
  }
};

}  // namespace

// Each kind of file gets its own preview: contents drawn, a picture as it is, or a placeholder.
TEST_F(VistaPrevia, EachKindOfFileGetsItsPreview) {
  TempDir dir;
  WriteFile(dir.file("vacio.wpt"), "$FormatUTM\r\n");
  WriteFile(dir.file("roto.png"), "not a picture");
  WriteFile(dir.file("nada.abc"), "whatever");
  WriteFile(dir.file("ruta.gpx"),
            "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
            "<trk><trkseg><trkpt lat=\"41\" lon=\"1\"/><trkpt lat=\"41.01\" lon=\"1.01\"/></trkseg></trk></gpx>\n");
  // A calibrated map of one colour, 10 m a pixel.
  Png(dir, "mapa.png", 100, 80, 0x2080C0);
  WriteFile(dir.file("mapa.imp"),
            "Varnoxis MAP File\r\n<Header>\r\nProjection=0,UTM,30,N,\r\nCoordinates=0\r\nDatum=WGS 84\r\n</Header>\r\n"
            "<Map>\r\nBitmap=mapa.png\r\nBitmapWidth=100\r\nBitmapHeight=80\r\n</Map>\r\n<Calibration>\r\n"
            "P0=0,0,30T,440000,4470000\r\nP1=100,80,30T,441000,4469200\r\n</Calibration>\r\n");
  enum Espera { FONDO, ERROR, IMAGEN, DIBUJO, MAPA };
  struct Caso {
    std::string fichero;
    int tipo;
    Espera espera;
  } casos[] = {
      {Track(dir, "vuelo.trk", 20), -1, DIBUJO},
      {dir.file("ruta.gpx"), -1, DIBUJO},
      {dir.file("mapa.imp"), -1, MAPA},
      {dir.file("vacio.wpt"), -1, FONDO},
      {dir.file("nada.abc"), -1, FONDO},
      {dir.file("roto.png"), TA_MAPA_IMPORTAR, ERROR},
      {dir.file("no_existe.trk"), -1, ERROR},
      {Png(dir, "foto.png", 40, 30, 0x30A050), TA_MAPA_IMPORTAR, IMAGEN},
      {dir.file("no_existe.png"), TA_MAPA_IMPORTAR, ERROR},
      {"", -1, FONDO},
  };
  Vista v;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    v.pintor.TipoArchivo = c.tipo;
    ASSERT_TRUE(v.Espera(c.fichero));
    switch (c.espera) {
      case FONDO: EXPECT_EQ(v.Distintos_Del_Fondo(), 0); break;
      case ERROR: EXPECT_EQ(v.Pixel(100, 65), kRojoError); break;
      case IMAGEN:
        EXPECT_EQ(v.Pixel(100, 75), 0x30A050u);
        EXPECT_EQ(v.Distintos_Del_Fondo(), 40 * 30);
        // The dialog's canvas got it too (its pixels are 0x00RRGGBB).
        EXPECT_EQ(v.lienzo(100, 75), 0x50A030u);
        break;
      case MAPA:
        EXPECT_EQ(v.Pixel(100, 75), 0x2080C0u) << "the map's picture in the middle";
        EXPECT_EQ(v.Pixel(2, 2), kFondo) << "fitted with a margin";
        break;
      case DIBUJO:
        EXPECT_GT(v.Distintos_Del_Fondo(), 20);
        EXPECT_NE(v.Pixel(100, 65), kRojoError);
        EXPECT_TRUE(v.Area().lleno);
        break;
    }
  }
  EXPECT_EQ(Avisos_De(1100), 0);
}

// The same request once finished answers true and starts nothing; while it is being made it
// answers false and changes nothing.
TEST_F(VistaPrevia, RepeatedRequestsStartNothing) {
  TempDir dir;
  const std::string track = Track(dir, "vuelo.trk", 20);
  const std::string largo = Track(dir, "largo.trk", 30000);
  Vista v;
  ASSERT_TRUE(v.Espera(track));
  const int hechas = v.Previas();
  for (int i = 0; i < 3; i++) EXPECT_TRUE(v.Pide(track));
  Sleep(30);
  EXPECT_EQ(v.Previas(), hechas);
  EXPECT_FALSE(v.Hilo().Ocupado);

  // Another option or area is another request.
  EXPECT_FALSE(v.Pide(track, 1));
  ASSERT_TRUE(v.Espera(track, 1));
  EXPECT_EQ(v.Distintos_Del_Fondo(), 0) << "option 1 draws the background only";

  EXPECT_FALSE(v.Pide(largo));
  EXPECT_FALSE(v.Pide(largo));
  EXPECT_FALSE(v.Hilo().Interrumpir);
  {
    TCriticalSectionQRBEntra l(v.Hilo().Seccion);
    EXPECT_STREQ(v.Hilo().NomFitx.c_str(), largo.c_str());
  }
  ASSERT_TRUE(v.Espera(largo));
  EXPECT_EQ(v.Previas(), hechas + 2);
  EXPECT_GT(v.Distintos_Del_Fondo(), 20);
}

// Moving on from a file that is slow to read: its preview stops, and the next file is
// previewed at the next request.
TEST_F(VistaPrevia, MovingOnStopsASlowPreview) {
  TempDir dir;
  const std::string largo = Track(dir, "largo.trk", 80000);
  const std::string track = Track(dir, "vuelo.trk", 20);
  Vista v;
  auto t = Reloj::now();
  ASSERT_TRUE(v.Espera(largo));
  const double entero = Ms(t);
  ASSERT_FALSE(v.Pide(track, 1));  // something else in between
  ASSERT_TRUE(v.Espera(track, 1));

  ASSERT_TRUE(v.Pide_Y_Espera_Lectura(largo, 60000));
  t = Reloj::now();
  EXPECT_FALSE(v.Pide(track));
  EXPECT_TRUE(v.Hilo().Interrumpir);
  ASSERT_TRUE(v.Espera_Libre(60000));
  const double cortado = Ms(t);
  EXPECT_LT(cortado, entero / 2) << "whole read " << entero << " ms";
  EXPECT_FALSE(v.Area().lleno) << "the slow file was never drawn";
  // Cut short, the slow file is not taken for done.
  ASSERT_TRUE(v.Pide_Y_Espera_Lectura(largo, 60000));
  EXPECT_FALSE(v.Pide(track));  // cuts it short again
  ASSERT_TRUE(v.Espera_Libre(60000));
  EXPECT_FALSE(v.Pide(track));
  ASSERT_TRUE(v.Espera(track));
  EXPECT_GT(v.Distintos_Del_Fondo(), 20);
  EXPECT_TRUE(v.Area().lleno);
}

// A requested area that is a single point is grown by 500 m each way before drawing.
TEST_F(VistaPrevia, SinglePointAreaIsGrown) {
  TempDir dir;
  const std::string track = Track(dir, "vuelo.trk", 20);
  TPuntoCoord p;
  p.Set_UTM("31T", 430100, 4620100);
  const TRectCoord punto(p, p);
  Vista v;
  ASSERT_TRUE(v.Espera(track, 0, punto));
  const TRectCoord a = v.Area();
  ASSERT_TRUE(a.lleno);
  TRectCoord crecida = punto;
  crecida.Expandete(500);
  EXPECT_EQ(a, crecida);
  EXPECT_NEAR(a.Alto(), 1000, 20);
  // The track runs through the area.
  EXPECT_GT(v.Distintos_Del_Fondo(), 20);
  // A wider area is drawn as asked.
  TPuntoCoord q;
  q.Set_UTM("31T", 432000, 4622000);
  const TRectCoord ancho(p, q);
  ASSERT_TRUE(v.Espera(track, 0, ancho));
  EXPECT_EQ(v.Area(), ancho);
}

// Without "error.png" a failed preview shows the background and warns once per failure.
TEST_F(VistaPrevia, MissingErrorPictureWarns) {
  TempDir prog;
  const std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  mkdir((prog.path() + "/symbols").c_str(), 0755);
  mkdir((prog.path() + "/symbols/internal").c_str(), 0755);
  WriteFile(prog.file("symbols/internal/relojtierra.bmp"),
            varno_test::ReadFile(varno_test::DataDir() + "/symbols/internal/relojtierra.bmp"));
  TStringNomFitx::Set_this_Path_Exe((prog.path() + "/varnoxis").c_str());
  CacheBMP.Vacia();
  {
    TempDir dir;
    Vista v;
    ASSERT_TRUE(v.Espera(dir.file("no_existe.trk")));
    EXPECT_EQ(v.Distintos_Del_Fondo(), 0);
    ASSERT_EQ(Avisos_De(1100), 1);
    TCriticalSectionQRBEntra l(candado_avisos);
    EXPECT_EQ(avisos[0].texto, "File not found " + prog.path() + "/symbols/internal/error.png");
    EXPECT_EQ(avisos[0].nivel, 1);
  }
  TStringNomFitx::Set_this_Path_Exe((antes + "/varnoxis").c_str());
  CacheBMP.Vacia();
}

// A thread stuck in a read makes Parate give up in its time with warning 8001; it is kept and
// deleted at a later painter's end, once it has ended.
TEST_F(VistaPrevia, StuckThreadIsKeptUntilItEnds) {
  TempDir dir;
  const std::string fifo = dir.file("bloqueado.trk");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  TThreadVistaPrevia::IntentosParada = 4;
  {
    Vista v;
    EXPECT_FALSE(v.Pide(fifo));
    Sleep(20);  // the thread waits for a writer in the file's open
    auto t = Reloj::now();
    EXPECT_FALSE(v.Hilo().Parate());
    EXPECT_LT(Ms(t), 4 * 50 + 500);
    EXPECT_EQ(Avisos_De(8001), 1);
  }  // the painter goes; its thread cannot
  EXPECT_EQ(Vistas_Previas_Pendientes(), 1);
  EXPECT_EQ(Avisos_De(8001), 2);
  {
    FILE* f = std::fopen(fifo.c_str(), "w");  // the reader's open completes; closing ends the read
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  varno_test::Espera_Hasta([] {
    { TFileThumbPaintVarno otro(nullptr); }
    return Vistas_Previas_Pendientes() == 0;
  });
  EXPECT_EQ(Vistas_Previas_Pendientes(), 0);
}

// Switching fast between a large picture, a track and a missing file, as a user running the
// cursor down a list: every preview ends, the last request is the one shown.
TEST_F(VistaPrevia, FastSwitchingEndsOnTheLastRequest) {
  TempDir dir;
  const std::string foto = Png(dir, "grande.png", 1600, 1200, 0x2060A0);
  const std::string track = Track(dir, "vuelo.trk", 2000);
  const std::string falta = dir.file("no_existe.png");
  Vista v;
  unsigned semilla = 12345;
  for (int i = 0; i < 60; i++) {
    semilla = semilla * 1103515245u + 12345u;
    switch ((semilla >> 16) % 3) {
      case 0:
        v.pintor.TipoArchivo = TA_MAPA_IMPORTAR;
        v.Pide(foto);
        break;
      case 1:
        v.pintor.TipoArchivo = -1;
        v.Pide(track);
        break;
      default:
        v.pintor.TipoArchivo = TA_MAPA_IMPORTAR;
        v.Pide(falta);
        break;
    }
    Sleep((int)((semilla >> 8) % 6));
  }
  v.pintor.TipoArchivo = -1;
  ASSERT_TRUE(v.Espera(track));
  EXPECT_GT(v.Distintos_Del_Fondo(), 20);
  EXPECT_NE(v.Pixel(100, 65), kRojoError);
  v.pintor.TipoArchivo = TA_MAPA_IMPORTAR;
  ASSERT_TRUE(v.Espera(foto));
  EXPECT_EQ(v.Distintos_Del_Fondo(), 200 * 150);
}
