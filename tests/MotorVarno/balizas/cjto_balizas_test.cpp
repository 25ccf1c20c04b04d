#include "MotorVarno/balizas/cjto_balizas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "support/TestSupport.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

TPuntoCoord P_Cjto(double lat, double lon) { return coords_prueba::Lat_Lon(lat, lon); }

TBaliza& Pon_Balizas(TBalizas& f, const TPuntoCoord& p, const char* nombre) {
  TBaliza* w = new TBaliza(&f);
  w->posicion = p;
  w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
  f.Anyade(*w, -1, false);
  return *w;
}

TBalizas& Fichero(TVecBalizas& l, const std::string& nombre, int wpts) {
  TBalizas* b = new TBalizas(&l);
  b->nombre = nombre.c_str();
  for (int i = 0; i < wpts; i++) Pon_Balizas(*b, P_Cjto(41 + i * 0.01, 2), "W");
  l.ficheros.Anyade(*b);
  return *b;
}

// The waypoint folder of the settings, pointed at a temporary folder for one test.
struct CarpetaWpts {
  varno_test::TempDir dir;
  DString antes;
  bool usar_activo;
  CarpetaWpts() : antes(Config.directorios.Balizas.texto), usar_activo(Config.balizas.Use_Active_WPT_File) {
    Config.directorios.Balizas.texto = (dir.path() + "/").c_str();
    Config.directorios.Balizas.Init(true);
  }
  ~CarpetaWpts() {
    Config.directorios.Balizas.texto = antes;
    Config.directorios.Balizas.Init(true);
    Config.balizas.Use_Active_WPT_File = usar_activo;
  }
  std::string Activo() const { return dir.file(kNombreBalizasActivas); }
};

// A photo folder as the data tree hands it over: its photos are its children, a photo with
// a position answers it.
class Foto : public TElementoGPS {
 public:
  explicit Foto(bool con_posicion) : TElementoGPS(TIPO_OBJ_FOTO, nullptr), con(con_posicion) {}
  TPuntoCoord* CoordPtr(int) override { return con ? &p : nullptr; }
  bool con;
  TPuntoCoord p;
};
class CarpetaFotos : public TElementoGPS {
 public:
  CarpetaFotos() : TElementoGPS(TIPO_OBJ_FOTOS, nullptr) {}
  int ObtenHijos_Adv(VectorP<TElementoGPS>& l, TObtenHijosParams*) override {
    for (int i = 0; i < fotos.Numero(); i++) l.Anyade(fotos[i]);
    return l.Numero();
  }
  VectorP<Foto> fotos{0, 10};
};

}  // namespace

