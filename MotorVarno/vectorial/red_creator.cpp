#include "MotorVarno/vectorial/red_creator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <cstdint>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa_memoria.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

namespace {
// The progress window reads the texts from the window's thread: they change under the lock.
void Titulo_Red(TMonitorProc* m, const DString& t) {
  if (!m) return;
  m->str_proceso = t;
}
void Empieza(TMonitorProc* m, const DString& t, int n) {
  if (!m) return;
  m->str_proceso = t;
  m->Start(n);
}

// One vertex of the intersection search.
struct TPuntAuxLnk {
  double x, y;
  TCarretera3* carretera;
  int32_t vertice;
};

// Points in cells of the tolerance's size: the points within the tolerance of a place lie in
// its cell or the eight around it.
class THashRejilla {
 public:
  explicit THashRejilla(double lado) : lado(lado > 0 ? lado : 1e-9) {}
  // Room for n points at once: grown by doubling, the copy would hold old and new.
  void Reserva(size_t n) { puntos.reserve(n); }
  void Anyade(double x, double y, int32_t i) { puntos.push_back({Clave(Celda(x), Celda(y)), i}); }
  // After the last Anyade: one sorted array, 16 bytes a point.
  void Cierra() { std::sort(puntos.begin(), puntos.end()); }
  void Vecinos(double x, double y, std::vector<int32_t>& salida) const {
    salida.clear();
    const int64_t cx = Celda(x), cy = Celda(y);
    for (int64_t i = cx - 1; i <= cx + 1; i++)
      for (int64_t j = cy - 1; j <= cy + 1; j++) {
        const uint64_t k = Clave(i, j);
        auto it = std::lower_bound(puntos.begin(), puntos.end(), std::make_pair(k, (int32_t)INT32_MIN));
        for (; it != puntos.end() && it->first == k; ++it) salida.push_back(it->second);
      }
  }

 private:
  int64_t Celda(double v) const { return (int64_t)std::floor(v / lado); }
  static uint64_t Clave(int64_t i, int64_t j) { return ((uint64_t)(uint32_t)i << 32) | (uint32_t)j; }
  double lado;
  std::vector<std::pair<uint64_t, int32_t>> puntos;
};

// One road end while the ends are joined.
struct TFinCarretera {
  float pos[2];
  int32_t carretera;
  int32_t siguiente;  // the next end joined to the first of its group, in joining order; -1 none
  uint8_t nivel_z, fusionado;
};

// The road ends in blocks of 65,536, so that the blocks already passed can go back.
class TFinesCarretera {
 public:
  TFinesCarretera() = default;
  TFinesCarretera(const TFinesCarretera&) = delete;
  TFinesCarretera& operator=(const TFinesCarretera&) = delete;
  ~TFinesCarretera() { Vacia(); }
  TFinCarretera& operator[](size_t i) { return bloques[i >> kBits][i & kMascara]; }
  const TFinCarretera& operator[](size_t i) const { return bloques[i >> kBits][i & kMascara]; }
  size_t size() const { return n; }
  void push_back(const TFinCarretera& f) {
    if ((n & kMascara) == 0) bloques.push_back(static_cast<TFinCarretera*>(Reserva_Bloque_Red(kBytes)));
    bloques.back()[n & kMascara] = f;
    n++;
  }
  // The blocks wholly before end i go.
  void Suelta_Antes(size_t i) {
    for (; sueltos < (i >> kBits) && sueltos < bloques.size(); sueltos++) {
      Libera_Bloque_Red(bloques[sueltos], kBytes);
      bloques[sueltos] = nullptr;
    }
  }
  void Vacia() {
    Suelta_Antes(bloques.size() << kBits);
    bloques.clear();
    n = sueltos = 0;
  }

 private:
  static constexpr size_t kBits = 16, kMascara = (1u << kBits) - 1;
  static constexpr size_t kBytes = (kMascara + 1) * sizeof(TFinCarretera);
  std::vector<TFinCarretera*> bloques;
  size_t n = 0, sueltos = 0;
};

// The road ends of a list in y order by cells of the tolerance's size, as a grid of every
// end would find them in 4 bytes an end instead of 16: the ends of a row of cells are a
// range of the list, and a list of each row's places by x holds the ends of a few cells of
// the row in a range too.
class TCeldasFines {
 public:
  TCeldasFines(const TFinesCarretera& fines, double lado) : fines(fines), lado(lado > 0 ? lado : 1e-9) {
    const size_t n = fines.size();
    por_x.resize(n);
    for (size_t i = 0; i < n; i++) por_x[i] = (int32_t)i;
    for (size_t a = 0; a < n;) {
      const size_t b = Fin_Fila(a);
      std::sort(por_x.begin() + (long)a, por_x.begin() + (long)b, [&](int32_t i, int32_t j) {
        const float x = fines[(size_t)i].pos[0], y = fines[(size_t)j].pos[0];
        return x < y || (x == y && i < j);
      });
      a = b;
    }
  }
  // The ends after end a in its row of cells and the next, within a cell across of its own:
  // every later end of its cell and the eight around it (ends of the row before come first
  // in the list).
  void Posteriores(size_t a, std::vector<int32_t>& salida) const {
    salida.clear();
    const int64_t cy = Celda(fines[a].pos[1]), cx = Celda(fines[a].pos[0]);
    const size_t inicio = Inicio_Fila(a);
    for (int64_t fila = cy; fila <= cy + 1; fila++) {
      size_t p = inicio, q = Fin_Fila(inicio);
      if (fila != cy) {
        if (q >= fines.size() || Celda(fines[q].pos[1]) != fila) break;
        p = q, q = Fin_Fila(q);
      }
      // The row's places by x: from the first in cell cx - 1 to the last in cell cx + 1.
      auto ini = std::partition_point(por_x.begin() + (long)p, por_x.begin() + (long)q,
                                      [&](int32_t i) { return Celda(fines[(size_t)i].pos[0]) < cx - 1; });
      for (auto it = ini; it != por_x.begin() + (long)q && Celda(fines[(size_t)*it].pos[0]) <= cx + 1; ++it)
        salida.push_back(*it);
    }
  }

