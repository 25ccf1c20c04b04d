// Cutting polylines into the cells of a level while a fast vector map is written: import
// into the level's coordinates, cutting against cell rectangles (lines by walking their
// segments, polygons with the clipper), and appending the pieces to their cells.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

namespace {

// A cell polyline holds at most this many points (11 bits of the record).
constexpr int kMaxPuntsPieza = 2047;

// Points are kept in float: a border is compared in float too, so that a point on it (a
// vertex on a cell edge, a wall on the map's edge) is never put outside by the rounding.
bool Dentro(const TRectIGd& r, const vector2Df& p) {
  return p.x >= (float)r.left && p.x <= (float)r.right && p.y >= (float)r.bottom && p.y <= (float)r.top;
}

vector2Df AFloat(const vector2D& v) { return vector2Df{(float)v.x, (float)v.y}; }

bool Igual(const vector2Df& a, const vector2Df& b) { return a.x == b.x && a.y == b.y; }

// A crossing on a point that is already there (a point on the border) is not repeated.
void Pon_Cruce(std::vector<vector2Df>& v, const vector2D& cruce, const vector2Df* siguiente) {
  const vector2Df c = AFloat(cruce);
  if ((!v.empty() && Igual(v.back(), c)) || (siguiente && Igual(*siguiente, c))) return;
  v.push_back(c);
}

// Rectangles that overlap or share a border.
bool Tocan(const TRectIGd& a, const TRectIGd& b) {
  return (float)a.left <= (float)b.right && (float)b.left <= (float)a.right && (float)a.bottom <= (float)b.top &&
         (float)b.bottom <= (float)a.top;
}

// A piece of a line needs two different points; a vertex that only touches a cell's edge
// gives a single point there, which the neighbouring cell draws as part of its own piece.
bool Pieza_Valida(const std::vector<vector2Df>& v) {
  for (size_t i = 1; i < v.size(); i++)
    if (!Igual(v[i], v[0])) return true;
  return false;
}

// The rings of a polygon: its point counts (outer ring first) when they add up to its
// points, else one ring of every point.
std::vector<int> Anillos(const TPolilineaCoords& l, int n) {
  std::vector<int> r;
  int64_t suma = 0;
  for (int32_t a : l.anillos) {
    if (a < 0) return {n};
    suma += a;
    r.push_back(a);
  }
  if (r.empty() || suma != n) return {n};
  return r;
}

}  // namespace

// ---- the working record

TDatosF2::~TDatosF2() = default;

void TDatosF2::Calcula_Rect() {
  if (puntos.empty()) return;
  TRectIGd r(puntos[0].x, puntos[0].x, puntos[0].y, puntos[0].y);
  for (const vector2Df& p : puntos) {
    r.left = std::min(r.left, (double)p.x);
    r.right = std::max(r.right, (double)p.x);
    r.bottom = std::min(r.bottom, (double)p.y);
    r.top = std::max(r.top, (double)p.y);
  }
  rect = r;
}

void TDatosF2::Importa_Atributos(const TDatosF2& o) {
  if (this == &o) return;
  rect = o.rect;
  tipo = o.tipo;
  numero = o.numero;
  nombre = o.nombre;
  sentido = o.sentido;
  capa = o.capa;
  velocidad = o.velocidad;
  carriles = o.carriles;
  flag = o.flag;
  tunel = o.tunel;
  nivel_ini = o.nivel_ini;
  nivel_fin = o.nivel_fin;
  lista_carriles = o.lista_carriles;
  if (o.edificio) {
    if (!edificio) edificio.reset(new TInfoAltsBuildingsCreator());
    *edificio = *o.edificio;
  } else {
    edificio.reset();
  }
}

TDatosF2& TDatosF2::operator=(const TDatosF2& o) {
  if (this == &o) return *this;
  Importa_Atributos(o);
  puntos.insert(puntos.end(), o.puntos.begin(), o.puntos.end());
  return *this;
}

