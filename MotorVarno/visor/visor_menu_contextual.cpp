// The commands that act on one element of the document (tracks, routes, waypoint files, any
// file element, groups, the edited point) and the context menu of an element or of the map.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/graficas/tramo_track.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

DString Titulo_Visor_Contextual() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

// A file of the waypoint folder with that name and extension.
TStringNomFitx Fichero_Wpts(const char* nombre, const char* extension) {
  DString f = Config.GetDirWpts(false);
  // The slash is added just when the folder lacks it: "/data/wpts" and "/data/wpts/" both give
  // "/data/wpts/costa.wpt" for the name "costa". With no folder configured the name stays
  // relative.
  if (f.strlen() && f.c_str()[f.strlen() - 1] != '/') f << "/";
  f << nombre << "." << extension;
  return TStringNomFitx(f.c_str());
}

// The number a dialog answered; fallback for none.
long Numero_Texto(const char* texto, long fallback) {
  // Reads the leading number and ignores what follows, so "12 points" gives 12. fin equal to texto
  // means that no digit was read, as in "abc" or an empty text, and gives the fallback.
  if (!texto) return fallback;
  char* fin = nullptr;
  long n = std::strtol(texto, &fin, 10);
  return fin == texto ? fallback : n;
}

}  // namespace

// ------------------------------------------------------------------------------ tracks

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Invertir(TElementoGPS* e) {
  TVolGPS* t = Track_De(e);
  if (!t) return;
  t->Invertir();
  Modificado_Objetos(false, t);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_vuelos_Eliminar_Aberrantes(TElementoGPS* e) {
  TVolGPS* t = dynamic_cast<TVolGPS*>(e);
  if (!t) return;
  t->Elimina_Puntos_Aberrantes();
  Modificado_Objetos(false, t);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin(TElementoGPS* e) {
  TVolGPS* t = dynamic_cast<TVolGPS*>(e);
  // The question about a signed track comes before the undo entry, so a refusal leaves no entry
  // for a change that was not made. The entry in turn must come before the removal, as it has to
  // hold the track as it was.
  if (!t || !datos || !datos->Pregunta_Firma_Editable(*t, false)) return;
  datos->Undo().Empila(*t, UNDO_ELEM_MODIFICADO, false);
  t->Elimina_Parado_Despegue_Aterrizaje(false);
  Modificado_Objetos(false, t);
  datos->MessageBoxGPS(Texto_Idioma("Vuelos", 120, "The stops at the start and at the end were removed.").c_str(),
                       Titulo_Visor_Contextual().c_str(), 0x1040, 0, nullptr);
}

namespace {
// The questions before the speed: replace the present times, edit a signed track. The track
// when both were answered yes.
TVolGPS* Track_Para_Tiempos(TDatos_Varnoxis* datos, TElementoGPS* e) {
  TVolGPS* t = dynamic_cast<TVolGPS*>(e);
  if (!t || !datos) return nullptr;
  // A track flagged as having no times, or lasting no more than 1, has nothing worth keeping, so
  // the replacement is not asked about.
  if (!t->sin_tiempos && t->Duracion() > 1) {
    DString pregunta = Texto_Idioma("Vuelos", 223, "The track already has times. Replace them?");
    if (datos->MessageBoxGPS(pregunta.c_str(), Titulo_Visor_Contextual().c_str(), 4, 0, nullptr) != 6) return nullptr;
  }
  return datos->Pregunta_Firma_Editable(*t, false) ? t : nullptr;
}
}  // namespace

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel_Sinc(TElementoGPS* e) {
  TVolGPS* t = Track_Para_Tiempos(datos, e);
  // This variant waits for the answer: texto goes in as the proposed value, comes back as what the
  // user typed, and the times are assigned in the same call. Without an input hook nothing
  // happens.
  if (!t || !fn_Execute_Dialog_Input) return;
  DString texto;
  texto << t->NumeroPuntos();
  if (fn_Execute_Dialog_Input(ctx_Execute_Dialog_Input, Texto_Idioma("DirizAVE", 5, "Speed").c_str(),
                              Titulo_Visor_Contextual().c_str(), texto))
    Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel2(t, texto.c_str());
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel(TElementoGPS* e) {
  TVolGPS* t = Track_Para_Tiempos(datos, e);
  if (!t) return;
  DString defecto;
  defecto << t->NumeroPuntos();
  // This variant does not wait. It shows the question and returns; the answer is meant for
  // Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel2.
  bool preguntado = false;
  Show_Dialog_Input(Texto_Idioma("DirizAVE", 5, "Speed").c_str(), Titulo_Visor_Contextual().c_str(), defecto.c_str(), preguntado, 1);
  if (!preguntado) return;
  // The pending question and its track are noted for when the answer arrives. This happens once
  // the dialog is really shown, so a failed attempt does not disturb the state of another
  // question.
  estado_dlg = DLG_VELOCIDAD_TIEMPOS;
  objeto_dlg = t;
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel2(TElementoGPS* e, const char* texto) {
  TVolGPS* t = dynamic_cast<TVolGPS*>(e);
  if (!t || !texto) return;
  // The typed number is in the user's speed unit and is converted to metric. atof gives 0 for a
  // text that is not a number, and the test below refuses that together with negative and infinite
  // values.
  double v = Unidades.Convierte_a_Metrico(std::atof(texto), (TEnumTipoMagnitudes)3, -1);
  // A text that is not a speed leaves the times as they are.
  if (!std::isfinite(v) || v <= 0) return;
  TTempsUTC ahora;
  ahora.Set_Ahora();
  t->Asigna_Fecha_Velocidad(ahora, v);
  Modificado_Objetos(false, t);
}

// Deletes a segment given either as an element of its own or as the selected point of a track.
// Both cases end in the same pair: the track and a point index within it.
void TVisor_Varnoxis_Comun::Click_Command_Popup_Tramos_Eliminar(TElementoGPS* e, const char* param) {
  if (!datos) return;
  TVolGPS* t = nullptr;
  int indice = -1;
  if (e && e->Tipo() == TIPO_OBJ_TRAMO_TRACK) {
    // The comma joins the two assignments under the one if, so a failed cast changes neither and
    // the null track ends the command below.
    TTramoTrack* tramo = dynamic_cast<TTramoTrack*>(e);
    if (tramo) t = tramo->Vol, indice = tramo->PuntoIni;
  } else {
    t = Track_De(e);
    indice = (int)indice_seleccionado;
  }
  if (!t) return;
  // "/force=1" anywhere in the parameter skips the question, for callers that cannot or need not
  // ask. Otherwise any answer other than 6, the yes, cancels.
  if (!param || !std::strstr(param, "/force=1")) {
    DString pregunta = Texto_Idioma("Vuelos", 215, "Delete this segment of the track?");
    if (datos->MessageBoxGPS(pregunta.c_str(), Titulo_Visor_Contextual().c_str(), 0x24, 0, nullptr) != 6) return;
  }
  // A track that is being recorded is changed through its mobile, which is told the index; no undo
  // entry is made here in that case.
  if (TDatosMovilMovingMap* grabando = datos->flota.Movil_Grabando(t)) {
    grabando->Eliminando_Tramo(indice);
  } else {
    datos->Undo().Empila(*t, UNDO_ELEM_MODIFICADO, false);
    // The lock covers the removal alone and is released at the closing brace, before the views are
    // told. The undo entry is made ahead of it, while the segment is still there.
    TThreadBlockElem bloqueo(*t, true, "Tramos_Eliminar");
    t->Elimina_Tramo(indice);
  }
  Modificado_Objetos(false, t);
}

// Splits the selected track at the selected point, in the same order as the other edits:
// permission, undo entry, change, notice.
void TVisor_Varnoxis_Comun::Set_Cambio_Tramo_Aqui() {
  TVolGPS* t = Track_De(GetObjetoSeleccionado());
  if (!t || !datos->Pregunta_Firma_Editable(*t, false)) return;
  datos->Undo().Empila(*t, UNDO_ELEM_MODIFICADO, false);
  t->Crea_Nuevo_Tramo((int)indice_seleccionado);
  Modificado_Objetos(false, t);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Tramos_Cambiar_Aqui(TElementoGPS*) {
  Set_Cambio_Tramo_Aqui();
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Convert_Ruta(TElementoGPS* e) {
  TVolGPS* t = Track_De(e);
  if (!t) return;
  bool preguntado = false;
  // Same two-step question as for the speed: the answer, 10 if the user keeps the proposal, goes
  // to Click_Command_Popup_Vuelos_Convert_Ruta2.
  Show_Dialog_Input(Texto_Idioma("Rutas", 36, "Number of route points").c_str(), Titulo_Visor_Contextual().c_str(), "10", preguntado, 2);
  if (!preguntado) return;
  estado_dlg = DLG_TRACK_A_RUTA;
  objeto_dlg = t;
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Convert_Ruta2(TElementoGPS* e, const char* texto) {
  TVolGPS* t = Track_De(e);
  if (!t) return;
  // A text without a number counts as 3, the smallest route asked for.
  long n = Numero_Texto(texto, 3);
  // More route points than the track has points asks nothing more of the reduction.
  long tope = t->NumeroPuntos() > 3 ? t->NumeroPuntos() : 3;
  // Clamped to between 3 and the track's own count. For a track of 8 points, "1" gives 3 and "10"
  // gives 8. tope is at least 3 even for a shorter track, so the two limits cannot cross.
  if (n < 3) n = 3;
  if (n > tope) n = tope;
  datos->Convierte_Track_a_Ruta(*t, 5, (double)n);
  // The whole set of routes is announced as changed, not the track, which stays as it was.
  Modificado_Objetos(false, &datos->rutas);
  Invalidate(&InvTodo);
}

// With a parameter it chooses the field that colours the tracks; without one it switches the
// colouring off and on again. A negative field means off: from 4, the first call stores 4 in
// ColorearOld and sets -1, the second brings 4 back. A parameter that is not a number also
// switches it off.
void TVisor_Varnoxis_Comun::Click_Command_Vuelos_ColorVariable(const char* param) {
  if (param && *param) {
    Config.campos.Campos_Colorear = (int)Numero_Texto(param, -1);
  } else if (Config.campos.Campos_Colorear.Get() < 0) {
    Config.campos.Campos_Colorear = Config.campos.ColorearOld.Get();
  } else {
    Config.campos.ColorearOld = Config.campos.Campos_Colorear.Get();
    Config.campos.Campos_Colorear = -1;
  }
  // The viewer works with its own copy of the field, so it has to be refreshed before the repaint
  // is asked for.
  campo_color_variable = Config.campos.Campos_Colorear.Get();
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Vuelos_Pause() {
  int e = Estado_Play();
  // Pausing makes sense just for a playback in one of the states 1 to 5; in any other the command
  // does nothing.
  if (!datos || e < 1 || e > 5) return;
  TAnimador09& a = datos->animador;
  // Switches between paused and running. Rewind and fast forward end in both directions, so
  // playback resumes in the normal way, and the speed is updated before the timer starts again.
  a.pausado = !a.pausado;
  a.rebobinando = false;
  a.avance_rapido = false;
  Actu_VideoPlay_Speed();
  if (!a.pausado) StartTimerPlay(true);
}

void TVisor_Varnoxis_Comun::Salta_Punto_Reproduccion(bool adelante) {
  TVolGPS* t = datos ? dynamic_cast<TVolGPS*>(datos->animador.animado) : nullptr;
  if (!t) return;
  TTempsUTC& reloj = datos->animador.reloj;
  // The old time is kept because the jump functions change the clock in place and their result is
  // not used here: an unchanged clock is the sign that there was nowhere to go.
  const double antes = reloj.Segs1970();
  // The next or previous marked point or segment; a track without them steps to the next or
  // previous recorded point.
  adelante ? t->FF_Next(reloj) : t->Rew_Previus(reloj);
  const int n = t->NumeroPuntos();
  if (reloj.Segs1970() == antes && n > 0) {
    const int i = t->Posicion_Tiempo(reloj, false);
    int j = adelante ? i + 1 : i - 1;
    // Going back from between two points stops at the point just passed. If point i is at 100 s, a
    // clock at 103 goes to 100, but one at 100.2 is taken as standing on the point and goes to i -
    // 1. Without the half second, small clock differences would hold it at the same point.
    if (!adelante && t->PuntoExiste(i) && t->Temps_Punt_UTC(i).Segs1970() < antes - 0.5) j = i;
    // A clock outside the track comes to its nearer end.
    if (i < 0) j = antes < t->Temps_Punt_UTC(0).Segs1970() ? 0 : n - 1;
    // j may be one before the first point or one past the last; PuntoExiste decides whether it can
    // be used. If it cannot, the clock stays and the message below is shown.
    if (t->PuntoExiste(j)) reloj = t->Temps_Punt_UTC(j);
  }
  if (reloj.Segs1970() == antes) {
    // At the end it goes to: said, rather than nothing seen.
    datos->MessageBoxGPS(Texto_Idioma("Menu", adelante ? 659 : 658).c_str(), Titulo_Visor_Contextual().c_str(), 0x40, 0,
                         nullptr);
    return;
  }
  // The mobile goes where the clock now is, paused too, and the view to it when it lies
  // outside.
  const bool pausado = datos->animador.pausado;
  // The pause is lifted for a single tick, so that the timer handler places the mobile at the new
  // time, and the earlier state is put back right after.
  datos->animador.pausado = false;
  EvTimer_Play(0);
  datos->animador.pausado = pausado;
  // Looked up again because the clock may have moved since i was computed. It serves both to
  // centre the view and for the point number.
  const int k = t->Posicion_Tiempo(reloj, false);
  TPuntoCoord* c = k >= 0 ? t->CoordPtr(k) : nullptr;
  TPointIG p;
  float escala = 0;
  TPuntoCoord centro;
  const TRectIG r = vista ? vista->GetClientRect() : TRectIG();
  // The left and top edges count as inside, the right and bottom ones do not. Without a view or a
  // point the result is false, and the condition below checks both again.
  const bool dentro = c && vista && vista->cvar(*c, p) && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
  if (c && vista && !dentro && vista->Get_Centro_y_Escala(centro, escala)) {
    // The present view is stored first, so the user can go back to it. The move keeps the scale
    // and changes the centre.
    Empila_Vista_Previa();
    vista->Posiciona_Centro_y_Escala(*c, escala);
  }
  // Which point it is, in the playback's field of the status bar.
  if (k >= 0) {
    // This t hides the track of the same name within the block. The index is shown counting from
    // 1: k = 0 in a track of 250 points reads "1 / 250".
    DString t = Texto_Idioma("Menu", 665);
    t << " " << (k + 1) << " / " << n;
    Muestra_Estado_Reproduccion(t.c_str());
  }
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis_Comun::Click_Command_Vuelos_Rew_Previous() { Salta_Punto_Reproduccion(false); }

void TVisor_Varnoxis_Comun::Click_Command_Vuelos_FF_Next() { Salta_Punto_Reproduccion(true); }

// ------------------------------------------------------------------------------ routes

TVolGPS* TVisor_Varnoxis_Comun::Copia_Ruta_a_Tracks(TRuta* ruta) {
  if (!ruta || !datos) return nullptr;
  // The new track belongs to this function until the document accepts it; if it is refused it must
  // be deleted here. After that the document holds it and the returned pointer is just for
  // reference.
  TVolGPS* t = new TVolGPS(&datos->vuelos);
  DString nombre("Track from ");
  nombre << ruta->nombre.nom_fitx_sinext().c_str() << ".trk";
  t->nombre = nombre.c_str();
  datos->Convierte_Ruta_a_Track(*ruta, *t, true);
  if (!datos->Anyade_Objeto(*t)) {
    delete t;
    return nullptr;
  }
  Modificado_Objetos(false, t);
  t->TeModifique();
  // The name was made up here, not chosen by the user, so the flag is set. The functions below
  // that receive a name clear the same flag.
  t->flags |= FLAG_ELEM_GUARDAR_COMO;
  return t;
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Rutas_Convert_a_Track(TElementoGPS* e) {
  Copia_Ruta_a_Tracks(Ruta_De(e));
}

void TVisor_Varnoxis_Comun::Click_Command_Rutas_Crear_Dlg_paso2(const char* nombre) {
  if (!datos) return;
  // Without a name the route keeps what its constructor gave it, flag included. It is handed over
  // to the set of routes and not deleted here.
  TRuta* ruta = new TRuta(&datos->rutas);
  if (nombre && *nombre) {
    ruta->nombre = Fichero_Wpts(nombre, "rte");
    ruta->flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
  }
  datos->rutas.Anyade(*ruta);
  Modificado_Objetos(false, ruta);
}

// ------------------------------------------------------------------------------ waypoint files

void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Archivo_Nuevo() {
  Click_Command_Waypoints_Archivo_Nuevo_paso2(nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Archivo_Nuevo_paso2(const char* nombre) {
  if (!datos) return;
  TBalizas* b = new TBalizas(&datos->balizas);
  if (nombre && *nombre) {
    b->nombre = Fichero_Wpts(nombre, "wpt");
    b->flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
  }
  if (!datos->balizas.Anyade_Archivo_Balizas(*b)) {
    // A file of that name is loaded already.
    delete b;
    return;
  }
  // Making the file active is what sends new waypoints to it, as the message then tells the user.
  // It must follow the acceptance above: a refused file has been deleted and must not be left as
  // the active one.
  datos->balizas.activo = b;
  b->TeModifique();
  SetObjetoSeleccionado(b);
  Modificado_Objetos(false, b);
  datos->MessageBoxGPS(Texto_Idioma("Menu", 329, "New waypoints go to the new file.").c_str(), Titulo_Visor_Contextual().c_str(),
                       0x1000, 0, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Sort_By(TElementoGPS* e, const char* param) {
  TBalizas* b = dynamic_cast<TBalizas*>(e);
  if (!b || !param || !*param) return;
  TEnumCampo campo = (TEnumCampo)Numero_Texto(param, -1);
  // Sorting by distance needs a reference point, so the command stops here and is finished by
  // Click_Command_Waypoints_Sort_By_PROX_paso2. Without the host's list it goes on and uses the
  // centre of the view.
  if (campo == CAMPOBALIZA_distancia_proximidad && fn_Lista_Seleccion) {
    // The host lets the user pick the reference point and answers with it.
    fn_Lista_Seleccion(ctx_Lista_Seleccion, Texto_Idioma("Rutas", 42, "Distance from").c_str(), 4, 0);
    estado_dlg = DLG_ORDEN_PROXIMIDAD;
    objeto_dlg = b;
    return;
  }
  TPuntoCoord centro;
  bool hay = GetCoordCentral(centro);
  // The order before and after is compared by the addresses of the waypoints, which relies on
  // SortBy rearranging them rather than copying their contents from one to another.
  std::vector<const TBaliza*> antes;
  for (int i = 0; i < b->balizas.Numero(); i++)
    if (b->balizas.Existe(i)) antes.push_back(&b->balizas[i]);
  b->SortBy(campo, 1, hay ? &centro : nullptr);
  std::vector<const TBaliza*> despues;
  for (int i = 0; i < b->balizas.Numero(); i++)
    if (b->balizas.Existe(i)) despues.push_back(&b->balizas[i]);
  if (antes == despues) {
    // Nothing moved: said, rather than a file that looks untouched by the command.
    datos->MessageBoxGPS(Texto_Idioma("Menu", 675, "The waypoints are already in that order.").c_str(),
                         Titulo_Visor_Contextual().c_str(), 0x40, 0, nullptr);
    return;
  }
  // The new order is the file's own now: saved, it stays.
  b->TeModifique();
  Modificado_Objetos(false, b);
}

// Second half of the sort by distance, run with the point the user picked in place of the centre
// of the view.
void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Sort_By_PROX_paso2(TElementoGPS* e, const TPuntoCoord& punto) {
  TBalizas* b = dynamic_cast<TBalizas*>(e);
  if (!b) return;
  b->SortBy(713, 1, &punto);
  Modificado_Objetos(true, b);
}

void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Calcular_Alt_Todos() {
  if (!datos) return;
  if (datos->relieves.Numero() == 0) {
    // Without terrain there is nothing to take the altitudes from: said, not left silent.
    datos->MessageBoxGPS(Texto_Idioma("Menu", 645, "No elevation model covers the waypoints: open one first.").c_str(),
                         Titulo_Visor_Contextual().c_str(), 0x1010, 0, nullptr);
    return;
  }
  // Every waypoint file that takes changes: the active one may be the empty file new
  // waypoints go to, which would leave the others' waypoints without their altitudes.
  TVecBalizas& lista = datos->balizas;
  bool alguno = false;
  DString error;
  for (int i = 0; i < lista.ficheros.Numero(); i++) {
    if (!lista.ficheros.Existe(i)) continue;
    TBalizas& b = lista.ficheros[i];
    // Empty files would add nothing but a possible error, and read-only ones must not be changed.
    if (b.Numero() == 0 || b.EsSoloLectura()) continue;
    DString e;
    if (datos->CalculaAlturasWaypoints(b, e)) {
      alguno = true;
      Modificado_Objetos(false, &b);
    } else if (!error.strlen()) {
      // Just the first error is kept. It is shown when no file at all could be done; if at least
      // one succeeded, the others' errors are not reported.
      error = e;
    }
  }
  if (!alguno)
    datos->MessageBoxGPS(
        (error.strlen() ? error : Texto_Idioma("Menu", 645, "No elevation model covers the waypoints: open one first.")).c_str(),
        Titulo_Visor_Contextual().c_str(), 0x1010, 0, nullptr);
}

// ------------------------------------------------------------------------------ any element

void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Calcular_Altura_Suelo(TElementoGPS* e) {
  if (!e || !datos) return;
  DString texto;
  bool ok = datos->Calcula_Altura_Suelo(*e, this, texto, true, true);
  // Called whatever ok says, so the views also match the element after a failed calculation. The
  // text, if there is one, is shown in both cases with different message flags.
  Modificado_Objetos(false, e);
  if (texto.strlen()) datos->MessageBoxGPS(texto.c_str(), Titulo_Visor_Contextual().c_str(), ok ? 0x1040 : 0x1010, 0, nullptr);
}

namespace {
// Moves the element among its siblings, undoably; true when it moved.
bool Desplaza_Entre_Hermanos(TDatos_Varnoxis* datos, TElementoGPS* e, int paso) {
  // paso is -1 for up and 1 for down. The order belongs to the parent, so the undo entry is made
  // for the parent and not for the element that moves.
  TElementoGPS* padre = e ? e->Padre() : nullptr;
  if (!padre || !datos) return false;
  // Only an entry pushed here may be dropped again: the parent kind may take none.
  bool empilado = datos->Undo().Empila(*padre, UNDO_ELEM_MODIFICADO, false);
  if (padre->Desplaza_Orden_hijo(e, paso)) return true;
  // Reached when the element could not move. The entry pushed above is taken back, or the next
  // undo would appear to do nothing.
  if (empilado) datos->Undo().UndoCancel(*padre);
  return false;
}
}  // namespace

void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Subir(TElementoGPS* e) {
  if (Desplaza_Entre_Hermanos(datos, e, -1)) Modificado_Objetos(true, e);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Bajar(TElementoGPS* e) {
  if (Desplaza_Entre_Hermanos(datos, e, 1)) Modificado_Objetos(true, e);
}

void TVisor_Varnoxis_Comun::Click_Command_EditPol_Borra_Punto() {
  TElementoGPS* e = GetObjetoSeleccionado();
  if (e && datos) {
    // A deleted waypoint or point can be brought back.
    bool empilado = datos->Undo().Empila(*e, UNDO_ELEM_MODIFICADO, false);
    // After a deletion the selection steps back to the previous point: 5 becomes 4, and 0 becomes
    // -1, meaning none, which Tiene_Lo_Que_Edita then refuses. If nothing was deleted, the undo
    // entry is withdrawn.
    if (e->Elimina_SubObjeto((int)indice_seleccionado))
      indice_seleccionado--;
    else if (empilado)
      datos->Undo().UndoCancel(*e);
  }
  Invalidate(nullptr);
}

bool TVisor_Varnoxis_Comun::Tiene_Lo_Que_Edita(TComandasVarnoxis id) {
  // A point of the selected element: the one its click chose.
  if (id == Command_EditPol_Borra_Punto) return GetObjetoSeleccionado() && indice_seleccionado >= 0;
  return true;
}

void TVisor_Varnoxis_Comun::Click_Command_Conjuntos_Crear() {
  if (!datos) return;
  TConjuntoElemsGPS* g = datos->conjunto.CreaNuevo();
  if (!g) return;
  Datos_Modificados(&datos->conjunto);
  SetObjetoSeleccionado(g);
}

// ------------------------------------------------------------------------------ context menu

void TVisor_Varnoxis_Comun::SetMenuPopup1(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, TElementoGPS* e) {
  menu.Vacia(true);
  // Either of the two bits in 0x82 is enough. An edit menu skips the general commands and is also
  // offered while the viewer is empty, when other menus stay empty.
  const bool edicion = (flags & 0x82) != 0;
  if (EstaVacio() && !edicion) return;
  if (!edicion) {
    TVectorComandas nuevo;
    // On an existing waypoint the command that creates one at the click is left out.
    if (!e || e->Tipo() != TIPO_OBJ_BALIZA) nuevo.Anyade_Comanda(Command_Waypoints_Crea_Baliza_en_Click);
    nuevo.Anyade_Comanda(Command_Popup_Rutas_Empezar_Nueva_Aqui);
    nuevo.Anyade_Comanda(Command_Popup_Vuelos_Empezar_Track_Aqui);
    DString titulo = Texto_Idioma("Windows", 2, "&Nuevo");
    titulo << "..";
    menu.Anyade_Popup(titulo.c_str(), nuevo);
    menu.Anyade_Comanda(Command_Vistas_Click_Comand_Popup_Vistas_Buscar);
    // The same bit, 0x04, adds the 3D search here and drops the map frames at the end.
    if (flags & 0x04) menu.Anyade_Comanda(Command_Popup_Mapa3D_Buscar_Mejor);
    menu.Anyade_Comanda(Command_Popup_Mapas_Buscar_Mejor);
    menu.Anyade_Comanda(TVectorComandas::SEPARADOR);
    menu.Anyade_Comanda(Command_Rutas_Edicion_Ruta);
    if (e && (e->Tipo() == TIPO_OBJ_MAPA || e->Tipo() == TIPO_OBJ_RELIEVE)) {
      menu.Anyade_Comanda(Command_MovingMap_LogFunctionOnOff);
      menu.Anyade_Comanda(Command_Popup_MovingMap_Goto_Mapa_Aqui);
    }
    menu.Anyade_Comanda(TVectorComandas::SEPARADOR);
  }
  if (e) {
    // The selected index refers to the selected element. For any other element it would point at
    // an unrelated part, so -1 is passed for none.
    int n = e == GetObjetoSeleccionado() ? (int)indice_seleccionado : -1;
    // The element adds its own commands, and by returning true it closes the menu, so that nothing
    // below is added.
    if (e->SetMenuPopup(menu, flags, n)) return;
    TElementoGPS* sel = GetObjetoSeleccionado();
    if (sel && sel->Tipo() == TIPO_OBJ_DISPOSITIVO) {
      // Air use gets one card command, land use the other, and sea use neither. The status report
      // is added in all three.
      if (Modo_Uso_Aire())
        menu.Anyade_Comanda(Command_Mapa3D_Tarjeta_Almacenamiento_Aire);
      else if (!Modo_Uso_Mar())
        menu.Anyade_Comanda(Command_Mapa3D_Tarjeta_Almacenamiento_Tierra);
      menu.Anyade_Comanda(Command_Mapa3D_Informe_Estado);
    }
  } else if (!edicion && !(flags & 0x04)) {
    menu.Anyade_Comanda(Command_Mapas_Recuadros_Mapas);
    menu.Anyade_Comanda(Command_Mapas_Contornos_Mapas);
  }
}
