#include "MotorVarno/visor/visor_varnoxis.h"

#include <atomic>
#include <cstring>

#include "ModulosComunes/threads/adv_timers.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/config/nombres_protocolos.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/documento/clipboard_varno.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/superposiciones/selector_rect.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {
std::atomic<bool> modo_desarrollador{false};
std::atomic<const TFabricaOpciones*> fabrica_opciones{nullptr};

// The document's event sink: the real-time notices land in the viewer's PostMessage slot.
class TEventoDatosVisor : public TEventoDatos {
 public:
  explicit TEventoDatosVisor(TVisor_Varnoxis* v) : visor(v) {}
  TVisor_Varnoxis* visor;  // not owned
};
}  // namespace

bool TVisor_Varnoxis::error_opengl_mostrado = false;

void Enlaza_Fabrica_Opciones(const TFabricaOpciones* fabrica) { fabrica_opciones.store(fabrica); }

void Enlaza_Modo_Desarrollador_Visor() {
  Enlaza_Modo_Desarrollador([] { return modo_desarrollador.load(); });
}

void Set_Modo_Desarrollador(bool on) {
  modo_desarrollador.store(on);
  Enlaza_Modo_Desarrollador_Visor();
}

TVisor_Varnoxis::TVisor_Varnoxis() {
  crono_fps.Llena(GetTickCountAdv());
  moviles_en_fijos = true;
}

TVisor_Varnoxis::TVisor_Varnoxis(IDC_Varnoxis& v) : TVisor_Varnoxis_Comun(v) {
  crono_fps.Llena(GetTickCountAdv());
  moviles_en_fijos = true;
}

TVisor_Varnoxis::~TVisor_Varnoxis() {
  Libera_Edicion();
  delete idc_miniatura;
  idc_miniatura = nullptr;
  delete bitmap_base;
  bitmap_base = nullptr;
  delete imagen_miniatura;
  imagen_miniatura = nullptr;
  if (opciones) fabrica->destruye(opciones);
  delete selector_rect;
  selector_rect = nullptr;
  if (datos && datos->Undo().Propietario() == this) datos->Undo().Set_Propietario(nullptr);
  if (datos && datos->visor_documento == this) datos->visor_documento = nullptr;
}

void TVisor_Varnoxis::SetDatos(TDatos_Varnoxis* d) {
  SetDatosC(d);
  if (!d) return;
  objeto_senyalado = nullptr;
  d->SetElemSelect(nullptr);
  if (!d->Undo().Propietario()) d->Undo().Set_Propietario(this);
  if (!d->GetEvento()) d->SetEvento(new TEventoDatosVisor(this));
  if (!d->Clipboard()) d->SetClipboard(new TClipboardObjsVarno(*d));
  if (!d->visor_documento) d->visor_documento = this;
  if (!d->GetStorage()) d->SetStorage(Crea_Storage_Elements(this));
}

bool TVisor_Varnoxis::Config_SetValorStr(const char* seccion, const char* clave, const char* valor) {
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
  // The road alternatives are the viewer's own, and the camera may glide to them.
  if (alternativas && e == alternativas) return true;
  TElementoGPS* raiz = opciones && fabrica->elemento ? fabrica->elemento(opciones) : nullptr;
  if (raiz && raiz->Busca_Elemento_GPS(*e)) return true;
  // The document's own check: its desktop form asks back here.
  return datos && datos->TDatos_Varnoxis::Verifica_Objeto(e);
}

// ------------------------------------------------------------------------------ engine start

bool TVisor_Varnoxis::Inicializa1(DString& error, bool& fatal) {
  DString error_idioma;
  bool idioma_ok = Inicia_Idioma_Varnoxis(error_idioma);
  if (error_idioma.strlen()) {
    if (error.strlen()) error << " ";
    error << error_idioma.c_str();
  }
  if (!idioma_ok) {
    fatal = true;
    return false;
  }
  if (datos) datos->Init_Nombres();
  // The table is read once per run; a second start keeps it.
  if (Datums.Numero() == 0 && !Datums.Lee(error)) {
    fatal = true;
    return false;
  }
  bool ok = ListaProyecciones->Numero() > 0 || ListaProyecciones->Init(error);
  DString error_plugins;
  InitPlugIns(error_plugins, nullptr);
  if (error_plugins.strlen()) {
    error << " " << error_plugins.c_str();
    ok = false;
  }
  Inicia_Protocolos();
  SetupWindow();
  colores_hipsometricos.Lee();
  return ok;
}

