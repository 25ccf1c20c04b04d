// What lies under a pixel: the ground position, the click coordinate, the hint text and the
// track point or segment nearest the pointer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ModulosComunes/geometria/segmentos.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

constexpr float kSinTerreno = -9999;

// Tracks with this many points are found by their points only: a segment pass over them
// costs too much on every move.
constexpr int kSinSegmentos = 10000;
constexpr int kBitsTrozo2D = 6;  // runs of 64 segments

struct TCajaPixeles {
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  void Incluye(const TPointIG& p) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // True when every segment inside lies at least distancia from the pixel (an empty box
  // holds no segment).
  bool Lejos(const TPointIG& p, float distancia) const {
    if (x0 > x1) return true;
    const double dx = std::max(0.0, std::max((double)x0 - p.x, (double)p.x - x1));
    const double dy = std::max(0.0, std::max((double)y0 - p.y, (double)p.y - y1));
    return std::sqrt(dx * dx + dy * dy) - 0.01 >= distancia;
  }
};

int Manhattan_Posiciones(const TPointIG& a, const TPointIG& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

}  // namespace

bool TVisor_Varnoxis_Comun::GetCoordsPantallaSuperf(const TPointIG& pixel, TPuntoCoord& posicion) {
  if (Visor2DVacio()) return false;
  TPuntoCoord c;
  if (!vista->cvar_inv(pixel, c)) return false;
  if (vista->modo3D != 2) {
    c.altura = datos ? datos->Altura_Suelo(c, true, kSinTerreno) : kSinTerreno;
    posicion = c;
    return true;
  }
  TProyeccion* proy = vista->Proyeccion();
  if (!proy || !datos) return false;
  vector3D p;
  if (!proy->Coords_a_Proyeccion(c, p, -1)) return false;
  vector3D dir(vista->centroVista.x - vista->ojo.x, vista->centroVista.y - vista->ojo.y,
               vista->centroVista.z - vista->ojo.z);
  const double n = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
  if (!(n > 1e-12)) return false;
  // A map point behind the eye (the pixel lies above the horizon) has no ground.
  const double delante =
      ((p.x - vista->ojo.x) * dir.x + (p.y - vista->ojo.y) * dir.y + (p.z - vista->ojo.z) * dir.z) / n;
  if (!(delante > 0)) return false;
  TPuntoCoord suelo;
  if (!datos->relieves.Calcula_Punto_Colision(vista->ojo, p, *proy, suelo)) return false;
  if (vista->rectCoordZonaA.Lleno() && !vista->rectCoordZonaA.Punto_Interior(suelo, 0)) return false;
  posicion = suelo;
  return true;
}

bool TVisor_Varnoxis_Comun::GetClickCoord(TPuntoCoord& posicion, TElementoGPS** elemento, int* indice) {
  if (elemento) *elemento = nullptr;
  if (indice) *indice = -1;
  if (!GetCoordsPantallaSuperf(punto_click, posicion)) return false;
  TElementoGPS* sel = datos ? datos->GetElemSelect() : nullptr;
  if (!sel) return true;
  if (sel->Tipo() == TIPO_OBJ_BALIZA) {
    if (TPuntoCoord* c = sel->CoordPtr(-1)) {
      if (c->Rellenado()) {
        posicion = *c;
        if (elemento) *elemento = sel;
      }
    }
    return true;
  }
  if (sel->Tipo() == TIPO_OBJ_TRACK) {
    TVolGPS* t = dynamic_cast<TVolGPS*>(sel);
    if (!t) return true;
    TThreadBlockElem bloqueo(*t, false, "GetClickCoord");
    const int i = (int)indice_seleccionado;
    if (i >= 0 && t->PuntoExiste(i)) {
      const TPointIG q = t->Pos_Pantalla(i);
      const double dx = q.x - punto_click.x, dy = q.y - punto_click.y;
      if (std::sqrt(dx * dx + dy * dy) < 8) {
        posicion = (*t)[i].coord;
        if (elemento) *elemento = t;
      }
    }
  }
  return true;
}

