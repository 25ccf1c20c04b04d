#include "MotorVarno/balizas/balizas.h"

#include <gtest/gtest.h>

#include "MotorVarno/elementos/diccionario_prueba.h"

#include <cmath>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

const double kPi = 3.14159265358979323846;

// A position d metres from (lat, lon) along bearing b (degrees), on the 6371 km sphere.
TPuntoCoord Desde(double lat, double lon, double b, double d) {
  TPuntoCoord p;
  p.lat = TPuntoCoord::Codifica(lat);
  p.lon = TPuntoCoord::Codifica(lon);
  TPuntoCoord q;
  Calcula_Punto_con_Rumbo_y_Dist(p, q, b * kPi / 180, d);
  return q;
}

TBaliza& Pon(TBalizas& f, const TPuntoCoord& p, const char* nombre, float radio = -1) {
  TBaliza* w = new TBaliza(&f);
  w->posicion = p;
  w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
  if (radio > 0) w->radio.Set(radio);
  f.Anyade(*w, -1, false);
  return *w;
}

// The extent covers the waypoints and two far corners, so that the probes lie inside it.
void Cierra_Extension(TBalizas& f, double lat, double lon) {
  f.extremos.Vacia();
  f.Incre_Extremos(f.extremos);
  f.extremos.Incrementa(Desde(lat, lon, 225, 20000), 0, false);
  f.extremos.Incrementa(Desde(lat, lon, 45, 20000), 0, false);
}

class Radar : public TBalizas {
 public:
  Radar() : TBalizas(nullptr) {}
  bool Es_Carpeta_Radar() const override { return true; }
};

struct ConAvisos {
  ConAvisos() { Config.tiempo_real.SaveNearWaypoints = true; }
  ~ConAvisos() { Config.tiempo_real.SaveNearWaypoints = false; }
};

}  // namespace

TEST(TBalizasProximidad, CasesOfTheSearch) {
  ConAvisos avisos;
  const double lat = 41.5, lon = 2.1;
  const TPuntoCoord p = Desde(lat, lon, 0, 0);
  float d = 0;

  // Without a heading the nearest within its radius wins; ties keep the earlier one.
  TBalizas f(nullptr);
  Pon(f, Desde(lat, lon, 90, 30), "E30");
  Pon(f, Desde(lat, lon, 90, 30), "E30B");
  Pon(f, Desde(lat, lon, 90, 45), "E45");
  Cierra_Extension(f, lat, lon);
  TBaliza* w = f.Busca_Proximidad(p, -1, 0, d);
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->Nombre(), "E30");
  EXPECT_NEAR(d, Distancia(p, f[0].posicion, DIST_CIRCULO_MAXIMO), 1e-3);
  EXPECT_EQ(f.ultimo_proximidad, 0);

  // Outside the extent nothing is found, even within a waypoint's own radius.
  f[0].radio.Set(900000);
  EXPECT_EQ(f.Busca_Proximidad(Desde(lat, lon, 0, 30000), -1, 0, d), nullptr);
  EXPECT_EQ(f.ultimo_proximidad, -1);

  // A waypoint with its own direction counts only within 45 degrees of the travel heading.
  TBalizas g(nullptr);
  Pon(g, Desde(lat, lon, 10, 20), "DIR").presentacion.Set_Rumbo_Byte(45);  // 90 degrees
  Cierra_Extension(g, lat, lon);
  EXPECT_NE(g.Busca_Proximidad(p, (float)(60 * kPi / 180), 0, d), nullptr);
  EXPECT_EQ(g.Busca_Proximidad(p, (float)(30 * kPi / 180), 0, d), nullptr);
}

TEST(TBalizasProximidad, RadarAheadOrVeryNear) {
  ConAvisos avisos;
  const double lat = 41.5, lon = 2.1;
  const TPuntoCoord p = Desde(lat, lon, 0, 0);
  struct Caso {
    double metros;
    bool hallado;
  };
  for (const Caso& c : {Caso{60, false}, Caso{40, true}}) {
    Radar r;
    Pon(r, Desde(lat, lon, 40, c.metros), "CAM");
    Cierra_Extension(r, lat, lon);
    float d = 0;
    TBaliza* w = r.Busca_Proximidad(p, 0, 0, d);
    EXPECT_EQ(w != nullptr, c.hallado) << c.metros;
    if (w) EXPECT_NEAR(d, -Distancia(p, w->posicion, DIST_CIRCULO_MAXIMO), 1e-3);  // behind the 30 degree cone: negative
  }
}

