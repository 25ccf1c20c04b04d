// Vector-map editing through the viewer's command entry: new maps over the screen, entering
// and leaving the editing state, the layer commands and the options of the network command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/routing/red_creator.h"
#include "MotorVarno/routing/red_mapa_memoria.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "support/TestSupport.h"
#include "visor_prueba.h"

namespace {

// Runs the vector-map commands through the viewer's command entry and checks the editing state,
// the edited set, the layers and the network. Message boxes, radio choices, the file dialog and
// the network compiler are replaced by hooks that answer from variables set by the tests, and most
// of them log or count their calls. Nuevo creates a map in a temporary folder registered as the
// user's documents folder, and Comanda sends the commands that act on it. The hooks are
// process-wide, so they are taken out again after use.
std::vector<std::string> mensajes_Vectorial;
int respuesta_Vectorial = 6;
int radios_Vectorial = 0;
// -1 is a cancelled choice; otherwise the answer is a position in the offered list counted from 0,
// so 1 means the second map.
int respuesta_radios_Vectorial = -1;

int Mensaje_Vectorial(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  mensajes_Vectorial.push_back(texto ? texto : "");
  return respuesta_Vectorial;
}

int Radios_Vectorial(void*, const char*, const char*, const std::vector<DString>&, int) {
  radios_Vectorial++;
  return respuesta_radios_Vectorial;
}

// The arguments of the last compilation; it builds one node so that the map has a network.
struct Llamada {
  int veces = 0;
  double tolerancia = -1;
  bool intersecciones = false, tmc = false;
  int max_nodos = 0, nivel = 0;
} llamada;

class CreadorPrueba_Vectorial : public TRedCreatorBase {
 public:
  bool Crea_InformacionRed(TMapaVectorial&, TRedMapaMemoria& red, TMonitorProc*, const TPuntoCoord*, DString&,
                           int nivel, double tolerancia, DString&, bool intersecciones, bool, int max_nodos,
                           bool tmc) override {
    // Recorded in the global and not in a member, because the factory makes a new creator on each
    // call and the tests hold no pointer to it.
    llamada.veces++;
    llamada.tolerancia = tolerancia;
    llamada.intersecciones = intersecciones;
    llamada.tmc = tmc;
    llamada.max_nodos = max_nodos;
    llamada.nivel = nivel;
    // This one node is enough for HayInfoRed to be true, and with it comes the question asked
    // before editing.
    red.nodos.push_back(TPuntoCoord());
    return true;
  }
};

struct EdicionVectorial : ::testing::Test {
  visor_prueba::VisorPuntero v;
  varno_test::TempDir dir;
  float tolerancia_antes = 0;
  DString docs_antes;

