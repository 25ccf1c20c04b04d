/*
 * Keeps a list of waypoints and turns operations on the whole list into operations on each of
 * them. Elements dropped on it go through Inserta_Hijo, which converts them if needed and passes
 * them to Anyade, where they get this list as parent and the list is marked modified. Storage is
 * either separately allocated waypoints or one inline block (Plano), and no_propietario decides
 * whether removing a waypoint also deletes it. Slots can be empty, so an index below Numero()
 * still has to pass Existe before it is read, except right after compaction. The name counter, the
 * polyline converter and the draping clock are shared by all lists.
 */
#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/balizas/balizas_formatos_tabla.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vista/alt_server.h"

namespace {

// Adapts the three-argument export to the two-argument hook, so dropped polylines are accepted
// before anything is bound.
void Exporta_Sin_Capa(const TPolilineaCoords& p, TBaliza& w) { Exportar_Polilinea_a_WPT(p, nullptr, w); }
TExportaPolilineaWPT exporta_polilinea = Exporta_Sin_Capa;
uint32_t Reloj_Sistema() { return GetTickCount(); }
uint32_t (*reloj_apoyo)() = Reloj_Sistema;

// Shared by every list for the whole run: names stay unique per list, not consecutive.
int contador_nombres = 0;

// Fields that a list answers for all its waypoints together; for any other, the global read and
// write return false.
const TEnumCampo campos_comunes[] = {703, 708, 709, 711, 716, 718, 719, 720, 721, 723, 724, 1401};

}  // namespace

// Null is kept as given, and Inserta_Hijo tests for it before calling.
void Enlaza_Exportar_Polilinea_a_WPT(TExportaPolilineaWPT f) { exporta_polilinea = f; }

// A polyline without points leaves the waypoint's position as it was, while all five texts are
// replaced in any case. With no layer, symbol and description become empty.
void Exportar_Polilinea_a_WPT(const TPolilineaCoords& p, const TCapaPolilineas* capa, TBaliza& w) {
  if (p.Numero_Puntos() > 0) w.posicion = p.Punto(0);
  const DString simbolo = capa ? capa->nombre_icono : DString("");
  const DString descripcion = capa ? capa->nombre : DString("");
  w.SetAllSubStrings(p.nombre.c_str(), descripcion.c_str(), simbolo.c_str(), "", "");
  w.TeModifique();
}
// Unlike the polyline hook, null here brings back the system clock, so reloj_apoyo can be called
// without a test.
void Enlaza_Reloj_Apoyo(uint32_t (*reloj)()) { reloj_apoyo = reloj ? reloj : Reloj_Sistema; }
uint32_t Reloj_Apoyo_Actual() { return reloj_apoyo(); }

TBalizasBase::TBalizasBase(TTipoObjetoGPS t, TElementoGPS* padre) : TElementoGPS(t, padre) {}

// A view has to let go of its waypoints before the vector member is destroyed, since they belong
// to another list. Going from the end keeps the remaining indices valid.
TBalizasBase::~TBalizasBase() {
  if (no_propietario && !balizas.Plano()) {
    for (int i = balizas.Numero() - 1; i >= 0; i--) balizas.Elimina_sinDelete(i);
  }
}

bool TBalizasBase::Es_Campo_Comun(TEnumCampo campo) {
  for (TEnumCampo c : campos_comunes)
    if (c == campo) return true;
  return false;
}

// Needed whenever waypoints have moved to another address or another list, because their parent
// pointer would still name the old holder.
void TBalizasBase::Reparenta() {
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) balizas[i].Set_Padre(this);
}

// Same release as in the destructor for a view; the flag passed to the vector then deletes
// waypoints only when this list owns them.
void TBalizasBase::Vacia() {
  if (no_propietario && !balizas.Plano()) {
    for (int i = balizas.Numero() - 1; i >= 0; i--) balizas.Elimina_sinDelete(i);
  }
  balizas.Vacia(!no_propietario);
  TElementoGPS::Vacia();
}

bool TBalizasBase::GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc*,
                               const char*) {
  // Any other extension: a subclass goes on with its formats.
  if (!fichero.es_extension("UPT")) return false;
  // The name is set first because Guarda_UPT_Magellan takes its destination from it, not from an
  // argument.
  nombre = fichero;
  return Guarda_UPT_Magellan(error);
}