void TDatosF2::Importa_Linea(const TPolilineaCoords& linea, const TAttrLines* attr_capa, int nivel, int num,
                             double paso, TProyeccion& proyeccion, bool reduce, TDatosExtraAnyade* extras,
                             int id_capa) {
  if (linea.Numero_Puntos() == 0) return;
  // Every caller takes all the points (no thinning); the layer attributes only touch what
  // no cell record keeps.
  (void)attr_capa, (void)nivel, (void)paso, (void)reduce;
  // Points that do not project are left out, and the rings lose them with them.
  std::vector<int> anillos = Anillos(linea, linea.Numero_Puntos());
  std::vector<int> cuenta(anillos.size(), 0);
  puntos.reserve(puntos.size() + (size_t)linea.Numero_Puntos());
  int anillo = 0, quedan = anillos[0];
  for (int i = 0; i < linea.Numero_Puntos(); i++) {
    while (quedan == 0 && anillo + 1 < (int)anillos.size()) quedan = anillos[++anillo];
    quedan--;
    if (!linea.puntos.Existe(i)) continue;
    vector2D v;
    if (!proyeccion.Coords_a_Proyeccion(linea.Punto(i), v, -1) || !std::isfinite(v.x) || !std::isfinite(v.y))
      continue;
    puntos.push_back(AFloat(v));
    cuenta[anillo]++;
  }
  Calcula_Rect();
  tipo = linea.tipo_linea & 0x7f;
  numero = num;
  nombre = linea.nombre.c_str();
  sentido = linea.byte2;
  capa = id_capa;
  TDatosExtraAnyade cero;
  const TDatosExtraAnyade& e = extras ? *extras : cero;
  velocidad = e.velocidad;
  carriles = e.carriles;
  flag = e.flag;
  tunel = (uint8_t)(e.byte2 & 1);
  // The stored levels take two signed bits each.
  nivel_ini = (int8_t)std::min(std::max(e.valor1, -2), 1);
  nivel_fin = (int8_t)std::min(std::max(e.valor2, -2), 1);
  lista_carriles.clear();
  if (e.lista_carriles && e.lista_carriles->valores && e.lista_carriles->num > 0)
    lista_carriles.assign(e.lista_carriles->valores, e.lista_carriles->valores + e.lista_carriles->num);
  if (e.edificio) {
    edificio.reset(new TInfoAltsBuildingsCreator());
    *edificio = *e.edificio;
  }
  poligono.reset();
  if (tipo == TPolilineaFast::POLIGONO && puntos.size() >= 2) {
    // Rings of fewer than three points enclose nothing and are left out.
    std::vector<int> contornos, inicios;
    int k = 0;
    for (int c : cuenta) {
      if (c >= 3) {
        contornos.push_back(c);
        inicios.push_back(k);
      }
      k += c;
    }
    if (contornos.empty()) {  // two points: a degenerate ring the clipper keeps empty
      contornos.push_back((int)puntos.size());
      inicios.push_back(0);
    }
    poligono.reset(new Tgpc_polygon());
    poligono->Crea((int)contornos.size(), contornos.data());
    for (size_t c = 0; c < contornos.size(); c++)
      for (int j = 0; j < contornos[c]; j++) {
        const vector2Df& p = puntos[(size_t)inicios[c] + j];
        poligono->SetPoint((int)c, j, vector2D(p.x, p.y));
      }
  }
}