 private:
  int64_t Celda(double v) const { return (int64_t)std::floor(v / lado); }
  // The first end past the row of end a, and the first end of it.
  size_t Fin_Fila(size_t a) const {
    const int64_t c = Celda(fines[a].pos[1]);
    size_t bajo = a + 1, alto = fines.size();
    while (bajo < alto) {
      const size_t m = bajo + (alto - bajo) / 2;
      if (Celda(fines[m].pos[1]) > c)
        alto = m;
      else
        bajo = m + 1;
    }
    return bajo;
  }
  size_t Inicio_Fila(size_t a) const {
    const int64_t c = Celda(fines[a].pos[1]);
    size_t bajo = 0, alto = a;
    while (bajo < alto) {
      const size_t m = bajo + (alto - bajo) / 2;
      if (Celda(fines[m].pos[1]) < c)
        bajo = m + 1;
      else
        alto = m;
    }
    return bajo;
  }
  const TFinesCarretera& fines;
  double lado;
  std::vector<int32_t> por_x;
};

// The freed pages of a finished step go back to the system: the next steps' records are of
// other sizes and would not fill the gaps the step left.
void Devuelve_Memoria() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// The network is emptied, its format version kept.
void Vacia_Red(TRedMapa& red) {
  const int version = red.version;
  red.Vacia();
  red.version = version;
  red.nodos_ex.Vacia();
}

}  // namespace