void TBalizasBase::Cambia_Datums_Todo(int desde, int hasta) {
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) balizas[i].Cambia_Datums_Todo(desde, hasta);
}

// The first waypoint's value seeds the result and each further one is merged into it; the loop
// ends at the first merge that fails, as later waypoints cannot change the outcome. An empty list
// returns true with v untouched.
bool TBalizasBase::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  if (!Es_Campo_Comun(campo)) return false;
  bool primero = true;
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    TValCampo x;
    balizas[i].Retorna_Val_Campo_Global2(campo, x, p);
    if (primero) {
      v = x;
      primero = false;
    } else if (!Fusiona_ValCampos(v, x)) {
      break;
    }
  }
  return true;
}

bool TBalizasBase::Incre_Extremos(TRectCoord& r) {
  // With no waypoints to measure, the stored extent stands in if it has been filled; false tells
  // the caller that r was not changed.
  if (Numero() == 0) {
    if (!extremos.lleno) return false;
    r.Incrementa(extremos);
    return true;
  }
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) balizas[i].Incre_Extremos(r);
  return true;
}

int TBalizasBase::Indice_Subobjeto(const TElementoGPS* e) const {
  if (!e || e->Tipo() != TIPO_OBJ_BALIZA) return -1;
  return Busca(static_cast<const TBaliza*>(e));
}

int TBalizasBase::Numero() const { return balizas.Numero(); }

int TBalizasBase::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  if (params && params->tipo != -1 && params->tipo != TIPO_OBJ_BALIZA) return 0;
  // Found geocaches are left out only when the setting is on and the list itself counts as a
  // geocache list.
  bool oculta = Config.balizas.Hide_Found_Geocaches && IsGeoCache();
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    if (oculta && balizas[i].IsGeocacheFound()) continue;
    lista.Anyade(balizas[i]);
  }
  // This is the number of slots, so it can exceed what was added to lista when found caches are
  // hidden.
  return Numero();
}

bool TBalizasBase::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  if (!Es_Campo_Comun(campo)) return false;
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) balizas[i].Modifica_Campo_Global2(campo, v, error);
  return true;
}

// The move is relative: with A B C D, moving A by 1 takes it out, leaving B C D, and puts it back
// at index 1, giving B A C D. The target slot must exist before the removal, so a move past either
// end is refused with the list intact.
bool TBalizasBase::Desplaza_Orden_hijo(TElementoGPS* hijo, int d) {
  if (flags & FLAG_ELEM_SOLO_LECTURA) return false;
  if (d == 0) return true;
  if (!hijo || hijo->Tipo() != TIPO_OBJ_BALIZA) return false;
  int p = Busca(static_cast<TBaliza*>(hijo));
  if (p < 0 || !balizas.Existe(p + d)) return false;
  TBaliza* w = balizas.Elimina_sinDelete(p);  // an inline block hands out its new copy
  balizas.Anyade(*w, p + d);
  return true;
}

bool TBalizasBase::Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) {
  if (campo == CAMPOBALIZA_icono) {
    CacheBMP.Get_Lista_Iconos_Wpts(lista, false, false);
    return true;
  }
  return TElementoGPS::Get_Lista_Campo(dc, campo, lista);
}

// Compares addresses, not contents, and also looks inside each waypoint's attachments.
bool TBalizasBase::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    const TBaliza& w = balizas[i];
    if (&w == &e) return true;
    if (w.contenedor && w.contenedor->Contiene(&e)) return true;
  }
  return false;
}

void TBalizasBase::TeGuarde() {
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) balizas[i].TeGuarde();
  TElementoGPS::TeGuarde();
}

void TBalizasBase::Desplaza_a(TPuntoCoord& p, int n) {
  if (balizas.Existe(n)) balizas[n].Desplaza_a(p, -1);
}

