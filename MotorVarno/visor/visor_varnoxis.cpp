#include "MotorVarno/visor/visor_varnoxis.h"

#include <atomic>
#include <cstring>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/clipboard_varno.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/color_variable.h"

namespace {
std::atomic<bool> modo_desarrollador{false};
std::atomic<const TFabricaOpciones*> fabrica_opciones{nullptr};
}  // namespace

void Enlaza_Fabrica_Opciones(const TFabricaOpciones* fabrica) { fabrica_opciones.store(fabrica); }

void Enlaza_Modo_Desarrollador_Visor() {
  Enlaza_Modo_Desarrollador([] { return modo_desarrollador.load(); });
}

void Set_Modo_Desarrollador(bool on) {
  modo_desarrollador.store(on);
  Enlaza_Modo_Desarrollador_Visor();
}

bool TVisor_Varnoxis_Comun::Config_SetValorStr(const char* seccion, const char* clave,
                                               const char* valor) {
  return Config.SetValorStr(seccion, clave, valor);
}

TVisor_Varnoxis::~TVisor_Varnoxis() {
  if (opciones) fabrica->destruye(opciones);
  if (datos && datos->Undo().Propietario() == this) datos->Undo().Set_Propietario(nullptr);
}

void TVisor_Varnoxis::SetDatos(TDatos_Varnoxis* d) {
  datos = d;
  if (!d) return;
  if (!d->Undo().Propietario()) d->Undo().Set_Propietario(this);
  if (!d->Clipboard()) d->SetClipboard(new TClipboardObjsVarno(*d));
  if (!d->GetStorage()) d->SetStorage(Crea_Storage_Elements(this));
  // Maps that the map set, the routing and the catalogue searches need open through the viewer.
  d->charts.FuncAbrirChart = FuncAbrirChartVisor;
  d->charts.DatosAbrirChart = this;
}

void TVisor_Varnoxis::Elimina_Objeto(TElementoGPS& e, bool) {
  if (datos) {
    // A group takes its members with it: no selection may keep pointing into it.
    auto dentro = [&e](const TElementoGPS* x) {
      for (const TElementoGPS* p = x; p; p = p->Padre())
        if (p == &e) return true;
      return false;
    };
    if (dentro(datos->GetElemSelect())) datos->SetElemSelect(nullptr);
    VectorP<TElementoGPS>& sel = datos->Multiple().seleccionados;
    for (int i = sel.Numero() - 1; i >= 0; i--)
      if (dentro(&sel[i])) sel.EliminaP_sinDelete(&sel[i]);
  }
  TElementoGPS* padre = e.Padre();
  if (padre && padre->Saca_Hijo(e)) delete &e;
}

bool TVisor_Varnoxis::Config_SetValorStr(const char* seccion, const char* clave,
                                         const char* valor) {
  if (!TVisor_Varnoxis_Comun::Config_SetValorStr(seccion, clave, valor)) return false;
  if (clave && std::strcmp(clave, "Hypsometric_Colors") == 0) colores_hipsometricos.Lee();
  return true;
}

TConfigManagerMain* TVisor_Varnoxis::GetConfigManagerMain(bool crear) {
  if (!opciones && crear && (fabrica = fabrica_opciones.load())) opciones = fabrica->crea(this);
  return opciones;
}

bool TVisor_Varnoxis::Verifica_Objeto(const TElementoGPS* e) const {
  if (!e) return false;
  if (e == this) return true;
  TElementoGPS* raiz = opciones && fabrica->elemento ? fabrica->elemento(opciones) : nullptr;
  if (raiz && raiz->Busca_Elemento_GPS(*e)) return true;
  // The document's own check: its desktop form asks back here.
  return datos && datos->TDatos_Varnoxis::Verifica_Objeto(e);
}
