// Track editing: points added, moved and deleted by hand, cuts, splits, joins, reversal,
// invented times and sensor values from a second recording.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/une_tracks.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/enlace_despegues.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/elementos/campos_movil.h"

namespace {
double Segs(const TTempsUTC& t) { return t.Segs1970(); }

// ------------------------------------------------ what joining tracks needs of a track
int UT_Numero(const TVolGPS& v) { return v.NumeroPuntos(); }
// A track with times but no date counts as untimed too, so joining treats both cases alike.
bool UT_SinTiempos(const TVolGPS& v) { return v.sin_tiempos || v.sin_fecha; }
double UT_Salida(const TVolGPS& v) { return v.NumeroPuntos() ? v[0].tiempo.segs : 0; }
double UT_Llegada(const TVolGPS& v) {
  return v.NumeroPuntos() ? v[v.NumeroPuntos() - 1].tiempo.segs : 0;
}
// Returns false and leaves p untouched when the track is empty, so the caller must look at the
// result before using p.
bool UT_Extremo(const TVolGPS& v, bool final, TPuntoCoord& p) {
  int n = v.NumeroPuntos();
  if (n == 0) return false;
  p = v[final ? n - 1 : 0].coord;
  return true;
}
int UT_Firma(const TVolGPS& v) { return v.Tipo_Firma(); }
DString UT_Nombre(const TVolGPS& v) { return v.nombre.nom_fitx_ext(); }
// Hands over the whole index range. Importa_Puntos does any reversal on its own copy, which is why
// o can stay const.
void UT_Importa(TVolGPS& d, const TVolGPS& o, bool al_final, bool invertido) {
  d.Importa_Puntos(o, 0, o.NumeroPuntos() - 1, al_final, invertido);
}
// The suffix goes between stem and extension: "a.trk" becomes "a_unified.trk". A track without a
// name ends up as plain "_unified", with no extension.
void UT_Termina(TVolGPS& d, bool firma) {
  if (d.nombre.strlen() > 0) {
    DString ext = d.nombre.extension();
    DString tronco = d.nombre.nom_fitx_sinext();
    tronco << "_unified";
    if (ext.strlen() > 0) tronco << "." << ext;
    d.nombre.Set_nom_fitx_ext(tronco.c_str());
  } else {
    d.nombre = "_unified";
  }
  d.TeModifique(nullptr);
  d.flags |= FLAG_ELEM_GUARDAR_COMO;
  if (firma) d.Firma_Vuelo_Varnoxis();
}

// Bound with the track unit: a program that holds tracks can join them.
const bool une_enlazado = [] {
  TOperacionesUneTracks o;
  o.numero_puntos = UT_Numero;
  o.sin_tiempos = UT_SinTiempos;
  o.salida = UT_Salida;
  o.llegada = UT_Llegada;
  o.extremo = UT_Extremo;
  o.tipo_firma = UT_Firma;
  o.nombre = UT_Nombre;
  o.importa = UT_Importa;
  o.termina = UT_Termina;
  Enlaza_Une_Tracks(o);
  return true;
}();
}  // namespace

// ---------------------------------------------------------------- points by hand

