#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"
#include "support/TestSupport.h"

using vista_prueba::LetrasCaja;
using vista_prueba::LienzoMapa;
using vista_prueba::Utm;

namespace {

const double X0 = 430000, Y0 = 4580000;

// Name only, label on the given side, nothing else shown.
void Solo_Nombre(TBaliza& b, int posicion) {
  b.presentacion.w = TModoPresentacion::NOMBRE;
  b.presentacion.Set_Posicion_Texto(posicion);
}

std::vector<int> Comandas(TVectorComandas& m) {
  std::vector<int> v;
  for (int i = 0; i < m.Numero(); i++) v.push_back(m[i].comanda);
  return v;
}

}  // namespace

TEST(TBalizaPintar, ZoomVisibilityAndHiddenElement) {
  TBaliza b;
  b.flags |= FLAG_ELEM_VISIBLE;
  EXPECT_TRUE(b.VisibleNivZoom(0.0001f));  // no value: always
  b.zoom_visible = 5000.0f;                // field 706 = 50
  EXPECT_TRUE(b.VisibleNivZoom(0.02f));
  EXPECT_TRUE(b.VisibleNivZoom(3));
  EXPECT_FALSE(b.VisibleNivZoom(0.019f));
  EXPECT_TRUE(b.VisibleNivZoom(0.00000001f));  // a scale too small to judge
  b.flags &= ~FLAG_ELEM_VISIBLE;
  EXPECT_FALSE(b.VisibleNivZoom(3));
}

TEST(TBalizaPintar, LabelPlacesAroundThePoint) {
  struct Caso {
    int posicion;
    TRectIG esperado;
  } casos[] = {
      {1, TRectIG(80, 79, 120, 91)},   // above
      {2, TRectIG(80, 109, 120, 121)}, // below
      {3, TRectIG(51, 94, 91, 106)},   // left: x - 49, y - 6
      {4, TRectIG(109, 94, 149, 106)}, // right
      {5, TRectIG(80, 94, 120, 106)},  // centred
      {7, TRectIG(109, 94, 149, 106)}, // any other: right
  };
  for (const Caso& c : casos) {
    TRectIG r;
    TBaliza::Posiciona_Rect_Texto(c.posicion, r, TPointIG(100, 100), TSizeIG(40, 12), 9);
    EXPECT_EQ(r, c.esperado) << c.posicion;
  }
  // 0 follows the setting; odd sizes halve toward zero.
  Config.balizas.TextPos = 3;
  TRectIG r;
  TBaliza::Posiciona_Rect_Texto(0, r, TPointIG(100, 100), TSizeIG(41, 13), 9);
  EXPECT_EQ(r, TRectIG(50, 94, 91, 107));
  Config.balizas.TextPos = 0;
}

TEST(TBalizaPintar, ReservedRadius) {
  TBaliza b;
  b.presentacion.w = 0;
  b.radio = 120.0f;
  EXPECT_EQ(b.CalculaRadioPintar(), 0);  // circle not shown
  b.presentacion.Set_Bit(TModoPresentacion::CIRCULO, true);
  EXPECT_FLOAT_EQ(b.CalculaRadioPintar(), 120);
  b.radio = 0.0f;
  EXPECT_EQ(b.CalculaRadioPintar(), 0);
  b.CreateContenedor()->Anyade_Archivo("foto.jpg", "", TipoCont_Foto);
  EXPECT_FLOAT_EQ(b.CalculaRadioPintar(), 50);  // the route default, for attachments
}

TEST(TBalizaPintar, CircleOnlyAboveFourPixels) {
  for (float escala : {1.0f, 3.0f}) {
    LienzoMapa l(100, 100, X0, Y0, escala);
    TBaliza b;
    b.flags |= FLAG_ELEM_VISIBLE;
    b.posicion = Utm(X0, Y0);
    b.presentacion.w = TModoPresentacion::CIRCULO;
    b.radio = 2.0f;
    b.Pinta(l, true, true, 0, true);
    EXPECT_EQ(l.Pintados() > 0, escala > 2) << escala;
  }
}

