#include "MotorVarno/tracks/Reductor_Puntos_Tracks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

// ---------------------------------------------------------------- the line view

int TVolPolilinea::NumeroPuntos() const {
  return vol ? vol->NumeroPuntos() : polilinea->Numero_Puntos();
}

const TPuntoCoord& TVolPolilinea::punts(int i) const {
  return vol ? (*vol)[i].coord : polilinea->Punto(i);
}

bool TVolPolilinea::punt_protected(int i) const {
  return respeta_protegidos && vol && vol->PuntoExiste(i) && (*vol)[i].EsProtected();
}

void TVolPolilinea::Elimina(int i) {
  if (vol)
    vol->puntos.EliminaEx(i, true, true);
  else if (i >= 0 && i < polilinea->Numero_Puntos())
    polilinea->Elimina_Vertices(i, i);
}

void TVolPolilinea::Elimina_sinDesp(int i) {
  if (vol)
    vol->puntos.EliminaEx(i, false, true);
  else
    Elimina(i);
}

void TVolPolilinea::Elimina_sinDesp_sinDelete(int i) {
  if (vol)
    vol->puntos.EliminaEx(i, false, false);
  else
    Elimina(i);
}

void TVolPolilinea::Elimina_Marcados(const std::vector<char>& borrar) {
  const int n = std::min(NumeroPuntos(), (int)borrar.size());
  if (vol) {
    bool alguno = false;
    for (int i = 0; i < n; i++)
      if (borrar[(size_t)i]) {
        vol->puntos.EliminaEx(i, false, true);
        alguno = true;
      }
    if (alguno) vol->puntos.Compacta();
    return;
  }
  // A polyline's vertices (and what each stands for) close up in one sweep.
  Vector<TPuntoCoord> quedan(polilinea->Numero_Puntos() + 1, 1000);
  std::vector<const void*> refs;
  const bool con_refs = !polilinea->referencias.empty();
  for (int i = 0; i < polilinea->Numero_Puntos(); i++) {
    if (i < n && borrar[(size_t)i]) continue;
    quedan.Anyade(polilinea->Punto(i));
    if (con_refs) refs.push_back(polilinea->Referencia(i));
  }
  polilinea->Vacia_Vertices();
  for (int i = 0; i < quedan.Numero(); i++)
    polilinea->Inserta_Vertice(i, quedan[i], con_refs ? refs[(size_t)i] : nullptr);
}

void TVolPolilinea::TeModifique() {
  if (vol) {
    vol->TeModifique(nullptr);
    vol->Calcula_Tramos();
  } else {
    polilinea->TeModifique(nullptr);
  }
}

// ---------------------------------------------------------------- one interior point

namespace {
float Rumbo_Pierna(const vector2D& d) {
  return (std::fabs(d.x) > 0.1 || std::fabs(d.y) > 0.1) ? (float)std::atan2(d.y, d.x) : 0.0f;
}
}  // namespace

TPuntReduce::TPuntReduce(int i, const vector2D& entra, const vector2D& sale, bool prot)
    : indice(i), protegido(prot) {
  giro = std::fabs(Diferencia_Rumbos(Rumbo_Pierna(entra), Rumbo_Pierna(sale)));
  tramo = (float)((std::hypot(entra.x, entra.y) + std::hypot(sale.x, sale.y)) * 0.5);
}

TPuntReduce::TPuntReduce(const TVolPolilinea& v, int i) {
  vector2D entra(0, 0), sale(0, 0);
  DistanciaXY(v.punts(i - 1), v.punts(i), entra);
  DistanciaXY(v.punts(i), v.punts(i + 1), sale);
  *this = TPuntReduce(i, entra, sale, v.punt_protected(i));
}