// On true the list has taken over hijo: a waypoint is kept as itself, the other kinds are
// converted or copied and then deleted, so the caller must not use them again. On false hijo is
// untouched and still the caller's.
bool TBalizasBase::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString&) {
  if (pos.rechazable) return false;
  switch (hijo.Tipo()) {
    case TIPO_OBJ_BALIZA:
      Anyade(static_cast<TBaliza&>(hijo), pos.pos, true);
      return true;
    case TIPO_OBJ_POLILINEA: {
      if (!exporta_polilinea) return false;
      TBaliza* w = new TBaliza(this);
      exporta_polilinea(static_cast<TPolilineaCoords&>(hijo), *w);
      Anyade(*w, pos.pos, true);
      delete &hijo;
      return true;
    }
    // The waypoints are copied to the end of this list, whatever pos says, and the source list is
    // then deleted.
    case TIPO_OBJ_BALIZAS: {
      Anyade(static_cast<TBalizasBase&>(hijo));
      TeModifique();
      delete &hijo;
      return true;
    }
    case TIPO_OBJ_PUNTO_TRACK: {
      // A track point with a picture becomes a waypoint named by the picture's text.
      TContenedor* c = hijo.GetContenedor(0);
      // Only a container belonging to the track point itself counts, not one it merely hands out
      // from another element.
      if (!c || c->Padre() != &hijo) return false;
      TFitxCont* f = c->F_Busca_Tipo(TipoCont_Logo);
      if (!f) return false;
      TPuntoCoord* p = hijo.CoordPtr(0);
      TBaliza* w = new TBaliza(this);
      // The attachment's comment becomes the name and its file name without extension the symbol;
      // both are read before hijo, which holds them, is deleted.
      w->SetAllSubStrings(f->comentario.c_str(), "", f->nombre.nom_fitx_sinext().c_str(), "", "");
      if (p) w->posicion = *p;
      Anyade(*w, pos.pos, true);
      delete &hijo;
      return true;
    }
    default:
      return false;
  }
}

// The waypoint is detached, not deleted, so on true the caller becomes responsible for it.
bool TBalizasBase::Saca_Hijo(TElementoGPS& hijo) {
  if (hijo.Tipo() != TIPO_OBJ_BALIZA) return false;
  // A waypoint of an inline block cannot leave it as itself: only separately allocated ones.
  if (balizas.Plano()) return false;
  int p = Busca(static_cast<TBaliza*>(&hijo));
  if (p < 0) return false;
  balizas.Elimina_sinDelete(p);
  TeModifique();
  return true;
}

bool TBalizasBase::Elimina_SubObjeto(int n) {
  if (!balizas.Existe(n)) return false;
  balizas.EliminaEx(n, true, !no_propietario);
  TeModifique();
  return true;
}

// Meant to be called repeatedly: it returns at once until momento_apoyo is due, and for good once
// that is 0. The starting value 1 makes the first pass due immediately.
void TBalizasBase::ApoyaSuelo(TAltServer& alturas, int*) {
  if (momento_apoyo == 0 || reloj_apoyo() < momento_apoyo) return;
  // Leaving here keeps momento_apoyo as it is, so the next call tries again. Once RestartTimer has
  // succeeded, the StopTimer at the end must be reached.
  if (!alturas.FillAltsHayDems() || !alturas.RestartTimer()) return;
  int pendientes_max = 0;
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    TBaliza& w = balizas[i];
    int pendientes = 0;
    alturas.FillAltsCoord(w.posicion, pendientes);
    if (pendientes > pendientes_max) pendientes_max = pendientes;
    if (w.polilinea) {
      for (int k = 0; k < w.polilinea->Numero_Puntos(); k++) {
        pendientes = 0;
        alturas.FillAltsCoord(w.polilinea->Punto(k), pendientes);
        if (pendientes > pendientes_max) pendientes_max = pendientes;
      }
    }
  }
  // Any height still pending, in a waypoint or in its polyline, schedules another pass 3000 ms
  // later. At tick 4294964296 the 32-bit sum wraps to 0, which would read as finished, hence the
  // replacement by 1.
  if (pendientes_max != 0) {
    momento_apoyo = reloj_apoyo() + 3000;
    if (momento_apoyo == 0) momento_apoyo = 1;
  } else {
    momento_apoyo = 0;
  }
  alturas.StopTimer();
}

// --- list services

