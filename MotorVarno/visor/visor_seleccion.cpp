// The selection (held by the document), the previous-zoom stack and the dialog-state stack
// that lets a host whose dialogs answer later resume an operation at its next step.
#include <cmath>
#include <cstdlib>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/vista/idc_gps.h"

// ------------------------------------------------------------------------------ previous zooms

void TPilaZoomsPrevios::Empila(const TPuntoCoord& centro, const float& escala) {
  if (Numero() > 100) Elimina(0);
  TVistaZoomPrevio v;
  v.centro = centro;
  v.escala = escala;
  Anyade(v);
}

bool TPilaZoomsPrevios::Desenpila(TPuntoCoord& centro, float& escala) {
  int n = Numero();
  if (n == 0) return false;
  centro = (*this)[n - 1].centro;
  escala = (*this)[n - 1].escala;
  Elimina(n - 1);
  return true;
}

bool TVisor_Varnoxis_Comun::Click_Command_Vistas_Zoom_Previo() {
  TPuntoCoord c;
  float s = 0;
  if (!pila_zooms.Desenpila(c, s)) return false;
  // Views pushed while the window was laid out may equal the one shown: going back to them
  // would change nothing, so the first one that differs is taken.
  TPuntoCoord ahora;
  while (vista && GetCoordCentral(ahora)) {
    TPointIG a, b;
    const bool igual = std::fabs(s - vista->escala) <= 1e-3f * std::fabs(vista->escala) && vista->cvar(ahora, a) &&
                       vista->cvar(c, b) && std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
    if (!igual) break;
    if (!pila_zooms.Desenpila(c, s)) {
      Actu_Checks_Global();
      return false;
    }
  }
  if (vista) vista->Posiciona_Centro_y_Escala(c, s);
  if (pila_zooms.Numero() == 0) Actu_Checks_Global();
  Invalidate(&InvTodo);
  return true;
}

// ------------------------------------------------------------------------------ selection

TElementoGPS* TVisor_Varnoxis_Comun::GetObjetoSeleccionado() {
  if (!datos) return nullptr;
  if (datos->Multiple().seleccionados.Numero() >= 2) return &datos->Multiple();
  return datos->GetElemSelect();
}

void TVisor_Varnoxis_Comun::SetObjetoEditando(TElementoGPS* e) {
  if (datos) datos->elem_edit = e;
}

TElementoGPS* TVisor_Varnoxis_Comun::GetObjetoEditando() { return datos ? datos->elem_edit : nullptr; }

void TVisor_Varnoxis_Comun::SetObjetoSenyalado(TElementoGPS* e, int64_t indice) {
  objeto_senyalado = e;
  indice_senyalado = indice;
}

void TVisor_Varnoxis_Comun::SetObjetoSeleccionado(TElementoGPS* e) {
  // The GUI's own selection events come back here while a change runs: they are ignored.
  static bool cambiando = false;
  if (cambiando || !datos) return;
  if (e == datos->GetElemSelect()) return;
  cambiando = true;
  datos->SetElemSelect(e);
  objeto_senyalado = nullptr;
  if (e && e != &datos->Multiple()) datos->Multiple().seleccionados.Vacia(false);
  Evento_Objeto_Seleccionado();
  Invalidate(nullptr);
  cambiando = false;
}

void TVisor_Varnoxis_Comun::SetObjetosSeleccionados(VectorP<TElementoGPS>& lista) {
  if (!datos || lista.Numero() == 0) return;
  VectorP<TElementoGPS>& sel = datos->Multiple().seleccionados;
  if (lista.Numero() == 1) {
    sel.Vacia(false);
    if (lista.Existe(0)) SetObjetoSeleccionado(&lista[0]);
    return;
  }
  bool iguales = sel.Numero() == lista.Numero();
  for (int i = 0; iguales && i < lista.Numero(); i++)
    iguales = sel.Existe(i) && lista.Existe(i) && &sel[i] == &lista[i];
  if (iguales) return;
  sel.Vacia(false);
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i)) sel.Anyade(lista[i]);
  datos->SetElemSelect(&datos->Multiple());
  Evento_Objeto_Seleccionado();
}

bool TVisor_Varnoxis_Comun::SetFocus_Objeto_Coords(const TPointIG& p, bool flag) {
  int64_t sub = -1;
  TElementoGPS* e = Busca_Objeto_en(p, sub, flag);
  objeto_senyalado = e;
  indice_senyalado = sub;
  TElementoGPS* antes = datos ? datos->GetElemSelect() : nullptr;
  int64_t indice_antes = indice_seleccionado;
  if (e == antes && sub == indice_seleccionado) return false;
  if (polilineas_editando && modo_edicion != 0 && e != antes) return false;
  if (polilineas_editando && e && e->Tipo() == TIPO_OBJ_POLILINEA) {
    SetObjetoSeleccionado(e);
    indice_seleccionado = sub;
  }
  if (estado != 23) {
    SetObjetoSeleccionado(e);
    indice_seleccionado = sub;
  }
  if ((datos && datos->GetElemSelect() != antes) || indice_seleccionado != indice_antes) Invalidate(nullptr);
  punto_click = p;
  return true;
}