bool TDatosF2::Crea_Corte(TRectIGd& r, Tgpc_polygon& poligono_rect, std::vector<std::unique_ptr<TDatosF2>>& trozos,
                          bool mantener) {
  auto nuevo = [&]() -> TDatosF2& {
    trozos.emplace_back(new TDatosF2());
    TDatosF2& t = *trozos.back();
    t.Importa_Atributos(*this);
    return t;
  };
  if (tipo == TPolilineaFast::POLIGONO) {
    if (!poligono) return true;  // nothing to clip: such polygons are skipped before
    std::unique_ptr<Tgpc_polygon> recorte(new Tgpc_polygon());
    if (!gpc_polygon_clip(GPC_INT, *poligono, poligono_rect, *recorte)) return false;
    if (recorte->Num_Contours() == 0) return true;
    if (mantener) {
      TDatosF2& t = nuevo();
      recorte->GetRectExterior(t.rect);
      t.poligono = std::move(recorte);
      return true;
    }
    VectorP<Tgpc_polygon> lista;
    lista.Anyade(*recorte.release());
    try {
      Elimina_Holes(lista);
    } catch (const char*) {
      return false;
    }
    // A building wholly inside keeps its own outline as it came.
    if (lista.Numero() == 1 && lista[0].Num_Contours() == 1 && edificio && edificio->altura != 0 &&
        lista[0].Num_Points(0) == (int)puntos.size()) {
      TDatosF2& t = nuevo();
      t.puntos = puntos;
      t.Calcula_Rect();
      return true;
    }
    for (int i = 0; i < lista.Numero(); i++) {
      if (!lista.Existe(i)) continue;
      Tgpc_polygon& p = lista[i];
      for (int c = 0; c < p.Num_Contours(); c++) {
        if (p.EsHole(c) || p.Num_Points(c) == 0) continue;
        TDatosF2& t = nuevo();
        t.puntos.reserve((size_t)p.Num_Points(c));
        for (int j = 0; j < p.Num_Points(c); j++) {
          vector2D v;
          p.GetPoint(c, j, v);
          t.puntos.push_back(AFloat(v));
        }
        t.Calcula_Rect();
      }
    }
    return true;
  }

  const size_t primero = trozos.size();
  TDatosF2* actual = nullptr;
  bool antes_dentro = false;
  for (size_t i = 0; i < puntos.size(); i++) {
    const vector2Df& p = puntos[i];
    const bool dentro = Dentro(r, p);
    vector2D a, b;
    int cruces = 0;
    if (i > 0 && (dentro != antes_dentro || !dentro))
      cruces = r.CalcInterseccion(ToVector2Dd(puntos[i - 1]), ToVector2Dd(p), a, b);
    if (!antes_dentro && dentro) {
      if (!actual) {
        actual = &nuevo();
        if (i > 0 && cruces == 1) Pon_Cruce(actual->puntos, a, &p);
      }
      actual->puntos.push_back(p);
    } else if (antes_dentro && dentro) {
      actual->puntos.push_back(p);
    } else if (antes_dentro && !dentro) {
      if (cruces == 1) Pon_Cruce(actual->puntos, a, nullptr);
      actual->Calcula_Rect();
      actual = nullptr;
    } else if (i > 0 && cruces == 2) {
      TDatosF2& t = nuevo();
      t.puntos.push_back(AFloat(a));
      t.puntos.push_back(AFloat(b));
      t.Calcula_Rect();
    }
    antes_dentro = dentro;
  }
  if (actual) actual->Calcula_Rect();
  // A line of one point is a point and stays as it came.
  if (Pieza_Valida(puntos))
    trozos.erase(std::remove_if(trozos.begin() + (std::ptrdiff_t)primero, trozos.end(),
                                [](const std::unique_ptr<TDatosF2>& t) { return !Pieza_Valida(t->puntos); }),
                 trozos.end());
  return true;
}

// ---- cells

int TCeldaMapaVectFastCreator::Incre_Punts(int n) {
  TDibVect& d = dib;
  const int usados = d.num_punts;
  if ((int64_t)usados + n >= capacidad_punts) {
    const int nueva = (int)(((int64_t)usados + n) * 1.1 + 100);
    vector2Df* p = static_cast<vector2Df*>(std::malloc(sizeof(vector2Df) * (size_t)nueva));
    if (!p) throw "Out of memory";
    for (int i = 0; i < nueva; i++) p[i] = vector2Df{-1.0f, -1.0f};
    if (d.puntsf && usados > 0) std::memcpy(p, d.puntsf, sizeof(vector2Df) * (size_t)usados);
    std::free(d.puntsf);
    d.puntsf = p;
    capacidad_punts = nueva;
  }
  d.num_punts = usados + n;
  return usados;
}

const char* TCeldaMapaVectFastCreator::Guarda_Nombre(const char* t, size_t n) {
  const size_t k = (n + 2) & ~(size_t)1;  // the next name starts even too
  const size_t kBloque = 4096;
  if (k > kBloque / 4) {
    // A long name gets a block of its own, before the filling one.
    std::unique_ptr<char[]> b(new char[k]);
    char* d = b.get();
    bloques_nombres.insert(bloques_nombres.end() - (bloques_nombres.empty() ? 0 : 1), std::move(b));
    std::memcpy(d, t, n);
    d[n] = 0;
    return d;
  }
  if (libre_nombres < k) {
    bloques_nombres.emplace_back(new char[kBloque]);
    libre_nombres = kBloque;
  }
  char* d = bloques_nombres.back().get() + (kBloque - libre_nombres);
  libre_nombres -= k;
  std::memcpy(d, t, n);
  d[n] = 0;
  return d;
}