int TBalizasBase::Anyade(TBaliza& w, int pos, bool marca) {
  // A position at or past the end means append: with 3 waypoints, 3 or 10 both become -1.
  if (pos >= balizas.Numero()) pos = -1;
  int r = balizas.Anyade(w, pos);
  w.Set_Padre(this);
  if (marca) TeModifique();
  return r;
}

// Each waypoint is copied into a new one, so the source keeps its own. Anyade sets the parent
// after the assignment.
void TBalizasBase::Anyade(const VectorQ<TBaliza>& otras) {
  for (int i = 0; i < otras.Numero(); i++) {
    if (!otras.Existe(i)) continue;
    TBaliza* w = new TBaliza(this);
    *w = otras[i];
    Anyade(*w, -1, true);
  }
}

void TBalizasBase::Anyade(const TBalizasBase& otras) { Anyade(otras.balizas); }

int TBalizasBase::Busca(const TBaliza* w) const { return w ? balizas.Busca_Numero(*w) : -1; }

// Returns the first match. A null name is searched as an empty one, so it finds the first unnamed
// waypoint.
int TBalizasBase::Busca(const char* nombre) const {
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i) && Dstrcmpi(balizas[i].Nombre(), nombre ? nombre : "") == 0) return i;
  return -1;
}

// Scans the whole list by great-circle distance. The strict comparison keeps the earlier waypoint
// on a tie, and -1 means the list has none.
int TBalizasBase::Localiza_Proxima_Baliza(const TPuntoCoord& p) const {
  int mejor = -1;
  double dmin = 0;
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    double d = Distancia(p, balizas[i].posicion, DIST_CIRCULO_MAXIMO);
    if (mejor < 0 || d < dmin) {
      mejor = i;
      dmin = d;
    }
  }
  return mejor;
}

namespace {

struct TOrdenCampo {
  TEnumCampo campo;
  int orden;
  const TPuntoCoord* punto;
};

int Compara_Campo(TBaliza& a, TBaliza& b, void* u) {
  const TOrdenCampo& o = *static_cast<TOrdenCampo*>(u);
  int r;
  // Field 713 compares distances to a reference point; without a point it falls through to the
  // ordinary field values.
  if (o.campo == 713 && o.punto) {
    double da = Distancia(*o.punto, a.posicion, DIST_CIRCULO_MAXIMO);
    double db = Distancia(*o.punto, b.posicion, DIST_CIRCULO_MAXIMO);
    r = da < db ? -1 : da > db ? 1 : 0;
  } else {
    TValCampo va, vb;
    TParamsRetValCampo p;
    p.unidades_crudas = true;
    a.Retorna_Val_Campo_Global2(o.campo, va, p);
    b.Retorna_Val_Campo_Global2(o.campo, vb, p);
    // Texts by their text, as the field's magnitude says (a name's value carries no type).
    const int m = (int)a.Magnitud_Campo(o.campo);
    const bool por_texto = m == MAG_TEXTO || m == MAG_ANGULO || m == MAG_POSICION || m == MAG_ICONO;
    // As text, "10" sorts before "9"; as numbers, 9 comes first.
    if (por_texto || va.tipo == 4 || vb.tipo == 4)
      r = va.texto.Strcmpi(vb.texto.c_str());
    else
      r = va.numero < vb.numero ? -1 : va.numero > vb.numero ? 1 : 0;
  }
  // The order is a direction: 1 ascending (nearest first for 713), -1 descending.
  return o.orden < 0 ? -r : r;
}

}  // namespace

void TBalizasBase::SortBy(TEnumCampo campo, int orden, const TPuntoCoord* punto) {
  if (balizas.Numero() < 2) return;
  TOrdenCampo o{campo, orden, punto};
  balizas.Expande();
  balizas.Compacta(false);
  balizas.Reordena(Compara_Campo, &o);
}

void TBalizasBase::Reordena(int (*compara)(TBaliza&, TBaliza&, void*)) {
  if (balizas.Numero() < 2) return;
  // The parent of the first waypoint is remembered and given back to all of them, so sorting a
  // view does not make it the parent of another list's waypoints.
  TElementoGPS* padre0 = balizas.Existe(0) ? balizas[0].Padre() : this;
  balizas.Expande();
  balizas.Reordena(compara, nullptr);
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) balizas[i].Set_Padre(padre0);
}