void TRedCreator::Rellena_Vector_TCarretera3(TMapaVectorial& mapa, TListaCarreteras& carreteras, TMonitorProc* monitor,
                                             int nivel, double tol2, bool copia) {
  TCjtoPolilineasCoords& cjto = mapa.cjto;
  const int n = cjto.lineas.Numero();
  DString t("Step 1. copying vectors (");
  t << n << ")";
  Empieza(monitor, t, n);
  for (int i = 0; i < n; i++) {
    if (monitor) monitor->Incre();
    if (!cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& e = cjto.lineas[i];
    TCapaPolilineas* capa = cjto.capas.Busca(e.capa_id);
    if (!capa) capa = cjto.subcapas.Busca(e.capa_id);
    Anyade_Carretera(e, i, capa, nivel, tol2, copia, carreteras);
  }
}

bool TRedCreator::Anyade_Carretera(TPolilineaCoords& e, int i, const TCapaPolilineas* capa, int nivel, double tol2,
                                   bool copia, TListaCarreteras& carreteras) {
  if (restringe_rect && rect_mapa.lleno) {
    e.Crea_Rects();
    const TRectCoord& r = e.rect;
    const TPuntoCoord a0 = r.extremo_sw.coord(-1), a1 = r.extremo_ne.coord(-1);
    const TPuntoCoord b0 = rect_mapa.extremo_sw.coord(-1), b1 = rect_mapa.extremo_ne.coord(-1);
    if (!r.lleno || a1.Lon() < b0.Lon() || a0.Lon() > b1.Lon() || a1.Lat() < b0.Lat() || a0.Lat() > b1.Lat())
      return false;
  }
  if (!capa || (nivel != -1 && e.nivel_red != nivel)) return false;
  const int np = e.Numero_Puntos();
  if (np < 2 || e.Calcula_Longitud() <= 0.1 || e.tipo_linea != TIPO_LINEA_LINEA || capa->Tipo_Routing() == 0) return false;
  if (e.Punto(0).Lon() == e.Punto(np - 1).Lon() && e.Punto(0).Lat() == e.Punto(np - 1).Lat()) return false;
  std::unique_ptr<TCarretera3> c(new TCarretera3());
  // Layer speeds are in m/s, classes in steps of 5 km/h; a negative speed is no speed.
  double s = capa->velocidad_routing / 1.3888888888888888;
  if (s < 0)
    s = 1;
  else if (s > 31)
    s = 31;
  if (s == 0) s = 1;
  if (copia) {
    c->Copia_Geometria(e);
    c->Pon_Origen(np);
    c->Elimina_Puntos_Repetidos(tol2);
  }
  c->SetSimplificada(e.ruta && (e.ruta->flags & TExtRoutingInfo::kRoutingSimplificada));
  c->SetTipo(capa->Tipo_Routing() & 15);
  int v = (int)(s + 0.5);
  if (v == 0 && s > 0.1) v = 1;
  c->SetVelocidad(v);
  c->Rellena_cx(&e);
  if (usa_ids_entidad) {
    c->id = base_id + e.id_entidad;
  } else {
    c->id = base_id + i;
    if (e.id_entidad < 0) e.id_entidad = c->id;
  }
  c->id_fuente = e.id_entidad;
  c->entidad = i;
  c->vertice_desde = 0;
  c->vertice_hasta = np - 1;
  if (nivel == 1 && e.capa_id == 26) {
    c->SetNivelesZ(255, 255);
    c->SetTipo(4);
  }
  carreteras.push_back(std::move(c));
  return true;
}

bool TRedCreator::Carreteras_y_Extremos(TMapaVectorial& mapa, TRedMapa& red, TMonitorProc* monitor, DString& error,
                                        int nivel, double tolerancia, bool cortar, TListaCarreteras& carreteras,
                                        TListaExtremos& extremos) {
  const double tol = Tolerancia_Grados(tolerancia), tol2 = tol * tol;
  Vacia_Red(red);
  red.tolerancia = tol;
  red.tolerancia2 = tol2;
  avisos = "";
  carreteras.clear();
  if (usa_leidas) {
    // Collected as the map was read: they carry no geometry to cut.
    Titulo_Red(monitor, DString("Step 1. roads read (") << (int)leidas.size() << ")");
    carreteras.swap(leidas);
    leidas.clear();
    leidas.shrink_to_fit();
    usa_leidas = false;
    cortar = false;
  } else {
    carreteras.reserve((size_t)mapa.cjto.lineas.Numero() * 2);
    // The roads' own copies of their geometry serve only the cuts.
    Rellena_Vector_TCarretera3(mapa, carreteras, monitor, nivel, tol2, cortar);
  }
  if (carreteras.empty()) {
    error = "You should activate 'usable for routing' in some layers";
    return false;
  }
  const size_t recogidas = carreteras.size();
  if (cortar) {
    // The vertices and their grid go before the cuts make the pieces.
    {
      std::vector<TPuntAuxLnk> puntos;
      DString t("Step 2. Intersections: Making a tree of points (");
      t << (int)recogidas << ")";
      Empieza(monitor, t, (int)recogidas);
      for (size_t r = 0; r < recogidas; r++) {
        if (monitor && monitor->HayStop()) return false;
        if (monitor) monitor->Incre();
        TCarretera3* c = static_cast<TCarretera3*>(carreteras[r].get());
        const TPolilineaCoords* g = c->Geometria();
        if (!g) continue;
        for (int k = 0; k < g->Numero_Puntos(); k++) {
          const TPuntoCoord& p = g->Punto(k);
          puntos.push_back({p.Lon(), p.Lat(), c, k});
        }
      }
      std::sort(puntos.begin(), puntos.end(), [](const TPuntAuxLnk& a, const TPuntAuxLnk& b) { return a.y < b.y; });
      Empieza(monitor, "Step 3. Intersections: Marking vectors to cut.", (int)puntos.size());
      // The pairs nearer than the tolerance, through a grid of tolerance-sized cells: the cuts
      // are a set, so the pairs' order does not matter, and a street along a parallel does
      // not compare every vertex of it with every other.
      THashRejilla rejilla(tol);
      rejilla.Reserva(puntos.size());
      for (size_t a = 0; a < puntos.size(); a++) rejilla.Anyade(puntos[a].x, puntos[a].y, (int32_t)a);
      rejilla.Cierra();
      std::vector<int32_t> cerca;
      for (size_t a = 0; a < puntos.size(); a++) {
        if (monitor && monitor->HayStop()) return false;
        if (monitor) monitor->Incre();
        const TPuntAuxLnk& A = puntos[a];
        rejilla.Vecinos(A.x, A.y, cerca);
        for (int32_t b : cerca) {
          if (b <= (int32_t)a) continue;
          const TPuntAuxLnk& B = puntos[(size_t)b];
          if (A.carretera == B.carretera) continue;
          const double dx = A.x - B.x, dy = A.y - B.y;
          if (dx * dx + dy * dy >= tol2) continue;
          const TCarretera3 &ca = *A.carretera, &cb = *B.carretera;
          if (ca.NivelZ1() == 255 && ca.NivelZ2() == 255 && cb.NivelZ1() == 255 && cb.NivelZ2() == 255) continue;
          A.carretera->Anyade_Corte(A.vertice);
          B.carretera->Anyade_Corte(B.vertice);
        }
      }
    }
    Devuelve_Memoria();
    Empieza(monitor, "Step 4. Intersections: Cutting the vectors", (int)recogidas);
    for (size_t r = 0; r < recogidas; r++) {
      if (monitor) monitor->Incre();
      static_cast<TCarretera3*>(carreteras[r].get())->Efectua_Cortes(carreteras);
    }
  }
  for (auto& c : carreteras) static_cast<TCarretera3*>(c.get())->Suelta_Copia();
  if (cortar) Devuelve_Memoria();

  DString t("Step 5. Making a three with all the joints (");
  t << (int)carreteras.size() << ")";
  Empieza(monitor, t, (int)carreteras.size());
  if (monitor) monitor->str_paso = "";
  // Every road end a record of a flat list while the ends are joined: the joints are made
  // afterwards, one for each group of ends, so that a network of millions of ends holds a
  // 20-byte record for each instead of a joint, and each block of records goes once the
  // joints of its ends are made.
  TFinesCarretera fines;
  for (size_t r = 0; r < carreteras.size(); r++) {
    const TCarretera3& c = static_cast<const TCarretera3&>(*carreteras[r]);
    for (int k = 0; k < 2; k++) {
      const float* p = k == 0 ? c.inicio : c.fin;
      fines.push_back({{p[0], p[1]}, (int32_t)r, -1, (uint8_t)(k == 0 ? c.NivelZ1() : c.NivelZ2()), 0});
    }
  }
  // The joints' own sort, on the records: the same order of equal keys.
  TExtremoLinea::orden_por_y = true;
  Ordena_Pivote_Medio(fines, 0, (int)fines.size() - 1, [](const TFinCarretera& f) { return f.pos[1]; });

  Empieza(monitor, "Step 6. Joining near points", (int)fines.size());
  // Each end takes, in list order, the later ends within the tolerance: those of its cell of
  // the tolerance's size and the eight around it, found without scanning a whole street's row.
  {
    TCeldasFines celdas(fines, tol);
    std::vector<int32_t> cerca_e;
    for (size_t a = 0; a < fines.size(); a++) {
      if (monitor) monitor->Incre();
      TFinCarretera& J = fines[a];
      if (J.fusionado) continue;
      celdas.Posteriores(a, cerca_e);
      std::sort(cerca_e.begin(), cerca_e.end());
      int32_t ultimo = (int32_t)a;
      for (int32_t b : cerca_e) {
        if (b <= (int32_t)a) continue;
        TFinCarretera& K = fines[(size_t)b];
        if (K.fusionado || !(K.pos[1] - J.pos[1] < tol)) continue;
        const double dx = (double)K.pos[0] - J.pos[0], dy = (double)K.pos[1] - J.pos[1];
        if (dx * dx + dy * dy >= tol2 || K.nivel_z != J.nivel_z) continue;
        fines[(size_t)ultimo].siguiente = b;
        ultimo = b;
        K.fusionado = 1;
      }
    }
  }
  Titulo_Red(monitor, "Step 7. Deleting repeated joints");
  size_t quedan = 0;
  for (size_t a = 0; a < fines.size(); a++) quedan += !fines[a].fusionado;
  extremos.clear();
  extremos.reserve(quedan);
  for (size_t a = 0; a < fines.size(); a++) {
    // A group's later ends lie further on: the blocks before this end are done.
    fines.Suelta_Antes(a);
    const TFinCarretera& J = fines[a];
    if (J.fusionado) continue;
    TExtremoLinea j;
    j.pos[0] = J.pos[0], j.pos[1] = J.pos[1];
    j.carreteras.push_back(J.carretera);
    if (J.siguiente >= 0) {
      // The mean of the group's ends, summed in the order they joined.
      float suma[2] = {J.pos[0], J.pos[1]};
      for (int32_t b = J.siguiente; b >= 0; b = fines[(size_t)b].siguiente) {
        const TFinCarretera& K = fines[(size_t)b];
        j.AnyadeVecino(K.carretera);
        suma[0] += K.pos[0], suma[1] += K.pos[1];
      }
      const float n = (float)j.carreteras.size();
      j.pos[0] = suma[0] / n, j.pos[1] = suma[1] / n;
    }
    extremos.push_back(std::move(j));
  }
  fines.Vacia();
  Devuelve_Memoria();
  return true;
}

bool TRedCreator::Une_Extremos(TRedMapa& red, TMonitorProc* monitor, DString& error, int max_nodos,
                               TListaCarreteras& carreteras, TListaExtremos& extremos) {
  Calcula_Extremos_Frontera(extremos, carreteras, monitor);
  Separa_Por_Celdas(red, extremos, 2 * (int64_t)max_nodos < (int64_t)extremos.size(), monitor, max_nodos);
  DString t("Step 8. Creating the unions between joints. (");
  t << (int)extremos.size() << ")";
  Empieza(monitor, t, (int)extremos.size());
  for (size_t j = 0; j < extremos.size(); j++) {
    if (monitor) monitor->Incre();
    const TExtremoLinea& J = *extremos[j];
    for (int r : J.carreteras) {
      TCarretera2& c2 = *carreteras[(size_t)r];
      const TCarretera3* c = dynamic_cast<const TCarretera3*>(&c2);
      double d0 = 0, d1 = 1;
      if (c) {
        const double ax = (double)J.pos[0] - c->inicio[0], ay = (double)J.pos[1] - c->inicio[1];
        const double bx = (double)J.pos[0] - c->fin[0], by = (double)J.pos[1] - c->fin[1];
        d0 = ax * ax + ay * ay, d1 = bx * bx + by * by;
      }
      c2.AnyadeExtremo((int)j, d0 < d1);
    }
  }
  Titulo_Red(monitor, "Step 8b. ....");
  for (auto& c : carreteras)
    if (c->extremo1 < 0 && c->extremo2 < 0) {
      error = "Error #1 creating net info";
      return false;
    }
  Titulo_Red(monitor, "Step 8b2. ....");
  for (auto& j : extremos)
    if (j->carreteras.size() == 1 && carreteras[(size_t)j->carreteras[0]]->Tipo() == 4) j->frontera = 1;
  if (red_referencia) {
    Titulo_Red(monitor, "Step 8b3. ....");
    for (auto& j : extremos)
      for (int k = 0; k < red_referencia->nodos_ex.Numero() && !j->frontera; k++) {
        const TNodoMapaEx& x = red_referencia->nodos_ex[k];
        if (std::fabs(j->pos[0] - x.pos[0]) + std::fabs(j->pos[1] - x.pos[1]) < 1e-6) j->frontera = 1;
      }
  }
  return true;
}

void TRedCreator::Registros(TRedMapa& red, TMonitorProc* monitor, TListaCarreteras& carreteras,
                            TListaExtremos& extremos) {
  // Every network, not only the simplified one: a node record holds at most seven roads.
  Separa_Nodos_8(red, extremos, carreteras);
  Titulo_Red(monitor, "Step 8c.");
  comprime_al_escribir = !Edita_Registros();
  Crea_RedDefinitiva(red, extremos, carreteras, monitor, tipo_red != 0);
  Titulo_Red(monitor, "Step 9a.");
  Trata_Maniobras_Prohibidas(red, carreteras, monitor);
  Trata_Signpost_Info(red, carreteras, monitor);
  Comprime_vecinos2(red);
  Titulo_Red(monitor, "");
}

void TRedCreator::Lee_Info_Geocodes(TMapaVectorial& mapa, TListaCarreteras& carreteras, TEntradaIndiceDirecciones& indice,
                                    bool, TMonitorProc* monitor) {
  TCjtoPolilineasCoords& cjto = mapa.cjto;
  Empieza(monitor, "Lee_Info_Geocodes", (int)carreteras.size());
  for (auto& c2 : carreteras) {
    if (monitor) monitor->Incre();
    const TCarretera3* c = dynamic_cast<const TCarretera3*>(c2.get());
    if (!c || c->entidad < 0 || c->entidad >= cjto.lineas.Numero() || !cjto.lineas.Existe(c->entidad)) continue;
    const TPolilineaCoords& e = cjto.lineas[c->entidad];
    // A piece of a road split at its crowded joint is not the entity's whole road.
    if (c->vertice_desde != 0 || c->vertice_hasta != e.Numero_Puntos() - 1) continue;
    const TExtRoutingInfo* r = e.ruta.get();
    if (!r || (!r->TieneStreetNums() && r->lareaId == 0)) continue;
    // The first "|" part of the entity's text is its name; sources give no street-type words.
    std::string nombre = e.nombre.c_str();
    const size_t barra = nombre.find('|');
    if (barra != std::string::npos) nombre.resize(barra);
    if (nombre.empty()) continue;
    // Filed under the road's id as the network and the drawn map carry it, which the reverse
    // look-ups and the house-number positions ask with, not the source's own id.
    indice.Anyade_Tramo(DString(nombre.c_str()), DString(""), DString(""), r->lareaId, r->rareaId, c->id,
                        c->extremo1, r->numeros[0], r->numeros[1], r->numeros[2], r->numeros[3], r->lpostcode,
                        r->rpostcode);
  }
}

void TRedCreator::Indice_Direcciones(TMapaVectorial& mapa, TListaCarreteras& carreteras, TMonitorProc* monitor,
                                     int nivel, bool cortado) {
  if (!indice) return;
  if (nivel != 1 && indice->HasGeocoginfInformation(mapa)) {
    DString carpeta = carpeta_datos;
    if (carpeta.strlen() && carpeta.c_str()[carpeta.strlen() - 1] != '/') carpeta << "/";
    indice->Pon_Datos_Red(carpeta, rect_mapa, restringe_rect);
    DString error;
    if (!indice->CreateAdministrativeTree(monitor, mapa.nombre, error)) {
      DString t("Error generatin Administrative Tree");
      if (error.strlen()) t << ": " << error;
      throw t;
    }
    if (!cortado) Lee_Info_Geocodes(mapa, carreteras, *indice, false, monitor);
    indice->CleanAdministrativeTree();
    indice->UnificaEstructura();
    Titulo_Red(monitor, "Indice.Crea_Estructura_Compilada");
    for (TMapaVectorial* m : mapas_pois)
      if (m) indice->AddPOIs(*m, monitor, pois_por_categoria);
    if (!indice->Crea_Estructura_Compilada(error, version_indice)) throw error;
    return;
  }
  for (TMapaVectorial* m : mapas_pois)
    if (m) indice->AddPOIs(*m, monitor, pois_por_categoria);
}

bool TRedCreator::Crea_InformacionRed(TMapaVectorial& mapa, TRedMapa& red, TMonitorProc* monitor, DString& error,
                                      int nivel, double tolerancia, bool cortar, int max_nodos, bool leer_tmc) {
  TListaCarreteras carreteras;
  TListaExtremos extremos;
  try {
    if (!Carreteras_y_Extremos(mapa, red, monitor, error, nivel, tolerancia, cortar, carreteras, extremos)) return false;
    if (!Une_Extremos(red, monitor, error, max_nodos > 0 ? max_nodos : 1000, carreteras, extremos)) return false;
    if (nivel > 0) {
      ConectaFerrys(red, extremos, carreteras, monitor);
      Titulo_Red(monitor, "Step 8eb4. ....");
      Elimina_Nodos1_Cortos(red, extremos, carreteras);
      Simplifica_Grafo(red, extremos, carreteras, monitor, (float)tolerancia);
      Simplifica_Grafo(red, extremos, carreteras, monitor, (float)tolerancia);
    }
    if (leer_tmc) Lee_Extras_TMC(red, mapa, monitor, carreteras);
    Registros(red, monitor, carreteras, extremos);
    Indice_Direcciones(mapa, carreteras, monitor, nivel, cortar);
  } catch (const DString& e) {
    error = e;
    return false;
  } catch (const char* e) {
    error = e;
    return false;
  }
  // What the compile held goes back before the map's next steps.
  TListaCarreteras().swap(carreteras);
  extremos.clear();
  Devuelve_Memoria();
  return true;
}

bool TRedCreator::Crea_InformacionRed(TMapaVectorial& mapa, TRedMapaMemoria& red, TMonitorProc* monitor,
                                      const TPuntoCoord*, DString& error, int nivel, double tolerancia,
                                      DString& notas, bool intersecciones, bool, int max_nodos, bool crear_tmc) {
  red.nodos.clear();
  red.aristas.clear();
  red.celda_nodo.clear();
  red.nivel = nivel;
  red.datum = mapa.datum;
  red.tolerancia = tolerancia;
  red.max_nodos_celda = max_nodos > 0 ? max_nodos : 1000;
  int cortas = 0;
  for (int i = 0; i < mapa.cjto.lineas.Numero(); i++)
    if (mapa.cjto.lineas.Existe(i) && mapa.cjto.lineas[i].tipo_linea == TIPO_LINEA_LINEA &&
        mapa.cjto.lineas[i].Numero_Puntos() < 2)
      cortas++;
  TListaCarreteras carreteras;
  TListaExtremos extremos;
  TRedMapa trabajo;
  if (!Carreteras_y_Extremos(mapa, trabajo, monitor, error, nivel, tolerancia, intersecciones, carreteras, extremos)) {
    if (error.strlen() == 0) error = "Cancelled";
    return false;
  }
  if (!Une_Extremos(trabajo, monitor, error, red.max_nodos_celda, carreteras, extremos)) return false;
  if (cortas > 0) {
    notas << cortas;
    notas += " lines with fewer than two points were left out\r\n";
  }
  red.nodos.resize(extremos.size());
  for (size_t j = 0; j < extremos.size(); j++) red.nodos[j] = TPuntoGrados(extremos[j]->pos[0], extremos[j]->pos[1]);
  red.celda_nodo.assign(extremos.size(), 0);
  for (size_t k = 0; k < trabajo.celdas.size(); k++) {
    const TCeldaNodosCreator& c = static_cast<const TCeldaNodosCreator&>(*trabajo.celdas[k]);
    for (int j = c.primero; j <= c.ultimo && j < (int)extremos.size(); j++) red.celda_nodo[(size_t)j] = (int32_t)k;
  }
  red.num_celdas = (int32_t)trabajo.celdas.size();
  for (auto& cb : carreteras) {
    const TCarretera3& c = static_cast<const TCarretera3&>(*cb);
    if (c.extremo1 < 0 || c.extremo2 < 0) continue;
    TAristaRed a;
    a.nodo_a = c.extremo1;
    a.nodo_b = c.extremo2;
    a.entidad = c.entidad;
    a.desde = c.vertice_desde;
    a.hasta = c.vertice_hasta;
    a.longitud = c.longitud;
    a.velocidad = c.Velocidad();
    a.categoria = c.Tipo() & 7;
    a.sentido = c.Sentido() == 0 ? 0 : (c.Sentido() == 1 ? 1 : 2);
    red.aristas.push_back(a);
  }
  if (crear_tmc)
    for (size_t i = 0; i < red.aristas.size(); i++) red.aristas[i].tmc = (int32_t)i + 1;
  return true;
}

bool TRedCreator::Compila_Red(const TRedMapaMemoria& m, TRedMapa& salida, int version, DString& error) {
  salida.version = version;
  Vacia_Red(salida);
  salida.version = version;
  if (m.tolerancia > 0) {
    salida.tolerancia = Tolerancia_Grados(m.tolerancia);
    salida.tolerancia2 = salida.tolerancia * salida.tolerancia;
  }
  if (m.nodos.empty()) {
    error = "The road network has no nodes";
    return false;
  }
  TListaCarreteras carreteras;
  TListaExtremos extremos;
  extremos.reserve(m.nodos.size());
  for (size_t i = 0; i < m.nodos.size(); i++) {
    TExtremoLinea j;
    j.pos[0] = (float)m.nodos[i].Lon(), j.pos[1] = (float)m.nodos[i].Lat();
    // Each node's place goes with it through the sort, so that the links find it after.
    extremos.push_back(std::move(j), (int64_t)i);
  }
  for (const TAristaRed& a : m.aristas) {
    if (a.nodo_a < 0 || a.nodo_b < 0 || a.nodo_a >= (int)m.nodos.size() || a.nodo_b >= (int)m.nodos.size()) {
      error = "A link of the road network joins nodes that do not exist";
      return false;
    }
    if (a.nodo_a == a.nodo_b) continue;  // a closed line is no way out of its node
    std::unique_ptr<TCarretera2> c(new TCarretera2());
    c->id = base_id + a.entidad;
    c->longitud = (float)a.longitud;
    c->extremo1 = a.nodo_a;
    c->extremo2 = a.nodo_b;
    c->SetSentido(a.sentido == 1 ? 1 : (a.sentido == 2 ? 2 : 0));
    c->SetVelocidad(std::max(0, std::min(31, (int)a.velocidad)));
    c->SetTipo(a.categoria & 7);
    const int r = (int)carreteras.size();
    extremos[(size_t)a.nodo_a]->carreteras.push_back(r);
    extremos[(size_t)a.nodo_b]->carreteras.push_back(r);
    carreteras.push_back(std::move(c));
  }
  try {
    Reordena_Nodos_Por_XoY(extremos, 0, (int)extremos.size() - 1, true);
    const int max_nodos = m.max_nodos_celda > 0 ? m.max_nodos_celda : 1000;
    Separa_Por_Celdas(salida, extremos, 2 * (int64_t)max_nodos < (int64_t)extremos.size(), nullptr, max_nodos);
    std::vector<int32_t> nuevo(m.nodos.size());
    for (size_t j = 0; j < extremos.size(); j++) nuevo[(size_t)extremos.IdFuente(j)] = (int32_t)j;
    for (auto& c : carreteras) c->extremo1 = nuevo[(size_t)c->extremo1], c->extremo2 = nuevo[(size_t)c->extremo2];
    Registros(salida, nullptr, carreteras, extremos);
  } catch (const DString& e) {
    error = e;
    return false;
  } catch (const char* e) {
    error = e;
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- simplified network

namespace {

// Deletes a road, leaving its slot empty, and takes it out of its joints' lists.
void Elimina_Union(TListaExtremos& e, TListaCarreteras& c, int r) {
  if (r < 0 || r >= (int)c.size() || !c[(size_t)r]) return;
  for (int x : {c[(size_t)r]->extremo1, c[(size_t)r]->extremo2}) {
    if (x < 0 || x >= (int)e.size() || !e[(size_t)x]) continue;
    TCarreterasExtremo& l = e[(size_t)x]->carreteras;
    l.erase(std::remove(l.begin(), l.end(), r), l.end());
  }
  c[(size_t)r].reset();
}

double Speed_Node(const TListaExtremos& e, const TListaCarreteras& c, int j) {
  const TCarreterasExtremo& l = e[(size_t)j]->carreteras;
  if (l.empty()) return 0;
  double s = 0;
  for (int r : l) s += c[(size_t)r]->Velocidad();
  return s / (double)l.size();
}

// The removed joint's roads go to the kept one, lengthened by the road that joined them and
// slowed to the mean speed over both.
void Fusiona_Nodos(TListaExtremos& e, TListaCarreteras& c, int queda, int quita, float largo, int velocidad) {
  const double s = std::max(1, velocidad);
  std::vector<int32_t> l = e[(size_t)quita]->carreteras;
  for (size_t k = l.size(); k-- > 0;) {
    const int r = l[k];
    if (!c[(size_t)r]) continue;
    TCarretera2& x = *c[(size_t)r];
    if (x.Nodo_Contrario(quita) == queda) {
      Elimina_Union(e, c, r);
      continue;
    }
    e[(size_t)queda]->carreteras.push_back(r);
    int v = x.Velocidad();
    if (v == 0) v = 1;
    const double L = x.longitud;
    x.longitud = (float)(L + largo);
    const int media = (int)((L + largo) / (L / v + largo / s) + 0.5);
    x.SetVelocidad(std::max(media, std::min(v, (int)s)));
    if (x.extremo1 == quita) x.extremo1 = queda;
    if (x.extremo2 == quita) x.extremo2 = queda;
  }
  e[(size_t)quita].reset();
}

TPuntoCoord Punto_Extremo(const TExtremoLinea& j) {
  TPuntoCoord p;
  p = TPuntoGrados(j.pos[0], j.pos[1]);
  return p;
}

}  // namespace

void TRedCreator::ConectaFerrys(TRedMapa&, TListaExtremos& e, TListaCarreteras& c, TMonitorProc* monitor) {
  Empieza(monitor, "Conectando ferry huerfanos", (int)e.size());
  auto Solo_Ferry = [&](const TExtremoLinea& j) {
    for (int r : j.carreteras)
      if (c[(size_t)r]->Tipo() != 4) return false;
    return true;
  };
  int huerfanos = 0;
  for (size_t i = e.size(); i-- > 0;) {
    if (monitor) monitor->Incre();
    TExtremoLinea& J = *e[i];
    if (!Solo_Ferry(J) || (J.carreteras.size() == 2 && !J.frontera)) continue;
    if (monitor) {
      DString t;
      t << ++huerfanos << " Huerfanos ";
      monitor->str_paso = t;
    }
    const TPuntoCoord pj = Punto_Extremo(J);
    double mejor = 100000000;
    int hallado = -1;
    for (size_t k = 0; k < e.size(); k++) {
      if (k == i || e[k]->carreteras.empty() || Solo_Ferry(*e[k])) continue;
      const double d = Distancia(pj, Punto_Extremo(*e[k]), DIST_CIRCULO_MAXIMO);
      if (d < mejor) mejor = d, hallado = (int)k;
    }
    if (hallado < 0 || mejor >= 8000) continue;
    std::unique_ptr<TCarretera2> f(new TCarretera2());
    f->SetTipo(4);
    f->SetSimplificada(true);
    f->SetCategoriaRed(3);
    f->SetVelocidad(2);
    f->longitud = mejor == 0 ? 1.0f : (float)mejor;
    f->extremo1 = (int)i;
    f->extremo2 = hallado;
    if (J.carreteras.size() == 1) J.frontera = 0;
    const int r = (int)c.size();
    J.carreteras.push_back(r);
    e[(size_t)hallado]->carreteras.push_back(r);
    c.push_back(std::move(f));
  }
  if (monitor) monitor->str_paso = "";
}

void TRedCreator::Elimina_Nodos1_Cortos(TRedMapa& red, TListaExtremos& e, TListaCarreteras& c) {
  const int nj = (int)e.size(), nr = (int)c.size();
  for (int i = nj - 1; i >= 0; i--) {
    if (!e[(size_t)i]) continue;
    TExtremoLinea& J = *e[(size_t)i];
    if (J.carreteras.size() != 1 || J.frontera) continue;
    const int r = J.carreteras[0];
    if (c[(size_t)r]->longitud >= 5000) continue;
    Elimina_Union(e, c, r);
    e[(size_t)i].reset();
  }
  Compacta_Vectores_Grafo(red, e, c, nj, nr);
}

void TRedCreator::Compacta_Vectores_Grafo(TRedMapa& red, TListaExtremos& e, TListaCarreteras& c, int nj, int nr) {
  nj = std::min(nj, (int)e.size());
  nr = std::min(nr, (int)c.size());
  std::vector<int32_t> nuevo_e((size_t)nj, -1), nuevo_c((size_t)nr, -1);
  int w = 0;
  for (int i = 0; i < nj; i++)
    if (e[(size_t)i]) {
      nuevo_e[(size_t)i] = w;
      e.Mueve((size_t)w++, (size_t)i);
    }
  e.resize((size_t)w);
  w = 0;
  for (int i = 0; i < nr; i++)
    if (c[(size_t)i]) {
      nuevo_c[(size_t)i] = w;
      c[(size_t)w++] = std::move(c[(size_t)i]);
    }
  c.resize((size_t)w);
  for (auto& j : e)
    for (int32_t& r : j->carreteras) r = r >= 0 && r < nr ? nuevo_c[(size_t)r] : -1;
  for (auto& r : c) {
    r->extremo1 = r->extremo1 >= 0 && r->extremo1 < nj ? nuevo_e[(size_t)r->extremo1] : -1;
    r->extremo2 = r->extremo2 >= 0 && r->extremo2 < nj ? nuevo_e[(size_t)r->extremo2] : -1;
  }
  for (auto& cb : red.celdas) {
    TCeldaNodosCreator* cc = dynamic_cast<TCeldaNodosCreator*>(cb.get());
    if (!cc) continue;
    int p = std::max(cc->primero, 0);
    while (p < nj && nuevo_e[(size_t)p] < 0) p++;
    int u = std::min(cc->ultimo, nj - 1);
    while (u >= 0 && nuevo_e[(size_t)u] < 0) u--;
    const int np = p < nj ? nuevo_e[(size_t)p] : (int)e.size();
    const int nu = u >= 0 ? nuevo_e[(size_t)u] : -1;
    cc->primero = np;
    cc->ultimo = nu;
  }
}

void TRedCreator::Simplifica_Grafo(TRedMapa& red, TListaExtremos& e, TListaCarreteras& c, TMonitorProc* monitor,
                                   float) {
  const int nj = (int)e.size(), nr = (int)c.size();
  Empieza(monitor, "Simplificando Grafo (carreteras bucle simple)", nr);
  for (int r = nr - 1; r >= 0; r--) {
    if (monitor) monitor->Incre();
    if (c[(size_t)r] && c[(size_t)r]->extremo1 == c[(size_t)r]->extremo2) Elimina_Union(e, c, r);
  }
  Empieza(monitor, "Simplificando Grafo (uniendo nodos cercanos)", nj);
  for (int v = 0; v < nj; v++) {
    if (monitor) monitor->Incre();
    if (!e[(size_t)v]) continue;
    const std::vector<int32_t> l = e[(size_t)v]->carreteras;
    bool fusion = false;
    for (int r : l) {
      if (!c[(size_t)r]) continue;
      const TCarretera2& R = *c[(size_t)r];
      const int w = R.Nodo_Contrario(v);
      if (R.longitud >= 200 || w <= v || w >= nj || !e[(size_t)w] || e[(size_t)v]->frontera || e[(size_t)w]->frontera)
        continue;
      const float largo = R.longitud;
      const int vel = R.Velocidad();
      if (Speed_Node(e, c, v) < Speed_Node(e, c, w))
        Fusiona_Nodos(e, c, w, v, largo, vel);
      else
        Fusiona_Nodos(e, c, v, w, largo, vel);
      fusion = true;
      break;
    }
    if (fusion) {
      v--;  // the same position again
      continue;
    }
    // Of two roads to the same joint alike in kind and toll, the slower goes.
    for (bool quitada = true; quitada && e[(size_t)v];) {
      quitada = false;
      TCarreterasExtremo& q = e[(size_t)v]->carreteras;
      for (int a = (int)q.size() - 1; a > 0 && !quitada; a--)
        for (int b = a - 1; b >= 0 && !quitada; b--) {
          const TCarretera2 &A = *c[(size_t)q[(size_t)a]], &B = *c[(size_t)q[(size_t)b]];
          if (A.Nodo_Contrario(v) != B.Nodo_Contrario(v) || A.Tipo() != B.Tipo() || A.Peaje() != B.Peaje() ||
              A.Velocidad() == 0 || B.Velocidad() == 0)
            continue;
          const bool quita_a = B.longitud / B.Velocidad() <= A.longitud / A.Velocidad();
          Elimina_Union(e, c, quita_a ? q[(size_t)a] : q[(size_t)b]);
          quitada = true;
        }
    }
  }
  // Joints that only continue a road.
  for (int v = nj - 1; v >= 0; v--) {
    if (!e[(size_t)v] || e[(size_t)v]->carreteras.size() != 2) continue;
    const int r1 = e[(size_t)v]->carreteras[0], r2 = e[(size_t)v]->carreteras[1];
    if (r1 == r2 || !c[(size_t)r1] || !c[(size_t)r2]) continue;
    TCarretera2 &R1 = *c[(size_t)r1], &R2 = *c[(size_t)r2];
    if (R1.Velocidad() != R2.Velocidad()) continue;
    const int a = R1.Nodo_Contrario(v), b = R2.Nodo_Contrario(v);
    if (a < 0 || b < 0 || a >= nj || b >= nj || !e[(size_t)a] || !e[(size_t)b]) continue;
    bool une = R1.longitud <= 500 || R2.longitud <= 500;
    if (!une) {
      const double px = e[(size_t)v]->pos[0], py = e[(size_t)v]->pos[1];
      const double ax = e[(size_t)a]->pos[0], ay = e[(size_t)a]->pos[1];
      const double bx = e[(size_t)b]->pos[0], by = e[(size_t)b]->pos[1];
      const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
      double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
      t = std::max(0.0, std::min(1.0, t));
      const double qx = ax + t * dx - px, qy = ay + t * dy - py;
      une = std::sqrt(qx * qx + qy * qy) * 0.017453292519943295 * 6400000.0 < 300;
    }
    if (!une) continue;
    R1.longitud += R2.longitud;
    if (R1.extremo1 == v)
      R1.extremo1 = b;
    else
      R1.extremo2 = b;
    e[(size_t)b]->SusituyeCarretera(r2, r1);
    c[(size_t)r2].reset();
    e[(size_t)v].reset();
  }
  Compacta_Vectores_Grafo(red, e, c, nj, nr);
  for (size_t j = 0; j < e.size(); j++)
    for (int r : e[j]->carreteras) {
      if (r < 0 || r >= (int)c.size()) throw "Error Grafo 1";
      if (c[(size_t)r]->extremo1 != (int)j && c[(size_t)r]->extremo2 != (int)j) throw "Error Grafo 2";
    }
  for (size_t r = 0; r < c.size(); r++) {
    const int a = c[r]->extremo1, b = c[r]->extremo2;
    if (a < 0 || a >= (int)e.size()) throw "Error Grafo 3";
    if (b < 0 || b >= (int)e.size()) throw "Error Grafo 4";
    if (e[(size_t)a]->BuscaCarret((int)r) < 0 || e[(size_t)b]->BuscaCarret((int)r) < 0) throw "Error Grafo 5";
  }
}

// ---------------------------------------------------------------- TMC extras

namespace {

// The location number of a TMC text: its second "+"-separated field, -1 without one.
int Localizacion_TMC(const char* t) {
  const char* p = std::strchr(t, '+');
  if (!p) return -1;
  return std::atoi(p + 1);
}

void Pon16(std::string& b, uint32_t v) {
  b.push_back((char)(v & 0xFF));
  b.push_back((char)((v >> 8) & 0xFF));
}
void Pon32(std::string& b, uint32_t v) {
  Pon16(b, v & 0xFFFF);
  Pon16(b, v >> 16);
}

}  // namespace

bool TRedCreator::Lee_Extras_TMC(TRedMapa& red, TMapaVectorial& mapa, TMonitorProc* monitor,
                                 TListaCarreteras& carreteras) {
  TCjtoPolilineasCoords& cjto = mapa.cjto;
  const int n = cjto.lineas.Numero();
  DString t("Compiling TMC Step 1 (");
  t << n << ")";
  Empieza(monitor, t, n);
  // The empty text is always in the list, first: place 0 means no code, so the first real
  // code must not get it.
  // The distinct texts are found among pointers to the entities' own: a copy of each text
  // would cost a string per road.
  std::vector<const char*> todos{""};
  for (int i = 0; i < n; i++) {
    if (monitor) monitor->Incre();
    if (cjto.lineas.Existe(i) && cjto.lineas[i].ruta) todos.push_back(cjto.lineas[i].ruta->idTMC.c_str());
  }
  std::sort(todos.begin(), todos.end(), [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
  todos.erase(std::unique(todos.begin(), todos.end(), [](const char* a, const char* b) { return std::strcmp(a, b) == 0; }),
              todos.end());
  std::vector<DString> textos(todos.begin(), todos.end());
  todos.clear();
  todos.shrink_to_fit();
  Empieza(monitor, t, 2 * n);
  // Every piece of a cut road carries its entity's code.
  // Roads by id in a sorted array: 8 bytes a road, where a tree's node took 64.
  std::vector<std::pair<int32_t, int32_t>> por_id;
  por_id.reserve(carreteras.size());
  for (size_t r = 0; r < carreteras.size(); r++) por_id.push_back({carreteras[r]->id, (int32_t)r});
  std::sort(por_id.begin(), por_id.end());
  struct TEntidadTMC {
    int localizacion;
    const TPolilineaCoords* e;
  };
  std::vector<TEntidadTMC> lista;
  for (int i = 0; i < n; i++) {
    if (monitor) monitor->Incre();
    if (!cjto.lineas.Existe(i) || !cjto.lineas[i].ruta) continue;
    TPolilineaCoords& e = cjto.lineas[i];
    const char* texto = e.ruta->idTMC.c_str();
    auto it = std::lower_bound(textos.begin(), textos.end(), texto,
                               [](const DString& a, const char* b) { return std::strcmp(a.c_str(), b) < 0; });
    if (it == textos.end() || std::strcmp(it->c_str(), texto) != 0) continue;
    const int32_t id = usa_ids_entidad ? base_id + e.id_entidad : base_id + i;
    auto k = std::lower_bound(por_id.begin(), por_id.end(), std::make_pair(id, (int32_t)INT32_MIN));
    if (k == por_id.end() || k->first != id) continue;
    for (; k != por_id.end() && k->first == id; ++k) carreteras[(size_t)k->second]->tmc = (int32_t)(it - textos.begin());
    lista.push_back({Localizacion_TMC(texto), &e});
  }
  std::stable_sort(lista.begin(), lista.end(),
                   [](const TEntidadTMC& a, const TEntidadTMC& b) { return a.localizacion < b.localizacion; });
  if (red.tmc) red.tmc->Compila_GTMC(textos);

  std::string registros;
  int escritos = 0;
  for (const TEntidadTMC& x : lista) {
    if (x.e->ruta->idTMC.strlen() == 0) continue;
    TPolilineaCoords copia(nullptr);
    copia = *x.e;
    copia.Crea_Rects();
    if (!copia.rect.lleno) continue;
    const TPuntoCoord a = copia.rect.extremo_sw.coord(-1), b = copia.rect.extremo_ne.coord(-1);
    const double lat = (a.Lat() + b.Lat()) / 2, lon = (a.Lon() + b.Lon()) / 2;
    const uint32_t loc = x.localizacion < 0 ? 0xFFFFu : (uint32_t)x.localizacion & 0xFFFFu;
    for (int k = 0; k < 3; k++) Pon16(registros, loc);
    Pon32(registros, (uint32_t)(int32_t)(float)(lat * 100000.0));
    Pon32(registros, (uint32_t)(int32_t)(float)(lon * 100000.0));
    Pon32(registros, 0);
    escritos++;
  }
  if (mapa.nombre.strlen() == 0) return false;
  // The count is a 16-bit field: a longer list would be read short.
  if (escritos > 65535) {
    char b[160];
    std::snprintf(b, sizeof b, "TMC side file not written: %d coded roads, at most 65535", escritos);
    Warning_Varnoxis(30002, b, 1);
    avisos << "30002 " << b << "\r\n";
    return false;
  }
  TStringNomFitx nombre = mapa.nombre;
  nombre.Elimina_Ultima_Extension();
  const std::string final_ = std::string(nombre.c_str()) + ".TMCTables.dat";
  std::string cabecera;
  cabecera.push_back(1);
  cabecera.push_back(1);
  Pon16(cabecera, 0x0E11);
  Pon16(cabecera, (uint32_t)escritos);
  Pon32(cabecera, 10);
  const std::string todo = cabecera + registros;
  // The safe replace: a failure or a kill leaves the previous file.
  TFicheroQRB f;
  DString error;
  if (!f.Abre(TStringNomFitx(final_.c_str()), mfEscritura | mfBinario | mfTemporal, &error)) return false;
  const bool ok = f.PonTokenBin(todo.data(), (int)todo.size());
  return f.CierraEx(ok, &error) && ok;
}