TEST(TBalizasProximidad, SizeLimitsAndTheLatitudeBand) {
  ConAvisos avisos;
  const double lat = 41.5, lon = 2.1;
  const TPuntoCoord p = Desde(lat, lon, 0, 0);
  float d = 0;

  // 200 waypoints in any order are searched whole; with 201 the walk assumes latitude order and
  // stops at the first one more than 1 km north.
  for (int n : {200, 201}) {
    TBalizas f(nullptr);
    Pon(f, Desde(lat, lon, 0, 5000), "FAR_NORTH");
    for (int i = 1; i < n - 1; i++) Pon(f, Desde(lat, lon, 180, 3000 + i), "S");
    Pon(f, Desde(lat, lon, 90, 10), "HERE");
    Cierra_Extension(f, lat, lon);
    TBaliza* w = f.Busca_Proximidad(p, -1, 0, d);
    if (n == 200) {
      ASSERT_NE(w, nullptr);
      EXPECT_STREQ(w->Nombre(), "HERE");
    } else {
      EXPECT_EQ(w, nullptr);
    }
  }

  // 15,000 (sorted by latitude) is searched; one more returns null and keeps the last index.
  TBalizas f(nullptr);
  for (int i = 0; i < TBalizas::MaxBalizasProximidad - 1; i++) Pon(f, Desde(lat, lon, 180, 2000 + i), "S");
  Pon(f, Desde(lat, lon, 0, 20), "HERE");
  f.Reordena(TBalizasBase::FuncOrdenarBalizas_latitud);
  Cierra_Extension(f, lat, lon);
  TBaliza* w = f.Busca_Proximidad(p, -1, 0, d);
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->Nombre(), "HERE");
  int indice = f.ultimo_proximidad;
  Pon(f, Desde(lat, lon, 180, 1500), "S");
  EXPECT_EQ(f.Busca_Proximidad(p, -1, 0, d), nullptr);
  EXPECT_EQ(f.ultimo_proximidad, indice);
}

TEST(TBalizas, ClickEditPositions) {
  struct Caso {
    long long posicion, despues;
    bool respuesta;
  };
  for (const Caso& c : {Caso{10, 3, true}, Caso{3, 3, false}, Caso{0, 1, true}}) {
    TBalizas f(nullptr);
    for (int i = 0; i < 3; i++) Pon(f, Desde(41, 2, 0, i * 10), "X");
    TPuntoCoord q = Desde(41, 2, 90, 100);
    long long pos = c.posicion;
    DString error("old");
    EXPECT_EQ(f.Click_Edit(q, pos, nullptr, error, 0), c.respuesta) << c.posicion;
    EXPECT_EQ(pos, c.despues);
    EXPECT_EQ(f.Numero(), 4);
    EXPECT_EQ(f[(int)c.despues].posicion, q);
    EXPECT_EQ(error.strlen(), 0);
  }
}

