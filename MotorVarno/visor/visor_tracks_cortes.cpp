// Changing tracks as a whole from the viewer: splitting one into several, joining several
// into one, cutting at a point, a new first point, shifting in space and time, invented
// times, a barogram or pulse recording merged in, thermal waypoints, saving every track and
// polylines turned into tracks. The operations belong to the tracks; here they are chosen,
// asked for and reported.
#include <cstdlib>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/polilineas/une_tracks.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/tracks/volgps_formatos_tabla.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

DString Titulo_Cortes() { return Texto_Lengua("DirizAVE", 1, "Varnoxis"); }

// The drawing holds the points of its track by pointer: a change of the track as a whole
// would leave it pointing at points that went. The drawing ends first, back into the track.
void Termina_Dibujo_De(TVisor_Varnoxis& v, const TElementoGPS* e) {
  if (e && v.editor_track && v.editor_track->Track() == e) v.Finaliza_Edit_Track();
}

int Mensaje(TVisor_Varnoxis& v, const DString& texto, int flags) {
  return v.datos ? v.datos->MessageBoxGPS(texto.c_str(), Titulo_Cortes().c_str(), flags, 0, nullptr) : 2;
}

}  // namespace

namespace {

bool Cmd_Popup_Vuelos_Separar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Objeto_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Separar(e);
  return true;
}

bool Cmd_Vuelos_Unir(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Vuelos_Unir();
  return true;
}

bool Cmd_Popup_Vuelos_Cortar_Aqui_Tracks(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Popup_Vuelos_Cortar_Aqui_Tracks();
  return true;
}

bool Cmd_Popup_Vuelos_Empezar_Aqui(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Popup_Vuelos_Empezar_Aqui();
  return true;
}

bool Cmd_Popup_Vuelos_Desplazar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Objeto_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Desplazar(e, c);
  return true;
}

bool Cmd_Popup_Vuelos_Asignar_Tiempos_Vel(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Objeto_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel_Dlg(e);
  return true;
}

bool Cmd_Popup_Vuelos_Importar_Barograma(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Objeto_Seleccionado(v, x);
  if (TVolGPS* t = Como_Track(e)) v.Unir_Track_Data(*t, c == Command_Popup_Vuelos_Importar_Barograma ? 1 : 2);
  return true;
}

bool Cmd_Popup_Vuelos_CrearWPTTermicas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Objeto_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_CrearWPTTermicas(e);
  return true;
}

bool Cmd_Vuelos_Anula_ZoomPan(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Vuelos_Zoom_Track(Objeto_Seleccionado(v, x));
  return true;
}

bool Cmd_EditPol_Popup_Exportar_a_Track(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Objeto_Seleccionado(v, x);
  v.Click_Command_EditPol_Popup_Exportar_a_Track(e);
  return true;
}

}  // namespace

TTablaComandas Comandas_Tracks_Cortes() {
  static const TRegistroComanda filas[] = {
      {Command_Vuelos_Anula_ZoomPan, Cmd_Vuelos_Anula_ZoomPan},
      {Command_Vuelos_Unir, Cmd_Vuelos_Unir},
      {Command_Popup_Vuelos_CrearWPTTermicas, Cmd_Popup_Vuelos_CrearWPTTermicas},
      {Command_EditPol_Popup_Exportar_a_Track, Cmd_EditPol_Popup_Exportar_a_Track},
      {Command_EditPol_Popup_Desplazar, Cmd_Popup_Vuelos_Desplazar},
      {Command_EditPol_Popup_Exportar_Lineas_a_Track, Cmd_EditPol_Popup_Exportar_a_Track},
      {Command_Popup_Vuelos_Desplazar, Cmd_Popup_Vuelos_Desplazar},
      {Command_Popup_Vuelos_Importar_Barograma, Cmd_Popup_Vuelos_Importar_Barograma},
      {Command_Popup_Vuelos_Importar_Pulso, Cmd_Popup_Vuelos_Importar_Barograma},
      {Command_Popup_Vuelos_Separar, Cmd_Popup_Vuelos_Separar},
      {Command_Popup_Vuelos_Asignar_Tiempos_Vel, Cmd_Popup_Vuelos_Asignar_Tiempos_Vel},
      {Command_Popup_Vuelos_Cortar_Aqui_Tracks, Cmd_Popup_Vuelos_Cortar_Aqui_Tracks},
      {Command_Popup_Vuelos_Empezar_Aqui, Cmd_Popup_Vuelos_Empezar_Aqui},
  };
  return Tabla_Comandas(filas, "Tracks_Cortes");
}

