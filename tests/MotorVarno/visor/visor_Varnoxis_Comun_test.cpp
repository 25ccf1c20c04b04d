// The viewer core: a viewer nobody hooked still works, hooks get the main window's context
// first, the document is attached once, pointers into deleted elements are dropped, the
// engine start reports plug-in failures after what went wrong before, and the frame-rate
// ring survives a wrap of the tick count.
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "ModulosComunes/threads/adv_timers.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "pda/Linux/Linux_PlugIns.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using visor_prueba::Visor;

TEST(TVisor_Varnoxis_Comun, WithoutHooksEveryPanelQueryAnswersItsDefault) {
  Visor v;
  TVisor_Escritorio& visor = v.escritorio;
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.1, 41.1}});
  EXPECT_FALSE(visor.Muestra_Propiedades(volgps_prueba::Elem(&t), false, -1, false, nullptr));
  EXPECT_FALSE(visor.Muestra_Lista(volgps_prueba::Elem(&t), nullptr, nullptr, 0, -1));
  EXPECT_FALSE(visor_prueba::Muestra_Libro_Vuelo(v.visor));
  EXPECT_FALSE(visor_prueba::Muestra_Graficas(v.visor, volgps_prueba::Elem(&t)));
  EXPECT_FALSE(visor_prueba::Muestra_Image_Library(v.visor));
  EXPECT_FALSE(visor_prueba::Muestra_Frame_Transparencias(v.visor));
  EXPECT_FALSE(visor.StartTimerPlay(false));
  EXPECT_FALSE(visor.Abre_Script(TStringNomFitx("x.vs"), nullptr, nullptr));
  visor.Start_Web_Navigator("http://example.org", false, nullptr);
  visor.Actu_Favoritos(true);
  bool preguntado = true;
  EXPECT_FALSE(visor.Show_Dialog_Input("p", "t", "", preguntado, 0));
  EXPECT_FALSE(preguntado);
  // It still paints and runs commands.
  visor.Modificado_Objetos(true, volgps_prueba::Elem(&t));
  visor.Pinta(false);
  EXPECT_EQ(visor.pintados_fijos, 1);
  EXPECT_TRUE(visor.Ejecuta_Comanda(Command_Vistas_Zoom_Previo, false, nullptr, -1));

  // An installed hook gets the main window's context first.
  struct Ventana {
    TElementoGPS* visto = nullptr;
    int listas = 0;
  } ventana;
  visor.ctx_GUI = &ventana;
  visor.fn_Muestra_Propiedades = [](void* c, TElementoGPS* e, bool, TEnumCampo, bool, const char*) {
    static_cast<Ventana*>(c)->visto = e;
    return true;
  };
  visor.fn_Muestra_Lista = [](void* c, TElementoGPS*, TCampos*, const char*, int, int) {
    static_cast<Ventana*>(c)->listas++;
    return true;
  };
  EXPECT_TRUE(visor.Muestra_Propiedades(volgps_prueba::Elem(&t), false, -1, false, nullptr));
  EXPECT_EQ(ventana.visto, volgps_prueba::Elem(&t));
  EXPECT_TRUE(visor.Ejecuta_Comanda(Command_Vuelos_Muestra_Lista, false, nullptr, -1));  // the track list's list
  EXPECT_EQ(ventana.listas, 1);
}