int TVolGPS::Inserta_Punto(int pos, const TPuntoCoord& c, bool recalcula) {
  // The point is created on the heap and handed to Anyade_Punto at the end. It is not deleted
  // here, so an early return added in between would leak it.
  TPuntVol* p = new TPuntVol(this);
  p->coord = c;
  int n = puntos.Numero();
  int ultimo = n - 1;
  if (n == 0) {
    p->tiempo.Set_Ahora();
  } else if (pos > 0 && pos < ultimo && puntos.Existe(pos - 1) && puntos.Existe(pos)) {
    // Between two existing neighbours the time is shared out by distance. With neighbours at 100 s
    // and 110 s, 30 away from the first and 10 from the second, the new point gets 100 + 10 * 30 /
    // 40 = 107.5 s.
    double d1 = Distancia(c, puntos[pos - 1].coord, DIST_CIRCULO_MAXIMO);
    double d2 = Distancia(c, puntos[pos].coord, DIST_CIRCULO_MAXIMO);
    double t0 = Segs_Punt(pos - 1), t1 = Segs_Punt(pos);
    // When both neighbours lie on the new position the sum of distances is near zero. The earlier
    // time is taken then, which avoids dividing by zero.
    p->tiempo.segs = d1 + d2 < 0.001 ? t0 : t0 + (t1 - t0) * d1 / (d1 + d2);
  } else if (pos >= ultimo || pos < 0) {
    // Appending, or a negative pos, repeats the time of the last point. With 5 points, pos 4
    // already falls here, because interpolation stops at pos 3.
    p->tiempo.segs = puntos.Existe(ultimo) ? Segs_Punt(ultimo) : 0;
  } else if (puntos.Existe(0)) {
    p->tiempo.segs = Segs_Punt(0);
  }
  // A height under 1 counts as not given. The track itself is then asked for its heights at the
  // time just worked out, so this must come after the time is set. If that lookup fails, the new
  // point keeps the heights it was constructed with.
  if (c.altura < 1 && n > 0) {
    TDatosPuntoTrack d;
    d.quiere = TDatosPuntoTrack::ALTURA_GPS | TDatosPuntoTrack::ALTURA_BARO;
    if (Datos_Por_Tiempo(TTempsUTC(p->tiempo), d))
      p->SetAlturaGPSBaro(d.altura_gps, d.altura_baro);
  } else {
    p->SetAlturaGPSBaro(c.altura, c.altura);
  }
  // Positions outside 0..n become -1, which means append; n itself is passed on as it is.
  return Anyade_Punto(*p, pos < 0 || pos > n ? -1 : pos, recalcula);
}

bool TVolGPS::Click_Edit(TPuntoCoord& c, long long& actual, TElementoGPS*, DString& error,
                         unsigned short) {
  error = "";
  const long long antes = actual;
  const int n_antes = puntos.Numero();
  if (n_antes == 0) actual = -1;
  TPuntVol* p = new TPuntVol(this);
  p->coord = c;
  // The new point goes right after the current one: with 5 points and actual at 2 it is asked for
  // at index 3. The clamping also covers an actual beyond the end. Afterwards actual takes the
  // index that Anyade_Punto returns, so a run of clicks keeps extending from the latest point.
  long long pos = actual + 1;
  if (pos < 0) pos = 0;
  if (pos > n_antes) pos = n_antes;
  actual = Anyade_Punto(*p, (int)pos, true);
  TeModifique(nullptr);
  return actual > 0 && antes != n_antes;
}

// What happens depends on the type of the dropped element: waypoints turn into an icon and
// description on a track point, a track is joined, a loose point goes in by its time, and
// attachments are passed on to one point. A false result means that the drop was not taken.
bool TVolGPS::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) {
  if (pos.rechazable) return false;
  switch (hijo.Tipo()) {
    case TIPO_OBJ_BALIZA: {
      TBaliza& w = static_cast<TBaliza&>(hijo);
      int i = BalizaAsociable(w);
      if (i < 0 || !puntos.Existe(i)) return false;
      int icono;
      TStringNomFitx fichero;
      w.GetIcon(icono, fichero);
      DString nom;
      w.Nom__Elemento(nom);
      puntos[i].Asocia_Icono_Descr(fichero.c_str(), nom.c_str());
      // The waypoint goes last, since its icon and name have to be read from it first.
      DeleteElement(&w, 1);
      TeModifique(nullptr);
      return true;
    }
    case TIPO_OBJ_BALIZAS: {
      TBalizasBase& f = static_cast<TBalizasBase&>(hijo);
      int tomadas = 0;
      // Runs from the end so that taking out k does not shift the indexes still to be visited.
      for (int k = f.Numero() - 1; k >= 0; k--) {
        TBaliza& w = f[k];
        int i = BalizaAsociable(w);
        if (i < 0 || !puntos.Existe(i)) continue;
        int icono;
        TStringNomFitx fichero;
        w.GetIcon(icono, fichero);
        DString nom;
        w.Nom__Elemento(nom);
        puntos[i].Asocia_Icono_Descr(fichero.c_str(), nom.c_str());
        f.Elimina_SubObjeto(k);
        tomadas++;
      }
      // If no waypoint found a point, the drop is refused with the list intact and the track not
      // marked as modified.
      if (tomadas == 0) return false;
      TeModifique(nullptr);
      DeleteElement(&f, 1);
      return true;
    }
    case TIPO_OBJ_TRACK: {
      TVolGPS& o = static_cast<TVolGPS&>(hijo);
      if (&o == this) return false;
      // Joining finishes in UT_Termina, which adds "_unified" to the name. Saving the name here
      // and restoring it afterwards lets a track keep its own name when another is dropped on it.
      TStringNomFitx guardado = nombre;
      VectorP<TVolGPS> lista(0, 2, false);
      lista.Anyade(*this);
      lista.Anyade(o);
      bool ok = Une_Tracks(lista, error, false, false);
      nombre = guardado;
      return ok;
    }
    case TPuntVol::TIPO: {
      TPuntVol& p = static_cast<TPuntVol&>(hijo);
      // The point is placed by its time, so neither an undated track nor a point without a real
      // time can be served.
      if (sin_fecha || sin_tiempos || p.tiempo.segs <= 1) return false;
      return Anyade_Punto_Temps_cp(p, 0) >= 0;
    }
    case TIPO_OBJ_ADJUNTOS: {
      if (pos.pos < 0 || !puntos.Existe(pos.pos)) return false;
      return puntos[pos.pos].Inserta_Hijo(hijo, pos, error);
    }
    default: return false;
  }
}