void TVisor_Varnoxis_Comun::Hint_Elemento_Modo(DString& texto, TPuntoCoord* punto) {
  if (vista && vista->modo3D == 2) return;
  if (!Config.windows.Hint_Mode_Enabled.GetValor()) return;
  texto = "";
  auto anyade = [&texto](const DString& parte) {
    if (!parte.strlen()) return;
    if (texto.strlen()) texto << "\r\n";
    texto << parte;
  };
  TDatosGPSActual gps;
  const bool hay_gps = datos && datos->flota.Ultimo(gps) && gps.posicion.Verifica_NoAberrante();
  const bool punto_sano = punto && punto->Verifica_NoAberrante();

  if (Config.windows.Hint_Mode_Standard.GetValor()) {
    TElementoGPS* e = objeto_senyalado;
    int64_t i = indice_senyalado;
    if (!e && datos) {
      e = datos->GetElemSelect();
      i = indice_seleccionado;
    }
    if (e) {
      DString h;
      e->Hint_Elemento(h, i, punto, -1);
      anyade(h);
    }
  }
  auto valor = [](double x, int magnitud) {
    TValCampo v;
    v.numero = x;
    TParamsRetValCampo p;
    p.con_unidad = true;
    TElementoGPS::Prepara_String_Campo_S(-1, v, p, (TEnumTipoMagnitudes)magnitud);
    return v.texto;
  };
  if (Config.windows.Hint_Mode_Coordinates.GetValor() && punto_sano) {
    DString t;
    punto->Coord_a_String(t, false, -1);
    anyade(t);
  }
  if (Config.windows.Hint_Mode_Bearing.GetValor() && hay_gps && punto_sano)
    anyade(valor(Demora_Coords(gps.posicion, *punto, false), 6));
  if (Config.windows.Hint_Mode_Distance.GetValor() && hay_gps && punto_sano)
    anyade(valor(Distancia(gps.posicion, *punto, DIST_CIRCULO_MAXIMO), 1));
  if (Config.windows.Hint_Mode_Altitude.GetValor() && punto_sano && datos) {
    const float h = datos->Altura_Suelo(*punto, true, kSinTerreno);
    if (h > -1000) anyade(valor(h, 2));
  }
  if (texto.strlen() && punto) coord_hint = *punto;
}

namespace {

// The point as the terrain view draws it: its altitude, never below the terrain under it.
vector3D Punto_3D(const TVolGPS& t, int i, bool suelo) {
  const TPuntVol& q = t.puntos[i];
  const float terreno = q.altura_terreno;
  float h = q.coord.altura;
  if (h < terreno) h = terreno;
  if (suelo) h = terreno;
  const vector2D p = t.Pos_Proy(i);
  return vector3D(p.x, p.y, h);
}

struct Caja3D {
  double x0 = 1e300, y0 = 1e300, z0 = 1e300, x1 = -1e300, y1 = -1e300, z1 = -1e300;
  bool Vacia() const { return x0 > x1; }
  void Incluye(const vector3D& v) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    z0 = std::min(z0, v.z), z1 = std::max(z1, v.z);
  }
  void Incluye(const Caja3D& c) {
    if (c.Vacia()) return;
    Incluye(vector3D(c.x0, c.y0, c.z0));
    Incluye(vector3D(c.x1, c.y1, c.z1));
  }
};

// Points are taken in runs, and runs in groups; a box that projects wholly in front of the
// eye and stays farther than the best distance so far holds nothing that could change the
// answer, so its points are not projected one by one.
constexpr int kTrozo3D = 64;
constexpr int kGrupo3D = 16;  // runs a group

}  // namespace

// True when no point inside the box (nor, with origen, the screen origin) can come nearer
// to the pixel than distancia, as a Manhattan_Posiciones distance or as a squared segment distance.
bool TVisor_Varnoxis_Comun::Caja_Lejos_3D(const double* caja, bool origen, const TPointIG& pixel,
                                          float distancia) {
  double sx0 = 1e300, sy0 = 1e300, sx1 = -1e300, sy1 = -1e300;
  if (origen) sx0 = sx1 = sy0 = sy1 = 0;
  for (int e = 0; e < 8; e++) {
    vector2D s;
    if (!vista->cvar_matrix(vector3D(caja[e & 1 ? 3 : 0], caja[e & 2 ? 4 : 1], caja[e & 4 ? 5 : 2]), s))
      return false;
    sx0 = std::min(sx0, s.x), sx1 = std::max(sx1, s.x);
    sy0 = std::min(sy0, s.y), sy1 = std::max(sy1, s.y);
  }
  if (!std::isfinite(sx0 + sx1 + sy0 + sy1)) return false;
  // In front of the eye the projection keeps segments straight, so every point of the box
  // lands inside the box of its corners. The margin covers rounding.
  const double margen = 0.5 + 1e-9 * (std::fabs(sx0) + std::fabs(sx1) + std::fabs(sy0) + std::fabs(sy1));
  const double dx = std::max(0.0, std::max(sx0 - pixel.x, pixel.x - sx1));
  const double dy = std::max(0.0, std::max(sy0 - pixel.y, pixel.y - sy1));
  const double recta = std::sqrt(dx * dx + dy * dy) - margen;
  return dx + dy - margen >= distancia && recta > 0 && recta * recta >= distancia;
}