TEST(TVisor_Varnoxis_Comun, SetDatosTwiceAttachesTheDocumentOnce) {
  Visor v;
  TEventoDatos* evento = v.datos.GetEvento();
  TClipboardObjsVarno* clipboard = v.datos.Clipboard();
  TListStorageElementsBase* dispositivos = v.datos.GetStorage();
  ASSERT_NE(evento, nullptr);
  ASSERT_NE(clipboard, nullptr);
  EXPECT_EQ(v.datos.visor_documento, &v.comun);
  v.escritorio.SetDatos(&v.datos);
  EXPECT_EQ(v.datos.GetEvento(), evento);
  EXPECT_EQ(v.datos.Clipboard(), clipboard);
  EXPECT_EQ(v.datos.GetStorage(), dispositivos);
  EXPECT_EQ(v.datos.visor_documento, &v.comun);
  // The map set opens its catalogued maps through this viewer.
  EXPECT_EQ(v.datos.charts.DatosAbrirChart, &v.comun);
  // As the root of the data tree its first child is the node of the loaded elements.
  VectorP<TElementoGPS> hijos(8, 8, false);
  EXPECT_GE(v.escritorio.ObtenHijos_Adv(hijos, nullptr), 1);
  EXPECT_EQ(&hijos[0], v.datos.GetLoadedElements());
  EXPECT_EQ(v.escritorio.ElemN(0), &v.datos.charts);
  EXPECT_EQ(v.escritorio.Tipo(), TIPO_OBJ_VISOR);
}

TEST(TVisor_Varnoxis_Comun, DeletingAnElementDropsEveryPointerTheViewerHolds) {
  Visor v;
  TVolGPS& a = v.Track({{2.0, 41.0}, {2.1, 41.1}});
  TVolGPS& b = v.Track({{3.0, 42.0}, {3.1, 42.1}});
  v.escritorio.objeto_senyalado = volgps_prueba::Elem(&a);
  v.escritorio.elemento_camara = volgps_prueba::Elem(&a);
  v.escritorio.objeto_drag = volgps_prueba::Elem(&a);
  v.escritorio.PushDlgStats(DLG_GUARDAR, volgps_prueba::Elem(&a), nullptr);
  v.datos.SetElemSelect(volgps_prueba::Elem(&a));
  v.escritorio.Elimina_Objeto(volgps_prueba::Elem(a), true);
  EXPECT_EQ(v.escritorio.objeto_senyalado, nullptr);
  EXPECT_EQ(v.escritorio.elemento_camara, nullptr);
  EXPECT_EQ(v.escritorio.objeto_drag, nullptr);
  EXPECT_EQ(v.datos.GetElemSelect(), nullptr);
  EXPECT_EQ(v.escritorio.pila_dlg_stats[0].elemento, nullptr);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);

  // A pointer into a deleted container goes too.
  TBalizas* f = new TBalizas(nullptr);
  TBaliza* w = new TBaliza(f);
  f->balizas.Anyade(*w);
  ASSERT_TRUE(v.datos.Anyade_Objeto(*f));
  v.escritorio.objeto_senyalado = w;
  v.escritorio.elemento_camara = volgps_prueba::Elem(&b);
  v.escritorio.Elimina_Objeto(*f, true);
  EXPECT_EQ(v.escritorio.objeto_senyalado, nullptr);
  EXPECT_EQ(v.escritorio.elemento_camara, volgps_prueba::Elem(&b));  // not inside it
}

TEST(TVisor_Varnoxis_Comun, APlugInFailureIsAppendedAfterABlankAndTheStartGoesOn) {
  Visor v;
  varno_test::TempDir dir;
  // A plug-in folder holding a file that is no library.
  ::mkdir(dir.file("bin").c_str(), 0755);
  ::mkdir(dir.file("plugins").c_str(), 0755);
  varno_test::WriteFile(dir.file("plugins/VarnoPlugIn_Roto.so"), "not a library");
  ::chmod(dir.file("plugins/VarnoPlugIn_Roto.so").c_str(), 0644);
  Linux_FijaRutaExePlugIns(dir.file("bin/varnoxis").c_str());
  DString error("before.");
  bool fatal = false;
  bool ok = visor_prueba::Inicializa1(v.visor, error, fatal);
  Linux_FijaRutaExePlugIns("");
  DString e;
  ListaMapasPlugIn.Init(e);  // the program's own plug-ins again, for the other tests
  EXPECT_FALSE(ok);
  EXPECT_FALSE(fatal);
  std::string texto = error.c_str();
  EXPECT_EQ(texto.rfind("before. ", 0), 0u) << texto;
  EXPECT_NE(texto.find("VarnoPlugIn_Roto.so"), std::string::npos) << texto;
  // The rest of the start ran: the datums and projections are there.
  EXPECT_GT(Datums.Numero(), 0);
  EXPECT_GT(ListaProyecciones->Numero(), 0);
}