namespace {

// A line of too many points: consecutive pieces, each sharing its last point with the next.
void Parte_Linea(const TDatosF2& t, std::vector<std::unique_ptr<TDatosF2>>& partes) {
  const size_t n = t.puntos.size();
  for (size_t desde = 0; desde + 1 < n; desde += kMaxPuntsPieza - 1) {
    const size_t hasta = std::min(n, desde + kMaxPuntsPieza);
    partes.emplace_back(new TDatosF2());
    TDatosF2& p = *partes.back();
    p.Importa_Atributos(t);
    p.puntos.assign(t.puntos.begin() + (long)desde, t.puntos.begin() + (long)hasta);
    p.Calcula_Rect();
    if (hasta == n) break;
  }
}

// A ring of too many points: cut across the middle of its rectangle (the longer side), each
// half a ring of its own. False when cutting does not make it smaller.
bool Parte_Anillo(const TDatosF2& t, std::vector<std::unique_ptr<TDatosF2>>& partes) {
  const int n = (int)t.puntos.size();
  Tgpc_polygon anillo;
  anillo.Crea(1, &n);
  for (int j = 0; j < n; j++) anillo.SetPoint(0, j, ToVector2Dd(t.puntos[(size_t)j]));
  TRectIGd r = t.rect;
  const double mx = r.Width() * 0.01 + 1, my = r.Height() * 0.01 + 1;
  r.Inflate(mx, my);
  TRectIGd mitades[2] = {r, r};
  if (t.rect.Width() >= t.rect.Height()) {
    const double c = (t.rect.left + t.rect.right) / 2;
    mitades[0].right = c;
    mitades[1].left = c;
  } else {
    const double c = (t.rect.bottom + t.rect.top) / 2;
    mitades[0].top = c;
    mitades[1].bottom = c;
  }
  std::vector<std::unique_ptr<TDatosF2>> hechas;
  for (TRectIGd& m : mitades) {
    Tgpc_polygon caja, recorte;
    caja.CreaRect(m);
    gpc_polygon_clip(GPC_INT, anillo, caja, recorte);
    for (int c = 0; c < recorte.Num_Contours(); c++) {
      if (recorte.EsHole(c) || recorte.Num_Points(c) == 0) continue;
      if (recorte.Num_Points(c) >= n) return false;
      hechas.emplace_back(new TDatosF2());
      TDatosF2& p = *hechas.back();
      p.Importa_Atributos(t);
      for (int j = 0; j < recorte.Num_Points(c); j++) {
        vector2D v;
        recorte.GetPoint(c, j, v);
        p.puntos.push_back(AFloat(v));
      }
      p.Calcula_Rect();
    }
  }
  for (auto& h : hechas) partes.push_back(std::move(h));
  return true;
}

}  // namespace