TEST(TVecBalizas, DropsIntoTheList) {
  CarpetaWpts carpeta;
  struct Caso {
    const char* que;
    std::function<void(TVecBalizas&)> antes;
    std::function<TElementoGPS*()> soltado;
    bool aceptado;
    int ficheros;       // afterwards
    int wpts_primero;   // waypoints of the first file afterwards
    bool primero_con_nombre;
  };
  const Caso casos[] = {
      {"waypoint into an empty list: a new named file takes it", [](TVecBalizas&) {},
       [] { return new TBaliza(nullptr); }, true, 1, 1, true},
      {"waypoint with one file: it goes into that file", [](TVecBalizas& l) { Fichero(l, "/a.wpt", 2); },
       [] { return new TBaliza(nullptr); }, true, 1, 3, true},
      {"waypoint with two files: refused",
       [](TVecBalizas& l) {
         Fichero(l, "/a.wpt", 1);
         Fichero(l, "/b.wpt", 1);
       },
       [] { return new TBaliza(nullptr); }, false, 2, 1, true},
      {"waypoint file onto an unnamed empty placeholder: replaces it",
       [](TVecBalizas& l) { Fichero(l, "", 0); },
       [] {
         TBalizas* b = new TBalizas(nullptr);
         b->nombre = "/x.wpt";
         Pon_Balizas(*b, P_Cjto(40, 1), "X");
         return b;
       },
       true, 1, 1, true},
      {"unnamed waypoint file beside a named one: gets a default name and is appended",
       [](TVecBalizas& l) { Fichero(l, "/a.wpt", 0); }, [] { return new TBalizas(nullptr); }, true, 2, 0,
       true},
      {"photo folder without positions: refused",
       [](TVecBalizas&) {},
       [] {
         CarpetaFotos* c = new CarpetaFotos;
         c->fotos.Anyade(*new Foto(false));
         return c;
       },
       false, 0, 0, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    TVecBalizas l(nullptr, false);
    c.antes(l);
    TElementoGPS* e = c.soltado();
    DString error;
    const bool ok = l.Inserta_Hijo(*e, TPosInsertaHijo(), error);
    EXPECT_EQ(ok, c.aceptado);
    if (!ok) {
      if (e->Tipo() == TIPO_OBJ_FOTOS) {
        EXPECT_STREQ(error.c_str(), kErrorFotosSinCoordenadas);
      }
      delete e;
    }
    ASSERT_EQ(l.Numero(), c.ficheros);
    if (c.ficheros == 0) continue;
    EXPECT_EQ(l.ficheros[0].Numero(), c.wpts_primero);
    EXPECT_EQ(l.ficheros[0].nombre.strlen() > 0, c.primero_con_nombre);
    for (int i = 0; i < l.Numero(); i++) EXPECT_EQ(l.ficheros[i].Padre(), &l);
  }
  // A new unnamed file is named in the waypoint folder.
  TVecBalizas l(nullptr, false);
  DString error;
  ASSERT_TRUE(l.Inserta_Hijo(*new TBaliza(nullptr), TPosInsertaHijo(), error));
  EXPECT_STREQ(l.ficheros[0].nombre.npath().c_str(), carpeta.dir.path().c_str());
  EXPECT_TRUE(l.ficheros[0].nombre.es_extension("wpt"));
}

TEST(TVecBalizas, OrderSearchAndExtent) {
  TVecBalizas l(nullptr, false);
  TBalizas& a = Fichero(l, "/a.wpt", 0);
  TBalizas& b = Fichero(l, "/B.wpt", 0);
  // Reordering: the first cannot move up, the second can.
  EXPECT_FALSE(l.Desplaza_Orden_hijo(&a, -1));
  EXPECT_FALSE(l.Desplaza_Orden_hijo(&b, 1));
  EXPECT_TRUE(l.Desplaza_Orden_hijo(&b, -1));
  EXPECT_EQ(&l.ficheros[0], &b);
  EXPECT_TRUE(l.Desplaza_Orden_hijo(&b, 1));
  EXPECT_EQ(&l.ficheros[0], &a);
  EXPECT_EQ(l.Pos_WPTs(TStringNomFitx("/b.WPT")), 1);
  TBalizas dup(nullptr);
  dup.nombre = "/A.wpt";
  EXPECT_FALSE(l.Anyade_Archivo_Balizas(dup));
  EXPECT_EQ(l.Numero(), 2);

  // Proximity: the first file that finds one answers, though the second's is nearer.
  bool avisos = Config.tiempo_real.Waypoint_Alarm;
  Config.tiempo_real.Waypoint_Alarm = true;
  const TPuntoCoord aqui = P_Cjto(41.5, 2.1);
  TPuntoCoord lejos, cerca;
  Calcula_Punto_con_Rumbo_y_Dist(aqui, lejos, 0, 40);
  Calcula_Punto_con_Rumbo_y_Dist(aqui, cerca, 0, 5);
  Pon_Balizas(a, lejos, "far").radio.Set(100);
  Pon_Balizas(b, cerca, "near").radio.Set(100);
  for (TBalizas* f : {&a, &b}) {
    f->extremos.Vacia();
    f->Incre_Extremos(f->extremos);
    f->extremos.Incrementa(P_Cjto(41, 1.5), 0, false);
    f->extremos.Incrementa(P_Cjto(42, 2.5), 0, false);
  }
  float d = 0;
  TBaliza* w = l.Busca_Proximidad(aqui, -1, 0, d);
  Config.tiempo_real.Waypoint_Alarm = avisos;
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->Nombre(), "far");
  EXPECT_NEAR(d, 40, 1);

  // Extent: every visible file; the active one only when asked.
  TBalizas& c = Fichero(l, "/c.wpt", 0);
  Pon_Balizas(c, P_Cjto(50, 10), "C");
  TBalizas& oculto = Fichero(l, "/d.wpt", 0);
  Pon_Balizas(oculto, P_Cjto(-30, -60), "D");
  oculto.flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
  l.activo = &c;
  TRectCoord r;
  EXPECT_TRUE(l.Incre_Extremos_B(r, false));
  EXPECT_FALSE(r.Punto_Interior(P_Cjto(49.9, 9.9)));
  EXPECT_FALSE(r.Punto_Interior(P_Cjto(-29.9, -59.9)));
  TRectCoord r2;
  EXPECT_TRUE(l.Incre_Extremos(r2));
  EXPECT_TRUE(r2.Punto_Interior(P_Cjto(49.9, 9.9)));
  EXPECT_FALSE(r2.Punto_Interior(P_Cjto(-29.9, -59.9)));
  // Closing the active file forgets it.
  EXPECT_TRUE(l.IsActiveElem(c));
  l.Elimina(l.Pos_WPTs(TStringNomFitx("/c.wpt")));
  EXPECT_EQ(l.Activo(), nullptr);
}