TEST(TBalizas, MenusAndSaveAsNames) {
  TBalizas f(nullptr);
  f.flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
  f.nombre = "/data/a.kmz";
  EXPECT_STREQ(f.Get_Nom_Guardar_Como().c_str(), "/data/a.WPT");
  f.nombre = "/data/a.gpx";
  EXPECT_STREQ(f.Get_Nom_Guardar_Como().c_str(), "/data/a.gpx");

  // The send-to entries come from the window layer through its hook.
  Enlaza_Popup_SendTo(
      [](TVectorComandas& m, TElementoGPS*, int) { m.Anyade_Comanda(Command_Popup_Archivo_Send_To); });
  TVectorComandas menu;
  EXPECT_TRUE(f.SetMenuPopup(menu, (EFlagsContextMenuElemGPS)0x02, 0));
  Enlaza_Popup_SendTo(nullptr);
  std::string orden;
  for (int i = 0; i < menu.Numero(); i++) orden += std::to_string(menu[i].comanda) + " ";
  EXPECT_EQ(orden, "151 406 407 403 599 418 598 404 408 10 157 10 405 10 2610 10 -1 ");
  const TVectorComandas* sub = menu[menu.Numero() - 1].submenu;
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->Numero(), 4);
  EXPECT_EQ((*sub)[3].comanda, 409);
  EXPECT_STREQ((*sub)[3].parametro.c_str(), "713");
  {
    // With the shipped texts the submenu and the send-to entry read as words.
    DiccionarioPrueba dic;
    Enlaza_Textos_Idioma([](const char* seccion, int n, DString& t) {
      TIdiomaSeccion* s = PtrIdiomaDef->Seccion_Nombre(seccion);
      if (!s || !s->Existe(n)) return false;
      t = (*s)[n];
      return true;
    });
    Enlaza_Popup_SendTo(
        [](TVectorComandas& m, TElementoGPS*, int) { m.Anyade_Comanda(Command_Popup_Archivo_Send_To); });
    TVectorComandas con_textos;
    EXPECT_TRUE(f.SetMenuPopup(con_textos, (EFlagsContextMenuElemGPS)0x02, 0));
    Enlaza_Popup_SendTo(nullptr);
    EXPECT_STREQ(con_textos[con_textos.Numero() - 1].Nombre().c_str(), "Order by");
    EXPECT_STREQ(con_textos[con_textos.Numero() - 3].Nombre().c_str(), "Send to");
    Enlaza_Textos_Idioma(nullptr);
  }

  TVectorComandas multiple;
  EXPECT_TRUE(f.SetMenuPopup(multiple, (EFlagsContextMenuElemGPS)0x40, 0));
  EXPECT_EQ(multiple.Numero(), 3);
}

TEST(TBalizas, OpeningAttachmentsAndLinksSafely) {
  struct Caso {
    const char* adjunto;
    bool abrible;
    const char* resuelto;
  };
  const Caso casos[] = {
      {"foto.jpg", true, "/w/files/foto.jpg"},
      {"sub/../foto.jpg", true, "/w/files/foto.jpg"},
      {"../secret.sh", false, ""},
      {"/bin/sh", false, ""},
      {"/w/files/sub/a.mp3", true, "/w/files/sub/a.mp3"},
      {"/w/filesX/a.mp3", false, ""},
  };
  for (const Caso& c : casos) {
    TStringNomFitx r;
    EXPECT_EQ(Adjunto_Abrible(TStringNomFitx(c.adjunto), TStringNomFitx("/w/files/points.wpt"), r),
              c.abrible)
        << c.adjunto;
    if (c.abrible) EXPECT_STREQ(r.c_str(), c.resuelto);
  }
  EXPECT_TRUE(Enlace_Abrible("https://example.org/x"));
  EXPECT_TRUE(Enlace_Abrible("HTTP://example.org"));
  EXPECT_FALSE(Enlace_Abrible("file:///etc/passwd"));
  EXPECT_FALSE(Enlace_Abrible("javascript:alert(1)"));
}

namespace {

struct LienzoPanning : vista_prueba::LienzoMapa {
  bool panning;
  LienzoPanning(bool p) : LienzoMapa(100, 100, 430000, 4580000, 1), panning(p) {}
  bool IsPanning() override { return panning; }
};

}  // namespace

TEST(TBalizas, DrawingWhilePanningAndLabels) {
  struct Caso {
    int n;
    bool panning, pinta, etiquetas;
  };
  for (const Caso& c : {Caso{501, true, false, false}, Caso{500, true, true, false},
                        Caso{100, true, true, true}, Caso{101, false, true, false}}) {
    TBalizas f(nullptr);
    for (int i = 0; i < c.n; i++) {
      TBaliza* w = new TBaliza(&f);
      w->flags |= FLAG_ELEM_VISIBLE;
      w->posicion = vista_prueba::Utm(430000 + (i % 20), 4580000 + (i / 20));
      w->presentacion.w = TModoPresentacion::NOMBRE | TModoPresentacion::SIMBOLO;
      w->SetSubString(TBaliza::TXT_NOMBRE, "N");
      w->SetSubString(TBaliza::TXT_SIMBOLO, "no such symbol");  // a cross
      f.Anyade(*w, -1, false);
    }
    vista_prueba::LetrasCaja letras;
    LienzoPanning l(c.panning);
    f.Pinta_(l, false, nullptr);
    EXPECT_EQ(l.Pintados() > 0, c.pinta) << c.n;
    EXPECT_EQ(f[0].rect_etiqueta.right > f[0].rect_etiqueta.left, c.etiquetas) << c.n;
  }
}
