/*
 * Lets a track be edited as a polyline whose vertices hold pointers to the track's points. Inicia
 * builds the vertices; Convierte_Polilinea_Track writes them back in two passes, first matching
 * known points and deleting the rest, then inserting points for new vertices. Ending, cutting and
 * reported changes go through that conversion first. The count conocidos separates points the user
 * deleted from points a live recording appended, and the track's lock keeps that recording out
 * meanwhile.
 */
#include "MotorVarno/tracks/editor_tracks.h"

#include <algorithm>
#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/volgps.h"

namespace {
// The index of the point a vertex refers to: at the expected index, else searched.
int Indice_Punto(TVolGPS& v, const void* ref, int esperado) {
  if (!ref) return -1;
  // Comparing addresses at the expected index avoids a search while vertices and points run in
  // step.
  if (v.puntos.Existe(esperado) && &v.puntos[esperado] == ref) return esperado;
  return v.puntos.Busca_Numero(*static_cast<const TPuntVol*>(ref));
}
}  // namespace

TEditTrack::TEditTrack() : TElementoGPS(TIPO, nullptr), polilineas(new TCjtoPolilineasCoords(this)) {}

TEditTrack::~TEditTrack() { delete polilineas; }

TPolilineaCoords* TEditTrack::Polilinea() {
  return polilineas->lineas.Existe(0) ? &polilineas->lineas[0] : nullptr;
}

void TEditTrack::Inicia(TVolGPS* v) {
  while (polilineas->Numero() > 1) polilineas->Elimina(0);
  if (polilineas->Numero() == 0) polilineas->Anyade_Linea(*new TPolilineaCoords(polilineas));
  TPolilineaCoords& l = polilineas->lineas[0];
  // Cleared before the null test, so stopping leaves an empty polyline with no references to the
  // old track.
  l.Vacia_Vertices();
  track = v;
  conocidos = 0;
  if (!v) return;
  // The live recording may append to this track from the position thread meanwhile.
  TThreadBlockElem bloqueo(*v, true, "TEditTrack::Inicia ");
  // Points by pointer, so that the vertices' references survive insertions and removals.
  v->puntos.Expande();
  l.tipo_linea = 4;
  for (int i = 0; i < v->puntos.Numero(); i++)
    if (v->puntos.Existe(i)) l.Inserta_Vertice(l.Numero_Vertices(), v->puntos[i].coord, &v->puntos[i]);
  conocidos = v->puntos.Numero();
  polilineas->Crea_Rects(nullptr);
}

bool TEditTrack::Convierte_Polilinea_Track() {
  TPolilineaCoords* pl = Polilinea();
  if (!track || !pl) return false;
  TPolilineaCoords& l = *pl;
  TVolGPS& v = *track;
  // Converting rewrites the point list: a live fix appended halfway would be lost or land
  // among freed points. The writer's lock keeps the position thread out until it is done.
  TThreadBlockElem bloqueo(v, true, "TEditTrack::Convierte_Polilinea_Track ");
  // While this is set TeModifique returns at once, so changes reported during the conversion do
  // not start another one.
  convirtiendo = true;
  v.puntos.Expande();
  const int n = v.puntos.Numero();
  // Points appended by the live recording since the polyline last followed the track are
  // not the user's deletions: they stay, and get vertices below.
  std::vector<char> marcado(n, 0);
  std::vector<const TPuntVol*> vivos;
  // With conocidos at 100 and 103 points now, 100 to 102 are marked as kept. Their pointers are
  // stored because later insertions shift the indices.
  for (int i = std::min(conocidos, n); i < n; i++) {
    marcado[i] = 1;
    if (v.puntos.Existe(i)) vivos.push_back(&v.puntos[i]);
  }
  bool cambio = false;
  int esperado = -1;
  for (int k = 0; k < l.Numero_Vertices(); k++) {
    const void* ref = l.Referencia(k);
    if (!ref) continue;
    esperado++;
    int i = Indice_Punto(v, ref, esperado);
    if (i < 0) continue;
    TPuntVol& p = v.puntos[i];
    // Only longitude and latitude are taken from a moved vertex; the point keeps its time and
    // altitudes.
    if (p.coord != l.Punto(k)) {
      p.flags_punt.flags |= TFlagsPunt::VALIDO;
      p.coord.lon = l.Punto(k).lon;
      p.coord.lat = l.Punto(k).lat;
      cambio = true;
    }
    marcado[i] = 1;
    esperado = i;
  }
  // A point no vertex refers to was deleted in the editor. Going backwards keeps marcado aligned
  // with the indices.
  for (int i = n - 1; i >= 0; i--)
    if (!marcado[i]) {
      v.puntos.EliminaEx(i, true, true);
      cambio = true;
    }
  // Second pass, for new vertices. Take N1, A, N2, B with A and B known: N1 is inserted at 0, A is
  // found at 1, N2 goes in at 2 and B is found at 3. As 3 > 1 + 1, the points between 1 and 3 are
  // interpolated.
  int cursor = 0, ultimo_colocado = -1;
  bool al_inicio = true;
  for (int k = 0; k < l.Numero_Vertices(); k++) {
    const void* ref = l.Referencia(k);
    int i = Indice_Punto(v, ref, al_inicio ? cursor : cursor + 1);
    if (i >= 0) {
      if (i > ultimo_colocado + 1) Calcula_Params_Intermedios(ultimo_colocado, i);
      al_inicio = false;
      cursor = ultimo_colocado = i;
      continue;
    }
    if (ref) al_inicio = false;
    int nuevo = v.Inserta_Punto(al_inicio ? cursor : cursor + 1, l.Punto(k), false);
    // With the reference set, the next conversion treats this vertex as a known point.
    if (v.puntos.Existe(nuevo)) l.Set_Referencia(k, &v.puntos[nuevo]);
    cursor++;
    cambio = true;
  }
  for (const TPuntVol* p : vivos) l.Inserta_Vertice(l.Numero_Vertices(), p->coord, p);
  conocidos = v.puntos.Numero();
  if (cambio) {
    v.Calcula_Rect_Extremos();
    v.TeModifique(nullptr);
    v.Recalculate(true, false);
    v.CancelaFirmaIGC_ModifPuntos();
  }
  convirtiendo = false;
  return true;
}