void TCeldaMapaVectFastCreator::AnyadePoli(TDatosF2& trozo) {
  int n = (int)trozo.puntos.size();
  if (n == 0) return;
  if (n > kMaxPuntsPieza) {
    // Pieces past the record's point count are split, never cut short.
    std::vector<std::unique_ptr<TDatosF2>> partes;
    if (trozo.tipo != TPolilineaFast::POLIGONO)
      Parte_Linea(trozo, partes);
    else if (!Parte_Anillo(trozo, partes))
      partes.clear();
    if (!partes.empty()) {
      for (auto& p : partes) AnyadePoli(*p);
      return;
    }
    n = kMaxPuntsPieza;  // a ring the clipper cannot make smaller: its first points only
  }
  const int primero = Incre_Punts(n);
  std::memcpy(dib.puntsf + primero, trozo.puntos.data(), sizeof(vector2Df) * (size_t)n);
  dib.max_punts_polilinea = std::max(dib.max_punts_polilinea, n);

  TPolilineaFast& p = dib.polilineas.Anyade(-1);
  const uint32_t num = (uint32_t)trozo.numero & 0xffffff;
  p.w0 = ((uint32_t)trozo.capa & 0x3fff) | ((uint32_t)n << 14) | ((uint32_t)(trozo.sentido & 1) << 25) |
         ((uint32_t)(trozo.tipo & 3) << 26) | ((uint32_t)(trozo.flag & 1) << 30) | ((num & 1) << 31);
  // Speeds past the 5 bits keep the highest class rather than wrapping to a slow one.
  const int clase = std::min(std::max(trozo.velocidad / 5, 0), 31);
  int carriles = trozo.lista_carriles.empty() ? trozo.carriles : (int)trozo.lista_carriles.size();
  carriles = std::min(std::max(carriles, 0), 7);
  p.w1 = (num >> 1) | ((uint32_t)clase << 23) | ((uint32_t)carriles << 28) | ((uint32_t)((trozo.sentido >> 7) & 1) << 31);
  p.SetNiveles(trozo.nivel_ini, trozo.nivel_fin, trozo.tunel != 0);
  p.punto_inicial = primero;
  p.label_index = -1;
  if (trozo.nombre.strlen() > 0) p.nombre.Apunta(Guarda_Nombre(trozo.nombre.c_str(), (size_t)trozo.nombre.strlen()));
  if (!trozo.lista_carriles.empty()) {
    p.carriles = new uint16_t[trozo.lista_carriles.size()];
    std::copy(trozo.lista_carriles.begin(), trozo.lista_carriles.end(), p.carriles);
  }
  // Only a cell with buildings keeps a slot per polyline for their records.
  const size_t k = (size_t)dib.polilineas.Numero() - 1;
  if (trozo.edificio) {
    if (edificios_creador.size() <= k) edificios_creador.resize(k + 1);
    edificios_creador[k].reset(new TInfoAltsBuildingsCreator(*trozo.edificio));
    const TInfoAltsBuildingsCreator& e = *trozo.edificio;
    p.edificio = new uint8_t[TAM_REGISTRO_EDIFICIO]();
    TDibVect::Edificio_Set_u16(p.edificio, 0, (uint16_t)e.altura);
    TDibVect::Edificio_Set_u16(p.edificio, 2, e.color);
    TDibVect::Edificio_Set_u16(p.edificio, 4, (uint16_t)e.altura_base);
    TDibVect::Edificio_Set_u16(p.edificio, 6, (uint16_t)e.reservado);
    TDibVect::Edificio_Set_u16(p.edificio, 10, (uint16_t)e.indice_atlas);
    TDibVect::Edificio_Set_u16(p.edificio, 12, (uint16_t)e.indice2);
    // Heights per vertex only fit a building that kept its own outline.
    if (e.alturas_vertices && e.alturas && e.num_alturas == n) {
      const int base = dib.num_alturas_edificios;
      uint16_t* h = new uint16_t[(size_t)base + n];
      if (base > 0) std::memcpy(h, dib.alturas_edificios, sizeof(uint16_t) * (size_t)base);
      for (int i = 0; i < n; i++) h[base + i] = (uint16_t)e.alturas[i];
      delete[] dib.alturas_edificios;
      dib.alturas_edificios = h;
      dib.num_alturas_edificios = base + n;
      TDibVect::Edificio_Set_u16(p.edificio, 16, base + 1);
    }
  }
}

TCeldaMapaVectFastCreator::~TCeldaMapaVectFastCreator() {
  // Writing the cell hands these over to the codec, which clears the pointers.
  for (int k = 0; k < dib.polilineas.Numero(); k++) {
    TPolilineaFast& p = dib.polilineas[k];
    if (p.carriles && (p.carriles < dib.carriles || p.carriles >= dib.carriles + dib.num_carriles)) delete[] p.carriles;
    if (p.edificio && !dib.edificios) delete[] p.edificio;
    p.carriles = nullptr;
    p.edificio = nullptr;
  }
}

void TCeldaMapaVectFastCreator::Anyade_Label(vector2Df& posicion, const DString& texto, int numero) {
  TDatosF2 t;
  t.tipo = 9;
  t.numero = numero;
  t.nombre = texto;
  t.puntos.push_back(posicion);
  t.Calcula_Rect();
  AnyadePoli(t);
}

// ---- levels

void TLevelVectorialFastCreator::Obten_Celdas_Rect(const TRectIGd& r, int& x0, int& y0, int& x1, int& y1) const {
  auto rejilla = [&](double x, double y, double& gx, double& gy) {
    gx = matriz[0] * x + matriz[1] * y + matriz[2];
    gy = matriz[3] * x + matriz[4] * y + matriz[5];
  };
  auto limita = [](double v, int n) -> int {
    if (!(v >= 0)) v = 0;  // also a value that is not a number
    if (v > n - 1) v = n - 1;
    return (int)v;
  };
  double ax, ay, bx, by;
  rejilla(r.left, r.bottom, ax, ay);
  rejilla(r.right, r.top, bx, by);
  // Wholly outside: an empty range. A thousandth of a cell of slack keeps what lies on the
  // map's edge, whose float points may round just past it.
  const double holgura = 1e-3;
  if (bx < -holgura || by < -holgura || ax > celdas_x + holgura || ay > celdas_y + holgura) {
    x0 = y0 = 0;
    x1 = y1 = -1;
    return;
  }
  x0 = limita(ax, celdas_x);
  y0 = limita(ay, celdas_y);
  x1 = limita(bx, celdas_x);
  y1 = limita(by, celdas_y);
}