TEST(TBalizaPintar, LabelRectangleOfTheDrawing) {
  LetrasCaja letras;
  LienzoMapa l(200, 100, X0, Y0, 1);
  TBaliza b;
  b.flags |= FLAG_ELEM_VISIBLE;
  b.posicion = Utm(X0, Y0);
  b.SetSubString(TBaliza::TXT_NOMBRE, "ABCD");
  b.SetSubString(TBaliza::TXT_DESCRIPCION, "one\ntwo");
  Solo_Nombre(b, 3);
  TPointIG p;
  ASSERT_TRUE(l.cvar(b.posicion, p));
  b.Pinta(l, true, true, 0, true);
  // Symbol not wanted: centred on the point whatever the position says.
  EXPECT_EQ(b.rect_etiqueta, TRectIG(p.x - 20, p.y - 6, p.x + 20, p.y + 6));

  b.presentacion.Set_Bit(TModoPresentacion::SIMBOLO, true);
  b.presentacion.Set_Bit(TModoPresentacion::DESCRIPCION, true);
  b.SetSubString(TBaliza::TXT_SIMBOLO, "no such symbol");
  b.Pinta(l, true, true, 0, true);
  // Name, then the two lines of the description: three rows, as wide as the widest.
  EXPECT_EQ(b.rect_etiqueta, TRectIG(p.x - 49, p.y - 18, p.x - 9, p.y + 18));
  b.Pinta(l, false, true, 0, true);  // no name: the description alone
  EXPECT_EQ(b.rect_etiqueta, TRectIG(p.x - 39, p.y - 12, p.x - 9, p.y + 12));

  DString texto;
  TRectIG r;
  ASSERT_TRUE(b.GetStringRect(l, TPointIG(100, 50), texto, r));
  EXPECT_STREQ(texto.c_str(), "ABCD\rone\ntwo");
  b.presentacion.w = 0;
  EXPECT_FALSE(b.GetStringRect(l, TPointIG(100, 50), texto, r));
}

// A 24-pixel symbol: the label starts past it, not over it; and where waypoints crowd, a
// label that would overprint one already drawn is left out, while one with room is drawn.
TEST(TBalizaPintar, LabelsKeepClearOfTheSymbolAndCrowdedOnesAreLeftOut) {
  LetrasCaja letras;
  LienzoMapa l(300, 100, X0, Y0, 1);
  TDibIGyMask simbolo;
  ASSERT_TRUE(simbolo.Crea(24, 24, 32, false));
  TBaliza b[3];
  const double x[3] = {X0 - 100, X0 - 96, X0 + 60};  // the second 4 pixels from the first
  for (int i = 0; i < 3; i++) {
    b[i].flags |= FLAG_ELEM_VISIBLE;
    b[i].posicion = Utm(x[i], Y0);
    b[i].SetSubString(TBaliza::TXT_NOMBRE, "ABCD");
    Solo_Nombre(b[i], 4);
    b[i].presentacion.Set_Bit(TModoPresentacion::SIMBOLO, true);
    b[i].Asocia_Icono(simbolo, -1, TPuntoCoord());
    b[i].Pinta(l, true, true, 0, true);
  }
  TPointIG p;
  ASSERT_TRUE(l.cvar(b[0].posicion, p));
  EXPECT_GE(b[0].rect_etiqueta.left, p.x + 12);
  EXPECT_EQ(l.NumeroLabels(), 2);
  // The crowded label's box shows nowhere but where the first one lies.
  const TRectIG& r = b[1].rect_etiqueta;
  EXPECT_EQ(l(r.right - 1, (r.top + r.bottom) / 2), 0xFFFFFFu);
  const TRectIG& c = b[2].rect_etiqueta;
  EXPECT_NE(l(c.right - 1, (c.top + c.bottom) / 2), 0xFFFFFFu);

  // A file draws every symbol (or the cross of a waypoint without one) before any label: the
  // first waypoint's label, which the second's symbol would cover, is left out; the second's is
  // drawn.
  for (bool con_icono : {true, false}) {
    SCOPED_TRACE(con_icono ? "symbol" : "cross");
    LienzoMapa m(300, 100, X0, Y0, 1);
    TBalizas fichero(nullptr);
    for (double dx : {-100.0, -70.0}) {
      TBaliza* w = new TBaliza;
      w->flags |= FLAG_ELEM_VISIBLE;
      w->posicion = Utm(X0 + dx, Y0);
      w->SetSubString(TBaliza::TXT_NOMBRE, "ABCD");
      Solo_Nombre(*w, 4);
      w->presentacion.Set_Bit(TModoPresentacion::SIMBOLO, true);
      if (con_icono) w->Asocia_Icono(simbolo, -1, TPuntoCoord());
      fichero.Anyade(*w, -1, false);
    }
    fichero.Pinta_(m, false, nullptr);
    EXPECT_EQ(m.NumeroLabels(), 3);  // two symbols and one label
    const TRectIG& primera = fichero.balizas[0].rect_etiqueta;
    EXPECT_EQ(m(primera.left, (primera.top + primera.bottom) / 2), 0xFFFFFFu);
    const TRectIG& segunda = fichero.balizas[1].rect_etiqueta;
    EXPECT_NE(m(segunda.right - 1, (segunda.top + segunda.bottom) / 2), 0xFFFFFFu);
  }
}

