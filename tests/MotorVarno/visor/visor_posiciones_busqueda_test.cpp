// The nearest-track-point search skips whole runs of points that cannot be nearer than the
// best so far; over random tracks and pointers it must answer exactly as a scan of every
// point, in the map view and in the terrain view (tracks passing behind the eye included).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "ModulosComunes/geometria/segmentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"

using visor_prueba::VisorPuntero;

namespace {

struct Respuesta_Busqueda {
  TVolGPS* track = nullptr;
  float distancia = -1;
  int punto = -1, segmento = -1;
  bool operator==(const Respuesta_Busqueda& o) const {
    return track == o.track && distancia == o.distancia && punto == o.punto && segmento == o.segmento;
  }
};

std::ostream& operator<<(std::ostream& s, const Respuesta_Busqueda& r) {
  return s << r.track << " d=" << r.distancia << " p=" << r.punto << " s=" << r.segmento;
}

vector3D En_3D(const TPuntVol& q) {
  const float h = q.coord.altura < q.altura_terreno ? q.altura_terreno : q.coord.altura;
  return vector3D(q.pos_proy.x, q.pos_proy.y, h);
}

// Every point of every visible track, as the search is defined.
Respuesta_Busqueda Barrido(VisorPuntero& v, const std::vector<TVolGPS*>& tracks, const TPointIG& pixel, bool tres_d) {
  Respuesta_Busqueda r;
  float& d = r.distancia;
  if (tres_d) {
    for (TVolGPS* t : tracks) {
      if (!(volgps_prueba::flags(*t) & FLAG_ELEM_VISIBLE)) continue;
      vector2D anterior(0, 0);
      for (int i = 0; i < volgps_prueba::NumeroPuntos(*t); i++) {
        vector2D s;
        if (!v.vista.cvar_matrix(En_3D(volgps_prueba::Punto((*t), i)), s)) continue;
        const float f = (float)(std::fabs(s.x - pixel.x) + std::fabs(s.y - pixel.y));
        if (d < 0 || f < d) d = f, r.punto = i, r.track = t;
        if (i > 0 && (volgps_prueba::Punto((*t), i).flags_punt.flags & TFlagsPunt::UNIDO)) {
          const double e = Distancia_Punto_Segmento(pixel.vec2D(), anterior, s);
          if (e >= 0 && e * e < d) d = (float)(e * e), r.segmento = i, r.track = t;
        }
        anterior = s;
      }
    }
    return r;
  }
  for (TVolGPS* t : tracks) {
    if (!(volgps_prueba::flags(*t) & FLAG_ELEM_VISIBLE)) continue;
    for (int i = 0; i < volgps_prueba::NumeroPuntos(*t); i++) {
      const TPointIG& p =volgps_prueba::Punto((*t), i).pos_pantalla;
      const float f = (float)(std::abs(p.x - pixel.x) + std::abs(p.y - pixel.y));
      if (d < 0 || f < d) d = f, r.punto = i, r.track = t;
    }
  }
  if (d > 10) {
    r.punto = -1;
    for (TVolGPS* t : tracks) {
      if (!(volgps_prueba::flags(*t) & FLAG_ELEM_VISIBLE) || volgps_prueba::NumeroPuntos(*t) >= 10000) continue;
      for (int c = 1; c < volgps_prueba::NumeroPuntos(*t); c++) {
        if (!(volgps_prueba::Punto((*t), c).flags_punt.flags & TFlagsPunt::UNIDO)) continue;
        const double e =
            Distancia_Punto_Segmento(pixel.vec2D(),volgps_prueba::Punto((*t), c - 1).pos_pantalla.vec2D(),volgps_prueba::Punto((*t), c).pos_pantalla.vec2D());
        if (e >= 0 && (d < 0 || e < d)) d = (float)e, r.segmento = c, r.track = t;
      }
    }
  }
  return r;
}

}  // namespace