void TEditTrack::Calcula_Params_Intermedios(int a, int b) {
  if (!track || !track->PuntoExiste(a) || !track->PuntoExiste(b)) return;
  TVolGPS& v = *track;
  // Points inserted without updates carry no distance yet.
  v.RecalculateTodo();
  const double da = v.Distancia_Total_Hasta(a), db = v.Distancia_Total_Hasta(b);
  // Ends at practically the same distance would make the division below meaningless or by zero.
  if (db - da < 0.01) return;
  const TPuntVol& pa = v[a];
  const TPuntVol& pb = v[b];
  const double t = pb.tiempo.segs - pa.tiempo.segs;
  const bool aire = Modo_Uso_Aire();
  for (int i = a + 1; i < b; i++) {
    if (!v.PuntoExiste(i)) continue;
    // Share of the way by distance: with ends at 1000 and 1400 and the point at 1100, x is 0.25,
    // so times 60 and 100 give 70.
    const double x = (v.Distancia_Total_Hasta(i) - da) / (db - da);
    TPuntVol& p = v[i];
    p.tiempo.segs = pa.tiempo.segs + t * x;
    if (aire)
      p.SetAlturaGPSBaro((float)(pa.altura_gps + (pb.altura_gps - pa.altura_gps) * x),
                         (float)(pa.altura_baro + (pb.altura_baro - pa.altura_baro) * x));
  }
}

void TEditTrack::TeModifique(TeModifiqueParam* param) {
  if (!track || convirtiendo) return;
  TThreadBlockElem bloqueo(*track, true, "TEditTrack::TeModifique ");
  Convierte_Polilinea_Track();
  track->TeModifique(param);
}

bool TEditTrack::Aborta() {
  bool r = Convierte_Polilinea_Track();
  track = nullptr;
  return r;
}

bool TEditTrack::CancelaTrackEditando(const TElementoGPS* e) {
  if (!track || e != track) return false;
  Convierte_Polilinea_Track();
  track = nullptr;
  return true;
}

// The vertices are rebuilt from the track without converting first: here the track's new state
// wins over the polyline.
void TEditTrack::TrackModified(TVolGPS* v) {
  if (track && v == track) Inicia(v);
}

bool TEditTrack::Cortar_Aqui(TVolGPS& otro) {
  if (!track) return false;
  // Converting first gives new vertices their points, so the selected one can be traced to an
  // index.
  Convierte_Polilinea_Track();
  TPolilineaCoords* l = Polilinea();
  int k = polilineas->Primer_Vertice_Select();
  if (!l || k < 0 || k >= l->Numero_Vertices()) return false;
  int p = Indice_Punto(*track, l->Referencia(k), k);
  if (p < 0) return false;
  track->Corta_Track(p, otro);
  // The cut changed the point list, so vertices and references are built anew.
  Inicia(track);
  return true;
}

void TEditTrack::ImponPropsPuntoTrack(TElementoGPS*) { Convierte_Polilinea_Track(); }