TEST(TVecBalizas, ActiveUserFile) {
  CarpetaWpts carpeta;
  {
    // A "Waypoints.wpt" on disk is read into the active file.
    TBalizas f(nullptr);
    Pon_Balizas(f, P_Cjto(41, 2), "HOME");
    DString error;
    ASSERT_TRUE(f.Guarda_WPT(TStringNomFitx(carpeta.Activo().c_str()), error, nullptr)) << error.c_str();
  }
  Config.balizas.Use_Active_WPT_File = true;
  TVecBalizas l(nullptr, false);
  TBalizas& otro = Fichero(l, "/otro.wpt", 1);
  DString error;
  TBalizas* act = l.BalizasUserA(error);
  ASSERT_NE(act, nullptr);
  EXPECT_NE(act, &otro);
  EXPECT_STREQ(act->nombre.c_str(), carpeta.Activo().c_str());
  EXPECT_EQ(act->Numero(), 1);
  EXPECT_EQ(act->Padre(), &l);
  EXPECT_TRUE(act->flags & 0x02);
  EXPECT_FALSE(act->flags & FLAG_ELEM_GUARDAR_COMO);
  EXPECT_NE(error.strstr("Waypoints.wpt"), -1) << error.c_str();
  EXPECT_EQ(l.Numero(), 2);
  // A second call answers the same file without a message.
  DString error2;
  EXPECT_EQ(l.BalizasUserA(error2), act);
  EXPECT_EQ(error2.strlen(), 0);
  EXPECT_EQ(l.Numero(), 2);
  // The command target: the first visible file, active pointer untouched.
  EXPECT_EQ(l.BalizasUserC(), &otro);
  EXPECT_EQ(l.Activo(), act);

  // Taken out and deleted elsewhere, the active file is opened again from disk.
  ASSERT_TRUE(l.Saca_Hijo(*act));
  delete act;
  EXPECT_EQ(l.Numero(), 1);
  DString error3;
  TBalizas* otra_vez = l.BalizasUserA(error3);
  EXPECT_EQ(otra_vez->Numero(), 1);
  EXPECT_EQ(l.Numero(), 2);

  // With the setting off, the first file becomes the active one.
  Config.balizas.Use_Active_WPT_File = false;
  TVecBalizas m(nullptr, false);
  TBalizas& primero = Fichero(m, "/p.wpt", 0);
  DString e4;
  EXPECT_EQ(m.BalizasUserA(e4), &primero);
  EXPECT_EQ(m.Numero(), 1);

  // Nothing on disk: an empty active file named in the waypoint folder, no error.
  std::remove(carpeta.Activo().c_str());
  TVecBalizas n(nullptr, false);
  DString e5;
  TBalizas* vacio = n.BalizasUserA(e5);
  ASSERT_NE(vacio, nullptr);
  EXPECT_EQ(vacio->Numero(), 0);
  EXPECT_STREQ(vacio->nombre.c_str(), carpeta.Activo().c_str());
  EXPECT_EQ(e5.strlen(), 0);
  EXPECT_EQ(n.Abre_Baliza_Active(), vacio);
  EXPECT_EQ(n.Numero(), 1);
  EXPECT_FALSE(vacio->flags & FLAG_ELEM_GUARDAR_COMO);

  // A file there that cannot be read (a waypoint's extension cut short) is not taken over:
  // the next save asks for a name instead of overwriting it.
  {
    TBalizas f(nullptr);
    Pon_Balizas(f, P_Cjto(41, 2), "HOME");
    DString error;
    ASSERT_TRUE(f.Guarda_WPT(TStringNomFitx(carpeta.Activo().c_str()), error, nullptr)) << error.c_str();
  }
  const std::string roto = varno_test::ReadFile(carpeta.Activo()) + "e\r\n<extension a=\"\r\n";
  varno_test::WriteFile(carpeta.Activo(), roto);
  TVecBalizas o(nullptr, false);
  TBalizas* ilegible = o.Abre_Baliza_Active();
  EXPECT_EQ(ilegible->Numero(), 0);
  EXPECT_TRUE(ilegible->flags & 0x02);
  EXPECT_TRUE(ilegible->flags & FLAG_ELEM_GUARDAR_COMO);
  EXPECT_EQ(varno_test::ReadFile(carpeta.Activo()), roto);
}