void TVisor_Varnoxis::Click_Command_Vuelos_Zoom_Track(TElementoGPS* e) {
  Anula_ZoomPan();
  // The view on the selected track, or on every track when none is selected.
  TRectCoord r;
  if (TVolGPS* t = Como_Track(e)) {
    t->Incre_Extremos(r);
  } else if (datos) {
    for (int i = 0; i < datos->vuelos.vuelos.Numero(); i++)
      if (datos->vuelos.vuelos.Existe(i)) datos->vuelos.vuelos[i].Incre_Extremos(r);
  }
  if (vista && r.lleno) {
    Empila_Vista_Previa();
    vista->Set_Rect_Vista(r, true);
    Invalidate(&InvTodo);
  }
  if (datos) datos->Guarda_Vuelos_Preguntando(true);
}

// ------------------------------------------------------------------------------ split

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Separar(TElementoGPS* e) {
  TVolGPS* t = Como_Track(e);
  if (!t || !datos || !datos->Pregunta_Firma_Editable(*t, false)) return;
  const bool interrupciones = t->Hay_Interrupciones();
  const int tramos = t->Numero_Tramos();
  Vector<DString> opciones(0, 3);
  opciones.Anyade(Texto_Lengua("Vuelos", 313, "At the interruptions of the recording"));
  opciones.Anyade(Texto_Lengua("Vuelos", 314, "Into pieces of a number of points"));
  if (tramos > 1) opciones.Anyade(Texto_Lengua("Vuelos", 315, "One track per segment"));
  int opcion = 0;
  if (!::Pregunta_Radios(opciones, opcion, Titulo_Cortes().c_str(), Titulo_Cortes().c_str())) return;
  int tamanyo = -1;
  if (opcion == 0) {
    if (!interrupciones) {
      Mensaje(*this, Texto_Lengua("Vuelos", 121, "The track has no interruptions."), 64);
      return;
    }
    if (Mensaje(*this, Texto_Lengua("Vuelos", 53, "Split the track at its interruptions?"), 36) != 6) return;
  } else if (opcion == 1) {
    if (!fn_Execute_Dialog_Input) return;
    DString texto;
    texto << t->NumeroPuntos();
    if (!fn_Execute_Dialog_Input(ctx_Execute_Dialog_Input,
                                 Texto_Lengua("Vuelos", 316, "Points in each piece:").c_str(), Titulo_Cortes().c_str(),
                                 texto))
      return;
    tamanyo = std::atoi(texto.c_str());
    // 250 points is the smallest piece.
    if (tamanyo < 250) tamanyo = 250;
  }
  VectorP<TVolGPS> piezas(0, 10, false);
  t->Parte_en_Vuelos(opcion, piezas, tamanyo);
  for (int i = 0; i < piezas.Numero(); i++)
    if (piezas.Existe(i)) piezas[i].Asigna_Despegue_Basedatos();
  for (int i = 0; i < piezas.Numero(); i++) {
    if (!piezas.Existe(i)) continue;
    TVolGPS& p = piezas[i];
    p.Set_Nombre_Nuevo(i + 1, nullptr);
    p.CancelaFirmaIGC_Borrando();
    if (!datos->Anyade_Objeto(p)) delete &p;
  }
  Modificado_Objetos(false, nullptr);
  Mensaje(*this, Texto_Lengua("Vuelos", 123, "The track has been split."), 0);
}

// ------------------------------------------------------------------------------ join

void TVisor_Varnoxis::Click_Command_Vuelos_Unir() {
  if (!datos) return;
  VectorP<TVolGPS> lista(0, 10, false);
  for (int i = 0; i < datos->vuelos.vuelos.Numero(); i++) {
    if (!datos->vuelos.vuelos.Existe(i)) continue;
    TVolGPS& t = datos->vuelos.vuelos[i];
    if (!(t.flags & FLAG_ELEM_VISIBLE)) continue;
    if (t.flags & FLAG_ELEM_SOLO_LECTURA) {
      Mensaje(*this, Texto_Lengua("Vuelos", 321, "A read-only track cannot be joined."), 16);
      return;
    }
    lista.Anyade(t);
  }
  Une__Tracks(lista);
}

