// Finishing the cells of a fast vector map before they are written: 14-bit layer ids for
// the whole map, polylines ordered by layer and name and chained by proximity, one layer's
// polygons simplified, and the building records the cells carry.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

// Prepares map cells for writing by reworking polylines, the point pool they share and the
// building records beside them. TablaCapas14 is shared by the whole map: ReduceCapas14bits
// rewrites large layer ids and keeps the pairs, which Translate and Id14 look up, so it has to run
// before the ordering and simplifying that compare 14-bit ids. In a cell, edificios_creador runs
// parallel to dib.polilineas, and a swap in one must be made in the other. A polyline finds its
// points through punto_inicial and its count, so moving points means updating both sides. The
// level methods apply the cell methods over a range of rows, and Comprime_Texturas gathers a
// cell's rectified textures into one atlas picture.
TTablaCapas14 TablaCapas14;

// ---- building records

TInfoAltsBuildingsCreator& TInfoAltsBuildingsCreator::operator=(const TInfoAltsBuildingsCreator& o) {
  // Without this test Vacia would free the very arrays that are about to be copied.
  if (this == &o) return *this;
  Vacia();
  altura = o.altura;
  color = o.color;
  altura_base = o.altura_base;
  reservado = o.reservado;
  indice_atlas = o.indice_atlas;
  indice2 = o.indice2;
  alturas_vertices = o.alturas_vertices;
  fichero_textura = o.fichero_textura;
  fichero_textura_rect = o.fichero_textura_rect;
  // An array is copied only with both a pointer and a positive count; otherwise the null and zero
  // left by Vacia stand.
  if (o.coords_textura && o.num_coords_textura > 0) {
    coords_textura = new vector2D[(size_t)o.num_coords_textura];
    std::copy(o.coords_textura, o.coords_textura + o.num_coords_textura, coords_textura);
    num_coords_textura = o.num_coords_textura;
  }
  if (o.alturas && o.num_alturas > 0) {
    alturas = new int16_t[(size_t)o.num_alturas];
    std::copy(o.alturas, o.alturas + o.num_alturas, alturas);
    num_alturas = o.num_alturas;
  }
  if (o.coords_rect && o.num_coords_rect > 0) {
    coords_rect = new vector2D[(size_t)o.num_coords_rect];
    std::copy(o.coords_rect, o.coords_rect + o.num_coords_rect, coords_rect);
    num_coords_rect = o.num_coords_rect;
  }
  std::copy(o.tams, o.tams + 5, tams);
  rectificada = o.rectificada;
  return *this;
}

// Frees the arrays and resets pointers and counts together, so calling it twice in a row does no
// harm. Heights, colour and flags keep their values, which lets Trata_Extras_y_Buildings drop a
// bad texture without losing the building's altitudes.
void TInfoAltsBuildingsCreator::Vacia() {
  delete[] coords_textura;
  delete[] alturas;
  delete[] coords_rect;
  coords_textura = coords_rect = nullptr;
  alturas = nullptr;
  num_coords_textura = num_alturas = num_coords_rect = 0;
  fichero_textura = "";
}

// Parses pairs such as "(0,0)|(1,0.5)" into two texture points. Malformed text throws a const
// char*, which the caller has to catch; by then the file names are already set, but the old
// coordinates are gone and the count is 0, so the record stays consistent.
bool TInfoAltsBuildingsCreator::LeeDeString(const DString& fichero, const DString& coordenadas) {
  fichero_textura = fichero;
  fichero_textura_rect = fichero;
  delete[] coords_textura;
  coords_textura = nullptr;
  num_coords_textura = 0;
  const std::string texto = coordenadas.c_str();
  // Ground and wall faces name no coordinates.
  if (texto == "uelo" || texto == "all") return true;
  // Pairs collect here first, so the record gets its array only once the whole text has parsed.
  std::vector<vector2D> pares;
  size_t desde = 0;
  // The comparison is <= so that the piece after the last bar is read too. When no bar remains,
  // fin equals the size and desde ends one past it, which stops the loop. A trailing bar therefore
  // yields an empty piece, and that throws.
  while (desde <= texto.size()) {
    size_t fin = texto.find('|', desde);
    if (fin == std::string::npos) fin = texto.size();
    std::string par;
    for (size_t i = desde; i < fin; i++)
      if (texto[i] != '(' && texto[i] != ')') par += texto[i];
    const size_t coma = par.find(',');
    // Exactly one comma is accepted: "1" and "1,2,3" both throw.
    if (coma == std::string::npos || par.find(',', coma + 1) != std::string::npos) throw "Error parsing tex-coords";
    const std::string a = par.substr(0, coma), b = par.substr(coma + 1);
    char *fa = nullptr, *fb = nullptr;
    const double u = std::strtod(a.c_str(), &fa), v = std::strtod(b.c_str(), &fb);
    // Only blanks may follow a number, so "0.5 " passes while "0.5x" is refused although strtod
    // reads its beginning.
    auto vacio = [](const char* s) {
      while (*s == ' ' || *s == '\t') s++;
      return *s == 0;
    };
    if (fa == a.c_str() || fb == b.c_str() || !vacio(fa) || !vacio(fb)) throw "Error parsing tex-coords";
    pares.push_back(vector2D(u, v));
    desde = fin + 1;
  }
  if (!pares.empty()) {
    coords_textura = new vector2D[pares.size()];
    std::copy(pares.begin(), pares.end(), coords_textura);
    num_coords_textura = (int32_t)pares.size();
  }
  return true;
}