TEST(TBalizaPintar, MenuDefaultsAndOnlySafeThingsToOpen) {
  varno_test::TempDir dir;
  ASSERT_EQ(varno_test::Run("mkdir -p '" + dir.file("w/fotos") + "' && touch '" + dir.file("w/fotos/a.jpg") +
                            "' '" + dir.file("w/b.pdf") + "' '" + dir.file("fuera.jpg") + "' && ln -s '" +
                            dir.file("fuera.jpg") + "' '" + dir.file("w/enlace.jpg") + "'")
                .status,
            0);
  TElementoGPS fichero(TIPO_OBJ_BALIZAS, nullptr);
  fichero.nombre = dir.file("w/lista.wpt").c_str();

  TBaliza b(&fichero);
  b.SetSubString(TBaliza::TXT_LINK, "https://example.org/x");
  {
    TVectorComandas m;
    ASSERT_TRUE(b.SetMenuPopup(m, CMENU_NINGUNO, 0));
    ASSERT_GE(m.Defecto(), 0);
    EXPECT_EQ(m[m.Defecto()].comanda, 583);
    EXPECT_STREQ(m[m.Defecto()].parametro.c_str(), "https://example.org/x");
  }
  // Attachments and a link: opening the file is the default.
  TContenedor* c = b.CreateContenedor();
  c->Anyade_Archivo("fotos/a.jpg", "", TipoCont_Foto);
  {
    TVectorComandas m;
    b.SetMenuPopup(m, CMENU_NINGUNO, 0);
    EXPECT_EQ(m[m.Defecto()].comanda, 150);
    EXPECT_EQ(m[m.Defecto()].parametro, DString(dir.file("w/fotos/a.jpg").c_str()));
  }
  // Paths out of the file's folder, however written, and links of other schemes are never offered.
  c->Anyade_Archivo("../fuera.jpg", "", TipoCont_Foto);
  c->Anyade_Archivo(dir.file("fuera.jpg").c_str(), "", TipoCont_Foto);
  c->Anyade_Archivo("fotos/../../fuera.jpg", "", TipoCont_Foto);
  c->Anyade_Archivo("enlace.jpg", "", TipoCont_Foto);
  c->Anyade_Archivo("/etc/passwd", "", TipoCont_Default);
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "\\\\server\\share", "ftp://x"}) {
    b.SetSubString(TBaliza::TXT_LINK, link);
    TVectorComandas m;
    b.SetMenuPopup(m, CMENU_NINGUNO, 0);
    std::vector<int> v = Comandas(m);
    EXPECT_EQ(std::count(v.begin(), v.end(), 583), 0) << link;
    EXPECT_EQ(std::count(v.begin(), v.end(), 150), 1) << link;
    EXPECT_EQ(m[m.Defecto()].comanda, 150);
  }
  // Two files inside: a general item and a submenu of one item each.
  c->Anyade_Archivo(dir.file("w/b.pdf").c_str(), "", TipoCont_Default);
  {
    TVectorComandas m;
    b.SetMenuPopup(m, CMENU_NINGUNO, 0);
    EXPECT_EQ(m[m.Defecto()].comanda, 150);
    EXPECT_EQ(m[m.Defecto()].parametro.strlen(), 0);
    const TItemComanda& sub = m[m.Defecto() + 1];
    ASSERT_NE(sub.submenu, nullptr);
    ASSERT_EQ(sub.submenu->Numero(), 2);
    EXPECT_STREQ((*sub.submenu)[0].nombre.c_str(), "a.jpg");
    EXPECT_EQ((*sub.submenu)[1].parametro, DString(dir.file("w/b.pdf").c_str()));
  }
  // In a track, or without a file to resolve against, nothing opens.
  TBaliza suelta;
  suelta.CreateContenedor()->Anyade_Archivo(dir.file("w/b.pdf").c_str(), "", TipoCont_Default);
  Vector<DString> f(0, 4);
  suelta.Adjuntos_Para_Abrir(f);
  EXPECT_EQ(f.Numero(), 0);
}

