// The command tables: every catalogue row has exactly one registration (a handler, or the
// mark that it opens nothing in the viewer), a lookup finds it by number, and a request reaches
// the handler with its element, text, value and force, or goes on to the plain request.
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_varnoxis.h"

using visor_prueba::Visor;

namespace {

// What the tables leave wrong against the catalogue, one line each; empty when each row has
// exactly one registration and every registration is a row.
std::vector<std::string> Faltas(const TDespachoComandas& d) {
  std::vector<std::string> faltas;
  int n = 0;
  const TFilaComanda* filas = Filas_Comandas(n);
  for (int i = 0; i < n; i++)
    if (!d.Busca(filas[i].comanda))
      faltas.push_back(std::to_string(filas[i].comanda) + " " + filas[i].nombre + ": no handler and not marked");
  for (const TDespachoComandas::TFila& f : d.Repetidas())
    faltas.push_back(std::to_string(f.registro.comanda) + ": registered again in " + f.area);
  for (const TDespachoComandas::TFila& f : d.Filas())
    if (!Fila_Comanda(f.registro.comanda))
      faltas.push_back(std::to_string(f.registro.comanda) + ": not a catalogue row (" + f.area + ")");
  return faltas;
}

std::string Junta(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& l : v) s += l + "\n";
  return s;
}

bool Toma(TVisor_Varnoxis&, TComandasVarnoxis, TContextoComanda&) { return true; }

// Counts the plain requests an element request goes on to.
struct VisorPlano : TVisor_Varnoxis {
  using TVisor_Varnoxis::TVisor_Varnoxis;
  std::vector<int> planos;
  bool Ejecuta_Comanda(TComandasVarnoxis c, bool forzar, const char* param, int valor) override {
    planos.push_back(c);
    return TVisor_Varnoxis::Ejecuta_Comanda(c, forzar, param, valor);
  }
};

}  // namespace

TEST(TDespachoComandas, EveryCatalogueRowHasExactlyOneRegistration) {
  const std::vector<std::string> faltas = Faltas(Despacho_Comandas());
  EXPECT_TRUE(faltas.empty()) << Junta(faltas);
  // The lookup is by number over rows kept sorted.
  const std::vector<TDespachoComandas::TFila>& filas = Despacho_Comandas().Filas();
  for (size_t i = 1; i < filas.size(); i++) ASSERT_LT(filas[i - 1].registro.comanda, filas[i].registro.comanda);
  const TDespachoComandas::TFila* f = Despacho_Comandas().Busca(Command_Vuelos_Unir);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->registro.manejador, nullptr);
  EXPECT_STREQ(f->area, "Tracks_Cortes");
  EXPECT_EQ(Despacho_Comandas().Busca(99), nullptr);
  // A separator is known and opens nothing.
  f = Despacho_Comandas().Busca(Command_Separador);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->registro.manejador, nullptr);
  EXPECT_EQ(f->registro.comun, nullptr);
}

TEST(TDespachoComandas, AMissingOrRepeatedRegistrationIsReported) {
  // Each area's first row left out in turn, then registered twice: the check names it.
  const std::vector<TTablaComandas> tablas = Tablas_Comandas();
  ASSERT_GT(tablas.size(), 20u);
  for (size_t k = 0; k < tablas.size(); k++) {
    ASSERT_GT(tablas[k].numero, 0u) << tablas[k].area;
    const TComandasVarnoxis quitada = tablas[k].filas[0].comanda;
    std::vector<TTablaComandas> sin = tablas;
    sin[k] = {tablas[k].filas + 1, tablas[k].numero - 1, tablas[k].area};
    const std::vector<std::string> faltas = Faltas(TDespachoComandas(sin));
    ASSERT_EQ(faltas.size(), 1u) << tablas[k].area << "\n" << Junta(faltas);
    EXPECT_EQ(faltas[0].rfind(std::to_string(quitada) + " ", 0), 0u) << faltas[0];

    std::vector<TTablaComandas> dos = tablas;
    dos.push_back({tablas[k].filas, 1, "otra"});
    const TDespachoComandas d(dos);
    ASSERT_EQ(Faltas(d).size(), 1u) << tablas[k].area;
    // The first table listed keeps the number.
    EXPECT_STREQ(d.Busca(quitada)->area, tablas[k].area);
  }
  // A number the catalogue does not hold.
  const TRegistroComanda ajena[] = {{99, Toma}};
  std::vector<TTablaComandas> mas = tablas;
  mas.push_back(Tabla_Comandas(ajena, "ajena"));
  const std::vector<std::string> faltas = Faltas(TDespachoComandas(mas));
  ASSERT_EQ(faltas.size(), 1u) << Junta(faltas);
  EXPECT_NE(faltas[0].find("not a catalogue row"), std::string::npos);
}

TEST(TDespachoComandas, HandlersActOnTheRequestsElementOrTheSelection) {
  Visor v;
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.1, 41.1}});
  v.datos.SetElemSelect(volgps_prueba::Elem(&t));
  TContextoComanda plano, elemento;
  elemento.elemento = volgps_prueba::Elem(&t);
  elemento.de_elemento = true;
  // A plain request acts on the selection where the area does; an element request on its own.
  EXPECT_EQ(Elemento_Seleccionado(v.visor, plano), volgps_prueba::Elem(&t));
  EXPECT_EQ(Elemento_Seleccionado(v.visor, elemento), volgps_prueba::Elem(&t));
  elemento.elemento = nullptr;
  EXPECT_EQ(Elemento_Seleccionado(v.visor, elemento), nullptr);
  EXPECT_EQ(Objeto_Seleccionado(v.visor, elemento), nullptr);
  v.datos.SetElemSelect(nullptr);
}

TEST(TDespachoComandas, ElementRequestsGoOnToThePlainRequest) {
  Registro_Iniciado();
  vista_prueba::Vista vista;
  VisorPlano visor(vista);
  TDatos_Varnoxis datos(&visor);
  visor.SetDatos(&datos);
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  ASSERT_TRUE(datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
  const bool hints = Config.windows.Ver_Hints_Mapa.Get();
  struct Caso {
    TComandasVarnoxis c;
    TElementoGPS* e;
    bool plano;  // the element request went on to the plain request
    bool respuesta;
  } casos[] = {
      // A plain-only row (a toggle of the general commands): its number is kept.
      {Command_Vistas_Ver_Hints_Mapa, volgps_prueba::Elem(t), true, true},
      // An element command without its element finds no plain row.
      {Command_Popup_Tramos_Propiedades, nullptr, true, false},
      // A desktop element command answers false and stops there.
      {Command_Vuelos_Enviar_Pocket, volgps_prueba::Elem(t), false, false},
      // Nobody's number.
      {99, volgps_prueba::Elem(t), true, false},
  };
  for (const Caso& k : casos) {
    visor.planos.clear();
    visor.ultima_comanda = -1;
    EXPECT_EQ(visor.Ejecuta_Comanda_Obj(k.c, k.e, false, nullptr, -1), k.respuesta) << k.c;
    EXPECT_EQ(visor.planos, k.plano ? std::vector<int>{k.c} : std::vector<int>{}) << k.c;
    EXPECT_EQ(visor.ultima_comanda, k.plano ? k.c : -1) << k.c;
  }
  Config.windows.Ver_Hints_Mapa = hints;
  visor.SetDatos(nullptr);
}