// One track of the terrain-view search, with the same updates, in the same order, as a scan
// of every point: a box is skipped only when none of its points or segments could win.
void TVisor_Varnoxis_Comun::Busca_Track_3D(TVolGPS& t, const TPointIG& pixel, bool suelo, float& distancia,
                                           int& indice_punto, int& indice_segmento, TVolGPS*& mejor) {
  const double px = pixel.x, py = pixel.y;
  const VectorQ<TPuntVol>& puntos = t.puntos;
  vector2D anterior(0, 0);
  int fuente = -1;              // the point anterior comes from; -1: the screen origin
  bool anterior_al_dia = true;  // false after a skipped box: fuente is not projected yet
  // A skipped box lies wholly in front of the eye, so its last point projects and the next
  // segment starts there.
  auto salta = [&](int ultimo) {
    fuente = ultimo;
    anterior_al_dia = false;
  };
  auto con_fuente = [&](Caja3D c, double* caja) {
    if (fuente >= 0) c.Incluye(Punto_3D(t, fuente, suelo));
    const double v[6] = {c.x0, c.y0, c.z0, c.x1, c.y1, c.z1};
    std::copy(v, v + 6, caja);
  };
  const int n = puntos.Numero();
  Caja3D cajas[kGrupo3D];
  int ultimos[kGrupo3D];
  for (int g0 = 0; g0 < n; g0 += kTrozo3D * kGrupo3D) {
    const int g1 = std::min(n, g0 + kTrozo3D * kGrupo3D);
    const int trozos = (g1 - g0 + kTrozo3D - 1) / kTrozo3D;
    bool cajas_hechas = false;
    if (distancia >= 0) {
      Caja3D grupo;
      int ultimo = -1;
      for (int r = 0; r < trozos; r++) {
        cajas[r] = Caja3D();
        ultimos[r] = -1;
        const int c1 = std::min(g1, g0 + (r + 1) * kTrozo3D);
        for (int i = g0 + r * kTrozo3D; i < c1; i++) {
          if (!puntos.Existe(i)) continue;
          cajas[r].Incluye(Punto_3D(t, i, suelo));
          ultimos[r] = ultimo = i;
        }
        grupo.Incluye(cajas[r]);
      }
      cajas_hechas = true;
      if (ultimo < 0) continue;  // nothing in it
      double caja[6];
      con_fuente(grupo, caja);
      if (Caja_Lejos_3D(caja, fuente < 0, pixel, distancia)) {
        salta(ultimo);
        continue;
      }
    }
    for (int r = 0; r < trozos; r++) {
      const int c0 = g0 + r * kTrozo3D, c1 = std::min(g1, c0 + kTrozo3D);
      if (cajas_hechas && distancia >= 0) {
        if (ultimos[r] < 0) continue;
        double caja[6];
        con_fuente(cajas[r], caja);
        if (Caja_Lejos_3D(caja, fuente < 0, pixel, distancia)) {
          salta(ultimos[r]);
          continue;
        }
      }
      if (!anterior_al_dia) {
        vista->cvar_matrix(Punto_3D(t, fuente, suelo), anterior);
        anterior_al_dia = true;
      }
      for (int i = c0; i < c1; i++) {
        if (!puntos.Existe(i)) continue;
        const TPuntVol& q = puntos[i];
        vector2D s;
        if (!vista->cvar_matrix(Punto_3D(t, i, suelo), s)) continue;
        const float f = (float)(std::fabs(s.x - px) + std::fabs(s.y - py));
        if (distancia < 0 || f < distancia) {
          distancia = f;
          indice_punto = i;
          mejor = &t;
        }
        if (i > 0 && (q.flags_punt.flags & TFlagsPunt::UNIDO)) {
          const double d = Distancia_Punto_Segmento(pixel.vec2D(), anterior, s);
          if (d >= 0 && d * d < distancia) {
            distancia = (float)(d * d);
            indice_segmento = i;
            mejor = &t;
          }
        }
        anterior = s;
        fuente = i;
      }
    }
  }
}

