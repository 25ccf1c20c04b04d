/*
 * Connects one map viewer to its document, its view and the address index, and disconnects it
 * again. SetDatosC stores the document and plants callbacks that lead back to this viewer, and the
 * destructor withdraws those that still name it. Terrain queries go from the view's projection to
 * the document's reliefs and report points without a height as not filled. The viewer holds many
 * plain pointers into the element tree, so Cancela_Referencias_A has to run while the departing
 * element and its parents can still be followed.
 */
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

#include <cstring>

#include "ModulosComunes/internet/DropBoxClient.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/movingmap/thread_routing.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/routing/indice_geocodes_mpvf.h"
#include "MotorVarno/tracks/volgps_fwd.h"
#include "MotorVarno/vista/idc_gps.h"

TMapa* FuncAbrirChartVisor(void* visor, const TStringNomFitx& fichero);

namespace {

// The document's playback hands each attachment container to the viewer that shows it.
void Play_Adjunto_Visor(void* contexto, TContenedor* c, TDifTemps* t, float factor) {
  // The context must be the TVisor_Varnoxis_Comun pointer itself, as SetDatosC stores it: the
  // class has two bases, so a base pointer passed through void* could carry a different address.
  if (contexto) static_cast<TVisor_Varnoxis_Comun*>(contexto)->Anima_Contenedor(c, t, factor);
}

// Tells whether x is e or lies anywhere below it, by climbing the parents: for a waypoint whose
// parent is route e, the second step matches. A null x gives false, but any other x must still be
// alive because its Padre is read.
bool Dentro(const TElementoGPS* x, const TElementoGPS& e) {
  for (const TElementoGPS* p = x; p; p = p->Padre())
    if (p == &e) return true;
  return false;
}

}  // namespace

float TCronoFramesPorSeg::FramesPorSeg() const {
  // After a Click, siguiente is the slot to be overwritten next, so in a full ring it holds the
  // oldest tick.
  uint32_t lapso = ticks[ultimo] - ticks[siguiente];
  // Twenty, not nineteen: the ring's own count, as the frame rate has always been shown.
  uint32_t por_frame = lapso / 20;
  // Paints 50 ms apart give a span of 950, which integer division makes 47 ms per frame, shown as
  // about 21.3. The test also keeps a zero por_frame out of the division.
  return lapso >= 20 && por_frame > 0 ? 1000.0f / (float)por_frame : 0.0f;
}

TVisor_Varnoxis_Comun::TVisor_Varnoxis_Comun() : TElementoGPS(TIPO_OBJ_VISOR, nullptr), vuelos_abiertos(1, 1, true) {
  Inicia_Campos();
}

TVisor_Varnoxis_Comun::TVisor_Varnoxis_Comun(IDC_Varnoxis& v) : TElementoGPS(TIPO_OBJ_VISOR, nullptr), vista(&v), vuelos_abiertos(1, 1, true) {
  Inicia_Campos();
}

void TVisor_Varnoxis_Comun::Inicia_Campos() {
  // The area elements of an address index read again leave through the viewer's references.
  TIndiceGeoCodesMPVF::Enlaza_Cancela_Referencias(
      [](void* v, const TElementoGPS& e) { static_cast<TVisor_Varnoxis_Comun*>(v)->Cancela_Referencias_A(e); }, this);
  nombre = "Varnoxis";
  campo_color_variable = Config.campos.Campos_Colorear.Get();
  // Must follow the line above, since the alarm is loaded for the field just read.
  alarma_color_variable.Lee(campo_color_variable);
  flags |= FLAG_ELEM_VISIBLE;
}

// The document and the view are still read here, so each must outlive the viewer or have been set
// to null. A callback is cleared only while it names this viewer, so one bound later by another
// viewer stays in place.
TVisor_Varnoxis_Comun::~TVisor_Varnoxis_Comun() {
  // Otherwise an index read again later would call into a destroyed viewer.
  TIndiceGeoCodesMPVF::Desenlaza_Cancela_Referencias(this);
  if (datos) {
    if (datos->charts.DatosAbrirChart == this) {
      datos->charts.FuncAbrirChart = nullptr;
      datos->charts.DatosAbrirChart = nullptr;
    }
    if (datos->contexto_play_adjunto == this) {
      datos->func_play_adjunto = nullptr;
      datos->contexto_play_adjunto = nullptr;
    }
  }
  if (vista && vista->altServer == this) vista->altServer = nullptr;
  delete dropbox;
  pila_dlg_stats.Vacia(true);
  pila_zooms.Vacia(true);
}

void TVisor_Varnoxis_Comun::SetDatosC(TDatos_Varnoxis* d) {
  datos = d;
  if (!d) return;
  d->charts.FuncAbrirChart = FuncAbrirChartVisor;
  d->charts.DatosAbrirChart = this;
  d->func_play_adjunto = Play_Adjunto_Visor;
  d->contexto_play_adjunto = this;
}

// ------------------------------------------------------------------------------ terrain

bool TVisor_Varnoxis_Comun::FillAltsHayDems() {
  // Only relief 0 decides, and it must have a grid: FillAltsCoord relies on this when it asks that
  // relief's Dem.
  return datos && datos->relieves.Numero() > 0 && datos->relieves.Existe(0) && datos->relieves[0].Dem();
}