bool TVisor_Varnoxis::Une__Tracks(VectorP<TVolGPS>& tracks) {
  if (!datos) return false;
  bool con_tiempos = true;
  for (int i = 0; i < tracks.Numero(); i++)
    if (tracks.Existe(i) && tracks[i].sin_tiempos) con_tiempos = false;
  bool por_tiempo = false;
  if (con_tiempos) {
    Vector<DString> opciones(0, 2);
    opciones.Anyade(Texto_Lengua("Opciones", 250, "By the nearest ends"));
    opciones.Anyade(Texto_Lengua("Opciones", 251, "In time order"));
    int opcion = 1;
    if (!::Pregunta_Radios(opciones, opcion, Titulo_Cortes().c_str(), Titulo_Cortes().c_str())) return false;
    por_tiempo = opcion == 1;
  }
  for (int i = 0; i < tracks.Numero(); i++)
    if (tracks.Existe(i)) Termina_Dibujo_De(*this, &tracks[i]);
  DString error;
  bool ok;
  {
    TRelojTierra reloj;
    TRelojTierra::Activa();
    ok = Une_Tracks(tracks, error, true, por_tiempo);
  }
  if (!ok) {
    Mensaje(*this, error, 16);
    return false;
  }
  for (int i = tracks.Numero() - 1; i >= 1; i--) {
    if (!tracks.Existe(i)) continue;
    TVolGPS& t = tracks[i];
    if (!ElemsIO.Guarda_Elemento_Preguntando(t, true)) continue;
    Elimina_Objeto(t, false);
  }
  Modificado_Objetos(false, nullptr);
  return true;
}

// ------------------------------------------------------------------------------ cut and start

namespace {

// The document's selected track and the viewer's selected point, when the point exists.
TVolGPS* Track_Punto_Seleccionado(TVisor_Varnoxis& v, int& punto) {
  TVolGPS* t = v.datos ? Como_Track(v.datos->GetElemSelect()) : nullptr;
  // The point the click on the map chose, the one the track shows selected.
  punto = (int)v.indice_seleccionado;
  return t && t->PuntoExiste(punto) ? t : nullptr;
}

}  // namespace

