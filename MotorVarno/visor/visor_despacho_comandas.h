#pragma once
// Which function carries out a command. Each area lists its commands beside their code in a
// table of {command, handler}; the viewer joins the tables once, sorted by number, and looks a
// command up instead of asking every area in turn.
//
// A new command: its row in MotorVarno/comandas/comandas_catalogo.h, its function in the area's
// MotorVarno/visor/visor_*.cpp, and one line in that file's `Comandas_*` table.
#include <cstddef>
#include <vector>

#include "MotorVarno/comandas/vector_comandas.h"

class TElementoGPS;
class TVisor_Varnoxis;
class TVisor_Varnoxis_Comun;

// What a request brings to a handler.
struct TContextoComanda {
  // The element an element request acts on (the pop-up menus, the selection); null on a
  // plain request (menu bar, keys, a tool bar's repeat).
  TElementoGPS* elemento = nullptr;
  const char* param = nullptr;
  int valor = -1;
  bool forzar = false;
  // Reached through the element request.
  bool de_elemento = false;
  // What the request answers when the handler took the command.
  bool respuesta = true;
};

// True when it took the command. False sends an element request on to the plain request, and
// a plain request answers false.
using TManejadorComanda = bool (*)(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x);
// A command of the common layer, which any viewer carries out (the desktop's as well).
using TManejadorComun = bool (*)(TVisor_Varnoxis_Comun& v, TComandasVarnoxis c, TContextoComanda& x);

// The requests a row answers. An element request for a plain-only row goes on to the plain
// request, as one for a number nobody took.
enum TCaminoComanda : unsigned char { kCaminoPlano = 1, kCaminoElemento = 2, kCaminoAmbos = 3 };

struct TRegistroComanda {
  TComandasVarnoxis comanda;
  // The desktop viewer's handler. Null with `comun` null: the row is known and opens nothing in
  // the viewer (the menu's structure, the main window's and the panels' own commands, work not
  // built).
  TManejadorComanda manejador;
  TCaminoComanda caminos = kCaminoAmbos;
  TManejadorComun comun = nullptr;
};

// A row of the common layer.
constexpr TRegistroComanda Comanda_Comun(TComandasVarnoxis c, TManejadorComun m, TCaminoComanda caminos) {
  return {c, nullptr, caminos, m};
}

struct TTablaComandas {
  const TRegistroComanda* filas;
  size_t numero;
  const char* area;
};

template <size_t N>
TTablaComandas Tabla_Comandas(const TRegistroComanda (&filas)[N], const char* area) {
  return {filas, N, area};
}

class TDespachoComandas {
 public:
  struct TFila {
    TRegistroComanda registro;
    const char* area;
  };
  explicit TDespachoComandas(const std::vector<TTablaComandas>& areas);
  const TFila* Busca(TComandasVarnoxis c) const;
  // Sorted by number; a number registered twice keeps its first row and is listed in Repetidas.
  const std::vector<TFila>& Filas() const { return filas; }
  const std::vector<TFila>& Repetidas() const { return repetidas; }

 private:
  std::vector<TFila> filas, repetidas;
};

// Every area's table, in the order of Despacho_Comandas.
std::vector<TTablaComandas> Tablas_Comandas();
// The tables of the viewer's areas, joined on first use.
const TDespachoComandas& Despacho_Comandas();
// Looks the command up and runs its handler when the row answers this request: a common row on
// any viewer, a desktop row on the desktop viewer only.
bool Despacha_Comanda(TVisor_Varnoxis_Comun& v, TComandasVarnoxis c, TContextoComanda& x);

// The element a handler acts on: the request's own, or on a plain request the selection
// (the single selected element, or the pointed object for `Objeto_Seleccionado`).
TElementoGPS* Elemento_Seleccionado(TVisor_Varnoxis& v, const TContextoComanda& x);
TElementoGPS* Objeto_Seleccionado(TVisor_Varnoxis& v, const TContextoComanda& x);

// One table per area, in the area's own file.
TTablaComandas Comandas_3D();
TTablaComandas Comandas_Analisis_Vuelo();
TTablaComandas Comandas_Calibracion();
TTablaComandas Comandas_Catalogo();
TTablaComandas Comandas_DEM();
TTablaComandas Comandas_Dibujo_Track();
TTablaComandas Comandas_Dispositivos();
TTablaComandas Comandas_Edicion();
TTablaComandas Comandas_Fotos();
TTablaComandas Comandas_Imagen_Total();
TTablaComandas Comandas_Importa_Texto();
TTablaComandas Comandas_Imprimir();
TTablaComandas Comandas_Leyenda();
TTablaComandas Comandas_Libro_Vuelos();
TTablaComandas Comandas_Mapas_Fichero();
TTablaComandas Comandas_MovingMap();
TTablaComandas Comandas_OLC();
TTablaComandas Comandas_Opciones();
TTablaComandas Comandas_Rutas();
TTablaComandas Comandas_Seleccion();
TTablaComandas Comandas_Subtracks();
TTablaComandas Comandas_Tracks_Cortes();
TTablaComandas Comandas_Vectorial();
TTablaComandas Comandas_Vista();
// visor_comandas.cpp: the general commands, the element commands and the rows that open
// nothing.
TTablaComandas Comandas_Generales();
TTablaComandas Comandas_Elemento();
TTablaComandas Comandas_Sin_Efecto();