// Points that fail to project or have no height keep their old z, and the caller learns only how
// many were filled. If one of four points fails to project and another has no height, rellenados
// is 2 and the answer is true.
bool TVisor_Varnoxis_Comun::FillAltsProys(vector3D* puntos, int n, int& rellenados) {
  rellenados = 0;
  TProyeccion* p = vista ? vista->Proyeccion() : nullptr;
  if (!FillAltsHayDems() || !p) return false;
  for (int i = 0; i < n; i++) {
    TPuntoCoord c;
    if (!p->Proyeccion_a_Coords(puntos[i], c, -1)) continue;
    float h = datos->relieves.Altura__Punto(c, true, -32767.0f);
    if (h <= -32767.0f) continue;
    puntos[i].z = h;
    rellenados++;
  }
  return rellenados > 0;
}

// Needs no view, unlike FillAltsProys. On failure p.altura is left untouched.
bool TVisor_Varnoxis_Comun::FillAltsCoord(TPuntoCoord& p, int& pendientes) {
  if (!FillAltsHayDems()) return false;
  float h = datos->relieves.Altura__Punto(p, true, -32767.0f);
  if (h <= -32767.0f) {
    // The first grid still loading there: the caller asks again later.
    Tdem* d = datos->relieves[0].Dem();
    if (d) d->Calcula_Altura_Punto(p, 0, Tdem::SinAltura, &pendientes);
    return false;
  }
  p.altura = h;
  return true;
}

// ------------------------------------------------------------------------------ element

void TVisor_Varnoxis_Comun::Cambia_Datums_Todo(int desde, int hasta) {
  if (datos) datos->Cambia_Datums_Todo(desde, hasta);
}

bool TVisor_Varnoxis_Comun::Config_SetValorStr(const char* seccion, const char* clave, const char* valor) {
  if (!Config.SetValorStr(seccion, clave, valor)) return false;
  // Another sky picture named: the next frame reads it.
  if (clave && std::strcmp(clave, "Dibujo_Fondo_3D") == 0) cielo.Recarga_Dib();
  return true;
}

bool TVisor_Varnoxis_Comun::Verifica_Objeto(const TElementoGPS* e) const {
  if (!e) return false;
  if (e == this) return true;
  // The qualified name calls this class's own check even if a derived document overrides it.
  return datos && datos->TDatos_Varnoxis::Verifica_Objeto(e);
}

// Clears references to e and to whatever lies below it, so deleting a route also drops a
// highlighted waypoint inside it.
void TVisor_Varnoxis_Comun::Cancela_Referencias_A(const TElementoGPS& e) {
  // The camera may still name a replay mobile that the fleet ended when its track closed:
  // it is checked against the document before its parents are followed.
  Verifica_Camara_Exclava();
  if (Dentro(objeto_senyalado, e)) {
    objeto_senyalado = nullptr;
    // The index means something only together with its object, so both are reset.
    indice_senyalado = -1;
  }
  if (Dentro(elemento_camara, e)) elemento_camara = nullptr;
  if (ruta_editor && Dentro(ruta_editor, e)) ruta_editor = nullptr;
  if (Dentro(transicionador.elemento_destino, e)) transicionador.elemento_destino = nullptr;
  if (Dentro(objeto_drag, e)) {
    objeto_drag = nullptr;
    indice_drag = -1;
  }
  if (Dentro(objeto_dlg, e)) objeto_dlg = nullptr;
  if (Dentro((TElementoGPS*)baliza_proximidad, e)) baliza_proximidad = nullptr;
  // Entries stay on the stack with their state and text; only the element becomes null, so whoever
  // pops one must expect that.
  for (int i = 0; i < pila_dlg_stats.Numero(); i++)
    if (pila_dlg_stats.Existe(i) && Dentro(pila_dlg_stats[i].elemento, e)) pila_dlg_stats[i].elemento = nullptr;
  // Deleting the element (a vector map, say) that owns the polylines being edited ends the editing.
  if (polilineas_editando && (polilineas_editando == &e ||
                              polilineas_editando->GetPadreTipo((TTipoObjetoGPS)e.Tipo()) == &e))
    polilineas_editando = nullptr;
  if (!datos) return;
  datos->flota.Cancela_Referencias_A(e);
  // A recomputed route is never handed over into a route that went.
  if (TThreadRouting* t = Thread_Routing(false))
    if (Dentro(t->Ruta_Activa(), e)) t->Olvida_Ruta();
  if (Dentro(datos->GetElemSelect(), e)) datos->SetElemSelect(nullptr);
  if (Dentro(datos->elem_edit, e)) datos->elem_edit = nullptr;
  VectorP<TElementoGPS>& sel = datos->Multiple().seleccionados;
  // Going from the end, a removal cannot shift an entry still to be visited.
  for (int i = sel.Numero() - 1; i >= 0; i--)
    if (sel.Existe(i) && Dentro(&sel[i], e)) sel.EliminaP_sinDelete(&sel[i]);
}

bool TVisor_Varnoxis_Comun::GuardarTodo(bool con_cancelar) { return datos && datos->Guardar_Todo(con_cancelar); }

void TVisor_Varnoxis_Comun::Cambia_Idioma(int n) {
  idioma = n;
  // The dictionary changes before the charts are told, so that they find the new texts.
  if (PtrIdiomaDef) PtrIdiomaDef->Cambia_Idioma(n);
  if (datos) datos->charts.LanguageChanged();
}
