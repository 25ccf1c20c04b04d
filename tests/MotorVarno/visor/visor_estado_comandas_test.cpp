// The command states menus and bars show: the desktop rows, the engine's rules, and the
// periodic re-validation of the selection.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/nombres_protocolos.h"
#include "MotorVarno/config/protocolo.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"

namespace {

// The expected rows are brace-initialised by position as tipo, valor, visible, enabled, so the
// member order matters. No row expects -1, so a query that left tipo or valor unwritten would fail
// its comparison.
struct Estado {
  int tipo = -1, valor = -1;
  bool visible = false, enabled = false;
};

Estado Pregunta(TVisor_Varnoxis_Comun& v, int id, const char* param = nullptr) {
  Estado e;
  v.Obten_Estado_Boton_2(id, e.tipo, e.valor, e.visible, e.enabled, param);
  return e;
}

// A protocol that does everything but delete tracks.
struct ProtocoloSinBorrar : TProtocolo {
  // Deleting is not overridden, so the base class answers for it, and the hidden 1015 row depends
  // on that answer being no.
  bool Admites_MovingMap() const override { return true; }
  bool Admites_Bajar_Track() const override { return true; }
  int Baudios(TPuertoCom*, int) override { return -1; }
  bool Es_Protocolo_Servidor() override { return false; }
};

// The port list answering with one protocol on port 0, in place of the registered list.
struct ProtocolosPrueba : TNombresProtocolos {
  TProtocolo* actual = nullptr;
  // Member initialisers run before the constructor body, so this holds the list registered earlier
  // and not this object.
  const TNombresProtocolos* antes = Nombres_Protocolos_Registrados();
  ProtocolosPrueba() { Registra_Nombres_Protocolos(this); }
  ~ProtocolosPrueba() override { Registra_Nombres_Protocolos(antes); }
  const char* Nombre(int) const override { return ""; }
  int BuscaNom(const char*) const override { return -1; }
  // Ports other than 0 answer null, and port 0 does too until a case sets actual.
  TProtocolo* Actual_Num_Puerto(int n) const override { return n == 0 ? actual : nullptr; }
};

// Settings a case writes go back to their defaults afterwards.
struct Ajustes_Comandas {
  std::vector<std::pair<std::string, std::string>> tocados;
  // Remembers the section and key but not the old value, because the destructor resets to the
  // default.
  void Pon(const char* s, const char* k, const char* v) {
    Config.SetValorStr(s, k, v);
    tocados.emplace_back(s, k);
  }
  ~Ajustes_Comandas() {
    for (auto& t : tocados) Config.SetValorDefault(t.first.c_str(), t.second.c_str());
    // Cases write the recent tracks directly and not through Pon, so tocados knows nothing of them
    // and the list is emptied here whatever the case did.
    Config.files.Recent_Tracks.Set_Texto(",,,,,,,,,");
  }
};

struct Entorno_Comandas {
  visor_prueba::VisorPuntero mapa;  // a blank map fills the view
  visor_prueba::VisorUtm vacio;     // a projection and nothing loaded
  Ajustes_Comandas ajustes;
  ProtocolosPrueba protocolos;
  ProtocoloSinBorrar sin_borrar;
};

}  // namespace