void TVolGPS::Desplaza_a(TPuntoCoord& c, int p) {
  if (!puntos.Existe(p)) return;
  // A point that holds attachments is treated differently: dragging it moves the attachments, and
  // the coordinates are left alone.
  if (puntos[p].contenedor) {
    // Attachments go to a point nearby that has none; the points stay where they are.
    int q = Localiza_Punto(0, c, 10, 0);
    if (q >= 0 && q != p && puntos.Existe(q) && !puntos[q].contenedor) {
      puntos[q].contenedor = puntos[p].contenedor;
      // Cleared once the other point has the pointer, so that two points do not hold the same
      // container.
      puntos[p].contenedor = nullptr;
      TeModifique(nullptr);
    }
    return;
  }
  puntos[p].coord = c;
  // The stored projection and the bounding rectangle both came from the old coordinate, so both
  // have to be redone after the change.
  Proyecta_Punto(p);
  Calcula_Rect_Extremos();
  CancelaFirmaIGC_ModifPuntos();
  TeModifique(nullptr);
}

bool TVolGPS::Desplaza_Todo(const vector2D& d, float dz_gps, float dz_baro, const TDifTemps& dt) {
  bool cambio = false;
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    // The barometric shift is applied only if the track has barometric heights; otherwise it is
    // replaced by zero.
    puntos[i].Desplaza_Todo(d, dz_gps, con_alturas_baro ? dz_baro : 0.0f, dt);
    cambio = true;
  }
  desplazado_fechado = false;
  proyeccion = 0;
  if (cambio) CancelaFirmaIGC_ModifPuntos();
  TeModifique(nullptr);
  return true;
}

void TVolGPS::Elimina_Punto(int p, bool recalcula) {
  if (!puntos.Existe(p)) return;
  puntos.EliminaEx(p, true, true);
  // The qualified call runs the base class version only, not any override in this class. With
  // recalcula false nothing is recomputed here, so a caller that removes several points can
  // recalculate once when done.
  TElementoGPS::TeModifique(nullptr);
  CancelaFirmaIGC_Borrando();
  if (recalcula) {
    recalcular = true;
    Recalculate(true, false);
  }
}

bool TVolGPS::Elimina_SubObjeto(int p) {
  if (!puntos.Existe(p)) return false;
  puntos.EliminaEx(p, true, true);
  TeModifique(nullptr);
  return true;
}

// ---------------------------------------------------------------- selection

namespace {
// The rectangle starts with no size at p and grows by radio to each side, so radio is half the
// side.
void Cuadro(IDCcoord& dc, const TPointIG& p, int radio, uint32_t color) {
  TRectIG r(p.x, p.y, p.x, p.y);
  r.Inflate(radio, radio);
  dc.SetPen(TColorIG(color), 1, 0);
  dc.SetBrush(TColorIG(color));
  dc.Rectangle(r);
}
}  // namespace