TVolGPS* TVisor_Varnoxis_Comun::Localiza_Punto_Track_Proximo(const TPuntoCoord&, const TPointIG& pixel,
                                                             float& distancia, int& indice_punto,
                                                             int& indice_segmento) {
  indice_punto = indice_segmento = -1;
  distancia = -1;
  if (!datos) return nullptr;
  VectorP<TVolGPS> tracks{10, 10, false};
  datos->ObtenTodosElems_Trk(tracks);
  TVolGPS* mejor = nullptr;

  if (vista && vista->modo3D == 2) {
    const bool suelo = Config.vista3d.Modo_Pintar_Track_Suelo_3D.Get() == 2;
    for (int k = 0; k < tracks.Numero(); k++) {
      if (!tracks.Existe(k) || !(tracks[k].flags & FLAG_ELEM_VISIBLE)) continue;
      TVolGPS& t = tracks[k];
      // The live thread appends points meanwhile: read them under the track's lock.
      TThreadBlockElem bloqueo(t, false, "Localiza_Punto_Track_Proximo");
      Busca_Track_3D(t, pixel, suelo, distancia, indice_punto, indice_segmento, mejor);
    }
    return mejor;
  }

  // The pixel box of each run of segments (points 64 r to 64 r + 64) of the tracks the
  // segment pass may look at, made while the points are read anyway.
  std::vector<TCajaPixeles> cajas;
  std::vector<int> primera_caja(tracks.Numero(), -1), leidos(tracks.Numero(), 0);
  for (int k = 0; k < tracks.Numero(); k++) {
    if (!tracks.Existe(k) || !(tracks[k].flags & FLAG_ELEM_VISIBLE)) continue;
    TVolGPS& t = tracks[k];
    TThreadBlockElem bloqueo(t, false, "Localiza_Punto_Track_Proximo");
    // Straight on the point container: this loop runs over every point on every move.
    const VectorQ<TPuntVol>& puntos = t.puntos;
    const int n = puntos.Numero();
    TCajaPixeles* caja = nullptr;
    if (n < kSinSegmentos) {
      primera_caja[k] = (int)cajas.size();
      leidos[k] = n;
      cajas.resize(cajas.size() + (n >> kBitsTrozo2D) + 1);
      caja = &cajas[primera_caja[k]];
    }
    for (int i = 0; i < n; i++) {
      if (!puntos.Existe(i)) continue;
      const TPointIG p = t.Pos_Pantalla(i);
      const float f = (float)Manhattan_Posiciones(p, pixel);
      if (distancia < 0 || f < distancia) {
        distancia = f;
        indice_punto = i;
        mejor = &t;
      }
      if (caja) {
        caja[i >> kBitsTrozo2D].Incluye(p);
        if (i > 0 && !(i & ((1 << kBitsTrozo2D) - 1))) caja[(i >> kBitsTrozo2D) - 1].Incluye(p);
      }
    }
  }
  if (distancia > 10) {
    indice_punto = -1;
    for (int k = 0; k < tracks.Numero(); k++) {
      if (!tracks.Existe(k) || !(tracks[k].flags & FLAG_ELEM_VISIBLE)) continue;
      TVolGPS& t = tracks[k];
      TThreadBlockElem bloqueo(t, false, "Localiza_Punto_Track_Proximo");
      const int n = t.NumeroPuntos();
      if (n >= kSinSegmentos) continue;
      // Points the live thread removed meanwhile would shift the runs: no boxes then.
      const TCajaPixeles* caja = primera_caja[k] >= 0 && n >= leidos[k] ? &cajas[primera_caja[k]] : nullptr;
      for (int c = 1; c < n; c++) {
        if (caja && ((c - 1) & ((1 << kBitsTrozo2D) - 1)) == 0 && c + (1 << kBitsTrozo2D) <= leidos[k] &&
            distancia >= 0 && caja[(c - 1) >> kBitsTrozo2D].Lejos(pixel, distancia)) {
          c += (1 << kBitsTrozo2D) - 1;  // none of the run's segments comes nearer
          continue;
        }
        if (!t.PuntoExiste(c) || !t.PuntoExiste(c - 1) || !(t[c].flags_punt.flags & TFlagsPunt::UNIDO)) continue;
        const double d =
            Distancia_Punto_Segmento(pixel.vec2D(), t.Pos_Pantalla(c - 1).vec2D(), t.Pos_Pantalla(c).vec2D());
        if (d >= 0 && (distancia < 0 || d < distancia)) {
          distancia = (float)d;
          indice_segmento = c;
          mejor = &t;
        }
      }
    }
  }
  return mejor;
}
