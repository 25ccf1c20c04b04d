#include "MotorVarno/visor/visor_varnoxis.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/adv_timers.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/comandas/Lista_comandas.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/nombres_protocolos.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/documento/clipboard_varno.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_programa.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/superposiciones/selector_rect.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {
std::atomic<bool> modo_desarrollador{false};
std::atomic<const TFabricaOpciones*> fabrica_opciones{nullptr};

// The document's event sink: the real-time notices land in the viewer's PostMessage slot.
class TEventoDatosVisor : public TEventoDatos {
 public:
  explicit TEventoDatosVisor(TVisor_Varnoxis* v) : visor(v) {}
  bool Post_Message(unsigned a, uintptr_t b, uintptr_t c) override { return visor->PostMessage(a, b, c); }
  bool Post_MessageNew(unsigned a, uintptr_t b, uintptr_t c) override { return visor->PostMessage(a, b, c); }
  TVisor_Varnoxis* visor;  // not owned
};
}  // namespace

bool TVisor_Varnoxis::error_opengl_mostrado = false;

void Enlaza_Fabrica_Opciones(const TFabricaOpciones* fabrica) { fabrica_opciones.store(fabrica); }

TVisor_Varnoxis_Comun* Comun_Visor(TVisor_Varnoxis* visor) { return visor; }
TVisor_Escritorio* Escritorio_Visor(TVisor_Varnoxis* visor) { return visor; }

void Enlaza_Modo_Desarrollador_Visor() {
  Enlaza_Modo_Desarrollador([] { return modo_desarrollador.load(); });
}

void Set_Modo_Desarrollador(bool on) {
  modo_desarrollador.store(on);
  Enlaza_Modo_Desarrollador_Visor();
}

namespace {
// Every viewer made leaves the program's version in the main log.
void Registra_Version() {
  Calcula_Hora_Local();
  DString version, linea;
  GetSWVersion(version);
  linea.Dsprintf("***** VERSION Varnoxis LAND %s *****", version.c_str());
  RegistraComun(linea.c_str(), false);
}
}  // namespace

TVisor_Varnoxis::TVisor_Varnoxis() {
  crono_fps.Llena(GetTickCountAdv());
  moviles_en_fijos = true;
  Registra_Version();
}

TVisor_Varnoxis::TVisor_Varnoxis(IDC_Varnoxis& v) : TVisor_Escritorio(v) {
  crono_fps.Llena(GetTickCountAdv());
  moviles_en_fijos = true;
  Registra_Version();
}

TVisor_Varnoxis::~TVisor_Varnoxis() {
  Libera_Edicion();
  Libera_Leyenda();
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
  Actu_Ajuste_Cambiado(clave);
  return true;
}

TConfigManagerMain* TVisor_Varnoxis::GetConfigManagerMain(bool crear) {
  if (!opciones && crear && (fabrica = fabrica_opciones.load())) opciones = fabrica->crea(this);
  return opciones;
}

bool TVisor_Varnoxis::Verifica_Objeto(const TElementoGPS* e) const {
  if (!e) return false;
  if (e == this || e == &linea_medicion) return true;
  // The road alternatives are the viewer's own, and the camera may glide to them.
  if (alternativas && e == alternativas) return true;
  if (polilineas_editando && (e == polilineas_editando || polilineas_editando->Busca_Elemento_GPS(*e))) return true;
  if (datos) {
    if (e == &datos->Multiple() || e == &datos->simulador || e == datos->GetLoadedElements()) return true;
    if (TElementoGPS* dispositivos = datos->GetStorage())
      if (e == dispositivos || dispositivos->Busca_Elemento_GPS(*e)) return true;
  }
  if (editor_track && Dibujando_Track() &&
      (e == editor_track || editor_track->Polilineas().Busca_Elemento_GPS(*e) || e == &editor_track->Polilineas()))
    return true;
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
  // The program's start may have opened them already: a second opening would unload and map
  // the libraries and their dependencies again.
  DString error_plugins;
  ListaMapasPlugIn.Completa(error_plugins, nullptr, plugins_tras_ventana);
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

bool TVisor_Varnoxis::Muestra_Graficas(TElementoGPS* e) {
  return fn_Muestra_Graficas && fn_Muestra_Graficas(ctx_GUI, e);
}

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
  if (!datos) return lista.Numero();
  if (!datos->GetLoadedElements()) datos->SetLoadedElements(new TLoadedElements(datos));
  lista.Anyade(*datos->GetLoadedElements());
  if (datos->GetStorage()) lista.Anyade(*datos->GetStorage());
  if (Modo_Desarrollador()) {
    lista.Anyade(ListaMapasPlugIn);
    TConfigManagerMain* raiz = GetConfigManagerMain(true);
    TElementoGPS* arbol = raiz && fabrica && fabrica->elemento ? fabrica->elemento(raiz) : nullptr;
    if (arbol && arbol->TieneHijos()) lista.Anyade(*arbol);
  }
  return lista.Numero();
}