void TVolGPS::Selecciona_Puntos(int n, int* indices, IDCcoord& dc) {
  if (n <= 0 || !indices) return;
  // A single point draws itself in its selected state; several are marked with plain squares
  // instead.
  if (n == 1) {
    if (!puntos.Existe(indices[0])) return;
    TTElementoGPS_Sels sels;
    sels.flags = 1;
    puntos[indices[0]].Pinta_Elemento(dc, nullptr, &sels);
    return;
  }
  for (int k = 0; k < n; k++) {
    if (!puntos.Existe(indices[k])) continue;
    const TPointIG p = Pos_Pantalla(indices[k]);
    // Order matters: the large black square goes first and the small white one over it, leaving a
    // white centre with a dark border that shows on light and dark backgrounds.
    Cuadro(dc, p, 5, 0x000000);
    Cuadro(dc, p, 2, 0xFFFFFF);
  }
}

bool TVolGPS::Selecciona_Puntos_Rect(const TRectIG& r, IDCcoord& dc) {
  bool alguno = false;
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    const TPointIG p = Pos_Pantalla(i);
    // The right and bottom edges are excluded, so a point on the border between two adjoining
    // rectangles belongs to just one of them. The flag is only ever added here; an earlier
    // selection is not cleared.
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
    puntos[i].flags_punt.flags |= TFlagsPunt::SELECCIONADO;
    Cuadro(dc, p, 2, 0x000000);
    alguno = true;
  }
  return alguno;
}

// ---------------------------------------------------------------- ranges

void TVolGPS::Asigna_Vuelo(const TVolGPS& o, int primero, int ultimo) {
  if (&o == this) {
    // A range of itself: through a copy, so the source is not emptied first.
    TVolGPS copia(nullptr);
    // Both nested calls work on two different objects, so the recursion goes no deeper than this.
    copia.Asigna_Vuelo(o, 0, o.NumeroPuntos() - 1);
    Asigna_Vuelo(copia, primero, ultimo);
    return;
  }
  Copia_Vuelo(o, primero, ultimo);
  // The copied signature is dropped first. A new one is made only when the source carried this
  // program's own signature, because a foreign one cannot be renewed here.
  Cancela_Firma(2);
  if (o.vuelo_firmado && o.firma_propia) Firma_Vuelo_Varnoxis();
  recalcular = true;
  Recalculate(true, false);
}

void TVolGPS::Corta_Track(int p, TVolGPS& resto) {
  int n = puntos.Numero();
  if (p < 0 || p >= n) return;
  // The cut point ends up in both tracks: with 10 points and p = 4, resto gets 4 to 9 and this
  // track keeps 0 to 4. The copy must be made before the deletion, which destroys those points.
  resto.Asigna_Vuelo(*this, p, n - 1);
  for (int i = n - 1; i > p; i--) puntos.EliminaEx(i, true, true);
  CancelaFirmaIGC_Borrando();
  TeModifique(nullptr);
  resto.TeModifique(nullptr);
}

bool TVolGPS::Crea_Subvuelo(TVolGPS& salida, TIntervalSubtrack& intervalo) {
  int a, b;
  if (intervalo.por_distancia) {
    a = Posicion_Distancia(intervalo.distancia_inicio);
    b = Posicion_Distancia(intervalo.distancia_fin);
  } else {
    a = Posicion_Tiempo(TTempsUTC(TTemps64_UTC(intervalo.inicio)), true);
    b = Posicion_Tiempo(TTempsUTC(TTemps64_UTC(intervalo.fin)), true);
  }
  // The stretch is copied, so this track keeps all its points.
  salida.Asigna_Vuelo(*this, a, b);
  DString tronco = nombre.strlen() > 0 ? nombre.nom_fitx_sinext() : DString("");
  TStringNomFitx nuevo = nombre;
  // The extension is replaced whatever it was: "a.igc" gives "a_subtrack.TRK", and a nameless
  // track gives "_subtrack.TRK".
  tronco << "_subtrack.TRK";
  if (nombre.strlen() > 0)
    nuevo.Set_nom_fitx_ext(tronco.c_str());
  else
    nuevo = tronco;
  salida.nombre = nuevo;
  return true;
}