TEST(TBalizaPintar, MenuVariants) {
  TElementoGPS ruta(1, nullptr), track(0, nullptr);
  struct Caso {
    TElementoGPS* padre;
    int flags;
    bool solo_lectura;
    std::vector<int> esperado;
  } casos[] = {
      {nullptr, 0x80, false, {453, 157}},
      {nullptr, 8, false, {453, 157}},
      {nullptr, 0x40, false, {451, 408, 157}},
      {nullptr, 0, false, {451, 452, 457, 10, 10, -1, 453}},
      {nullptr, 0, true, {451, 457, 10, 10, -1, 453}},
      {&track, 0, false, {451, 457, 10, 10, -1, 453}},
      {&ruta, 2 | 4, false, {451, 452, 10, 455, 157, 10, 2601, 2602}},
  };
  for (const Caso& c : casos) {
    TBaliza b(c.padre);
    if (c.solo_lectura) b.flags |= FLAG_ELEM_SOLO_LECTURA;
    TVectorComandas m;
    ASSERT_TRUE(b.SetMenuPopup(m, (EFlagsContextMenuElemGPS)c.flags, 0));
    EXPECT_EQ(Comandas(m), c.esperado) << c.flags;
  }
}

TEST(TBalizaPintar, HintText) {
  TElementoGPS fichero(TIPO_OBJ_BALIZAS, nullptr);
  fichero.nombre = "/datos/mis puntos.wpt";
  TBaliza b(&fichero);
  b.posicion = Utm(X0, Y0);
  b.posicion.altura = 1200;
  b.SetSubString(TBaliza::TXT_NOMBRE, "Cima");
  b.SetSubString(TBaliza::TXT_DESCRIPCION, "La cumbre");
  b.presentacion.w = 0;
  DString h, c;
  b.posicion.Coord_a_String(c, false, -1);
  b.Hint_Elemento(h, 0, nullptr, 0);
  DString alt;
  b.Obten_String_Altura(alt);
  EXPECT_EQ(std::string(h.c_str()), std::string("Cima  ") + alt.c_str() + "  " + c.c_str() +
                                         "  \r\nLa cumbre\r\nmis puntos.wpt");
  // What the map shows is not repeated.
  b.presentacion.w = TModoPresentacion::NOMBRE | TModoPresentacion::DESCRIPCION;
  b.posicion.altura = 0;
  b.Hint_Elemento(h, 0, nullptr, 0);
  EXPECT_EQ(std::string(h.c_str()), std::string(c.c_str()) + "  \r\nmis puntos.wpt");
  b.posicion.altura = -9999;  // unknown: not shown as a number
  b.Hint_Elemento(h, 0, nullptr, 0);
  EXPECT_EQ(std::string(h.c_str()), std::string(c.c_str()) + "  \r\nmis puntos.wpt");
}