int TVisor_Varnoxis::Numero() const { return 4; }

TElementoGPS* TVisor_Varnoxis::ElemN(int n) {
  if (!datos) return nullptr;
  switch (n) {
    case 0: return &datos->charts;
    case 1: return &datos->vuelos;
    case 2: return &datos->balizas;
    case 3: return &datos->rutas;
    default: return nullptr;
  }
}

// ------------------------------------------------------------------------------ element and commands

bool TVisor_Varnoxis::Ejecuta_Comanda_ObjD(TComandasVarnoxis c, const char* param, bool forzar) {
  // Reached anyway while greyed (a key, a script): the reason its item shows is said.
  DString motivo;
  if (Motivo_Desactivada(c, motivo, param)) {
    if (datos) datos->MessageBoxGPS(motivo.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 0x40, 0, nullptr);
    return true;
  }
  return Ejecuta_Comanda_Obj(c, datos ? datos->GetElemSelect() : nullptr, forzar, param, -1);
}

void TVisor_Varnoxis::Obten_Campos_Props(TCampos& campos) {
  campos.Anyade(CAMPOVARNOXIS_version);
  campos.Anyade(CAMPOVARNOXIS_plugins_mapas);
}

bool TVisor_Varnoxis::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  for (int c : {Command_Popup_Vistas_Ver_Propiedades, Command_Archivo_Opciones, Command_Archivo_GuardarTodo,
                Command_Archivo_Clear_All_b})
    menu.Anyade_Comanda(c);
  return true;
}

bool TVisor_Varnoxis::IsReadOnlyElement(const TElementoGPS* e) const {
  return e && e->Tipo() == TIPO_OBJ_POLILINEA && estado != 17;
}

bool TVisor_Varnoxis::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) {
  if (!datos) return false;
  const int tipo = hijo.Tipo();
  if (pos.rechazable && (tipo == TIPO_OBJ_TRACK || tipo == TIPO_OBJ_RUTA || tipo == TIPO_OBJ_BALIZAS)) {
    TElementoGPS* copia = datos->CreaElementoGPS(tipo, nullptr);
    if (!copia) return false;
    TPosInsertaHijo sin_copia = pos;
    sin_copia.rechazable = false;
    if (!hijo.Clonate((TTipoObjetoGPS)tipo, copia) || !Inserta_Hijo(*copia, sin_copia, error)) {
      delete copia;
      return false;
    }
    return true;
  }
  if (pos.rechazable && tipo != TIPO_OBJ_POLILINEA) return false;
  switch (tipo) {
    case TIPO_OBJ_TRACK: return datos->vuelos.Inserta_Hijo(hijo, pos, error);
    case TIPO_OBJ_RUTA: return datos->rutas.Inserta_Hijo(hijo, pos, error);
    case TIPO_OBJ_BALIZAS: return datos->balizas.Inserta_Hijo(hijo, pos, error);
    case TIPO_OBJ_POLILINEA: {
      TMapa* unico = datos->charts.Numero() == 1 ? dynamic_cast<TMapa*>(datos->charts.ElemN(0)) : nullptr;
      if (unico && unico->Es_Vectorial()) return unico->Inserta_Hijo(hijo, pos, error);
      return datos->vuelos.Inserta_Hijo(hijo, pos, error);
    }
    default: return false;
  }
}

namespace {

// The view works in its fixed plane projection: positions are plane metres there.
bool Plano_Metrico(IDC_Varnoxis* v) { return v && v->ProyeccionFija; }

}  // namespace