void TVolGPS::Elimina_Subtrack(TIntervalSubtrack& intervalo) {
  // An empty stretch marks nothing: its zero instants would match every point without time.
  if (intervalo.Es_NULL()) return;
  bool borrado = false;
  // Going backwards keeps the pending indexes valid, and the distance up to i is still measured
  // over points that have not been removed. Both ends of the interval are included.
  for (int i = puntos.Numero() - 1; i >= 0; i--) {
    if (!puntos.Existe(i)) continue;
    bool dentro;
    if (intervalo.por_distancia) {
      double d = Distancia_Total_Hasta(i);
      dentro = d >= intervalo.distancia_inicio && d <= intervalo.distancia_fin;
    } else {
      double t = Segs_Punt(i);
      dentro = t >= intervalo.inicio && t <= intervalo.fin;
    }
    if (dentro) {
      puntos.EliminaEx(i, true, true);
      borrado = true;
    }
  }
  if (borrado) {
    Recalculate(true, false);
    CancelaFirmaIGC_Borrando();
  }
  TeModifique(nullptr);
}

void TVolGPS::Elimina_Inicio(int n) {
  // Asking for more points than there are removes them all; zero or a negative n removes none.
  n = std::min(n, puntos.Numero());
  for (int i = n - 1; i >= 0; i--) puntos.EliminaEx(i, true, true);
  if (n > 0) CancelaFirmaIGC_Borrando();
  TeModifique(nullptr);
}

// Point p goes as well: with 10 points and p = 6, points 0 to 5 remain. A negative p empties the
// track.
void TVolGPS::Elimina_Final(int p) {
  p = std::max(p, 0);
  bool borrado = false;
  for (int i = puntos.Numero() - 1; i >= p; i--) {
    puntos.EliminaEx(i, true, true);
    borrado = true;
  }
  if (borrado) {
    Recalculate(true, false);
    CancelaFirmaIGC_Borrando();
  }
  TeModifique(nullptr);
}

// Mode 0 cuts at long pauses, mode 1 into pieces of fixed size, and any other mode at the track's
// segments. Each piece is a new track holding a copy, so this one stays unchanged.
void TVolGPS::Parte_en_Vuelos(int modo, VectorP<TVolGPS>& salida, int tamanyo) const {
  const int n = puntos.Numero();
  auto pieza = [&](int a, int b, bool color_nuevo, bool sin_blanco) {
    TVolGPS* v = new TVolGPS(nullptr);
    v->Asigna_Vuelo(*this, a, b);
    if (color_nuevo)
      v->color_vol = sin_blanco ? TColoresIG::Siguiente_Color_Predeterminado_NoW()
                                : TColoresIG::Siguiente_Color_Predeterminado();
    salida.Anyade(*v);
  };
  if (modo == 0) {
    int inicio = 0;
    // The last two points never start a piece.
    for (int i = 1; i < n - 2; i++) {
      if (!puntos.Existe(i) || !puntos.Existe(i - 1)) continue;
      // A pause must exceed 600 seconds to cut, and a point flagged as joined does not start a
      // piece however long the pause before it.
      if ((puntos[i].flags_punt.flags & TFlagsPunt::UNIDO) == 0 &&
          Segs_Punt(i) - Segs_Punt(i - 1) > 600) {
        pieza(inicio, i - 1, true, true);
        inicio = i;
      }
    }
    // The remainder becomes the last piece and keeps its colour. A track without long pauses
    // therefore comes out as one full copy.
    if (n > 0) pieza(inicio, n - 1, false, false);
  } else if (modo == 1) {
    if (tamanyo < 250 || n < tamanyo) return;
    // Neighbouring pieces share an end point, so each advances by tamanyo - 1. With 500 points and
    // size 250 this gives 499 / 249 + 1 = 3 pieces: 0 to 249, 249 to 498 and 498 to 499.
    int piezas = (n - 1) / (tamanyo - 1) + 1;
    for (int k = 0; k < piezas; k++) {
      int a = k * (tamanyo - 1);
      // When the count fills the pieces exactly, the formula leaves a last piece of the
      // shared end point alone: a one-point track is of no use, none is made.
      if (a >= n - 1) break;
      pieza(a, std::min(a + tamanyo - 1, n - 1), true, false);
    }
  } else {
    if (Numero_Tramos() <= 0) return;
    int p = 0;
    while (p < n) {
      int a, b;
      // The b < p test guarantees progress; without it, a segment ending before p would send the
      // loop back over the same points.
      if (!BuscaTramoPunto(p, a, b) || b < p) break;
      pieza(a, b, true, false);
      p = b + 1;
    }
  }
}