// The two 566 rows show how the parameter changes valor. With Vision_Nocturna at 2, a third part
// "2" yields the result of the comparison, 1, while without it valor is the setting itself, 2. In
// the 1315 row 1.55 matches 1.59 because both are cut to 1.5.
TEST(VisorEstadoComandas, RowsAnswerFromTheViewTheSettingsAndTheProtocol) {
  struct Caso {
    const char* nombre;
    bool con_mapa;
    std::function<void(Entorno_Comandas&)> prepara;
    int id;
    const char* param;
    Estado esperado;
  } const casos[] = {
      {"zoom window on an empty view", false, nullptr, 104, nullptr, {1, 0, true, false}},
      {"zoom window mode on a map", true, [](Entorno_Comandas& e) { e.mapa.vista.modo = 1; }, 104, nullptr, {1, 1, true, true}},
      {"centre on maps, set", true, [](Entorno_Comandas& e) { e.ajustes.Pon("Vistas", "Centrar_Mapas", "1"); }, 106, "3",
       {1, 1, true, true}},
      {"centre on maps, unset", true, [](Entorno_Comandas& e) { e.ajustes.Pon("Vistas", "Centrar_Mapas", "0"); }, 106, "3",
       {1, 0, true, true}},
      {"centre on, unknown number", true, nullptr, 106, "7", {1, 0, true, true}},
      {"centre on, no parameter", true, nullptr, 106, nullptr, {2, 0, true, true}},
      {"recent track 0 empty, 1 set", false, [](Entorno_Comandas& e) { Config.files.Recent_Tracks.Set_Texto(",/b.trk,,,,,,,,"); },
       510, "T00", {0, 0, false, true}},
      {"recent track 0 set", false, [](Entorno_Comandas& e) { Config.files.Recent_Tracks.Set_Texto("/a.trk,,,,,,,,,"); }, 510, "T00",
       {0, 0, true, true}},
      {"recent track list named, second entry", false,
       [](Entorno_Comandas& e) { Config.files.Recent_Tracks.Set_Texto(",/b.trk,,,,,,,,"); }, 511, "T01", {0, 0, true, true}},
      {"delete tracks without a protocol", false, nullptr, 1015, nullptr, {0, 0, true, true}},
      {"delete tracks, protocol cannot", false, [](Entorno_Comandas& e) { e.protocolos.actual = &e.sin_borrar; }, 1015, nullptr,
       {0, 0, false, true}},
      {"download tracks, protocol can", false, [](Entorno_Comandas& e) { e.protocolos.actual = &e.sin_borrar; }, 1001, nullptr,
       {0, 0, true, true}},
      {"never visible", true, nullptr, 2459, nullptr, {0, 0, false, true}},
      {"always visible", false, nullptr, 1504, nullptr, {0, 0, true, true}},
      // Greyed, whatever the view: map mixing is not built.
      {"not in this version", true, nullptr, 3013, nullptr, {0, 0, true, false}},
      {"visibility of nothing selected", true, nullptr, 2622, nullptr, {0, 0, false, true}},
      // Tricky rows: a setting read through "section|key|text", the choice lists with their
      // parameter, and the float cut of the height exaggeration.
      {"setting equals the text", false, [](Entorno_Comandas& e) { e.ajustes.Pon("Windows", "Vision_Nocturna", "2"); }, 566,
       "Windows|Vision_Nocturna|2", {1, 1, true, true}},
      {"setting read as a number", false, [](Entorno_Comandas& e) { e.ajustes.Pon("Windows", "Vision_Nocturna", "2"); }, 566,
       "Windows|Vision_Nocturna", {1, 2, true, true}},
      {"setting without a key", false, nullptr, 566, "Windows", {1, 0, true, true}},
      {"render mode choice in 2D", false, [](Entorno_Comandas& e) { e.ajustes.Pon("3D", "3DRenderMode", "2"); }, 1310, "2",
       {1, 1, false, true}},
      {"height exaggeration cut to tenths", false, [](Entorno_Comandas& e) { e.ajustes.Pon("3D", "Z_Proportion", "1.55"); },
       1315, "1.59", {1, 1, false, true}},
      {"height exaggeration list", false, nullptr, 1315, nullptr, {2, 0, false, true}},
      {"on-road car profile", false,
       [](Entorno_Comandas& e) {
         // Both settings are written so that the row does not rest on the default of either.
         e.ajustes.Pon("TiempoReal", "XX_OffRoadOnRoadMode", "1");
         e.ajustes.Pon("TiempoReal", "Vehicle_Type", "1");
       },
       2530, nullptr, {1, 1, true, true}},
      {"moving map on a protocol that takes it", false, [](Entorno_Comandas& e) { e.protocolos.actual = &e.sin_borrar; }, 201,
       nullptr, {1, 0, true, true}},
      {"second port absent", false, nullptr, 242, nullptr, {1, 0, true, false}},
      {"ruler shown", true, [](Entorno_Comandas& e) { e.mapa.comun.estado = 5; }, 103, nullptr, {1, 1, true, true}},
      {"ruler on an empty view", false, nullptr, 103, nullptr, {1, 0, true, false}},
      {"undo with nothing to undo", false, nullptr, 1901, nullptr, {0, 0, true, false}},
      {"unknown command", true, nullptr, 9999, nullptr, {0, 0, true, true}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Built anew for each row. Its destruction puts back the settings and the protocol list before
    // the next row starts, so the rows can be reordered.
    Entorno_Comandas e;
    // Rows given nullptr hold an empty std::function, and calling one would throw
    // bad_function_call.
    if (c.prepara) c.prepara(e);
    // Both viewers exist in each row and con_mapa only picks the one asked, so a preparation that
    // changes e.mapa shows only when con_mapa is true.
    const Estado r = Pregunta(c.con_mapa ? e.mapa.comun : e.vacio.comun, c.id, c.param);
    EXPECT_EQ(r.tipo, c.esperado.tipo);
    EXPECT_EQ(r.valor, c.esperado.valor);
    EXPECT_EQ(r.visible, c.esperado.visible);
    EXPECT_EQ(r.enabled, c.esperado.enabled);
  }
}

// The interval runs from the last re-validation, not from the last query: the skipped query at
// 1099 must not move it, or 1101 would count as 2 ticks later instead of 101. At the wrap,
// 4294967290 + 99 is 93 in 32 bits, and the unsigned difference 93 - 4294967290 is again 99, so
// nothing is checked; with + 101 the difference is 101 and the check runs.
TEST(VisorEstadoComandas, TheSelectionIsRevalidatedOncePerHundredTicksAcrossTheWrap) {
  visor_prueba::Visor v;
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.1, 41.1}});
  v.datos.SetElemSelect(volgps_prueba::Elem(&t));
  struct Paso {
    // A double holds values past 32 bits exactly, so the last two steps can be written as plain
    // sums.
    double tick;
    // A running total since the viewer was made, not a count for the step.
    int verificaciones;
  } const pasos[] = {
      {1000, 1},  // the first query after start re-validates
      {1099, 1},  // 99 ticks later: not again
      {1101, 2},  // 101 after the last: again
      {4294967290.0, 3},
      {4294967290.0 + 99, 3},  // 99 ticks later, past the 32-bit wrap
      {4294967290.0 + 101, 4},
  };
  for (const Paso& p : pasos) {
    // The clock has to be moved before the query, which compares against it.
    vista_prueba::reloj_ms = p.tick;
    Pregunta(v.comun, 101);
    // The cast prints the tick as a whole number; a double this large would be streamed in rounded
    // exponent form.
    EXPECT_EQ(v.comun.verificaciones_seleccion, p.verificaciones) << (uint64_t)p.tick;
  }
  // The track belongs to the document, so all four re-validations must leave it selected.
  EXPECT_EQ(v.datos.GetElemSelect(), volgps_prueba::Elem(&t));
}

TEST(VisorEstadoComandas, ASelectionNoLongerInTheDocumentIsDropped) {
  visor_prueba::Visor v;
  // Held here to the end of the test, so the selected element is still a live object and merely
  // absent from the document.
  auto fuera_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& fuera = *fuera_propio;
  v.datos.SetElemSelect(volgps_prueba::Elem(&fuera));
  // The fake clock is shared by the tests, so it is set here instead of being inherited from
  // whichever ran before.
  vista_prueba::reloj_ms = 500;
  // One query must do both: drop the foreign selection and already answer as disabled.
  const Estado e = Pregunta(v.comun, 1907);
  EXPECT_EQ(v.datos.GetElemSelect(), nullptr);
  EXPECT_FALSE(e.enabled);
}