  void SetUp() override {
    // Names given in a parameter must lie in the user's folders: the test's folder is one.
    DString etiqueta;
    TStringNomFitx::GetMyDocsPath(docs_antes, etiqueta);
    // The documents path is process-wide. The earlier one, saved just above, has to come back in
    // TearDown, or later tests would be left with a temporary folder that is gone.
    TStringNomFitx::Set_this_Path_MyDocuments(dir.path().c_str());
    mensajes_Vectorial.clear();
    respuesta_Vectorial = 6;
    radios_Vectorial = 0;
    respuesta_radios_Vectorial = -1;
    llamada = Llamada();
    // The network command stores a tolerance given to it in the settings, so the value found here
    // must be restored afterwards.
    tolerancia_antes = Config.mapa.Intersection_Tolerance_Dist.Get();
    SetCallbackProcesosLentos(nullptr, Mensaje_Vectorial, nullptr);
    TEnlacesVisor::Enlaza_Pregunta_Radios(Radios_Vectorial);
    Enlaza_Fabrica_RedCreator([]() -> TRedCreatorBase* { return new CreadorPrueba_Vectorial(); });
  }
  void TearDown() override {
    TStringNomFitx::Set_this_Path_MyDocuments(docs_antes.c_str());
    Config.mapa.Intersection_Tolerance_Dist = tolerancia_antes;
    Enlaza_Fabrica_RedCreator(nullptr);
    TEnlacesVisor::Enlaza_Pregunta_Radios(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    // The selection and the edited set can point into a map held by v.datos, so both are dropped
    // before the viewer and its data are destroyed.
    v.datos.SetElemSelect(nullptr);
    v.comun.polilineas_editando = nullptr;
    v.comun.estado = 0;
  }
  bool Comanda(TComandasVarnoxis c, const char* param = nullptr) { return v.comun.Ejecuta_Comanda(c, false, param, 0); }
  // A new vector map over the screen, named by the command's parameter.
  TMapa* Nuevo(const char* nombre) { return Nuevo_En(dir.file(nombre)); }
  TMapa* Nuevo_En(const std::string& f) {
    // The command's own result is not used. The map is looked up by its file name, and a null
    // pointer means that none was made, which the test of refused names relies on.
    Comanda(Command_Mapas_Crear_Vectorial_Nuevo, f.c_str());
    return v.datos.charts.Busca_Mapa(TStringNomFitx(f.c_str()));
  }
};

TEST_F(EdicionVectorial, OneEditableMapIsEditedWithoutAskingAndTheCommandLeavesAgain) {
  Comanda(Command_Mapas_Editar_Vectorial);
  EXPECT_EQ(v.comun.estado, 0);
  ASSERT_EQ(mensajes_Vectorial.size(), 1u) << "no editable map: a notice";

  TMapa* m = Nuevo("a.mpv");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(v.comun.estado, 0) << "a map named by the parameter is not edited";
  // With a single candidate the command goes straight to state 17 and edits that map's own set.
  // Given once more, it leaves the state and clears the pointer.
  Comanda(Command_Mapas_Editar_Vectorial);
  EXPECT_EQ(v.comun.estado, 17);
  EXPECT_EQ(v.comun.polilineas_editando, &m->GetMapaVectorialEd()->cjto);
  EXPECT_EQ(radios_Vectorial, 0);
  Comanda(Command_Mapas_Editar_Vectorial);
  EXPECT_EQ(v.comun.estado, 0);
  EXPECT_EQ(v.comun.polilineas_editando, nullptr);
}

TEST_F(EdicionVectorial, WithSeveralEditableMapsTheUserChoosesOrCancels) {
  Nuevo("a.mpv");
  TMapa* b = Nuevo("b.mpv");
  ASSERT_NE(b, nullptr);
  Comanda(Command_Mapas_Editar_Vectorial);
  EXPECT_EQ(radios_Vectorial, 1);
  EXPECT_EQ(v.comun.estado, 0) << "cancelled: nothing changes";
  respuesta_radios_Vectorial = 1;
  Comanda(Command_Mapas_Editar_Vectorial);
  EXPECT_EQ(v.comun.estado, 17);
  EXPECT_EQ(v.comun.polilineas_editando, &b->GetMapaVectorialEd()->cjto);
}

TEST_F(EdicionVectorial, TheNetworkCommandReadsItsOptions) {
  TMapa* m = Nuevo("red.mpv");
  ASSERT_NE(m, nullptr);
  TMapaVectorial* mv = m->GetMapaVectorialEd();
  // 0.75 and 2.5 are exact in a float, so passing through the float setting does not upset the
  // comparison as doubles.
  Config.mapa.Intersection_Tolerance_Dist = 0.75f;
  // An absent or empty tolerance falls back on the setting, 0.75, and a node limit of 0 or -5
  // becomes 1000, while 50 is taken as given. The case with 2.5 has to stay last: a given
  // tolerance is stored in the settings and would replace the 0.75 that the other two expect.
  struct Caso {
    const char* param;
    double tolerancia;
    bool intersecciones, tmc;
    int max_nodos;
  } casos[] = {
      {"/maxNodes=0", 0.75, false, false, 1000},
      {"/tolerance= /maxNodes=-5 /createTMC=1", 0.75, false, true, 1000},
      {"/tolerance=2.5 /useIntersections=1 /createTMC=0 /maxNodes=50", 2.5, true, false, 50},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.param);
    llamada = Llamada();
    Comanda(Command_EditPol_CrearInformacionRed, k.param);
    ASSERT_EQ(llamada.veces, 1);
    EXPECT_DOUBLE_EQ(llamada.tolerancia, k.tolerancia);
    EXPECT_EQ(llamada.intersecciones, k.intersecciones);
    EXPECT_EQ(llamada.tmc, k.tmc);
    EXPECT_EQ(llamada.max_nodos, k.max_nodos);
    EXPECT_EQ(llamada.nivel, -1);
    EXPECT_TRUE(mv->HayInfoRed());
    // Masking and comparing with the same value demands that all the network bits are set, not
    // just one of them.
    EXPECT_EQ(mv->tipo & TMapaVectorial::kFlagsRed, TMapaVectorial::kFlagsRed);
  }
  EXPECT_FLOAT_EQ(Config.mapa.Intersection_Tolerance_Dist.Get(), 2.5f) << "the tolerance given is kept";