void TVolGPS::Importa_Puntos(const TVolGPS& origen, int primero, int ultimo, bool al_final,
                             bool invertido) {
  if (origen.NumeroPuntos() == 0) return;
  SetHdrTramo0();
  TVolGPS copia(nullptr);
  // Working on a copy lets the points be reversed without touching origen, and also allows a track
  // to be imported into itself.
  copia.Asigna_Vuelo(origen, 0, origen.NumeroPuntos() - 1);
  if (invertido) copia.Invertir();
  copia.SetHdrTramo0();
  // The range is applied after the reversal: with 10 points and invertido set, 0 to 2 picks the
  // original points 9, 8 and 7.
  primero = std::max(primero, 0);
  ultimo = std::min(ultimo, copia.puntos.Numero() - 1);
  if (al_final) {
    bool primero_importado = true;
    for (int i = primero; i <= ultimo; i++) {
      if (!copia.puntos.Existe(i)) continue;
      TPuntVol* p = new TPuntVol(this, copia.puntos[i]);
      // The first imported point loses its joined flag, so the line does not run on from the old
      // end to the new points.
      if (primero_importado) p->flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
      primero_importado = false;
      Anyade_Punto(*p, -1, false);
    }
  } else {
    // Here the old first point gains a predecessor, so it is the one that must lose the flag. The
    // counter k advances only for points that exist, which keeps the imported ones in order at the
    // front.
    if (puntos.Existe(0)) puntos[0].flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
    int k = 0;
    for (int i = primero; i <= ultimo; i++)
      if (copia.puntos.Existe(i)) Anyade_Punto(*new TPuntVol(this, copia.puntos[i]), k++, false);
  }
  Cancela_Firma(2);
  if (Numero_Tramos() <= 1) LeeHdrTramo0();
  TeModifique(nullptr);
}

void TVolGPS::Invertir() {
  const int n = puntos.Numero();
  if (n < 2) return;
  // The steps between points are saved first and replayed backwards later, so each leg keeps its
  // duration. Times 0, 10, 40 have steps 10 and 30 and become 0, 30, 40.
  std::vector<double> pasos(n - 1, 0);
  for (int i = 1; i < n; i++)
    if (puntos.Existe(i) && puntos.Existe(i - 1)) pasos[i - 1] = Segs_Punt(i) - Segs_Punt(i - 1);
  const double t0 = puntos.Existe(0) ? Segs_Punt(0) : 0;
  bool con_tramos = false;
  for (int i = 1; i < n; i++)
    if (puntos.Existe(i) && puntos[i].tramo) con_tramos = true;
  if (con_tramos && puntos.Existe(0)) {
    // The loop below closes a segment when it meets its styling data, so the first segment needs
    // some of its own or it would be passed over.
    if (!puntos[0].tramo) {
      puntos[0].tramo = new TDatosTramoTrack;
      puntos[0].tramo->color = color_vol;
    }
    // Each segment's styling moves from its first point to its last one.
    int fin = n - 1;
    // With 6 points and styling at 0 and 3, the data at 3 moves to 5 and the data at 0 to 2. Once
    // reversed, those sit at 0 and 3, the first points of the new segments.
    for (int i = n - 1; i >= 0; i--) {
      if (!puntos.Existe(i) || !puntos[i].tramo) continue;
      if (i != fin && puntos.Existe(fin)) {
        delete puntos[fin].tramo;
        puntos[fin].tramo = puntos[i].tramo;
        puntos[i].tramo = nullptr;
      }
      // Set before the next line clears: in a one-point segment i and fin are the same point,
      // which must end up not joined.
      puntos[i].flags_punt.flags |= TFlagsPunt::UNIDO;
      if (puntos.Existe(fin)) puntos[fin].flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
      fin = i - 1;
    }
  }
  puntos.Invierte();
  double t = t0;
  if (puntos.Existe(0)) puntos[0].tiempo.segs = t;
  for (int i = 1; i < n; i++) {
    // The first pass takes the last saved step, then works down to step 0. The reversed track thus
    // starts at the original time and lasts as long as before.
    t += pasos[n - 1 - i];
    if (puntos.Existe(i)) puntos[i].tiempo.segs = t;
  }
  TeModifique(nullptr);
}

