// Following the roads of the loaded vector maps while a track is drawn: the road
// alternatives at the end of the drawn line, growing the line along a chosen one and the
// road search to a clicked place.
#include <algorithm>
#include <cmath>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/busca_tramo.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// The road search reaches this far around a point, in pixels.
const double kRadioPixels = 20;
const double kRadioTierra = 6400000;
// Most extensions one choice makes, the chosen one included.
const int kMaxExtensiones = 20;
const int kMsTransicion = 1500;

double Metros(const TPuntoCoord& a, const TPuntoCoord& b) { return Distancia(a, b, DIST_CIRCULO_MAXIMO); }

// The map set's road search, as the request runner wants it.
bool Busca_En_Mapas(void* ctx, TDadesCamiCurt& d) {
  return static_cast<TDatos_Varnoxis*>(ctx)->charts.BuscaTramoVectorial(d);
}

}  // namespace

TAlternativasRuta& TVisor_Varnoxis::Alternativas() {
  if (!alternativas) alternativas = new TAlternativasRuta();
  return *alternativas;
}

bool TVisor_Varnoxis::Dibujando_Track() const {
  return editor_track && editor_track->Track() && polilineas_editando == &editor_track->Polilineas() && estado == 15;
}

void TVisor_Varnoxis::Click_Command_EditPol_Usar_Red_Vectorial() {
  if (modo_edicion != 4 && !(datos && datos->charts.HayMapasParaRouting(0, 0))) {
    Actu_Checks_Global();
    DString t = Texto_Idioma("Mapas", 199);
    if (t.strlen() == 0) t = "No loaded map has roads to follow.";
    DString titulo = Texto_Idioma("DirizAVE", 1);
    if (titulo.strlen() == 0) titulo = "Varnoxis";
    if (datos) datos->MessageBoxGPS(t.c_str(), titulo.c_str(), 16, 0, nullptr);
    return;
  }
  // Switched off while a track is drawn, clicks go on adding straight legs.
  modo_edicion = modo_edicion == 4 ? (Dibujando_Track() ? 1 : 0) : 4;
  const bool hay = Actu_Alternativas_TrackEdit();
  Invalidate();
  if (hay && Al_Borde_Vista(alternativas->posicion)) {
    Set_Elemento_Camara_Exclava(alternativas, true, kMsTransicion);
    Recenter_CamaraExaclava();
  }
  Actu_Checks_Global();
}

bool TVisor_Varnoxis::Al_Borde_Vista(const TPuntoCoord& c) const {
  if (!vista) return false;
  TPointIG p;
  if (!vista->cvar(c, p)) return true;
  const TRectIG r = vista->GetClientRect();
  const int mx = r.Width() / 10, my = r.Height() / 10;
  return p.x < r.left + mx || p.x > r.right - mx || p.y < r.top + my || p.y > r.bottom - my;
}

bool TVisor_Varnoxis::Calcula_Aternativas_Ruta(TPuntoCoord& punto, int capas, bool ajustar) {
  TAlternativasRuta& a = Alternativas();
  const double mpix = vista ? vista->EscalaMpix() : 0;
  const double r = kRadioPixels * mpix / kRadioTierra * 180 / 3.141592653589793;
  TPuntoCoord encontrado;
  const bool ok = datos && r > 0 && datos->charts.BuscaPuntoVectorial(punto, capas, r * r, true, encontrado, &a);
  if (ok && ajustar) punto = encontrado;
  if (!ok) a.Vacia();
  ActuFormAlternativas(true);
  return ok;
}

bool TVisor_Varnoxis::Actu_Alternativas_TrackEdit() {
  bool encontrado = false;
  if (Dibujando_Track() && modo_edicion == 4) {
    TCjtoPolilineasCoords& c = *polilineas_editando;
    TPolilineaCoords* l = c.Linea_Actual();
    if (!l) l = editor_track->Polilinea(), c.linea_select = 0;
    if (l && l->Numero_Puntos() > 0) {
      c.vertice_select = l->Numero_Puntos() - 1;
      c.vertice_select_fin = -1;
      TPuntoCoord fin = l->Punto(c.vertice_select);
      encontrado = Calcula_Aternativas_Ruta(fin, -1, false);
      if (encontrado && alternativas->Numero() > 0) {
        ActuFormAlternativas(true);
        return true;
      }
    }
  }
  // While a track is drawn the roads stay in use with no road at its end (none yet, or the
  // last leg left the roads): the next click's leg searches them again.
  if (modo_edicion == 4 && !Dibujando_Track()) modo_edicion = 0;
  if (alternativas) alternativas->Vacia();
  ActuFormAlternativas(true);
  return encontrado;
}