bool TLevelVectorialFastCreator::Anyade(const TPolilineaCoords& linea, const TAttrLines* attr_capa, int num_nivel,
                                        int numero, int fila_desde, int fila_hasta, TDatosExtraAnyade* extras,
                                        int capa) {
  if (capa < 0) return false;  // a layer id with no 14-bit id: the table tells the writer
  TDatosF2 datos;
  datos.Importa_Linea(linea, attr_capa, num_nivel, numero, 10, mapa->proyeccion, false, extras, capa);
  if (datos.puntos.empty()) return false;
  if (datos.tipo == TPolilineaFast::POLIGONO && !datos.poligono) {
    poligonos_omitidos++;
    char b[128];
    std::snprintf(b, sizeof b, "Polygon %d of fewer than 2 points skipped in level %d\n", numero, num_nivel);
    RegistraComun(b);
    return false;
  }
  int x0, y0, x1, y1;
  Obten_Celdas_Rect(datos.rect, x0, y0, x1, y1);
  if (x0 <= x1 && y0 <= y1) {
    fila_vista[0] = std::min(fila_vista[0], y0);
    fila_vista[1] = std::max(fila_vista[1], y1);
  }
  if (fila_desde >= 0) {
    y0 = std::max(y0, fila_desde);
    if (fila_hasta >= 0) y1 = std::min(y1, fila_hasta);
  }
  if (x0 > x1 || y0 > y1) return false;

  bool bien = true;
  auto a_celda = [&](TDatosF2& t, int x, int y) {
    TCeldaMapaVectFastCreator* c = CreaCelda(x, y);
    if (!c || !Tocan(c->rect_celda, t.rect)) return;
    std::vector<std::unique_ptr<TDatosF2>> trozos;
    if (!t.Crea_Corte(c->rect_celda, c->poligono, trozos, false)) bien = false;
    for (auto& p : trozos) c->AnyadePoli(*p);
  };
  if (x1 - x0 < 3 || y1 - y0 < 3) {
    for (int y = y0; y <= y1; y++)
      for (int x = x0; x <= x1; x++) a_celda(datos, x, y);
    return bien;
  }
  // Large ones are cut into row strips first, so that every cell cuts a smaller piece.
  for (int y = y0; y <= y1; y++) {
    if (y >= (int)filas.size() || !filas[(size_t)y]) continue;
    TFilaCapasFast& f = *filas[(size_t)y];
    std::vector<std::unique_ptr<TDatosF2>> tiras;
    if (!datos.Crea_Corte(f.rect, f.poligono, tiras, true)) bien = false;
    for (auto& t : tiras) {
      t->Calcula_Rect();
      for (int x = x0; x <= x1; x++) a_celda(*t, x, y);
    }
  }
  return bien;
}

bool TLevelVectorialFastCreator::AddCellMPV(int fila, int columna, const TStringNomFitx& fichero_vect,
                                            const TStringNomFitx& fichero_img, DString& error) {
  (void)fichero_img;
  TCeldaMapaVectFastCreator* c = CreaCelda(columna, fila);
  if (!c) {
    error = "The cell is outside the level's grid";
    return false;
  }
  TMapaVectorial fuente(nullptr);
  if (!fuente.Lee_Vectores(fichero_vect, mapa->proyeccion, mapa->datum, error, nullptr, nullptr)) return false;
  TCjtoPolilineasCoords& cjto = fuente.cjto;
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (!cjto.lineas.Existe(i)) continue;
    const TPolilineaCoords& l = cjto.lineas[i];
    const int capa = TablaCapas14.Translate(l.capa_id);
    if (capa < 0) continue;  // the table names the id to the writer
    TDatosF2 t;
    t.Importa_Linea(l, nullptr, nivel, i, 10, mapa->proyeccion, false, nullptr, capa);
    if (t.tipo == TPolilineaFast::POLIGONO && !t.poligono) {
      poligonos_omitidos++;
      continue;
    }
    // The file was made for this cell: its entities go in whole.
    c->AnyadePoli(t);
  }
  return true;
}
