#pragma once
// The script runner bound to the program: names resolve to the script's variables, to the
// root objects "VarnoScript" and "Monitor" and to the program's settings; everything above
// the engine (running a command, repainting, the root object's functions) is reached
// through hooks the host fills. Tokens and variables name elements by their per-run id,
// looked up at each use, so an element closed during a run fails cleanly instead of being
// used after it is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/script/varnoscript_base.h"

class TVisor_Varnoxis;
class TProyeccion;
class TVarnoScript;

// A value the runner keeps for the script: a text, a number, a coordinate or a rectangle in
// the script's projection (left, right, top, bottom with y up).
class TVarVarno : public TElementoGPS, public TValorSimpleScript {
 public:
  enum { kTexto = TValorSimpleScript::kTexto, kNumero = TValorSimpleScript::kNumero, kCoord = 3, kRectProj = 5 };
  TVarVarno() : TElementoGPS(255, nullptr) {}
  // "SaveAs" of a text value writes the text as the whole file.
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* formato) override;
  bool Incre_Extremos(TRectCoord& r) override;
  TPuntoCoord* CoordPtr(int) override { return clase == kCoord ? &coord : nullptr; }
  DString StrForComparations() const override { return DString(texto.c_str()); }
  TPuntoCoord coord;
  TRectIGd rect;
};

// An array of values the script builds; it owns its items.
class TVecVarno : public TElementoGPS {
 public:
  TVecVarno() : TElementoGPS(255, nullptr) {}
  std::vector<std::unique_ptr<TElementoGPS>> items;
};

// The texts of a broadcast channel, written by scripts.
class TBroadCastChannel : public TElementoGPS {
 public:
  TBroadCastChannel() : TElementoGPS(255, nullptr) {}
  std::string Id, Name, Web;
};

// What the name "Monitor" stands for when a script uses it as a value.
class TMonitorElemScript : public TElementoGPS {
 public:
  TMonitorElemScript() : TElementoGPS(255, nullptr) {}
};

// A named variable. A value the runner made for it is owned; any other element is held by
// its per-run id and looked up at each use, so a closed element is found gone, never used.
class TVarVarnoScript {
 public:
  std::string nombre;
  std::unique_ptr<TElementoGPS> propio;
  uint32_t id = 0;
  // A text for debugging: a value's text or number, a rectangle's four edges, an element's name.
  std::string GetDebugValue() const;
  TElementoGPS* Elemento() const;
};

// Typed access to the evaluated arguments of a call.
class TParametrosFunc {
 public:
  explicit TParametrosFunc(const TTokenCS& argumentos_) : argumentos(argumentos_) {}
  int VerificaNumero(int n, const std::string& funcion) const;
  std::string GetAsString(int i) const;
  double GetAsDouble(int i) const;
  int32_t GetAsInteger(int i) const;
  TElementoGPS* GetAsObject(int i) const;
  TPuntoCoord GetAsCoord(int i) const;
  TVarVarno* GetAsVarRef(int i) const;
  const TTokenCS& argumentos;
};

// Ids of elements a script closed: they name nothing from then on, even while an undo step
// keeps the element alive (ids are never reused in a run).
void Marca_Id_Cerrado(uint32_t id);

// The element a "$" token names; "Internal VarnoScript Error" when it is gone.
TElementoGPS* GetAsObject(const TTokenCS& token);
// A "C" coordinate token, or a coordinate value element; "Error reading coordinate." else.
TPuntoCoord GetAsCoord(const TTokenCS& token);
// The token becomes the coordinate itself ("C" and its text).
void SetAsCoordPtr(TTokenCS& token, const TPuntoCoord& c);
// The token becomes a reference to a new coordinate value; the runner keeps the value.
void SetAsCoordVar(TVarnoScript& runner, TTokenCS& token, const TPuntoCoord& c);

// What the host supplies. A null hook leaves its functions without effect.
struct THooksVarnoScript {
  std::function<void()> repinta;
  // (0, command, parameter or null, monitor or null, 0): the element the command made, or null.
  std::function<TElementoGPS*(int, int, const char*, TMonitorProc*, int)> ejecuta_comanda;
  std::function<bool(const char* seccion, const char* clave)> config_cambiada;
  // Whether the element is one the document has loaded (the viewer's check).
  std::function<bool(TElementoGPS*)> verifica_objeto;
  // The functions of the root object "Varnoxis": false when the name is not one of them.
  std::function<bool(const std::string& funcion, const TParametrosFunc& parametros, TTokenCS& resultado)>
      funcion_raiz;
  // An HTTP GET of the address into texto; false with error set when it fails.
  std::function<bool(const std::string& url, std::string& texto, std::string& error)> descarga_http;
  // Converts a map into a fast vector map file; false with error set when it fails.
  std::function<bool(TElementoGPS* mapa, const std::string& fichero, const std::string& opciones, std::string& error)>
      convierte_mpvf;
  // Pictures of a graph and of the 2D view of an element; false with error set.
  std::function<bool(TElementoGPS*, const std::string& fichero, int ancho, int alto, std::string& error)>
      exporta_grafica, exporta_vista2d;
  std::function<void(int, const std::string&, const std::string&, int)> config_comm;
  std::function<void(const std::string&)> descarga_mapa;
  // Element methods that need the viewer (sub-maps, WMS tiles, routing data, DEM repairs):
  // false when the name is not one of them.
  std::function<bool(TElementoGPS* e, const std::string& funcion, const TParametrosFunc& p, TTokenCS& resultado)>
      metodo_visor;
  // The map factory's platform-specific copy of an XML file; false with error set.
  std::function<bool(const std::string& entrada, const std::string& salida, const std::string& item,
                     const std::string& plataformas, std::string& error)>
      crea_cxml;
};