  // Editing a map with a network asks first; a No leaves the network and the state.
  respuesta_Vectorial = 7;
  Comanda(Command_Mapas_Editar_Vectorial);
  EXPECT_EQ(v.comun.estado, 0);
  EXPECT_TRUE(mv->HayInfoRed());
  respuesta_Vectorial = 6;
  Comanda(Command_Mapas_Editar_Vectorial);
  EXPECT_EQ(v.comun.estado, 17);
  EXPECT_FALSE(mv->HayInfoRed()) << "editing discards the network";

  // Another datum than the program's: a notice and no compilation.
  mv->datum = Config.coordenadas.Datum.Get() + 1;
  llamada = Llamada();
  // The questions asked before editing are still in the log, so it is emptied to count the datum
  // notice alone.
  mensajes_Vectorial.clear();
  Comanda(Command_EditPol_CrearInformacionRed, "/maxNodes=0");
  EXPECT_EQ(llamada.veces, 0);
  EXPECT_EQ(mensajes_Vectorial.size(), 1u);
}

TEST_F(EdicionVectorial, LayersAreCreatedDeletedAndMadeActive) {
  TMapa* m = Nuevo("capas.mpv");
  ASSERT_NE(m, nullptr);
  TCjtoPolilineasCoords& c = m->GetMapaVectorialEd()->cjto;
  // A layer made in the main set stays when its properties are confirmed, not when cancelled.
  static bool confirmar = false;
  v.escritorio.fn_Muestra_Propiedades = [](void*, TElementoGPS*, bool, TEnumCampo campo, bool, const char*) {
    EXPECT_EQ(campo, 1102);
    return confirmar;
  };
  // The create command works from the selected element, here the one for the set's layer list, so
  // the selection has to come first.
  v.datos.SetElemSelect(&c.Elemento_Capas(c.capas));
  const int antes = c.capas.Numero();
  Comanda(Command_Popup_Mapas_Crear_Capa);
  EXPECT_EQ(c.capas.Numero(), antes);
  confirmar = true;
  Comanda(Command_Popup_Mapas_Crear_Capa);
  ASSERT_EQ(c.capas.Numero(), antes + 1);
  // Layers present from the start are counted in antes, so index antes is the one just added. The
  // reference must not be used after the layer is deleted at the end.
  TCapaPolilineas& nueva = c.capas[antes];
  EXPECT_STREQ(nueva.nombre.c_str(), "New Layer");

  // Active layer: new entities go into it; the selected entity moves into it.
  v.comun.Ejecuta_Comanda_Obj(Command_Popup_Mapas_Establecer_Capa_Activa, &c.Elemento_Capa(nueva), false, nullptr, 0);
  EXPECT_EQ(c.capas.GetNumCapaActiva(false, true), nueva.id);
  Comanda(Command_Mapas_Editar_Vectorial);
  Comanda(Command_EditPol_Nueva_Linea);
  ASSERT_EQ(c.Numero(), 1);
  EXPECT_EQ(c.lineas[0].capa_id, nueva.id);
  // Moved out to layer 0, as the line was created in the active layer and the check after the
  // command would pass even if nothing happened.
  c.lineas[0].capa_id = 0;
  c.Selecciona_Vertices(0, 0);
  Comanda(Command_EditPol_Popup_Cambia_a_CapaActiva);
  EXPECT_EQ(c.lineas[0].capa_id, nueva.id);

  // An empty layer goes without a question; one in use after a Yes, with its entities.
  TCapaPolilineas& vacia = c.capas.Anyade_Capa(-1, "empty");
  mensajes_Vectorial.clear();
  v.comun.Ejecuta_Comanda_Obj(Command_Popup_Mapas_Eliminar_Capa, &c.Elemento_Capa(vacia), false, nullptr, 0);
  EXPECT_EQ(mensajes_Vectorial.size(), 0u);
  EXPECT_EQ(c.capas.Numero(), antes + 1);
  // The count stays at antes + 1 through the No, because the empty layer has already gone and
  // nueva is kept. The Yes brings it down to antes and takes the one line in that layer with it.
  respuesta_Vectorial = 7;
  v.comun.Ejecuta_Comanda_Obj(Command_Popup_Mapas_Eliminar_Capa, &c.Elemento_Capa(nueva), false, nullptr, 0);
  EXPECT_EQ(mensajes_Vectorial.size(), 1u);
  EXPECT_EQ(c.capas.Numero(), antes + 1);
  respuesta_Vectorial = 6;
  v.comun.Ejecuta_Comanda_Obj(Command_Popup_Mapas_Eliminar_Capa, &c.Elemento_Capa(nueva), false, nullptr, 0);
  EXPECT_EQ(c.capas.Numero(), antes);
  EXPECT_EQ(c.Numero(), 0);
}

// The save dialog's answer for command 314 without a parameter.
std::string nombre_dialogo;
bool Dialogo_Vectorial(TPeticionDialogoArchivo& p) {
  // An empty name plays the user cancelling: the dialog reports false and adds no name.
  if (nombre_dialogo.empty()) return false;
  p.nombres.Anyade(DString(nombre_dialogo.c_str()));
  return true;
}

TEST_F(EdicionVectorial, ANameOutsideTheUsersFoldersMakesNoMap) {
  // The first name starts with the user's folder as text but leaves it through "..", so comparing
  // prefixes alone would accept it. The second lies elsewhere altogether. Each must end in one
  // notice and no map.
  for (const std::string& f : {dir.file("../fuera.mpv"), std::string("/etc/fuera.mpv")}) {
    mensajes_Vectorial.clear();
    EXPECT_EQ(Nuevo_En(f), nullptr) << f;
    EXPECT_EQ(mensajes_Vectorial.size(), 1u) << f;
  }
  EXPECT_EQ(v.datos.charts.NumeroVectorialesEditables(), 0);
}

TEST_F(EdicionVectorial, AMapNamedInTheDialogIsEditedAtOnceAndTheViewStays) {
  Enlaza_Dialogo_Archivo(Dialogo_Vectorial);
  nombre_dialogo = "";
  Comanda(Command_Mapas_Crear_Vectorial_Nuevo);
  EXPECT_EQ(v.datos.charts.NumeroVectorialesEditables(), 0) << "cancelled";
  nombre_dialogo = dir.file("pedido.mpv");
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.Posiciona_Centro_y_Escala(visor_prueba::VisorPuntero::En(0, 0), 1.0f);
  v.vista.Calcula_Matrices();
  TPuntoCoord antes;
  float escala_antes = 0;
  // The new map has no entities to centre on, so centre and scale must be the same after the
  // command as they are here.
  ASSERT_TRUE(v.vista.Get_Centro_y_Escala(antes, escala_antes));
  Comanda(Command_Mapas_Crear_Vectorial_Nuevo);
  // Unhooked before ASSERT_NE, which leaves the test at once on failure and would let the hook
  // reach later tests.
  Enlaza_Dialogo_Archivo(nullptr);
  TMapa* m = v.datos.charts.Busca_Mapa(TStringNomFitx(nombre_dialogo.c_str()));
  ASSERT_NE(m, nullptr);
  // A map named in the dialog goes straight into editing, unlike one named by the parameter, which
  // leaves the state at 0.
  EXPECT_EQ(v.comun.estado, 17);
  EXPECT_EQ(v.comun.polilineas_editando, &m->GetMapaVectorialEd()->cjto);
  TPuntoCoord despues;
  float escala = 0;
  ASSERT_TRUE(v.vista.Get_Centro_y_Escala(despues, escala)) << "the view keeps a projection";
  EXPECT_EQ(despues, antes);
  EXPECT_FLOAT_EQ(escala, escala_antes);
}

}  // namespace