// Each point in UTM once: the passes measure legs between the same points again and again.
void TReductorPuntosTrack::Prepara_UTM() {
  const int n = vol->NumeroPuntos();
  utm.assign((size_t)n, TPuntoUTM());
  utm_valido.assign((size_t)n, 0);
  for (int i = 0; i < n; i++) {
    const TPuntoCoord& c = vol->punts(i);
    if (!c.Verifica_NoAberrante()) continue;
    try {
      c.A_UTM(utm[(size_t)i], -1);
      utm_valido[(size_t)i] = 1;
    } catch (...) {
    }
  }
}

// ---------------------------------------------------------------- ordered reduction

void TReductorPuntosTrack::Rellena_Data() {
  datos.clear();
  lista.clear();
  const int n = vol->NumeroPuntos();
  if (n < 3) return;
  datos.reserve((size_t)(n - 2));
  if (!en_reduccion || (int)utm.size() != n) Prepara_UTM();
  // The legs as DistanciaXY measures them, each once.
  std::vector<vector2D> piernas((size_t)n - 1, vector2D(0, 0));
  for (int i = 0; i + 1 < n; i++) {
    if (!utm_valido[(size_t)i] || !utm_valido[(size_t)i + 1]) continue;
    vector2D d(0, 0);
    try {
      DistanciaXY(utm[(size_t)i], utm[(size_t)i + 1], d);
    } catch (...) {
      d = vector2D(0, 0);
    }
    piernas[(size_t)i] = d;
  }
  for (int i = 1; i <= n - 2; i++)
    datos.emplace_back(i, piernas[(size_t)i - 1], piernas[(size_t)i], vol->punt_protected(i));
  lista.reserve(datos.size());
  for (size_t k = 0; k < datos.size(); k++) {
    if (k > 0) datos[k].anterior = &datos[k - 1];
    if (k + 1 < datos.size()) datos[k].siguiente = &datos[k + 1];
    lista.push_back(&datos[k]);
  }
}

// Selection sort, largest first, taking the first entry holding the maximum of the rest and
// swapping it in. A tournament tree over the positions finds that entry in log n, so the
// order stays exactly the selection sort's while a pass costs n log n.
void TReductorPuntosTrack::Ordena_Primer_Maximo(float TPuntReduce::*campo) {
  const int n = (int)lista.size();
  if (n < 2) return;
  int hojas = 1;
  while (hojas < n) hojas <<= 1;
  // The values by position (moved with their entries), and per node the position of the
  // winner of its range, -1 for none.
  std::vector<float> valor((size_t)n);
  for (int i = 0; i < n; i++) valor[(size_t)i] = lista[(size_t)i]->*campo;
  std::vector<int> arbol((size_t)(2 * hojas), -1);
  // Ties go to the earlier position: a later one wins only with a strictly greater value.
  auto gana = [&](int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return valor[(size_t)b] > valor[(size_t)a] ? b : a;  // a < b: a lies in the left range
  };
  for (int i = 0; i < n; i++) arbol[(size_t)(hojas + i)] = i;
  for (int k = hojas - 1; k >= 1; k--) arbol[(size_t)k] = gana(arbol[(size_t)(2 * k)], arbol[(size_t)(2 * k + 1)]);
  auto actualiza = [&](int pos, bool vivo) {
    int k = hojas + pos;
    arbol[(size_t)k] = vivo ? pos : -1;
    for (k >>= 1; k >= 1; k >>= 1) {
      const int w = gana(arbol[(size_t)(2 * k)], arbol[(size_t)(2 * k + 1)]);
      if (arbol[(size_t)k] == w && !vivo) break;
      arbol[(size_t)k] = w;
    }
  };
  for (int p = 0; p < n - 1; p++) {
    const int m = arbol[1];
    if (m != p) {
      std::swap(lista[(size_t)p], lista[(size_t)m]);
      valor[(size_t)m] = valor[(size_t)p];
      actualiza(m, true);
    }
    actualiza(p, false);
  }
}

void TReductorPuntosTrack::Reordena_Por_Rumbo() { Ordena_Primer_Maximo(&TPuntReduce::giro); }

void TReductorPuntosTrack::Reordena_Por_Distancia() { Ordena_Primer_Maximo(&TPuntReduce::tramo); }