namespace {
// Vector data that places every address at one point, or finds none; it counts the questions.
struct DireccionFija : TMapaVectorialBase {
  bool responde = true;
  int preguntas = 0;
  using TMapaVectorialBase::TMapaVectorialBase;
  bool Geocode_a_Coords(const char*, TPuntoCoord& p, DString&) override {
    preguntas++;
    if (!responde) return false;
    p.lon = TPuntoCoord::Codifica(3);
    p.lat = TPuntoCoord::Codifica(42);
    return true;
  }
};
}  // namespace

// An address keeps a plausible position off road or as a point of interest, and is placed by
// the maps otherwise (asked twice when the first answer is none); an unplaced address is
// answered by whether its own position was plausible.
TEST(TVisor_Varnoxis_Comun, AnAddressTakesItsPositionFromTheMapsWhenItNeedsOne) {
  Visor v;
  auto* m = new TMapa(&v.datos.charts);
  auto* d = new DireccionFija(m);
  m->MapaVectorial = d;
  v.datos.charts.VecCharts.Anyade(*m);
  v.datos.charts.VecOrden.Anyade(*m);
  const int modo = Config.tiempo_real.XX_OffRoadOnRoadMode.Get();
  struct Caso {
    bool plausible;
    int carretera;
    const char* poi;
    bool responde, resultado, colocada;
    int preguntas;
  } casos[] = {
      {true, 0, "", true, true, false, 0},   {true, 1, "Cafe", true, true, false, 0},
      {true, 1, "", true, true, true, 1},    {false, 0, "", true, true, true, 1},
      {false, 0, "", false, false, false, 2}, {true, 1, "", false, true, false, 2},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(testing::Message() << k.plausible << k.carretera << k.poi << k.responde);
    Config.tiempo_real.XX_OffRoadOnRoadMode = k.carretera;
    d->responde = k.responde;
    d->preguntas = 0;
    TGeoCode g;
    g.calle = "Major";
    g.poi_name = k.poi;
    if (k.plausible) {
      g.posicion.lon = TPuntoCoord::Codifica(2);
      g.posicion.lat = TPuntoCoord::Codifica(41);
    }
    const TPuntoCoord antes = g.posicion;
    EXPECT_EQ(v.escritorio.ReCalcula_Coord_Geocode(g), k.resultado);
    EXPECT_EQ(d->preguntas, k.preguntas);
    EXPECT_NEAR(g.posicion.Lon(), k.colocada ? 3.0 : antes.Lon(), 1e-6);
  }
  Config.tiempo_real.XX_OffRoadOnRoadMode = modo;
}

TEST(TCronoFramesPorSeg, RateOverTheRingAlsoAcrossATickWrap) {
  struct Case {
    uint32_t inicio, lapso;  // twenty paints from inicio to inicio + lapso
    float fps;
  } cases[] = {
      {1000, 19, 0},           // twenty paints within 19 ms
      {1000, 400, 50},         // 1000 / (400 / 20)
      {0xFFFFFF00u, 400, 50},  // the same across the wrap of the count
  };
  for (const Case& c : cases) {
    TCronoFramesPorSeg r;
    r.Llena(c.inicio);
    for (uint32_t i = 0; i < 20; i++) r.Click(c.inicio + i * c.lapso / 19);
    EXPECT_FLOAT_EQ(r.FramesPorSeg(), c.fps) << c.inicio << " " << c.lapso;
  }
  EXPECT_EQ(Ticks_Transcurridos(0xFFFFFFF0u, 0x10u), 0x20u);
  EXPECT_EQ(Ticks_Transcurridos(4294967290.0, 4.0), 10u);
}