bool TVisor_Varnoxis::Punto_Track_Elegido() {
  int k;
  return Track_Punto_Seleccionado(*this, k) != nullptr;
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Cortar_Aqui_Tracks() {
  int k;
  TVolGPS* t = Track_Punto_Seleccionado(*this, k);
  // A read-only track stays as it is; a signed one is cut only when the user lets it go.
  if (!t || !datos->Pregunta_Firma_Editable(*t, false)) return;
  Termina_Dibujo_De(*this, t);
  if (!t->PuntoExiste(k)) return;
  TVolGPS* nuevo = new TVolGPS(&datos->vuelos);
  datos->vuelos.Anyade_Trk(*nuevo);
  t->Corta_Track(k, *nuevo);
  t->CancelaFirmaIGC_Borrando();
  nuevo->CancelaFirmaIGC_Borrando();
  if (nuevo->nombre.strlen() > 0) {
    DString tronco = nuevo->nombre.nom_fitx_sinext();
    const DString ext = nuevo->nombre.extension();
    tronco << " split";
    if (ext.strlen() > 0) tronco << "." << ext;
    nuevo->nombre.Set_nom_fitx_ext(tronco.c_str());
  } else {
    nuevo->nombre = " split";
  }
  nuevo->flags |= FLAG_ELEM_GUARDAR_COMO;
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Empezar_Aqui() {
  int k;
  TVolGPS* t = Track_Punto_Seleccionado(*this, k);
  if (!t || !datos->Pregunta_Firma_Editable(*t, false)) return;
  Termina_Dibujo_De(*this, t);
  if (!t->PuntoExiste(k)) return;
  t->Cambiar_Punto_Inicio(k);
  // The points are the same, but their order and times are not: the signature no longer holds.
  t->CancelaFirmaIGC_ModifPuntos();
  t->TeModifique(nullptr);
  Modificado_Objetos(false, nullptr);
}

// ------------------------------------------------------------------------------ offset and times

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Desplazar(TElementoGPS* e, TComandasVarnoxis c) {
  if (!e || !datos || !datos->Pregunta_Firma_Editable(*e, true)) return;
  TVolGPS* t = Como_Track(e);
  DString titulo;
  if (e->Tipo() == TIPO_OBJ_TRACK)
    titulo = Texto_Lengua("Vuelos", 107, "Offset");
  else
    NomComanda(c, titulo, nullptr);
  vector2D d(-1, -1);
  float dz = 0, dz_baro = 0;
  TDifTemps dt;
  dt.segs = 0;
  if (!fn_Offset_Track ||
      !fn_Offset_Track(ctx_GUI, d, dz, dz_baro, dt, titulo.c_str(), true, t ? t->con_alturas_baro : false, true, false))
    return;
  Termina_Dibujo_De(*this, e);
  if (polilineas_editando && polilineas_editando->Linea_Actual() == e) Empila_Linea_Editando();
  if (e->Desplaza_Todo(d, dz, dz_baro, dt)) Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel_Dlg(TElementoGPS* e) {
  TVolGPS* t = Como_Track(e);
  if (!t || !datos) return;
  Termina_Dibujo_De(*this, t);
  // Without the times dialog the speed alone is asked, as the handheld does.
  if (!fn_Tiempos_Tracks) {
    Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel_Sinc(t);
    return;
  }
  if (!t->sin_tiempos && t->Duracion() > 1 &&
      Mensaje(*this, Texto_Lengua("Vuelos", 223, "The track already has times. Replace them?"), 36) != 6)
    return;
  if (!datos->Pregunta_Firma_Editable(*t, true)) return;
  if (!fn_Tiempos_Tracks(ctx_GUI, *t)) return;
  Modificado_Objetos(false, nullptr);
}

// ------------------------------------------------------------------------------ merged data

void TVisor_Varnoxis::Unir_Track_Data(TVolGPS& track, int tipo) {
  if (!datos || !datos->Pregunta_Firma_Editable(track, false)) return;
  TStringNomFitx fichero;
  const bool baro = tipo == 1;
  if (!Get_Nombre_Archivo((ETipoArchivo)(baro ? 0 : 44), fichero, GNA_ABRIR,
                          Texto_Lengua("Vuelos", baro ? 93 : 199, baro ? "Barogram file" : "Pulse file").c_str()))
    return;
  TVolGPS otro(nullptr);
  const int i = datos->vuelos.Pos_Vuelo(fichero);
  if (i >= 0 && datos->vuelos.Vuelo(i)) {
    TVolGPS& cargado = *datos->vuelos.Vuelo(i);
    otro.Asigna_Vuelo(cargado, 0, cargado.NumeroPuntos() - 1);
  } else if (!ElemsIO.Abre_Elemento_Msg(otro, fichero, 0, false, nullptr)) {
    return;
  }
  Termina_Dibujo_De(*this, &track);
  if (fn_Unir_Tracks && fn_Unir_Tracks(ctx_GUI, track, otro, tipo)) Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_CrearWPTTermicas(TElementoGPS* e) {
  Finaliza_Edit_Track();
  if (!datos) return;
  if (TVolGPS* t = datos->Busca_Vuelo(e)) datos->Exporta_Waypoints_Termicas(*t);
}

// ------------------------------------------------------------------------------ polylines

void TVisor_Varnoxis::Click_Command_EditPol_Popup_Exportar_a_Track(TElementoGPS* e) {
  if (!datos) return;
  if (e && e == &datos->Multiple()) {
    VectorP<TElementoGPS>& s = datos->Multiple().seleccionados;
    for (int i = 0; i < s.Numero(); i++)
      if (s.Existe(i) && s[i].Tipo() == TIPO_OBJ_POLILINEA)
        Click_Command_EditPol_Popup_Exportar_a_Track_2(static_cast<TPolilineaCoords&>(s[i]));
    return;
  }
  if (polilineas_editando)
    if (TPolilineaCoords* l = polilineas_editando->Linea_Actual()) Click_Command_EditPol_Popup_Exportar_a_Track_2(*l);
}

void TVisor_Varnoxis::Click_Command_EditPol_Popup_Exportar_a_Track_2(TPolilineaCoords& linea) {
  if (!datos) return;
  if (linea.tipo_linea == TIPO_LINEA_PUNTO) {
    TBalizas* f = datos->BalizasUserA(false);
    if (!f || linea.Numero_Puntos() == 0) return;
    TBaliza* w = new TBaliza(f);
    Exportar_Polilinea_a_WPT(linea, linea.capa, *w);
    f->balizas.Anyade(*w);
    f->TeModifique(nullptr);
    Datos_Modificados(f);
    return;
  }
  TVolGPS* t = new TVolGPS(&datos->vuelos);
  DString nombre("Track from polyline ");
  nombre << ntr++ << ".trk";
  t->nombre = nombre.c_str();
  for (int i = 0; i < linea.Numero_Puntos(); i++) {
    TPuntVol* p = new TPuntVol(t);
    p->coord = linea.Punto(i);
    p->SetAltura(p->coord.altura);
    t->Anyade_Punto(*p, -1, false);
  }
  if (!datos->Anyade_Objeto(*t)) {
    delete t;
    return;
  }
  Modificado_Objetos(false, nullptr);
  t->TeModifique(nullptr);
  t->recalcular = true;
  t->Recalculate(true, false);
  t->flags |= FLAG_ELEM_GUARDAR_COMO;
}

// ------------------------------------------------------------------------------ a folder into a vector map

namespace {

bool Es_Track(const TStringNomFitx& f) {
  return f.es_extension(kExtTrack_TRK) || f.es_extension(kExtTrack_IGC) || f.es_extension(kExtTrack_PLT);
}

void Texto_Monitor(TMonitorProc* m, const char* texto, bool proceso) {
  if (!m) return;
  TMonitorProcCritSect lock;
  (proceso ? m->str_proceso : m->str_paso) = texto;
}

}  // namespace

bool TVisor_Varnoxis::Anyadir_DirTracks_Mapa(const TStringNomFitx& carpeta, TCjtoPolilineasCoords& cjto,
                                            TMonitorProc* monitor, bool tracks, bool waypoints) {
  TStringNomFitx patron;
  patron.Set_Path_y_Fitx(carpeta.c_str(), "*.*");
  auto Lee = [&](const TStringNomFitx& f) {
    return (tracks && Es_Track(f)) || (waypoints && f.es_extension("wpt"));
  };
  if (monitor) {
    int total = 0;
    TIteradorFitx it(patron);
    while (it.Siguiente())
      if (!it.Es_Carpeta() && Lee(it)) total++;
    Texto_Monitor(monitor, "Reading dir...", true);
    monitor->Start(total);
  }
  TIteradorFitx it(patron);
  while (it.Siguiente()) {
    if (it.Es_Carpeta() || !Lee(it)) continue;
    const TStringNomFitx fichero = it;
    DString error;
    if (Es_Track(fichero)) {
      TVolGPS t(nullptr);
      if (t.Lee(fichero, error, nullptr) && t.NumeroPuntos() > 0) {
        TPolilineaCoords* l = new TPolilineaCoords(&cjto);
        l->tipo_linea = TIPO_LINEA_LINEA;
        l->nombre = fichero.nom_fitx_sinext().c_str();
        for (int i = 0; i < t.NumeroPuntos(); i++)
          if (t.PuntoExiste(i)) l->Anyade_Punto(t[i].coord);
        cjto.Anyade_Linea(*l);
      }
    } else {
      TBalizas b(nullptr);
      if (b.Lee(fichero, error, nullptr))
        for (int i = 0; i < b.Numero(); i++) {
          if (!b.Existe(i)) continue;
          TPolilineaCoords* l = new TPolilineaCoords(&cjto);
          l->tipo_linea = TIPO_LINEA_PUNTO;
          l->nombre = b[i].Nombre();
          l->Anyade_Punto(b[i].posicion);
          cjto.Anyade_Linea(*l);
        }
    }
    if (monitor) {
      Texto_Monitor(monitor, fichero.nom_fitx_ext().c_str(), false);
      if (!monitor->Incre(1) || monitor->HayStop()) return false;
    }
  }
  cjto.Reordena_Poligonos(0);
  cjto.Crea_Rects(nullptr);
  Modificado_Objetos(false, nullptr);
  return true;
}

bool TVisor_Varnoxis::func_Tracks_a_MPV(void* datos, DString& error, TMonitorProc* monitor) {
  TDirTracksMapa* d = static_cast<TDirTracksMapa*>(datos);
  TMapaVectorial* v = d && d->mapa && d->visor ? dynamic_cast<TMapaVectorial*>(d->mapa->MapaVectorial) : nullptr;
  if (!v) {
    error = "This map cannot be saved";
    return false;
  }
  // A cancel keeps what was added so far: it is saved as well.
  d->visor->Anyadir_DirTracks_Mapa(d->carpeta, v->cjto, monitor, true, true);
  v->Crea_Rects(monitor);
  d->mapa->Set_Extremos_Mapa_Vectorial();
  return v->Guarda_MPV(d->mapa->nombre, error, monitor);
}