class TDocumentoElementosGPS;
class TPropietarioUndo;

class TVarnoScript : public TVarnoScriptBase {
 public:
  TVarnoScript();
  ~TVarnoScript() override;

  // A command string "file|name=value|...": the file's text with each name replaced by its
  // value, in order. Only for command strings the user gave: never for outside text.
  static bool ParseScript(const std::string& comanda, std::string& script);

  int Busca_Var(const std::string& nombre) const;
  void Crea_Variable(const std::string& nombre, TElementoGPS* elemento, bool propio);
  const TVarVarnoScript* Variable(const std::string& nombre) const;
  TElementoGPS* EjecutaComandaPpal(int comanda, const char* parametro, TMonitorProc* mon);
  bool Modifica_Config(const std::string& seccion, const std::string& clave, const std::string& valor);
  // Elements a function made for the script: they live as long as the runner.
  void Adopta(TElementoGPS* elemento) { adoptados.emplace_back(elemento); }
  void Destruye_Adoptado(TElementoGPS* elemento);
  // A text slot a command may fill, named by a per-run number instead of an address.
  uint32_t Nueva_Ranura_Texto();
  // The slot of that number in any live runner; null when the number names none.
  static std::string* Busca_Ranura_Texto(uint32_t n);
  void Libera_Ranuras();

  void* ventana = nullptr;            // the main window, not owned
  TVisor_Varnoxis* visor = nullptr;   // not owned
  TDocumentoElementosGPS* documento = nullptr;  // makes elements, holds the selection; not owned
  TPropietarioUndo* propietario = nullptr;      // closes loaded elements; not owned
  TElementoGPS* raiz = nullptr;       // the root object "Varnoxis", filled by the viewer; not owned
  THooksVarnoScript hooks;
  // Set by "SetProjection"; null until then and after a failed one.
  const TProyeccion* Proyeccion() const { return proyeccion.get(); }
  TMonitorProc monitor_propio;        // the monitor in use unless the host lends one

 protected:
  TValorSimpleScript* Busca_Valor_Simple(const std::string& nombre) override;
  void Interpreta_Word_Var(TTokenCS& token, bool resolver) override;
  void Ejecuta_Asignacion3(const TTokenCS& destino, const TTokenCS& valor, TTokenCS& resultado) override;
  void Ejecuta_Funcion3(const TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado) override;

 private:
  TElementoGPS* Busca_Objeto(const std::string& nombre);
  void Ejecuta_Funcion_VarnoScript(const std::string& funcion, const TParametrosFunc& p, TTokenCS& resultado);
  void Ejecuta_Funcion_Monitor(const std::string& funcion, const TParametrosFunc& p);
  void Ejecuta_Funcion_Varnoxis(const std::string& funcion, const TParametrosFunc& p, TTokenCS& resultado);
  void Ejecuta_Funcion_Objeto(TElementoGPS* e, const std::string& funcion, const TParametrosFunc& p,
                              TTokenCS& resultado);
  bool Ejecuta_Funcion_Valor(TElementoGPS* e, const std::string& funcion, const TParametrosFunc& p,
                             TTokenCS& resultado);
  void Ejecuta_Funcion_TMapa(TElementoGPS* e, const std::string& funcion, const TParametrosFunc& p,
                             TTokenCS& resultado);
  void Lee_Propiedad_Obj(TElementoGPS* e, std::vector<std::string> palabras, TTokenCS& resultado);
  void Modifica_Propiedad_Obj(TElementoGPS* e, std::vector<std::string> palabras, const TTokenCS& valor);
  TElementoGPS* Comanda_Raiz(int comanda, const TTokenCS* parametro, bool con_monitor, TTokenCS& resultado);
  void Referencia(TTokenCS& resultado, TElementoGPS* e);

  std::vector<std::unique_ptr<TVarVarnoScript>> variables;
  std::vector<std::unique_ptr<TElementoGPS>> adoptados;
  std::unique_ptr<TMonitorElemScript> monitor_elem;
  std::unique_ptr<TProyeccion> proyeccion;
  std::vector<std::pair<uint32_t, std::unique_ptr<std::string>>> ranuras;
};