void TReductorPuntosTrack::Reordena_Por_Posicion() {
  // The entries were made in index order and the list holds each once: index order is the
  // order they were made in (indices are distinct, so any sort would give it).
  for (size_t k = 0; k < lista.size(); k++) lista[k] = &datos[k];
}

int TReductorPuntosTrack::Elimina_Puntos(int objetivo) {
  const int cuenta = vol->NumeroPuntos();
  const int limite = std::min(cuenta / 4, cuenta - objetivo);
  int marcados = 0;
  for (int k = (int)lista.size() - 1; k >= 0 && marcados < limite; k--) {
    TPuntReduce& p = *lista[(size_t)k];
    if (p.Eliminable()) {
      p.marcado = true;
      marcados++;
    }
  }
  return marcados;
}

int TReductorPuntosTrack::Quita_Marcados() {
  Reordena_Por_Posicion();
  std::vector<char> borrar((size_t)vol->NumeroPuntos(), 0);
  int n = 0;
  for (TPuntReduce* p : lista)
    if (p->marcado) {
      borrar[(size_t)p->indice] = 1;
      n++;
    }
  if (n) {
    vol->Elimina_Marcados(borrar);
    if (utm.size() == borrar.size()) {
      size_t k = 0;
      for (size_t i = 0; i < borrar.size(); i++)
        if (!borrar[i]) {
          utm[k] = utm[i];
          utm_valido[k++] = utm_valido[i];
        }
      utm.resize(k);
      utm_valido.resize(k);
    }
  }
  return n;
}

bool TReductorPuntosTrack::Reduce(int objetivo) {
  const int inicio = vol->NumeroPuntos();
  utm.clear();
  utm_valido.clear();
  // Near duplicates go first, from the end down.
  {
    std::vector<char> borrar((size_t)(inicio > 0 ? inicio : 0), 0);
    int protegidos = 0, quitados = 0;
    for (int i = inicio - 1; i >= 1; i--) {
      const bool prot = vol->punt_protected(i);
      if (prot) protegidos++;
      // The predecessor of i is i - 1 (not removed yet); i's successor may be gone already.
      if (!prot && Distancia(vol->punts(i), vol->punts(i - 1), DIST_CIRCULO_MAXIMO) < 0.2) {
        borrar[(size_t)i] = 1;
        quitados++;
      }
    }
    if (quitados) vol->Elimina_Marcados(borrar);
    const int cuenta = vol->NumeroPuntos();
    if (cuenta < objetivo || cuenta < 3 || objetivo < 3) return false;
    if (protegidos > objetivo) vol->respeta_protegidos = false;
  }
  en_reduccion = true;
  for (;;) {
    int quitados = 0;
    Rellena_Data();
    Reordena_Por_Rumbo();
    Elimina_Puntos(objetivo);
    quitados += Quita_Marcados();
    Rellena_Data();
    Reordena_Por_Distancia();
    Elimina_Puntos(objetivo);
    quitados += Quita_Marcados();
    if (quitados == 0 || vol->NumeroPuntos() <= objetivo) break;
  }
  datos.clear();
  lista.clear();
  utm.clear();
  utm_valido.clear();
  en_reduccion = false;
  if (vol->NumeroPuntos() < inicio) vol->TeModifique();
  return true;
}

// ---------------------------------------------------------------- Douglas-Peucker