bool TVisor_Varnoxis::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  v.texto = "";
  v.numero = 0;
  v.unidad = 0;
  const TPuntoCoord puntero = datos ? datos->flota.coord_raton : TPuntoCoord();
  bool completo = false;
  switch (campo) {
    case CAMPOGPS_coordenadas_raton:
      if (Plano_Metrico(vista) && vista->Proyeccion()) {
        vector2D q;
        if (vista->Proyeccion()->Coords_a_Proyeccion(puntero, q, -1)) v.texto << (int)q.x << " , " << -(int)q.y;
      } else {
        puntero.Coord_a_String(v.texto, false, -1);
      }
      completo = true;
      break;
    case CAMPOGPS_altura_raton: {
      const float h = datos ? datos->Altura_Suelo(puntero, false, -20000) : -20000;
      if (h == -20000) {
        v.texto = "?";
        completo = true;
      } else if (!Plano_Metrico(vista)) {
        v.numero = h;
      }
      break;
    }
    case CAMPOGPS_direccion_raton:
    case CAMPOGPS_velocidad_permitida: {
      TGeoCode g;
      const float radio = vista ? 3 * vista->EscalaMpix() : 0;
      // With the address index (16): the house number, town and postcode of the road.
      if (datos && datos->charts.Coords_a_Geocode(puntero, radio, g, 16, 0, vista ? vista->EscalaMpix() : 0, -1)) {
        if (campo == CAMPOGPS_direccion_raton) {
          g.A_StrTot(v.texto, false);
        } else {
          v.numero = g.distancia;
        }
      }
      if (campo == CAMPOGPS_velocidad_permitida && v.numero < 0.1) {
        v.numero = 0;
        v.texto = "";
        completo = true;
      }
      break;
    }
    case CAMPOMAP_memoria_lista:
      v.numero = datos ? datos->Indice().Memoria_Lista_Mapas() / 1e6 : 0;
      v.texto << v.numero << " MB";
      completo = true;
      break;
    case CAMPO3D_rumbo_camara: {
      double r = vista ? -vista->rumbo : 0;
      const double dos_pi = 6.283185307179586;
      r = std::fmod(r, dos_pi);
      if (r < 0) r += dos_pi;
      v.numero = r;
      break;
    }
    case CAMPO3D_inclinacion_camara: v.numero = vista ? vista->anguloX : 0; break;
    case CAMPO3D_altura_camara: v.numero = vista ? vista->ojo.z : 0; break;
    case CAMPO3D_distancia_camara: v.numero = vista ? vista->distanciaOjo : 0; break;
    case CAMPO3D_fotogramas_segundo: {
      const float fps = crono_fps.FramesPorSeg();
      if (fps > 0.01f) {
        v.numero = fps;
        v.texto << fps;
      } else {
        const int n = tiempo_pintado > 0 ? (int)(1000.0 / tiempo_pintado) : 0;
        v.numero = n;
        v.texto << n << " f/s";
      }
      completo = true;
      break;
    }
    case CAMPO3D_ms_fotograma:
      v.numero = tiempo_pintado;
      v.texto << tiempo_pintado;
      completo = true;
      break;
    case CAMPOVARNOXIS_version:
      GetSWVersion(v.texto);
      break;
    case CAMPOVARNOXIS_plugins_mapas:
      v.texto = ListaMapasPlugIn.Descripcion();
      completo = true;
      break;
    case CAMPOVARNOXIS_datum:
      if (Datums.Existe(Config.coordenadas.Datum.Get())) Datums.Obten_Str(v.texto, Config.coordenadas.Datum.Get());
      break;
    default:
      return datos && datos->Retorna_Val_Campo_Global2(campo, v, p);
  }
  if (!completo) Prepara_String_Campo(campo, v, p);
  return true;
}

// ------------------------------------------------------------------------------ small operations

void TVisor_Varnoxis::Init_Nombres() {
  nombre = Texto_Idioma("DirizAVE", 1).c_str();
  if (datos) datos->Init_Nombres();
}

int64_t TVisor_Varnoxis::GetMemoriaUsada() {
  if (!datos) return (int64_t)sizeof(*this);
  return datos->Memoria_Usada() + datos->Undo().MemoriaUsada() + (int64_t)sizeof(*this);
}

bool TVisor_Varnoxis::VueloPintable(TVolGPS& track) {
  if (datos && Config.tiempo_real.Select_Pintar_Track_MovingMap.Get() == 1 && datos->flota.MovilSeleccionado() &&
      datos->flota.Movil_Grabando(&track))
    return datos->flota.MovilSeleccionado()->track == &track;
  return track.IsVisible();
}

void TVisor_Varnoxis::Datos_Modificados_Ex(TElementoGPS*) {
  Verifica_Camara_Exclava();
  if (objeto_senyalado && !Verifica_Objeto(objeto_senyalado)) objeto_senyalado = nullptr;
}

void Enlaza_Modos_Uso_Visor() {
  Enlaza_Modos_Uso_Programa();
  Enlaza_Modo_Uso_Mar_Comandas([] { return TipoPrograma == 4; });
}