namespace {

// Packs 8-bit channels into 5, 6 and 5 bits by dropping the low ones, with red on top. For
// 0xC0C0C0 the parts are 24, 48 and 24, giving 0xC618.
uint16_t A565(uint32_t c) {  // 0x00BBGGRR
  const uint32_t r = c & 0xff, g = (c >> 8) & 0xff, b = (c >> 16) & 0xff;
  return (uint16_t)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Clamps before the conversion, since a value outside int16_t would not survive it: 400 m is 40000
// cm and is stored as 32767, while 12.34 m becomes 1234.
int16_t Centimetros(double metros) {
  return (int16_t)std::lround(std::min(std::max(metros * 100.0, -32768.0), 32767.0));
}

// A texture named in a map sits in the texture folder unless its name is absolute.
DString En_Carpeta_Texturas(const DString& nombre, const DString& carpeta) {
  TStringNomFitx f(nombre.c_str());
  if (carpeta.strlen() == 0 || f.Path_Absoluto()) return nombre;
  f.Set_Path_y_Fitx(carpeta.c_str(), nombre.c_str());
  return DString(f.c_str());
}

}  // namespace

// Decides whether a line becomes a building and fills the record if so. It returns false, leaving
// edificio and extras untouched, for a line without attributes, one whose upper limit is not above
// 0.5, or one that is neither a polygon nor a textured line. On success extras only points at
// edificio, so the caller must keep that record alive as long as extras is used.
bool Trata_Extras_y_Buildings(TPolilineaCoords& linea, TInfoAltsBuildingsCreator& edificio, TDatosExtraAnyade& extras,
                              const TParamsCreateVect& params, const TStringNomFitx& fichero_textura) {
  DString textura, coordenadas;
  if (fichero_textura.strlen() > 0 || params.carpeta_texturas.strlen() > 0) {
    // "file||(u,v)|(u,v)|...": the file before the first "|", the pairs after the second.
    const std::string nombre = linea.nombre.c_str();
    // The search starts at position 1, so a bar in first place does not count as the end of a file
    // name. With "a.png||(0,0)|(1,0)" barra is 5 and the pairs start at 7.
    const size_t barra = nombre.size() > 1 ? nombre.find('|', 1) : std::string::npos;
    if (barra != std::string::npos) {
      textura = nombre.substr(0, barra).c_str();
      coordenadas = barra + 2 <= nombre.size() ? nombre.substr(barra + 2).c_str() : "";
    }
    // A file passed by the caller replaces the one in the name, but the coordinates read from the
    // name are kept.
    if (fichero_textura.strlen() > 0) textura = fichero_textura.c_str();
    if (textura.strlen() > 0) textura = En_Carpeta_Texturas(textura, params.carpeta_texturas);
  }
  if (!linea.Tiene_AttrLines()) return false;
  // This is a reference to the line's own attributes, so the base raised to 0 below is also
  // changed in the line.
  TAttrLines& a = linea.Act_AttrLines();
  const double alto = a.limite2;
  const int np = linea.Numero_Puntos();
  const bool poligono = linea.tipo_linea == TIPO_LINEA_POLIGONO;
  // Written as a negated comparison so that a NaN height is refused as well.
  if (!(alto > 0.5) || (!poligono && (linea.tipo_linea != TIPO_LINEA_LINEA || textura.strlen() == 0))) return false;
  if (a.limite1 < 0) a.limite1 = 0;  // also "none"
  edificio.Vacia();
  edificio.altura = Centimetros(alto);
  edificio.altura_base = Centimetros(a.limite1);
  edificio.alturas_vertices = 0;
  if (textura.strlen() > 0) {
    try {
      edificio.LeeDeString(textura, coordenadas);
    } catch (const char*) {
      edificio.Vacia();  // an unreadable texture leaves the plain building
    }
  }
  // Stores one height per entry and sets alturas_vertices to tell that they exist. It allocates
  // without freeing, which relies on Vacia having run before and on a single call per building.
  auto alturas = [&](const std::vector<double>& h) {
    edificio.alturas = new int16_t[h.size()];
    for (size_t i = 0; i < h.size(); i++) edificio.alturas[i] = Centimetros(h[i]);
    edificio.num_alturas = (int32_t)h.size();
    edificio.alturas_vertices = 1;
  };
  // Unknown altitudes (below -999) never give heights per vertex.
  double bajo = 1e30, arriba = -1e30;
  // One unknown altitude is enough to turn this false for the whole line; a line with no points
  // starts out false.
  bool conocidas = np > 0;
  for (int i = 0; i < np; i++) {
    const double z = linea.Punto(i).altura;
    conocidas = conocidas && z > -999;
    bajo = std::min(bajo, z), arriba = std::max(arriba, z);
  }
  if (poligono) {
    edificio.color = A565(a.color2);
    // A spread of 0.1 or less counts as flat, and then the single altura describes the building.
    if (np > 2 && conocidas && arriba - bajo > 0.1) {
      std::vector<double> h;
      for (int i = 0; i < np; i++) h.push_back(linea.Punto(i).altura);
      alturas(h);
    }
  } else {
    // Light grey shaded by how the wall faces the light.
    double f = 1;
    if (np >= 2) {
      const TPuntoCoord &p0 = linea.Punto(0), &p1 = linea.Punto(1);
      // Degrees of longitude shrink with latitude; scaling by the cosine makes dx and dy
      // comparable, so the wall's normal points the right way.
      const double c = std::cos(p0.Lat() * M_PI / 180);
      const double dx = (p1.Lon() - p0.Lon()) * c, dy = p1.Lat() - p0.Lat();
      const double l = std::hypot(dx, dy);
      const double nx = l > 0 ? dy / l : 0, ny = l > 0 ? -dx / l : 0;
      // Projects the wall's unit normal on the direction (1, 2) and adds 0.1 so that no wall turns
      // black. The absolute value makes the shade independent of the drawing direction. A wall
      // running east gives 0.816 + 0.1 and a grey of 176; one running north gives 0.408 + 0.1 and
      // 98.
      f = std::fabs((nx * 1 + ny * 2) / std::sqrt(6.0)) + 0.1;
    }
    const int g = std::min(255, (int)std::lround(0xc0 * f));
    edificio.color = A565((uint32_t)g | ((uint32_t)g << 8) | ((uint32_t)g << 16));
    // A textured wall has two points but four corners, so its heights are the two point altitudes
    // followed by the base twice. That order has to match the four texture coordinates.
    if (np == 2 && edificio.num_coords_textura == 4 && conocidas && arriba - bajo > 0.1)
      alturas({linea.Punto(0).altura, linea.Punto(1).altura, a.limite1, a.limite1});
  }
  extras.edificio = &edificio;
  return true;
}

// ---- 14-bit layer ids

int TTablaCapas14::Translate(int id) const {
  if (id <= 0x3fff) return id;
  for (const auto& p : pares)
    if (p.first == id) return p.second;
  // An id that got no 14-bit id would reach the cells as some other layer.
  if (id_fallido < 0) id_fallido = id;
  return -1;
}

// Takes the next id from siguiente upwards that capas does not hold. If siguiente is 0x3000 and a
// layer already has that id, the new one gets 0x3001 and the next search starts at 0x3002. Past
// 0x3fff it returns -1 and notes the id as failed.
int TTablaCapas14::Anyade(int id, TCapasPolilineas& capas) {
  int nuevo = siguiente;
  while (nuevo <= 0x3fff && capas.Busca(nuevo)) nuevo++;
  if (nuevo > 0x3fff) {
    if (id_fallido < 0) id_fallido = id;
    return -1;
  }
  pares.push_back({id, nuevo});
  siguiente = nuevo + 1;
  return nuevo;
}

// Replaces ids above 0x3fff in place, in the given set and in the sub-layers below it, using an
// explicit stack of pending sets instead of recursion.
void TTablaCapas14::ReduceCapas14bits(TCapasPolilineas& capas) {
  // The top set is asked for free ids, so that sub-layers never take one in use above.
  TCapasPolilineas* raiz = &capas;
  std::vector<TCapasPolilineas*> pendientes{&capas};
  while (!pendientes.empty()) {
    TCapasPolilineas* c = pendientes.back();
    pendientes.pop_back();
    for (int i = 0; i < c->Numero(); i++) {
      if (!c->Existe(i)) continue;
      TCapaPolilineas& capa = (*c)[i];
      if (capa.id > 0x3fff) {
        int nuevo = -1;
        // Known pairs are tried first, so a layer that appears in several sets, or in a later
        // call, gets the same 14-bit id each time.
        for (const auto& p : pares)
          if (p.first == capa.id) nuevo = p.second;
        if (nuevo < 0) nuevo = Anyade(capa.id, *raiz);
        // When no id was free the layer keeps its large one; the failure is already noted in
        // id_fallido.
        if (nuevo >= 0) capa.id = nuevo;
      }
      if (capa.subcapas) pendientes.push_back(capa.subcapas.get());
    }
  }
}

// Forgets the pairs and the noted failure, which would otherwise carry over into the next map. New
// ids start at 0x3000, which leaves 4096 of them up to 0x3fff.
void TTablaCapas14::CleanStatic() {
  pares.clear();
  siguiente = 0x3000;
  id_fallido = -1;
}

// Reports a failure collected by Anyade or Translate, so it is meaningful only after they have
// done their work. The error text is written only when the result is false.
bool TTablaCapas14::Comprueba(DString& error) const {
  if (id_fallido < 0) return true;
  char b[160];
  std::snprintf(b, sizeof b, "Layer id %d has no 14-bit layer id in this map (at most 4096 ids above 16383)",
                (int)id_fallido);
  error = b;
  return false;
}

// ---- ordering

namespace {

// The 14-bit id an ordering list names, without marking the table.
int Id14(int id) {
  if (id <= 0x3fff) return id;
  for (const auto& p : TablaCapas14.pares)
    if (p.first == id) return p.second;
  return id & 0x3fff;
}

// Sum of the horizontal and vertical gaps rather than the straight distance: (0,0) to (3,4) gives
// 7. The limit of 10 used when chaining is in this measure.
float Distancia(const vector2Df& a, const vector2Df& b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }

}  // namespace

// Sorts the cell's polylines by the place of their layer in orden and then by name, and rebuilds
// the point pool in the same sequence. Layers missing from orden go to the end. A list of fewer
// than two layers, or a cell of fewer than two polylines, changes nothing.
void TCeldaMapaVectFastCreator::Reordena_Por_Capa(const std::vector<int32_t>& orden) {
  TDibVect& d = dib;
  const int P = d.polilineas.Numero();
  if (orden.size() < 2 || P < 2) return;
  const bool edificios = !edificios_creador.empty();
  // The records may be fewer than the polylines; growing the vector first keeps both indexes of a
  // swap valid.
  if (edificios && edificios_creador.size() < (size_t)P) edificios_creador.resize((size_t)P);
  auto cambia = [&](int a, int b) {
    if (a == b) return;
    std::swap(d.polilineas[a], d.polilineas[b]);
    if (edificios) std::swap(edificios_creador[(size_t)a], edificios_creador[(size_t)b]);
  };
  const int tam = std::max(capacidad_punts, d.num_punts);
  // Points are gathered in a second buffer because the old pool is still being read while
  // polylines change places. Slots that receive no point keep the value -1.
  std::vector<vector2Df> nuevos((size_t)tam, vector2Df{-1.0f, -1.0f});
  int j = 0, e = 0;
  // Appends a polyline's points at the cursor e and moves its start there. If its old range falls
  // outside the pool nothing is copied, but e still advances by its count, so the starts that
  // follow stay in step.
  auto copia = [&](TPolilineaFast& p) {
    const int n = p.GetNumPunts();
    if (n > 0 && p.punto_inicial >= 0 && p.punto_inicial + n <= d.num_punts && e + n <= tam)
      std::memcpy(nuevos.data() + e, d.puntsf + p.punto_inicial, sizeof(vector2Df) * (size_t)n);
    p.punto_inicial = e;
    e += n;
  };
  for (int32_t id_orden : orden) {
    const int id = Id14(id_orden);
    // Selection sort: each turn takes the smallest name of this layer among the polylines from j
    // on and places it at j. An id repeated in orden finds nothing left the second time and leaves
    // at once.
    for (;;) {
      int mejor = -1;
      for (int k = j; k < P; k++) {
        if (d.polilineas[k].GetIdCapa() != id) continue;
        if (mejor < 0 || std::strcmp(d.polilineas[k].nombre.c_str(), d.polilineas[mejor].nombre.c_str()) < 0)
          mejor = k;
      }
      if (mejor < 0) break;
      cambia(j, mejor);
      copia(d.polilineas[j]);
      j++;
    }
  }
  for (int k = j; k < P; k++) copia(d.polilineas[k]);
  if (d.puntsf && tam > 0) std::memcpy(d.puntsf, nuevos.data(), sizeof(vector2Df) * (size_t)tam);

  int inicio = 0;
  bool edificio_visto = d.polilineas[0].edificio != nullptr;
  for (int k = 1; k < P; k++) {
    const TPolilineaFast &a = d.polilineas[k - 1], &b = d.polilineas[k];
    if (b.edificio) edificio_visto = true;
    if (edificio_visto) continue;
    if (std::strcmp(a.nombre.c_str(), b.nombre.c_str()) != 0 || a.GetIdCapa() != b.GetIdCapa()) {
      // Everything in the run closed here has the same name and layer, so chaining it by proximity
      // does not disturb the order made above.
      if (k - 1 > inicio) Reordena_Por_Proximidad(inicio, k - 1);
      inicio = k;
    }
  }
  Reordena_Por_Proximidad(inicio, P - 1);
}

// Chains polylines so that each starts near where the previous one ended, without reversing any of
// them. Their points must fill consecutive slots from the first one's start, as Reordena_Por_Capa
// leaves them, because the block is rewritten from there. Fewer than three polylines are left
// alone.
void TCeldaMapaVectFastCreator::Reordena_Por_Proximidad(int primero, int ultimo) {
  TDibVect& d = dib;
  primero = std::max(primero, 0);
  ultimo = std::min(ultimo, d.polilineas.Numero() - 1);
  const int n = ultimo - primero + 1;
  if (n < 3 || !d.puntsf) return;
  const bool edificios = !edificios_creador.empty();
  if (edificios && edificios_creador.size() < (size_t)d.polilineas.Numero())
    edificios_creador.resize((size_t)d.polilineas.Numero());
  // Every polyline of the range must hold points within the pool, or nothing moves.
  for (int k = primero; k <= ultimo; k++) {
    const TPolilineaFast& p = d.polilineas[k];
    if (p.GetNumPunts() < 1 || p.punto_inicial < 0 || p.punto_inicial + p.GetNumPunts() > d.num_punts) return;
  }
  auto S = [&](int k) { return d.puntsf[d.polilineas[k].punto_inicial]; };
  auto E = [&](int k) {
    const TPolilineaFast& p = d.polilineas[k];
    return d.puntsf[p.punto_inicial + p.GetNumPunts() - 1];
  };
  auto cambia = [&](int a, int b) {
    if (a == b) return;
    std::swap(d.polilineas[a], d.polilineas[b]);
    if (edificios) std::swap(edificios_creador[(size_t)a], edificios_creador[(size_t)b]);
  };
  // Read before any swap, while the first polyline still marks the beginning of the block.
  const int base = d.polilineas[primero].punto_inicial;

  // The start farthest from every end opens the chain.
  int lejos = -1;
  float maxima = 0;
  // For each start, takes the distance to the nearest end, its own included, and keeps the start
  // where that is largest. With pieces 0 to 5, 5 to 9 and 9 to 12 on a line, start 0 is 5 away
  // from the nearest end and the others 0, so the first piece opens.
  for (int k = primero; k <= ultimo; k++) {
    float minima = -1;
    for (int m = primero; m <= ultimo; m++) {
      const float dist = Distancia(S(k), E(m));
      if (minima < 0 || dist < minima) minima = dist;
    }
    if (minima > maxima) {
      maxima = minima;
      lejos = k;
    }
  }
  // Each start touches some end, as in a closed loop, so there is no natural beginning and the
  // order stays.
  if (lejos < 0) return;
  cambia(primero, lejos);
  for (int j = primero + 1; j <= ultimo; j++) {
    const vector2Df fin = E(j - 1);
    int cerca = -1;
    // Only a start closer than 10 is pulled forward; with none that near, the polyline already at
    // j stays and the chain goes on from it.
    float mejor = 10;
    for (int k = j; k <= ultimo; k++) {
      const float dist = Distancia(S(k), fin);
      if (dist < mejor) {
        mejor = dist;
        cerca = k;
      }
    }
    if (cerca >= 0) cambia(j, cerca);
  }
  // The points are collected in the new order before being written back, since source and
  // destination are the same stretch of the pool.
  std::vector<vector2Df> puntos;
  for (int k = primero; k <= ultimo; k++) {
    TPolilineaFast& p = d.polilineas[k];
    puntos.insert(puntos.end(), d.puntsf + p.punto_inicial, d.puntsf + p.punto_inicial + p.GetNumPunts());
  }
  if (base < 0 || base + (int64_t)puntos.size() > d.num_punts) return;
  std::memcpy(d.puntsf + base, puntos.data(), sizeof(vector2Df) * puntos.size());
  int e = base;
  // The starts are renewed only now because the gathering above still needed the old ones.
  for (int k = primero; k <= ultimo; k++) {
    d.polilineas[k].punto_inicial = e;
    e += d.polilineas[k].GetNumPunts();
  }
}

// ---- simplifying polygons

namespace {

// Distance to the segment, not to the endless line. The clamp on t picks an end when the foot
// falls outside: for (5,3) and the segment (0,0) to (4,0), t is 1.25, becomes 1, and the distance
// is 3.16. If both ends coincide t is 0 and the distance to that point results.
double Distancia_A_Segmento(const vector2Df& p, const vector2Df& a, const vector2Df& b) {
  const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? (((double)p.x - a.x) * dx + ((double)p.y - a.y) * dy) / l2 : 0;
  t = std::min(1.0, std::max(0.0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Douglas-Peucker over the ring positions desde..hasta (taken modulo n), both ends kept;
// iterative, so that long rings cannot exhaust the stack.
void Marca_Anillo(const vector2Df* p, int n, int desde, int hasta, double tolerancia, std::vector<char>& queda) {
  std::vector<std::pair<int, int>> pendientes{{desde, hasta}};
  while (!pendientes.empty()) {
    const auto [a, b] = pendientes.back();
    pendientes.pop_back();
    if (b - a < 2) continue;
    double maximo = -1;
    int k = -1;
    for (int i = a + 1; i < b; i++) {
      const double d = Distancia_A_Segmento(p[i % n], p[a % n], p[b % n]);
      if (d > maximo) maximo = d, k = i;
    }
    // Nothing between the ends departs enough, so the whole stretch collapses to its two ends.
    if (k < 0 || maximo <= tolerancia) continue;
    queda[(size_t)(k % n)] = 1;
    pendientes.push_back({a, k});
    pendientes.push_back({k, b});
  }
}

// The vertices of a ring that stay. Vertices on the cell's edge stay where they are, so
// that the pieces of a polygon cut by the cells still meet; between them the ring keeps
// what departs more than the tolerance. Empty when fewer than three would stay.
std::vector<int> Simplifica_Anillo(const vector2Df* p, int n, double tolerancia, const TRectIGd& celda) {
  // A closing point equal to the first is put back at the end.
  const bool cerrado = n > 1 && p[0].x == p[n - 1].x && p[0].y == p[n - 1].y;
  const int m = cerrado ? n - 1 : n;
  std::vector<int> quedan;
  // A triangle cannot lose a vertex and remain a polygon; the empty result tells the caller to
  // keep the ring as it is.
  if (m < 4) return quedan;
  const double borde = tolerancia / 2;
  const double x0 = std::min(celda.left, celda.right), x1 = std::max(celda.left, celda.right);
  const double y0 = std::min(celda.bottom, celda.top), y1 = std::max(celda.bottom, celda.top);
  std::vector<char> queda((size_t)m, 0);
  std::vector<int> anclas;
  for (int i = 0; i < m; i++)
    if (std::fabs(p[i].x - x0) <= borde || std::fabs(p[i].x - x1) <= borde || std::fabs(p[i].y - y0) <= borde ||
        std::fabs(p[i].y - y1) <= borde)
      anclas.push_back(i);
  // Fewer than two fixed points: the first one (or the first vertex) and the vertex farthest
  // from it split the ring.
  if (anclas.size() < 2) {
    const int a = anclas.empty() ? 0 : anclas[0];
    int lejos = a;
    double maximo = -1;
    for (int i = 0; i < m; i++) {
      const double d = std::hypot((double)p[i].x - p[a].x, (double)p[i].y - p[a].y);
      if (d > maximo) maximo = d, lejos = i;
    }
    // The farthest vertex is the anchor itself only if all vertices coincide, and such a ring
    // cannot be split.
    if (lejos == a) return quedan;
    anclas = {std::min(a, lejos), std::max(a, lejos)};
  }
  // Each anchor opens a stretch to the next one, and the last wraps round to the first. With m =
  // 10 and anchors 2 and 7 the stretches are 2 to 7 and 7 to 12, where 10 and 11 stand for
  // vertices 0 and 1.
  for (size_t k = 0; k < anclas.size(); k++) {
    const int a = anclas[k];
    const int b = k + 1 < anclas.size() ? anclas[k + 1] : anclas[0] + m;
    queda[(size_t)a] = 1;
    Marca_Anillo(p, m, a, b, tolerancia, queda);
  }
  for (int i = 0; i < m; i++)
    if (queda[(size_t)i]) quedan.push_back(i);
  if (quedan.size() < 3) {
    quedan.clear();
    return quedan;
  }
  // Closes the ring again on a point equal to its first one. With n = 6, keeping 0, 2, 3 gives 0,
  // 2, 3, 5, while keeping 1, 3, 4 gives 1, 3, 4, 1.
  if (cerrado) quedan.push_back(quedan[0] == 0 ? n - 1 : quedan[0]);
  return quedan;
}

}  // namespace

// Thins the polygons of one layer in this cell and returns how many points were removed. id_capa
// is compared with the polylines' stored ids, so it has to be the 14-bit one. Other layers, lines
// and buildings keep all their points.
int TCeldaMapaVectFastCreator::Simplifica_Poligonos_Capa(int id_capa, int bits) {
  TDibVect& d = dib;
  const int P = d.polilineas.Numero();
  if (P == 0 || !d.puntsf || d.num_punts <= 0) return 0;
  // One step of the cell's stored coordinates: what departs less from the outline is lost
  // in the stored cell anyway.
  d.SetBitsCodif(bits);
  const double rango = d.max_codif - d.min_codif;
  // The shorter side of the cell divided by the number of coding steps: a side of 1000 over a
  // range of 4000 gives 0.25.
  const double tolerancia =
      rango > 0 ? std::min(std::fabs(rect_celda.right - rect_celda.left), std::fabs(rect_celda.top - rect_celda.bottom)) /
                      rango
                : 0;
  if (!(tolerancia > 0) || !std::isfinite(tolerancia)) return 0;
  std::vector<vector2Df> nuevos;
  nuevos.reserve((size_t)d.num_punts);
  int quitados = 0;
  for (int k = 0; k < P; k++) {
    TPolilineaFast& p = d.polilineas[k];
    const int n = p.GetNumPunts();
    const int inicio = (int)nuevos.size();
    if (n <= 0 || p.punto_inicial < 0 || p.punto_inicial + n > d.num_punts) {
      p.punto_inicial = inicio;
      p.SetNumPunts(0);
      continue;
    }
    const vector2Df* puntos = d.puntsf + p.punto_inicial;
    // Texture coordinates and vertex heights of a building go with its vertices.
    const bool edificio = p.edificio || ((size_t)k < edificios_creador.size() && edificios_creador[(size_t)k]);
    std::vector<int> quedan;
    if (p.EsPoligono() && p.GetIdCapa() == id_capa && !edificio)
      quedan = Simplifica_Anillo(puntos, n, tolerancia, rect_celda);
    if (quedan.empty() || (int)quedan.size() >= n) {
      nuevos.insert(nuevos.end(), puntos, puntos + n);
    } else {
      for (int i : quedan) nuevos.push_back(puntos[i]);
      quitados += n - (int)quedan.size();
      p.SetNumPunts((int)quedan.size());
    }
    p.punto_inicial = inicio;
  }
  if (quitados == 0) return 0;
  // The pool keeps its size; the freed tail reads as unused.
  std::copy(nuevos.begin(), nuevos.end(), d.puntsf);
  std::fill(d.puntsf + nuevos.size(), d.puntsf + d.num_punts, vector2Df{-1.0f, -1.0f});
  d.num_punts = (int)nuevos.size();
  return quitados;
}

namespace {
// Set through Enlaza_Fabrica_Atlas_Texturas. While it is null, Comprime_Texturas returns without
// touching the cell, and the start-up check lists the missing link.
std::atomic<TFabricaAtlasTexturas> fabrica_atlas{nullptr};
void Sin_Enlazar_Atlas(std::vector<std::string>& sin) {
  if (!fabrica_atlas.load()) sin.push_back("atlas_texturas");
}
// The registration happens as a side effect of initialising this constant; its value is not read.
[[maybe_unused]] const bool kRegistradoAtlas = Registra_Enlaces_Arranque("vectorial_fast", Sin_Enlazar_Atlas);
}  // namespace

void Enlaza_Fabrica_Atlas_Texturas(TFabricaAtlasTexturas f) { fabrica_atlas.store(f); }

// Packs the textures, halving their sizes at each new try, up to five tries. It returns the number
// of tries, so the reduction used is 1 << (result - 1), or 0 if the atlas accepted none. An empty
// entry in coords_atlas means that texture was not placed.
int Empaqueta_Texturas_Atlas(TAtlasTexturasCelda& atlas, std::vector<TTexturaCelda>& texturas,
                             std::vector<std::vector<vector2D>>& coords_atlas) {
  coords_atlas.assign(texturas.size(), {});
  std::vector<int> indices(texturas.size(), -1);
  int intento = 0;
  for (; intento < 5; intento++) {
    atlas.ResetItems();
    bool alguna = false;
    for (size_t i = 0; i < texturas.size(); i++) {
      TTexturaCelda& t = texturas[i];
      indices[i] = -1;
      if (intento > 0 && t.ancho <= 0) continue;  // unreadable the first time
      const int w = intento ? std::max(1, t.ancho >> intento) : t.ancho;
      const int h = intento ? std::max(1, t.alto >> intento) : t.alto;
      indices[i] = atlas.Add(t.fichero, t.coords, t.num, w, h);
      // When the caller gave no size, the atlas is asked for it on the first try, because the
      // later tries need one to halve.
      if (indices[i] >= 0 && intento == 0 && t.ancho <= 0 && !atlas.Tamano(indices[i], t.ancho, t.alto))
        t.ancho = t.alto = 0;
      alguna = alguna || indices[i] >= 0;
    }
    if (!alguna) return 0;
    atlas.Merge();
    int64_t total = 0, colocada = 0;
    for (size_t i = 0; i < texturas.size(); i++) {
      coords_atlas[i].clear();
      if (indices[i] < 0) continue;
      std::vector<vector2D> out((size_t)std::max(texturas[i].num, 0));
      int n = 0, area = 0;
      const bool puesto = atlas.Get(indices[i], out.data(), n, area);
      total += std::max(area, 0);
      // A texture counts as placed only if it comes back with as many coordinates as it had; its
      // area stays in total either way.
      if (puesto && n == texturas[i].num) {
        colocada += std::max(area, 0);
        coords_atlas[i] = std::move(out);
      }
    }
    // Accepts the packing when at least nine tenths of the area found a place, for instance 900 of
    // 1000. The fifth try is taken whatever it placed.
    if (colocada * 10 >= total * 9 || intento == 4) break;
  }
  return intento + 1;
}

// Builds the cell's atlas picture and links the polygons to their coordinates in it. The checks
// that can give up come before dib.texture_coords is replaced, so an early return leaves the atlas
// data already in dib as it was.
void TCeldaMapaVectFastCreator::Comprime_Texturas() {
  if (!texturas) return;
  TFabricaAtlasTexturas fabrica = fabrica_atlas.load();
  if (!fabrica) return;
  Prepara_Texturas();
  // Rectified textures with detail enough, one texture point per vertex (at most the 255 a
  // record holds); a textured wall (two points) has one per corner, four.
  std::vector<int> polis;
  // tex and polis grow together: entry i of one, and later of coords, belongs to polyline
  // polis[i].
  std::vector<TTexturaCelda> tex;
  for (int k = 0; k < dib.polilineas.Numero() && (size_t)k < edificios_creador.size(); k++) {
    const TInfoAltsBuildingsCreator* e = edificios_creador[(size_t)k].get();
    TPolilineaFast& p = dib.polilineas[k];
    if (!e || !p.edificio || !e->rectificada || !e->coords_rect || e->tams[4] <= 10) continue;
    const int n = e->num_coords_rect;
    const int puntos = p.GetNumPunts();
    if (n <= 0 || n > 255 || n != (puntos == 2 ? 4 : puntos)) continue;
    TTexturaCelda t;
    t.fichero = TStringNomFitx(e->fichero_textura_rect.c_str());
    // Refers to the record's own coordinates, which therefore have to stay in place until the
    // packing is done.
    t.coords = e->coords_rect;
    t.num = n;
    t.ancho = std::max(e->tams[2], 1);
    t.alto = std::max(e->tams[3], 1);
    polis.push_back(k);
    tex.push_back(t);
  }
  if (tex.empty()) return;
  std::unique_ptr<TAtlasTexturasCelda> atlas(fabrica());
  if (!atlas) return;
  std::vector<std::vector<vector2D>> coords;
  const int intentos = Empaqueta_Texturas_Atlas(*atlas, tex, coords);
  if (!intentos) return;
  // The atlas took the textures at this reduction: their pictures are made again that size,
  // and one that cannot be is left out.
  if (intentos > 1) {
    Remata_Texturas(1 << (intentos - 1));
    for (size_t i = 0; i < polis.size(); i++)
      if (!edificios_creador[(size_t)polis[i]]->rectificada) coords[i].clear();
  }
  std::unique_ptr<TDibIG> imagen(new TDibIG());
  if (!atlas->GetBitmap(*imagen) || imagen->Width() <= 0) return;
  const int lado_x = imagen->Width(), lado_y = std::abs(imagen->Height());
  int total = 0;
  for (const auto& c : coords) total += (int)c.size();
  // The start of each polygon's coordinates is stored in 16 bits, so a cell cannot hold more than
  // 65535 of them.
  if (total == 0 || total > 0xffff) return;
  // Atlas pixels as the cell stores them: the atlas sides are powers of two.
  int tw = 0, th = 0;
  while ((1 << tw) < lado_x && tw < 15) tw++;
  while ((1 << th) < lado_y && th < 15) th++;
  delete[] dib.texture_coords;
  dib.texture_coords = new int16_t[2 * (size_t)total];
  dib.num_texture_coords = 0;
  dib.texture_w = 1 << tw;
  dib.texture_h = 1 << th;
  for (size_t i = 0; i < polis.size(); i++) {
    if (coords[i].empty()) continue;
    // The stored start counts from 1: the first polygon gets 1, and if it has four coordinates the
    // next one gets 5.
    TDibVect::Edificio_Set_u16(dib.polilineas[polis[i]].edificio, 8, dib.num_texture_coords + 1);
    for (const vector2D& c : coords[i]) {
      // Turns a 0 to 1 fraction into a pixel within the side: 1.0 on a side of 1024 rounds to 1024
      // and is held at 1023. Sides stop at 1 << 15, so the largest pixel, 32767, still fits
      // int16_t.
      const auto pixel = [](double f, int lado) {
        return (int16_t)std::min(std::max((int)std::lround(f * lado), 0), lado - 1);
      };
      dib.texture_coords[2 * dib.num_texture_coords] = pixel(c.x, dib.texture_w);
      dib.texture_coords[2 * dib.num_texture_coords + 1] = pixel(c.y, dib.texture_h);
      dib.num_texture_coords++;
    }
  }
  dib.textura = std::move(imagen);
}

bool TLevelVectorialFastCreator::Reordena_Por_Capa(TMonitorProc* monitor, int fila_desde, int fila_hasta,
                                                   const std::vector<int32_t>& orden) {
  // A negative or too large last row means up to the end of the level, and a negative first row is
  // taken as 0. Both ends are included, so separate calls must not repeat the border row.
  if (fila_hasta < 0 || fila_hasta >= celdas_y) fila_hasta = celdas_y - 1;
  for (int y = std::max(fila_desde, 0); y <= fila_hasta; y++)
    for (int x = 0; x < celdas_x; x++) {
      TCeldaMapaVectFastCreator* c = Celda_Creador(x, y);
      // Cells that were never created are skipped and do not advance the monitor.
      if (!c) continue;
      c->Reordena_Por_Capa(orden);
      if (monitor) monitor->Incre();
    }
  return true;
}

bool TLevelVectorialFastCreator::Simplifica_Poligonos_Capa(TMonitorProc* monitor, int fila_desde, int fila_hasta,
                                                           int capa) {
  if (fila_hasta < 0 || fila_hasta >= celdas_y) fila_hasta = celdas_y - 1;
  // Translated once for all cells, since the polylines already carry 14-bit ids and the caller may
  // pass the original large one.
  const int id = Id14(capa);
  for (int y = std::max(fila_desde, 0); y <= fila_hasta; y++)
    for (int x = 0; x < celdas_x; x++) {
      TCeldaMapaVectFastCreator* c = Celda_Creador(x, y);
      if (!c) continue;
      c->Simplifica_Poligonos_Capa(id, bits_coords);
      if (monitor) monitor->Incre();
    }
  return true;
}