bool TVisor_Varnoxis_Comun::Seleccionado_Tipo(int tipo) {
  TElementoGPS* e = datos ? datos->GetElemSelect() : nullptr;
  return e && e->Tipo() == tipo;
}

bool TVisor_Varnoxis_Comun::Click_Command_Popup_Vistas_Ver_Propiedades(TElementoGPS* e) {
  if (!e) e = GetObjetoSeleccionado();
  return Muestra_Propiedades(e, false, -1, false, nullptr);
}

// ------------------------------------------------------------------------------ dialog states

void TVisor_Varnoxis_Comun::PushDlgStats(EDlgStatVisor estado_nuevo, TElementoGPS* e, const char* texto) {
  TElemPilaDlgStats s;
  s.estado = estado_nuevo;
  s.elemento = e;
  s.texto = texto ? texto : "";
  pila_dlg_stats.Anyade(s);
}

TElementoGPS* TVisor_Varnoxis_Comun::PopDlgStats2(EDlgStatVisor& estado_sacado) {
  int n = pila_dlg_stats.Numero();
  if (n == 0) {
    estado_sacado = DLG_NINGUNO;
    return nullptr;
  }
  TElemPilaDlgStats& s = pila_dlg_stats[n - 1];
  estado_sacado = s.estado;
  texto_dlg = s.texto;
  TElementoGPS* e = s.elemento;
  pila_dlg_stats.Elimina(n - 1);
  return e;
}

void TVisor_Varnoxis_Comun::PopDlgStats() {
  TElementoGPS* e = PopDlgStats2(estado_dlg);
  switch (estado_dlg) {
    case DLG_GUARDAR:
      SaveFile(e, false);
      break;
    case DLG_PREGUNTA_GUARDAR:
      AskSaveCloseFile(e);
      break;
    case DLG_LIMPIAR_TODO_HOOK:
      Clear_All_2(true);
      if (fn_PopDlgStats) fn_PopDlgStats(ctx_PopDlgStats);
      break;
    case DLG_LIMPIAR_TODO:
      Clear_All_2(false);
      break;
    case DLG_ABRIR_NOMBRE: {
      DString nombre(texto_dlg);
      Abre_Archivo_Dlg(nombre.c_str());
      break;
    }
    default:
      break;
  }
}

void TVisor_Varnoxis_Comun::CancelDlgStats() {
  pila_dlg_stats.Vacia(true);
  estado_dlg = DLG_NINGUNO;
}

bool TVisor_Varnoxis_Comun::Show_Dialog_Input(const char* prompt, const char* titulo, const char* defecto,
                                              bool& preguntado, int tipo) {
  preguntado = false;
  if (!fn_Dialog_Input) return false;
  fn_Dialog_Input(ctx_Dialog_Input, titulo, prompt, defecto, tipo, 0);
  preguntado = true;
  return true;
}

void TVisor_Varnoxis_Comun::EndInputTextC(int resultado, const char* texto) {
  if (resultado == 1 && estado_dlg == DLG_DEBUG) {
    DString linea("Debug Input: ");
    linea << (texto ? texto : "");
    RegistraComun(linea.c_str(), false);
  }
  if (resultado == 1 && estado_dlg == DLG_REDUCIR_PUNTOS && texto) {
    TElementoGPS* e = objeto_dlg;
    objeto_dlg = nullptr;
    estado_dlg = DLG_NINGUNO;
    Reduce_Puntos_Track(e, std::atoi(texto));
    return;
  }
  // The element asked about may have gone while the question was open.
  TElementoGPS* e = objeto_dlg && Verifica_Objeto(objeto_dlg) ? objeto_dlg : nullptr;
  EDlgStatVisor pendiente = estado_dlg;
  objeto_dlg = nullptr;
  estado_dlg = DLG_NINGUNO;
  if (resultado == 1) {
    switch (pendiente) {
      case DLG_TRACK_A_RUTA: Click_Command_Popup_Vuelos_Convert_Ruta2(e, texto); return;
      case DLG_VELOCIDAD_TIEMPOS: Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel2(e, texto); return;
      case DLG_NUEVO_FICHERO_WPT: Click_Command_Waypoints_Archivo_Nuevo_paso2(texto); return;
      case DLG_NUEVA_RUTA: Click_Command_Rutas_Crear_Dlg_paso2(texto); return;
      case DLG_RUTA_AQUI: Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(e, texto); return;
      case DLG_ANGULO_GIRO: Click_Command_Vistas_Girar_paso2(texto); return;
      default: break;
    }
  }
  // The other steps belong to operations not built here: their states only end.
  objeto_dlg = nullptr;
  estado_dlg = DLG_NINGUNO;
}

void TVisor_Varnoxis_Comun::OnCommandFoced(TCallbackVarno* callback) {
  if (callback) Ejecuta_Comanda_Obj(callback->comanda, callback->elemento, false, "/force=1", -1);
}

int TVisor_Varnoxis_Comun::ClosePagesUI(int pagina) {
  return fn_ClosePagesUI ? fn_ClosePagesUI(ctx_ClosePagesUI, pagina) : 0;
}