int TBalizasBase::FuncOrdenarBalizas_latitud(TBaliza& a, TBaliza& b, void*) {
  // The addition is done in 64 bits because the largest 32-bit value plus one would overflow.
  auto grados = [](int32_t v) { return ((double)(v > 0 ? (int64_t)v + 1 : v)) * 360.0 / 2147483648.0; };
  double la = grados(a.posicion.lat), lb = grados(b.posicion.lat);
  return la < lb ? -1 : la > lb ? 1 : 0;
}

void TBalizasBase::Set_Nombre_porDefecto(TBaliza& w, const char* prefijo) {
  DString pre = prefijo ? DString(prefijo) : DString(Config.balizas.Default_Wpt_Name.c_str());
  // Only a waypoint that had no name is stamped with the present time; renaming one keeps its
  // time.
  if (w.Nombre()[0] == 0) w.tiempo.Set_Ahora();
  DString candidato;
  // Prefix "WP" with the counter at 6 gives "WP007", and after 999 the number simply widens to
  // "WP1000". Names already in this list are skipped, and the counter never goes back.
  do {
    contador_nombres++;
    candidato = "";
    candidato.Dsprintf("%s%03d", pre.c_str(), contador_nombres);
  } while (Busca(candidato.c_str()) >= 0);
  w.SetSubString(TBaliza::TXT_NOMBRE, candidato.c_str());
  w.SetSubString(TBaliza::TXT_DESCRIPCION, "");
}

// Moves the waypoints into one inline block, which changes their addresses, so pointers to them
// taken earlier must not be used afterwards.
void TBalizasBase::CompactaQ() {
  int n = balizas.Numero();
  std::vector<TPolilineaCoords*> polis;
  std::vector<TContenedor*> conts;
  polis.reserve((size_t)n);
  conts.reserve((size_t)n);
  for (int i = 0; i < n; i++) {
    if (!balizas.Existe(i)) continue;
    TBaliza& w = balizas[i];
    polis.push_back(w.polilinea);
    conts.push_back(w.contenedor);
    // Detached before compaction so that each polyline and container survives as the same object,
    // held by one waypoint only.
    w.polilinea = nullptr;
    w.contenedor = nullptr;
  }
  {
    // The inline copies are made with the settings and then given each waypoint's own.
    const TBaliza::TAjustesFijos ajustes;
    balizas.Compacta(true);
  }
  // Empty slots were not recorded, so the saved order matches the compacted one: if slots 0 and 2
  // of three were in use, entries 0 and 1 go to waypoints 0 and 1.
  for (int k = 0; k < balizas.Numero() && k < (int)polis.size(); k++) {
    TBaliza& w = balizas[k];
    w.polilinea = polis[k];
    w.contenedor = conts[k];
    if (w.polilinea) w.polilinea->Set_Padre(&w);
    if (w.contenedor) w.contenedor->Set_Padre(&w);
  }
  Reparenta();
}

void TBalizasBase::Swap(TBalizasBase& otra) {
  if (&otra == this) return;
  balizas.Intercambia_Con(otra.balizas);
  // The ownership mark travels with the waypoints, otherwise the wrong list would delete them.
  // Name, extent and draping state stay where they were.
  std::swap(no_propietario, otra.no_propietario);
  Reparenta();
  otra.Reparenta();
}

// The LOC extension is enough, even for an empty list; otherwise a single geocache waypoint makes
// the whole list count as one.
bool TBalizasBase::IsGeoCache() const {
  if (nombre.es_extension(kExtWpt_LOC)) return true;
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i) && balizas[i].IsGeoCache()) return true;
  return false;
}

bool TBalizasBase::AnyadeSubCampos(TCampos& campos, TEnumCampo grupo) {
  if (grupo != CAMPO_GRUPO_BALIZAS) return false;
  // Offers the common fields in this order, except 711, which the list reads and writes but does
  // not add here.
  static const TEnumCampo lista[] = {716, 703, 708, 709, 1401, 718, 719, 720, 721, 724, 723};
  for (TEnumCampo c : lista) campos.Anyade(c);
  return true;
}
