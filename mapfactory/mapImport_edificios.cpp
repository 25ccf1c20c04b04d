/*
 * Matches building footprints with facade walls by their points, copies the footprint's two limit
 * values onto the matching walls and saves both together as one map. The creator file names the
 * two maps. The facades are sorted by the latitude of their first point, because a wall is then
 * looked up by halving in that order, for each pair of consecutive footprint points and in both
 * directions. The footprints join the facade map only after the matching, since appending them
 * earlier would break the order and let them be found as walls.
 */
#include "mapfactory/mapImport_edificios.h"

#include <memory>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

namespace {

// The latitude of an entity's first point; entities without points sort last.
int64_t Lat_Primero_Edif(const TPolilineaCoords& l) {
  return l.Numero_Puntos() > 0 ? (int64_t)l.Punto(0).lat : ((int64_t)1 << 40);
}

TStringNomFitx Junto_Al_Creador(const TStringNomFitx& creador, const DString& nombre) {
  // An absolute name is taken as it stands.
  TStringNomFitx f(nombre.c_str());
  if (!f.Path_Absoluto()) f.Set_Path_y_Fitx(creador.npath().c_str(), nombre.c_str());
  return f;
}

bool Lee_Mapa_Edif(TMapaVectorial& m, const TStringNomFitx& f, TMonitorProc* monitor) {
  TProyeccion p;
  DString e;
  return f.strlen() > 0 && m.Lee_Vectores(f, p, 0, e, monitor, nullptr);
}

// The facade k of the range at v's latitude whose second point is w; -1 none.
int Busca_Pared(TCjtoPolilineasCoords& fachadas, const TPuntoCoord& v, const TPuntoCoord& w) {
  int a, b;
  if (!BuscaPolilineaPunto0interv(v, fachadas, a, b)) return -1;
  for (int k = a; k <= b; k++)
    if (fachadas.lineas.Existe(k) && fachadas.lineas[k].Numero_Puntos() >= 2 && fachadas.lineas[k].Punto(1) == w)
      return k;
  return -1;
}

}  // namespace

bool BuscaPolilineaPunto0interv(const TPuntoCoord& p, TCjtoPolilineasCoords& cjto, int& primero, int& ultimo) {
  VectorP<TPolilineaCoords>& l = cjto.lineas;
  const int n = l.Numero();
  if (n <= 0) return false;
  // A gap in the numbering ranks like an entity without points, so the order holds only with the
  // gaps at the end.
  auto lat = [&](int i) { return l.Existe(i) ? Lat_Primero_Edif(l[i]) : ((int64_t)1 << 40); };
  const int64_t buscada = p.lat;
  int a = 0, b = n;  // the first entity not below the latitude, by halving
  while (a < b) {
    const int m = a + (b - a) / 2;
    if (lat(m) < buscada)
      a = m + 1;
    else
      b = m;
  }
  if (a >= n || lat(a) != buscada) return false;
  primero = a;
  // Latitudes 10, 20, 20, 30 with 20 sought: a stops at 1 and the range grows to [1, 2].
  ultimo = a;
  while (ultimo + 1 < n && lat(ultimo + 1) == buscada) ultimo++;
  return true;
}

bool Crea_Mapa_Edificios_TA(const TStringNomFitx& creador, TMonitorProc* monitor, DString& error,
                            int* coincidencias) {
  if (coincidencias) *coincidencias = 0;
  TDiccionarioQRB d;
  DString e;
  if (!d.LeeFitx(creador, e)) {
    error = e.strlen() ? e : DString("Can't read ");
    if (!e.strlen()) error << creador.c_str();
    return false;
  }
  TMapaVectorial huellas(nullptr), fachadas(nullptr);
  if (!Lee_Mapa_Edif(huellas, Junto_Al_Creador(creador, d["src_dbf_1"]), monitor)) {
    error = "Error en mapa_3dbf";
    return false;
  }
  const TStringNomFitx fichero_fachadas = Junto_Al_Creador(creador, d["src_dfc_1"]);
  if (!Lee_Mapa_Edif(fachadas, fichero_fachadas, monitor)) {
    error = "Error en mapa_3dfc";
    return false;
  }
  TCjtoPolilineasCoords& f = fachadas.cjto;
  // The texture goes onto the wall's four corners.
  for (int k = 0; k < f.lineas.Numero(); k++)
    if (f.lineas.Existe(k) && f.lineas[k].nombre.strlen() > 0) f.lineas[k].nombre << "||(0,0)|(1,0)|(1,1)|(0,1)";
  f.Reordena_Poligonos(3);

  int n = 0;
  TCjtoPolilineasCoords& h = huellas.cjto;
  for (int i = 0; i < h.lineas.Numero(); i++) {
    if (!h.lineas.Existe(i)) continue;
    TPolilineaCoords& huella = h.lineas[i];
    const TAttrLines& a = huella.Act_AttrLines();
    // Takes consecutive points as edges: the closing edge is covered only when the footprint
    // repeats its first point at the end.
    for (int j = 0; j + 1 < huella.Numero_Puntos(); j++) {
      const TPuntoCoord &v = huella.Punto(j), &w = huella.Punto(j + 1);
      int k = Busca_Pared(f, v, w);
      if (k < 0) k = Busca_Pared(f, w, v);  // a wall stored the other way round
      if (k < 0) continue;
      TAttrLines& b = f.lineas[k].Act_AttrLines();
      // A wall matched by two footprints keeps the values of the later one.
      b.limite1 = a.limite1;
      b.limite2 = a.limite2;
      n++;
    }
  }
  for (int i = 0; i < h.lineas.Numero(); i++) {
    if (!h.lineas.Existe(i)) continue;
    TPolilineaCoords* copia = new TPolilineaCoords(&f);
    *copia = h.lineas[i];
    // Only the copy in the facade map gets equal limits; the matching above needed the footprint's
    // own pair.
    copia->Act_AttrLines().limite1 = copia->Act_AttrLines().limite2;
    // The footprint's layer, by name, in the facade map (added when missing).
    const TCapaPolilineas* capa = h.capas.Busca(copia->capa_id);
    // Layer ids belong to their own map, so the copy's id is exchanged for that of the facade
    // layer with the same name.
    if (capa) {
      copia->capa_id = f.capas.Anyade(capa->nombre.c_str(), 1, 0, nullptr, nullptr, 1, -1);
      copia->capa = f.capas.Busca(copia->capa_id);
    }
    f.Anyade(copia);
  }
  if (coincidencias) *coincidencias = n;
  if (n == 0) return true;
  TStringNomFitx salida = fichero_fachadas;
  salida.Cambia_Ext("mpv");
  return fachadas.Guarda_MPV(salida, error, monitor);
}