void TVolGPS::Cambiar_Punto_Inicio(int p) {
  const int n = puntos.Numero();
  if (p <= 0 || p >= n || !puntos.Existe(p) || !puntos.Existe(0)) return;
  const double dt = Segs_Punt(p) - Segs_Punt(0);
  for (int i = 0; i < p; i++) {
    // The points are taken out without being destroyed, and the same objects are appended again
    // with whatever they hold.
    TPuntVol* q = puntos.Elimina_sinDelete(0);
    if (!q) continue;
    q->tiempo.segs += dt;
    puntos.Anyade(*q, -1);
  }
  puntos.Compacta();
  recalcular = true;
  Recalculate(true, false);
}

void TVolGPS::Asigna_Fecha_Velocidad(const TTempsUTC& inicio, double v) {
  CancelaFirmaIGC_ModifPuntos();
  // A speed close to zero would make the division below blow up, so the times are left as they
  // were.
  if (puntos.Numero() == 0 || v < 0.0001) return;
  double t = Segs(inicio);
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    // Times add up along the track: legs of 200 and 100 at speed 10 put the points at the start,
    // 20 s later and 30 s later. v must be in the unit of Distancia per second.
    if (i > 0 && puntos.Existe(i - 1))
      t += Distancia(puntos[i - 1].coord, puntos[i].coord, DIST_CIRCULO_MAXIMO) / v;
    puntos[i].tiempo.segs = t;
  }
  TeModifique(nullptr);
}

void TVolGPS::Crea_Sin_Track(const TTempsUTC& inicio, const TDifTemps& duracion) {
  // A flight without a recording is held as two points at the default position, one at the start
  // and one at the start plus the duration, so that its times can still be read from points.
  for (int k = 0; k < 2; k++) {
    TPuntVol* p = new TPuntVol(this);
    p->Set_Coord_PorDefecto();
    p->tiempo.segs = Segs(inicio) + (k ? duracion.segs : 0);
    Anyade_Punto(*p, -1, false);
  }
  vuelo_sin_track = true;
  TeModifique(nullptr);
  altura_min = 0;
}

bool TVolGPS::Importa_Alturas_De(TVolGPS& otro, bool alturas) {
  float pulso_max_visto = 0;
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    TPuntVol& p = puntos[i];
    TDatosPuntoTrack d;
    d.quiere = TDatosPuntoTrack::ALTURA_GPS | TDatosPuntoTrack::ALTURA_BARO |
               TDatosPuntoTrack::VEL_AIRE | TDatosPuntoTrack::PULSO;
    if (otro.Datos_Por_Tiempo(TTempsUTC(p.tiempo), d)) {
      if (alturas) p.SetAlturaGPSBaro(d.altura_gps, d.altura_baro);
      p.velocidad_aire = d.velocidad_aire;
      // The recorded pulse fills in only where the point has none, while the air speed is
      // overwritten wherever the other track has data for that time. Heights change only when
      // alturas is set.
      if (p.pulso < 1) p.pulso = (int16_t)d.pulso;
    }
    pulso_max_visto = std::max(pulso_max_visto, (float)p.pulso);
  }
  // The maximum also covers pulses the points already had. The field is declared only if some
  // value is above 1, so a track without pulse data does not gain an empty column.
  if (pulso_max_visto > 1) campos_punt->Anyade(CAMPOGPS_pulso, 3);
  TElementoGPS::TeModifique(nullptr);
  CancelaFirmaIGC_PropsPiloto();
  TeModifique(nullptr);
  return true;
}

void TVolGPS::SetNewNameEditing() {
  TStringNomFitx patron;
  // The %d stays in the pattern for SetNewNameAutoNumeric to replace with a number.
  patron.Set_Path_y_Fitx(Config.directorios.Recorded_Tracks3.Get().c_str(), "NewTrackEditing%d.trk");
  SetNewNameAutoNumeric(patron);
  flags |= FLAG_ELEM_GUARDAR_COMO;
}

void TVolGPS::Asigna_Despegue_Basedatos() {
  TPuntoCoord p;
  // Without a valid position, or when no site is found for it, the take-off already stored is
  // kept.
  if (!Primer_Punto_ValidoXY(p)) return;
  DString sitio;
  if (Obten_Despegue_Enlazado(p, sitio)) despegue = sitio;
}