TEST(TVisor_Varnoxis_Posiciones, SkippingFarRunsNeverChangesTheAnswer) {
  for (const bool tres_d : {false, true}) {
    SCOPED_TRACE(tres_d ? "terrain view" : "map view");
    VisorPuntero v;
    std::mt19937 azar(1308);
    std::uniform_real_distribution<double> paso(-25, 25), lugar(-4000, 4000), salto(0, 1);
    std::vector<TVolGPS*> tracks;
    // Random walks of several lengths, one hidden; one crosses behind the eye of the terrain
    // view (3 km south of the centre); in the map view one has 10000 points (no segments).
    const int tamanyos[] = {1500, 400, tres_d ? 1000 : 10000, 800, 50, 1200};
    for (int k = 0; k < 6; k++) {
      TVolGPS* t = volgps_prueba::Crea(nullptr);
      double x = lugar(azar), y = k == 3 ? -3000 : lugar(azar) / 2;
      for (int i = 0; i < tamanyos[k]; i++) {
        x += paso(azar), y += paso(azar);
        TPuntVol q;
        q.coord = VisorPuntero::En(x, y);
        q.coord.altura = (float)(100 + 50 * salto(azar));
        TPuntVol& p =volgps_prueba::Punto((*t), volgps_prueba::Anyade_Punto_cp(*t, q, -1, false));
        p.pos_proy = vector2D(VisorPuntero::kX + x, VisorPuntero::kY + y);
        p.altura_terreno = (float)(80 + 60 * salto(azar));
        // Pixels of a zoomed-out paint that are not those of the coordinates.
        p.pos_pantalla = TPointIG((int)(400 + x / 8), (int)(300 - y / 8));
        if (salto(azar) < 0.9) p.flags_punt.flags |= TFlagsPunt::UNIDO;
        else p.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
      }
      if (k == 4) volgps_prueba::flags(*t) &= ~FLAG_ELEM_VISIBLE;
      ASSERT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(t)));
      tracks.push_back(t);
    }
    if (tres_d) {
      TPuntoCoord ojo = VisorPuntero::En(0, -3000), mira = VisorPuntero::En(0, 0);
      ojo.altura = 600;
      v.vista.Set_Vista_3D(2, ojo, mira, 0, 1.3f);
      v.vista.Calcula_Matrices();
    }
    // Pointers anywhere on the screen, and beside drawn points (where segments and ties win).
    std::uniform_int_distribution<int> px(-100, 900), py(-100, 700), cerca(-12, 12);
    std::uniform_int_distribution<int> cual_track(0, 5);
    int diferentes = 0, por_segmento = 0, cerca_de_punto = 0;
    for (int k = 0; k < 200; k++) {
      TPointIG pixel(px(azar), py(azar));
      if (k % 2) {
        TVolGPS& t = *tracks[cual_track(azar)];
        const TPuntVol& q = volgps_prueba::Punto(t, std::uniform_int_distribution<int>(0, volgps_prueba::NumeroPuntos(t) - 1)(azar));
        TPointIG s = q.pos_pantalla;
        if (tres_d) v.vista.cvar_matrix(En_3D(q), s);
        pixel = TPointIG(s.x + cerca(azar), s.y + cerca(azar));
      }
      Respuesta_Busqueda r;
      r.track = v.comun.Localiza_Punto_Track_Proximo(TPuntoCoord(), pixel, r.distancia, r.punto, r.segmento);
      const Respuesta_Busqueda esperada = Barrido(v, tracks, pixel, tres_d);
      if (!(r == esperada)) diferentes++;
      EXPECT_EQ(r, esperada) << pixel.x << "," << pixel.y;
      por_segmento += r.segmento >= 0;
      cerca_de_punto += r.punto >= 0 && r.distancia <= 10;
      if (diferentes > 3) break;
    }
    // The pointers reach both kinds of answer.
    EXPECT_GT(por_segmento, 10);
    EXPECT_GT(cerca_de_punto, 10);
  }
}