void TVisor_Varnoxis::Crece_Lineas_Edit_Alternativas(int n) {
  bool extendido = false;
  for (int vez = 0; vez < kMaxExtensiones; vez++) {
    if (!alternativas || n < 0 || n >= alternativas->Numero() || !Dibujando_Track() || modo_edicion != 4) break;
    TCjtoPolilineasCoords& c = *polilineas_editando;
    TPolilineaCoords* l = c.Linea_Actual();
    if (!l || l->Numero_Puntos() == 0) break;
    c.vertice_select = l->Numero_Puntos() - 1;
    c.vertice_select_fin = -1;
    Empila_Linea_Editando();
    const TPuntoCoord origen = alternativas->posicion;
    TAlternativaRuta& camino = alternativas->Alternativa(n);
    const TPuntoCoord fin = camino.punto_fin;
    const int capa = camino.capa;
    // Copied: computing the next alternatives refills the list.
    Vector<TPuntoCoord> puntos{0, 16};
    for (int i = 0; i < camino.geometria.Numero_Puntos(); i++) puntos.Anyade(camino.geometria.Punto(i));
    if (puntos.Numero() == 0) puntos.Anyade(fin);
    for (int i = 0; i < puntos.Numero(); i++) {
      TPuntoCoord q = puntos[i];
      if (q == l->Punto(l->Numero_Puntos() - 1)) continue;
      if (q.altura < 1) {
        const float h = Altura_Terreno(q);
        if (h > 0) q.altura = h;
      }
      l->Inserta_Vertice(l->Numero_Puntos(), q, nullptr);
    }
    l->Crea_Rects();
    l->TeModifique();
    Invalidate();
    Modificado_Objetos(false, polilineas_editando);
    // The editor may have rebuilt the line from the track.
    l = c.Linea_Actual();
    if (!l) break;
    c.vertice_select = l->Numero_Puntos() - 1;
    extendido = true;
    TPuntoCoord punto_fin = fin;
    Calcula_Aternativas_Ruta(punto_fin, capa, false);
    // Go on by itself while the road offers no real choice.
    const int k = alternativas->Numero();
    if (k == 1 && alternativas->num_salidas >= 2) {
      n = 0;
    } else if (k == 2) {
      const double d0 = Metros(origen, alternativas->Alternativa(0).punto_fin),
                   d1 = Metros(origen, alternativas->Alternativa(1).punto_fin);
      if (std::min(d0, d1) < 0.00001 && std::max(d0, d1) > 1)
        n = d0 < d1 ? 1 : 0;
      else
        break;
    } else {
      break;
    }
  }
  if (!extendido) return;
  Set_Elemento_Camara_Exclava(alternativas, true, kMsTransicion);
  Actu_Checks_Global();
}

void TVisor_Varnoxis::EvClickAlterntiva(int n) {
  if (Alternativa_Ruta_Editor(n)) return;
  Crece_Lineas_Edit_Alternativas(n);
}

bool TVisor_Varnoxis::Navega_TrackEdit_Hasta(const TPuntoCoord& destino) {
  TPolilineaCoords* l = Linea_Editando();
  if (!l || l->Numero_Puntos() == 0 || !datos) return false;
  const float mpix = vista ? vista->EscalaMpix() : 1;
  TDadesCamiCurt d;
  d.inicio = l->Punto(l->Numero_Puntos() - 1);
  d.fin = destino;
  d.limite = mpix;
  d.limite_inicio = d.limite_fin = (float)(kRadioPixels * mpix);
  TRuta ruta(nullptr);
  d.ruta = &ruta;
  d.alternativas = &Alternativas();
  TDatos_func_BuscaTramoVectorial f;
  f.peticion = &d;
  f.busca = Busca_En_Mapas;
  f.ctx = datos;
  const bool ok = BuscaTramoVectorial_Thr(f, false);
  // The search may have handed back a route of its own.
  TRuta* hallada = TRuta::De_Routing(d.ruta);
  if (!ok || !hallada) {
    if (hallada && hallada != &ruta) delete hallada;
    return false;
  }
  Empila_Linea_Editando();
  if (Modo_Desarrollador() && editor_track && editor_track->Track()) {
    // The developer gets the route as track points, with the terrain as their GPS height.
    TVolGPS puntos(nullptr);
    datos->Convierte_Ruta_a_Track(*hallada, puntos);
    for (int i = 0; i < puntos.puntos.Numero(); i++) {
      if (!puntos.puntos.Existe(i)) continue;
      TPuntVol& q = puntos.puntos[i];
      const float h = Altura_Terreno(q.coord);
      if (h > 0) q.altura_gps = h;
    }
    TVolGPS* t = editor_track->Track();
    t->Importa_Puntos(puntos, 0, 16777215, true, false);
    editor_track->Inicia(t);
    polilineas_editando = &editor_track->Polilineas();
    polilineas_editando->linea_select = 0;
    if (hallada != &ruta) delete hallada;
    hallada = nullptr;
  }
  // The route's geometry: each waypoint, then its leg's road points.
  for (int i = 0; hallada && i < hallada->Numero(); i++) {
    Vector<TPuntoCoord> tramo{0, 16};
    tramo.Anyade((*hallada)[i].posicion);
    if (TPolilineaCoords* p = hallada->Polilinea(i))
      for (int k = 0; k < p->Numero_Puntos(); k++) tramo.Anyade(p->Punto(k));
    for (int k = 0; k < tramo.Numero(); k++) {
      TPuntoCoord q = tramo[k];
      if (l->Numero_Puntos() > 0 && q == l->Punto(l->Numero_Puntos() - 1)) continue;
      if (q.altura < 1) {
        const float h = Altura_Terreno(q);
        if (h > 0) q.altura = h;
      }
      l->Inserta_Vertice(l->Numero_Puntos(), q, nullptr);
    }
  }
  if (hallada) {
    if (hallada != &ruta) delete hallada;
    l->Crea_Rects();
    l->TeModifique();
  }
  Invalidate();
  l = Linea_Editando();
  if (l && l->Numero_Puntos() > 0) {
    polilineas_editando->vertice_select = l->Numero_Puntos() - 1;
    TPuntoCoord fin = l->Punto(l->Numero_Puntos() - 1);
    Calcula_Aternativas_Ruta(fin, -1, false);
    if (Al_Borde_Vista(fin)) Set_Elemento_Camara_Exclava(alternativas, true, kMsTransicion);
  }
  Modificado_Objetos(false, polilineas_editando);
  Actu_Checks_Global();
  return true;
}

void TVisor_Varnoxis::ActuFormAlternativas(bool todo) {
  // The window is a developer's view of the road choices; an empty list closes it.
  if (!Modo_Desarrollador()) return;
  if (ventana_alternativas) ventana_alternativas(*this, alternativas, todo);
}