void TVisor_Varnoxis::SetupWindow() {
  if (vista) vista->DisableScrolls(3);
}

// ------------------------------------------------------------------------------ desktop hooks

bool TVisor_Varnoxis::Muestra_Propiedades(TElementoGPS* e, bool b, TEnumCampo campo, bool b2, const char* texto) {
  return fn_Muestra_Propiedades && fn_Muestra_Propiedades(ctx_GUI, e, b, campo, b2, texto);
}

bool TVisor_Varnoxis::Muestra_Lista(TElementoGPS* e, TCampos* campos, const char* texto, int a, int b) {
  return fn_Muestra_Lista && fn_Muestra_Lista(ctx_GUI, e, campos, texto, a, b);
}

bool TVisor_Varnoxis::Muestra_Libro_Vuelo() { return fn_Muestra_Libro_Vuelo && fn_Muestra_Libro_Vuelo(ctx_GUI); }

bool TVisor_Varnoxis::Muestra_Graficas(TElementoGPS* e) { return fn_Muestra_Graficas && fn_Muestra_Graficas(ctx_GUI, e); }

bool TVisor_Varnoxis::Muestra_Image_Library() {
  return fn_Muestra_Image_Library && fn_Muestra_Image_Library(ctx_GUI);
}

bool TVisor_Varnoxis::Muestra_Frame_Transparencias() {
  return fn_Muestra_Frame_Transparencias && fn_Muestra_Frame_Transparencias(ctx_GUI);
}

void TVisor_Varnoxis::Start_Web_Navigator(const char* direccion, bool b, const char* texto) {
  if (fn_Start_Web_Navigator) fn_Start_Web_Navigator(ctx_GUI, direccion, b, texto);
}


void TVisor_Varnoxis::Actu_Botones_Configurables() {
  if (fn_Actu_Botones_Configurables) fn_Actu_Botones_Configurables(ctx_GUI);
}

void TVisor_Varnoxis::Actu_Favoritos(bool b) {
  if (fn_Actu_Favoritos) fn_Actu_Favoritos(ctx_GUI, b);
}

bool TVisor_Varnoxis::Abre_Script(const TStringNomFitx& fichero, const char* texto, TMonitorProc* monitor) {
  return fn_Abre_Script && fn_Abre_Script(ctx_GUI, fichero, texto, monitor);
}

void TVisor_Varnoxis::Cambia_Idioma(int n) {
  TVisor_Varnoxis_Comun::Cambia_Idioma(n);
  if (fn_Traduce_Todo) fn_Traduce_Todo(ctx_GUI);
}

void TVisor_Varnoxis::InvalidateAll(TTipoInvalidate* inv) {
  repintados++;
  if (fn_InvalidateAll)
    fn_InvalidateAll(ctx_GUI, inv);
  else
    Invalidate(inv ? inv : &InvTodo);
}

void TVisor_Varnoxis::SetStatusBar1(TColorIG, const char* texto) {
  if (status_bar && fn_SetStatusBarText) fn_SetStatusBarText(status_bar, 0, texto);
}

void TVisor_Varnoxis::SetStatusBarPlay(const char* texto) {
  if (status_bar && fn_SetStatusBarText) fn_SetStatusBarText(status_bar, 1, texto);
}

void TVisor_Varnoxis::Modificado_Objetos(bool ajustar, TElementoGPS* e) {
  avisos_modificados++;
  TVisor_Varnoxis_Comun::Modificado_Objetos(ajustar, e);
}

// ------------------------------------------------------------------------------ tree root

int TVisor_Varnoxis::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  return TLoadedElements::Anyade_Hijos(datos, lista);
}

int TVisor_Varnoxis::Numero() const { return datos ? 6 + (Libro_de_Vuelos.Abierto() ? 1 : 0) : 0; }

TElementoGPS* TVisor_Varnoxis::ElemN(int n) {
  VectorP<TElementoGPS> hijos(8, 8, false);
  ObtenHijos_Adv(hijos, nullptr);
  return hijos.Existe(n) ? &hijos[n] : nullptr;
}
