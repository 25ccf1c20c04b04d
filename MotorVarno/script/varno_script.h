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
class TVarVarno : public TElementoGPS {
 public:
  enum { kTexto = 0, kNumero = 2, kCoord = 3, kRectProj = 5 };
  TVarVarno() : TElementoGPS(255, nullptr) {}
  int clase = kTexto;
  std::string texto;
  int entero = 0;
  double numero = 0;
  TPuntoCoord coord;
  TRectIGd rect;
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
  TElementoGPS* Elemento() const { return propio ? propio.get() : TElementoGPS::Busca_Id_Ejecucion(id); }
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
};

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

  void* ventana = nullptr;            // the main window, not owned
  TVisor_Varnoxis* visor = nullptr;   // not owned
  TElementoGPS* raiz = nullptr;       // the root object "Varnoxis", filled by the viewer; not owned
  THooksVarnoScript hooks;
  // Set by "SetProjection"; null until then and after a failed one.
  const TProyeccion* Proyeccion() const { return proyeccion.get(); }
  TMonitorProc monitor_propio;        // the monitor in use unless the host lends one

 protected:
  void Interpreta_Word_Var(TTokenCS& token, bool resolver) override;
  void Ejecuta_Asignacion3(const TTokenCS& destino, const TTokenCS& valor, TTokenCS& resultado) override;
  void Ejecuta_Funcion3(const TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado) override;

 private:
  TElementoGPS* Busca_Objeto(const std::string& nombre);
  void Ejecuta_Funcion_VarnoScript(const std::string& funcion, const TParametrosFunc& p, TTokenCS& resultado);
  void Ejecuta_Funcion_Monitor(const std::string& funcion, const TParametrosFunc& p);

  std::vector<std::unique_ptr<TVarVarnoScript>> variables;
  std::vector<std::unique_ptr<TElementoGPS>> adoptados;
  std::unique_ptr<TMonitorElemScript> monitor_elem;
  std::unique_ptr<TProyeccion> proyeccion;
};