namespace {
struct TXY {
  int32_t x, y;
};

// Squared distance from p to the segment a-b, with no shortcut for points nearly on the
// line (which can lie far from a long chord). Differences within 2^30 units (over 90
// degrees) keep the products exact in 64 bits; wider ones go through 128 bits.
inline double Distancia2_Segmento(const TXY& p, const TXY& a, const TXY& b) {
  const int64_t abx = (int64_t)b.x - a.x, aby = (int64_t)b.y - a.y;
  const int64_t apx = (int64_t)p.x - a.x, apy = (int64_t)p.y - a.y;
  const int64_t lim = (int64_t)1 << 30;
  if (abx < -lim || abx > lim || aby < -lim || aby > lim || apx < -lim || apx > lim || apy < -lim ||
      apy > lim) {
    const __int128 l2 = (__int128)abx * abx + (__int128)aby * aby;
    const __int128 punto = (__int128)apx * abx + (__int128)apy * aby;
    if (l2 == 0 || punto <= 0) return (double)((__int128)apx * apx + (__int128)apy * apy);
    if (punto >= l2) {
      const int64_t bpx = (int64_t)p.x - b.x, bpy = (int64_t)p.y - b.y;
      return (double)((__int128)bpx * bpx + (__int128)bpy * bpy);
    }
    const double c = (double)((__int128)apx * aby - (__int128)apy * abx);
    return c * c / (double)l2;
  }
  const int64_t l2 = abx * abx + aby * aby;
  const int64_t punto = apx * abx + apy * aby;
  if (l2 == 0 || punto <= 0) return (double)(apx * apx + apy * apy);
  if (punto >= l2) {
    const int64_t bpx = (int64_t)p.x - b.x, bpy = (int64_t)p.y - b.y;
    return (double)(bpx * bpx + bpy * bpy);
  }
  const double c = (double)(apx * aby - apy * abx);
  return c * c / (double)l2;
}
}  // namespace

int ReductorTrack_DP_Puntos(const TPuntoCoord* puntos, int n, double tolerancia,
                            std::vector<char>& guarda) {
  guarda.assign((size_t)(n > 0 ? n : 0), 1);
  if (n < 3) return n > 0 ? n : 0;
  std::vector<TXY> pts((size_t)n);
  for (int i = 0; i < n; i++) pts[(size_t)i] = {puntos[i].lon, puntos[i].lat};
  const double tol2 = tolerancia * tolerancia;
  int quitados = 0;
  // Pending stretches on a stack of our own: a long spiral splits one point at a time.
  std::vector<std::pair<int, int>> pila;
  pila.emplace_back(0, n - 1);
  while (!pila.empty()) {
    const int a = pila.back().first, b = pila.back().second;
    pila.pop_back();
    if (a + 1 >= b) continue;
    double maximo = -1;
    int m = -1;
    const TXY pa = pts[(size_t)a], pb = pts[(size_t)b];
    // Every point inside a pending stretch still has its flag.
    for (int i = a + 1; i < b; i++) {
      const double d = Distancia2_Segmento(pts[(size_t)i], pa, pb);
      if (d > maximo) {
        maximo = d;
        m = i;
      }
    }
    if (maximo < tol2) {
      std::fill(guarda.begin() + a + 1, guarda.begin() + b, 0);
      quitados += b - a - 1;
    } else {
      pila.emplace_back(m, b);
      pila.emplace_back(a, m);
    }
  }
  return n - quitados;
}

int ReductorTrack_DP(TVolGPS& vol, int primero, int ultimo, int& quedan) {
  const int total = vol.NumeroPuntos();
  if (primero < 0) primero = 0;
  if (ultimo < 0 || ultimo >= total) ultimo = total - 1;
  if (ultimo < primero) {
    quedan = 0;
    return 0;
  }
  // The stretch's positions, skipping any empty slot.
  std::vector<TPuntoCoord> pts;
  std::vector<int> origen;
  pts.reserve((size_t)(ultimo - primero + 1));
  origen.reserve(pts.capacity());
  for (int i = primero; i <= ultimo; i++)
    if (vol.PuntoExiste(i)) {
      pts.push_back(vol[i].coord);
      origen.push_back(i);
    }
  std::vector<char> guarda;
  const int n = (int)pts.size();
  quedan = ReductorTrack_DP_Puntos(pts.data(), n, 1105.0, guarda);
  if (quedan < n) {
    for (int k = 0; k < n; k++)
      if (!guarda[(size_t)k]) vol.puntos.EliminaEx(origen[(size_t)k], false, true);
    vol.puntos.Compacta();
  }
  return quedan;
}
