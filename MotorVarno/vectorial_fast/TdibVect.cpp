// Cell content of fast vector maps: coordinates, names, bearings, building data, searches.
#include "MotorVarno/vectorial_fast/TdibVect.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/geometria/math_int.h"
#include "ModulosComunes/geometria/segmentos.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/polilineas/capas_polilineas.h"

std::atomic<int> TDibVect::fallos_lectura{0};
std::atomic<int> TDibVect::lecturas_lentas{0};

const uint8_t TDibVect::BackgroundPoints[12] = {0xFD, 0x2F, 0x00, 0x02, 0x20, 0x00,
                                                0x02, 0xD0, 0xFF, 0xFD, 0xDF, 0xFF};

// ---------------------------------------------------------------- TPolilineaFast

void TPolilineaFast::SetId(int32_t id) {
  uint32_t u = (uint32_t)id & 0xffffff;
  w0 = (w0 & 0x7fffffffu) | ((u & 1) << 31);
  w1 = (w1 & ~0x7fffffu) | (u >> 1);
}

TNombrePoli& TNombrePoli::operator=(const char* t) {
  Libera();
  const size_t n = t ? std::strlen(t) : 0;
  if (n == 0) return *this;
  char* p = static_cast<char*>(std::malloc(n + 1));
  if (!p) throw std::bad_alloc();
  std::memcpy(p, t, n + 1);
  valor = reinterpret_cast<uintptr_t>(p) | 1;
  return *this;
}

int TNombrePoli::strlen() const { return (int)std::strlen(c_str()); }

void TNombrePoli::Libera() {
  if (Propio()) std::free(reinterpret_cast<char*>(valor & ~(uintptr_t)1));
  valor = 0;
}

void TPolilineaFast::Init() {
  punto_inicial = -1;
  SetId(ID_POLI_NINGUNO);
  SetTipo(PUNTO);
  SetIdCapa(0);
  SetNumPunts(0);
  SetLabelPos(0);
}

void TPolilineaFast::CalculaRect(const TDibVect& celda) {
  int n = GetNumPunts();
  if (n <= 0 || punto_inicial < 0 || punto_inicial + n > celda.num_punts) {
    rect[0] = rect[1] = rect[2] = rect[3] = 0;
    return;
  }
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
  for (int i = 0; i < n; i++) {
    int x, y;
    if (celda.punts12) {
      celda.GetPunts12(punto_inicial + i, x, y);
    } else if (celda.puntsf) {
      const vector2Df& f = celda.puntsf[punto_inicial + i];
      vector2D c = celda.matriz_celda * vector2D(f.x, f.y);
      x = (int)c.x;
      y = (int)c.y;
    } else {
      return;
    }
    if (x < x0) x0 = x;
    if (y < y0) y0 = y;
    if (x > x1) x1 = x;
    if (y > y1) y1 = y;
  }
  auto corta = [](int v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); };
  rect[0] = corta(x0);
  rect[1] = corta(y0);
  rect[2] = corta(x1);
  rect[3] = corta(y1);
}

void TPolilineaFast::CalcRectPuntsF(const vector2Df* puntos, TRectIGd& r) const {
  int n = GetNumPunts();
  if (!puntos || n <= 0) return;
  const vector2Df& p = puntos[punto_inicial];
  r = TRectIGd(p.x, p.x, p.y, p.y);
  for (int i = 1; i < n; i++) r.Crece_Incluyendo(puntos[punto_inicial + i].x, puntos[punto_inicial + i].y);
}

bool TLabelFast::Lee(TFicheroQRB& f, TCapasPolilineas& capas) {
  if (!f.LeeTokenBin(&x, 4) || !f.LeeTokenBin(&y, 4)) return false;
  uint16_t n = 0;
  if (!f.LeeTokenBin(&n, 2)) return false;
  if ((int64_t)n + 1 > f.FileSize64() - f.PosActual64()) return false;
  std::string s(n + 1, '\0');
  if (!f.LeeTokenBin(&s[0], n + 1)) return false;
  texto = s.c_str();
  if (!f.LeeTokenBin(&id_capa, 4)) return false;
  pcapa = capas.Busca(id_capa);
  return true;
}

// ---------------------------------------------------------------- TDibVect

TDibVect::TDibVect() = default;

TDibVect::~TDibVect() { Vacia(); }

void TDibVect::DeleteGlobals() { DeleteGlobals_StreetNames(); }

void TDibVect::Vacia() {
  free(puntsf);
  puntsf = nullptr;
  delete[] strings;
  strings = nullptr;
  delete[] punts12;
  punts12 = nullptr;
  delete[] alturas;
  alturas = nullptr;
  delete[] edificios;
  edificios = nullptr;
  delete[] colores_paredes;
  colores_paredes = nullptr;
  delete[] texture_coords;
  texture_coords = nullptr;
  rumbos_listos.store(false);
  delete[] rumbos;
  rumbos = nullptr;
  delete[] alturas_edificios;
  alturas_edificios = nullptr;
  delete[] carriles;
  carriles = nullptr;
  labels.Vacia();
  polilineas.Vacia();
  num_punts = num_polilineas = num_bytes_strings = max_punts_polilinea = 0;
  num_paredes = num_carriles = num_texture_coords = num_alturas_edificios = 0;
  alturas_retry = 0;
  pants.reset();
  techos_concavos.clear();
}

void TDibVect::SetBitsCodif(int bits) {
  switch (bits) {
    case 10:
      bits_codif = 10, min_codif = 2, max_codif = 1022;
      break;
    case 11:
      bits_codif = 11, min_codif = 2, max_codif = 2046;
      break;
    case -12:
      bits_codif = 12, min_codif = 1024, max_codif = 3072;
      break;
    default:
      bits_codif = (int16_t)(bits < 0 ? -bits : bits), min_codif = 2, max_codif = 4093;
      break;
  }
  mascara = (int16_t)((1 << bits_codif) - 1);
}

void TDibVect::CalculaMatrix12() {
  double rango = max_codif - min_codif;
  if (rango <= 0) rango = 1;
  double sx = (rect.right - rect.left) / rango, sy = (rect.top - rect.bottom) / rango;
  // A flat rectangle still gives invertible matrices: it has nothing to show anyway.
  if (sx == 0 || !std::isfinite(sx)) sx = 1;
  if (sy == 0 || !std::isfinite(sy)) sy = 1;
  matriz_mapa.SetIdentidad();
  matriz_mapa.m[0][0] = sx;
  matriz_mapa.m[0][2] = rect.left - sx * min_codif;
  matriz_mapa.m[1][1] = sy;
  matriz_mapa.m[1][2] = rect.bottom - sy * min_codif;
  matriz_celda.SetIdentidad();
  matriz_celda.m[0][0] = 1 / sx;
  matriz_celda.m[0][2] = -matriz_mapa.m[0][2] / sx;
  matriz_celda.m[1][1] = 1 / sy;
  matriz_celda.m[1][2] = -matriz_mapa.m[1][2] / sy;
  paso = (float)((rect.right - rect.left) / rango);
}

bool TDibVect::CreaVectorShorts12() {
  if (!puntsf) return num_punts == 0;
  delete[] punts12;
  punts12 = new uint8_t[3 * (size_t)num_punts + 4]();
  for (int i = 0; i < num_punts; i++) {
    vector2D c = matriz_celda * vector2D(puntsf[i].x, puntsf[i].y);
    double v[2] = {c.x + 0.5, c.y + 0.5};
    for (double& d : v) {
      if (!(d >= 2.0)) d = 2.1;
      if (d > 4093) d = 4093;
    }
    SetPunt12(punts12 + 3 * i, (int)v[0], (int)v[1]);
  }
  return true;
}

void TDibVect::GetPoint(int i, vector2D& v) const {
  if (puntsf) {
    v = vector2D(puntsf[i].x, puntsf[i].y);
  } else if (punts12) {
    int x, y;
    GetPunts12(i, x, y);
    v = matriz_mapa * vector2D(x, y);
  }
}

void TDibVect::GetRectProy(int k, TRectIGd& r) const {
  const TPolilineaFast& p = polilineas[k];
  vector2D a = matriz_mapa * vector2D(p.rect[0], p.rect[1]);
  vector2D b = matriz_mapa * vector2D(p.rect[2], p.rect[3]);
  r = TRectIGd(a, b);
  r.Normalizate();
}

void TDibVect::Calcula_pcapa(TCapasPolilineas& capas) {
  for (int k = 0; k < polilineas.Numero(); k++) {
    TPolilineaFast& p = polilineas[k];
    p.CalculaRect(*this);
    p.pcapa = capas.Busca(p.GetIdCapa());
  }
}

void TDibVect::Recalc_puntsf_debug() {
  if (!punts12) return;
  free(puntsf);
  puntsf = (vector2Df*)malloc(sizeof(vector2Df) * ((size_t)num_punts + 1));
  for (int i = 0; i < num_punts; i++) {
    int x, y;
    GetPunts12(i, x, y);
    vector2D v = matriz_mapa * vector2D(x, y);
    puntsf[i] = {(float)v.x, (float)v.y};
  }
}

int TDibVect::Busca_Elemento_Capa(int id_capa) const {
  for (int k = 0; k < polilineas.Numero(); k++)
    if (polilineas[k].GetIdCapa() == id_capa) return k;
  return -1;
}

void TDibVect::IncreContadorCapas() {
  for (int k = 0; k < polilineas.Numero(); k++)
    if (polilineas[k].pcapa) polilineas[k].pcapa->num_entidades++;
}

void TDibVect::ResetPtrCapas() {
  for (int k = 0; k < polilineas.Numero(); k++) polilineas[k].pcapa = nullptr;
}

void TDibVect::GetPolylineFamily(int k, int& primero, int& ultimo) const {
  primero = ultimo = k;
  const TPolilineaFast& p = polilineas[k];
  if (p.EsPoligono() || p.GetNumPunts() < 2 || p.label_index < 0) return;
  while (primero > 0 && polilineas[primero - 1].label_index == p.label_index) primero--;
  while (ultimo + 1 < polilineas.Numero() && polilineas[ultimo + 1].label_index == p.label_index) ultimo++;
}

int TDibVect::GetContinuidadesPunto(int i, int tolerancia) const {
  double x, y, lo_x, hi_x, lo_y, hi_y, t;
  if (puntsf) {
    x = puntsf[i].x, y = puntsf[i].y;
    lo_x = rect.left, hi_x = rect.right, lo_y = rect.bottom, hi_y = rect.top;
    t = paso;
  } else {
    int ix, iy;
    GetPunts12(i, ix, iy);
    x = ix, y = iy;
    lo_x = lo_y = min_codif, hi_x = hi_y = max_codif;
    t = tolerancia;
  }
  int r = 0;
  if (x <= lo_x + t) r |= 8;
  if (x >= hi_x - t) r |= 4;
  if (y >= hi_y - t) r |= 2;
  if (y <= lo_y + t) r |= 1;
  return r;
}

int TDibVect::GetContinuidadesPolilinea(int k) const {
  const TPolilineaFast& p = polilineas[k];
  int n = p.GetNumPunts();
  if (n < 2) return 0;
  return GetContinuidadesPunto(p.punto_inicial, 1) | GetContinuidadesPunto(p.punto_inicial + n - 1, 1);
}

bool TDibVect::EsCapaRuta(const TCapaPolilineas* capa) { return capa && capa->apta_routing; }

bool TDibVect::EsLineaRuta(const TPolilineaFast& p) const {
  return p.GetTipo() == TPolilineaFast::LINEA && p.GetNumPunts() >= 2 && EsCapaRuta(p.pcapa);
}

// ---------------------------------------------------------------- names

bool TDibVect::Calcula_labelindex_9() {
  int offset = 0;
  bool primero = true;
  for (int k = 0; k < polilineas.Numero(); k++) {
    TPolilineaFast& p = polilineas[k];
    p.label_index = -1;
    int lp = p.GetLabelPos();
    if (lp == 2) {
      if (!primero) offset += (int)strlen(strings + offset) + 2;
      primero = false;
    }
    if (lp == 0) continue;
    if (!strings || offset >= num_bytes_strings) return false;  // the rest keep no name
    p.label_index = offset;
  }
  return true;
}

namespace {
// Field i (0 the name) of the record at offset; null when missing or empty. The fields are
// consecutive texts ended by zeros; an empty text ends the record.
const char* Campo(const char* strings, int nbytes, int offset, int i) {
  if (!strings || offset < 0 || offset >= nbytes) return nullptr;
  const char* p = strings + offset;
  const char* fin = strings + nbytes;
  for (int j = 0; j < i; j++) {
    if (!*p) return nullptr;
    p += strlen(p) + 1;
    if (p >= fin) return nullptr;
  }
  return *p ? p : nullptr;
}
}  // namespace

const char* TDibVect::NombrePolilinea(int k) const {
  return Campo(strings, num_bytes_strings, polilineas[k].label_index, 0);
}
const char* TDibVect::PhoneticName(int k) const {
  if (polilineas[k].GetNumPunts() < 2) return nullptr;
  return Campo(strings, num_bytes_strings, polilineas[k].label_index, 1);
}
const char* TDibVect::TelefonoPolilinea(int k) const {
  if (polilineas[k].GetNumPunts() != 1) return nullptr;
  return Campo(strings, num_bytes_strings, polilineas[k].label_index, 1);
}
const char* TDibVect::DescripcionPolilinea(int k) const {
  return Campo(strings, num_bytes_strings, polilineas[k].label_index, 2);
}
const char* TDibVect::UrlPolilinea(int k) const {
  if (!DescripcionPolilinea(k)) return nullptr;
  return Campo(strings, num_bytes_strings, polilineas[k].label_index, 3);
}
const char* TDibVect::PostCodePolilinea(int k) const {
  const char* c = Campo(strings, num_bytes_strings, polilineas[k].label_index, 2);
  if (!c || c[0] != '@' || !c[1]) return nullptr;
  return c + 1;
}

// ---------------------------------------------------------------- background polygon

void TDibVect::CreateBackgroundLayerPoints(uint8_t* destino) const { memcpy(destino, BackgroundPoints, 12); }

void TDibVect::CreateBackgroundPoliLine(int id_capa) {
  TPolilineaFast& p = polilineas.Anyade(0);
  p = TPolilineaFast();
  p.SetIdCapa(id_capa);
  p.SetTipo(TPolilineaFast::POLIGONO);
  p.SetNumPunts(4);
  p.punto_inicial = 0;
  p.label_index = -1;
  num_polilineas = polilineas.Numero();
}

int TDibVect::BackgroundLayer() const {
  if (polilineas.Numero() < 1 || !punts12) return -1;
  const TPolilineaFast& p = polilineas[0];
  if (!p.EsPoligono() || p.GetNumPunts() != 4 || p.label_index >= 0 || p.GetLabelPos() != 0 ||
      p.nombre.strlen() > 0 || p.punto_inicial != 0)
    return -1;
  auto bajo = [](int v) { return v == 2 || v == 3; };
  auto alto = [](int v) { return v == 4092 || v == 4093; };
  int x[4], y[4];
  for (int i = 0; i < 4; i++) GetPunts12(i, x[i], y[i]);
  if (alto(x[0]) && bajo(y[0]) && bajo(x[1]) && bajo(y[1]) && bajo(x[2]) && alto(y[2]) && alto(x[3]) && alto(y[3]))
    return p.GetIdCapa();
  return -1;
}

// ---------------------------------------------------------------- bearings

void TDibVect::Calcula_Rumbos() {
  if (rumbos_listos.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> g(rumbos_cerrojo);
  if (!rumbos_listos.load(std::memory_order_relaxed)) Calcula_Rumbos_Ahora();
}

void TDibVect::Calcula_Rumbos_Ahora() {
  uint8_t* r = new uint8_t[(size_t)num_punts + 1]();
  for (int k = 0; k < polilineas.Numero(); k++) {
    const TPolilineaFast& p = polilineas[k];
    int n = p.GetNumPunts();
    if (p.punto_inicial < 0 || p.punto_inicial + n > num_punts) continue;
    bool contrario = p.GetTipo() == TPolilineaFast::LINEA && p.GetSentido() < 0;
    vector2D a, b;
    if (n > 0) GetPoint(p.punto_inicial, a);
    for (int i = 1; i < n; i++) {
      GetPoint(p.punto_inicial + i, b);
      double dx = b.x - a.x, dy = b.y - a.y;
      int grados = 90;
      if (dx * dx + dy * dy > 1e-6 && std::isfinite(dx) && std::isfinite(dy)) {
        double g = atan2(dx, dy) * 180 / M_PI;
        if (g < 0) g += 360;
        grados = (int)g % 360;
      }
      if (contrario) grados = grados + 180 >= 360 ? grados - 180 : grados + 180;
      r[p.punto_inicial + i - 1] = (uint8_t)(grados / 2);
      a = b;
    }
  }
  rumbos = r;
  rumbos_listos.store(true, std::memory_order_release);
}

int TDibVect::GetRumboPunto(int k, float posicion) const {
  if (!HayRumbos() || k < 0 || k >= polilineas.Numero()) return -1;
  int i = polilineas[k].punto_inicial + (int)posicion;
  if (i < 0 || i >= num_punts) return -1;
  return rumbos[i] * 2;
}

int TDibVect::Calc_Diferencia_Rumbos(int rumbo, int k, int segmento) const {
  int b = GetRumboPunto(k, (float)segmento);
  if (b < 0) return 0;
  int d = std::abs(Diferencia_Rumbos_Grados(rumbo, b));
  if (polilineas[k].GetSentido() == 0) {
    int d2 = std::abs(Diferencia_Rumbos_Grados(rumbo, (b + 180) % 360));
    if (d2 < d) d = d2;
  }
  return d;
}

// ---------------------------------------------------------------- building data

uint32_t TDibVect::Color565(int c) {
  uint32_t r = ((c >> 11) & 0x1f) << 3, g = ((c >> 5) & 0x3f) << 2, b = (c & 0x1f) << 3;
  return r | (g << 8) | (b << 16);
}

namespace {
// Walls facing the light are brighter; both faces of a wall are lit alike.
uint32_t Sombrea(uint32_t c, double nx, double ny) {
  double f = 0.65 + 0.35 * std::fabs(nx * 0.6 + ny * 0.8);
  auto canal = [f](uint32_t v) { return (uint32_t)std::min(255.0, v * f); };
  return canal(c & 0xff) | (canal((c >> 8) & 0xff) << 8) | (canal((c >> 16) & 0xff) << 16);
}
}  // namespace

void TDibVect::Crea_BuildingsWalls(int n) {
  delete[] colores_paredes;
  colores_paredes = nullptr;
  num_paredes = 0;
  if (n <= 0 || !edificios || !punts12) return;
  colores_paredes = new uint32_t[n]();
  num_paredes = n;
  int indice = 0;
  for (int k = 0; k < polilineas.Numero(); k++) {
    TPolilineaFast& p = polilineas[k];
    uint8_t* r = p.edificio;
    if (!r) continue;
    if (!edificios_por_capa && (Edificio_u16(r, 8) != 0 || Edificio_u16(r, 4) >= Edificio_u16(r, 0))) continue;
    int m = p.GetNumPunts();
    if (m <= 0 || indice + m > n) break;
    Edificio_Set_u16(r, 14, indice + 1);
    uint32_t base = edificios_por_capa ? (p.pcapa ? (uint32_t)p.pcapa->color1 & 0xffffff : 0x808080)
                                       : Color565(Edificio_u16(r, 2));
    for (int j = 0; j < m; j++) {
      int x0, y0, x1, y1;
      GetPunts12(p.punto_inicial + j, x0, y0);
      GetPunts12(p.punto_inicial + (j + 1) % m, x1, y1);
      double dx = x1 - x0, dy = y1 - y0, l = std::sqrt(dx * dx + dy * dy);
      colores_paredes[indice + j] = l > 0 ? Sombrea(base, dx / l, dy / l) : base;
    }
    indice += m;
  }
}

void TDibVect::Crea_InfoBuildings_PorCapa() {
  if (edificios || polilineas.Numero() == 0) return;
  int total = 0;
  for (int k = 0; k < polilineas.Numero(); k++) {
    TPolilineaFast& p = polilineas[k];
    if (p.pcapa && p.pcapa->altura_edificio > 0) total += p.GetNumPunts();
  }
  if (total == 0) return;
  edificios = new uint8_t[(size_t)TAM_REGISTRO_EDIFICIO * polilineas.Numero()]();
  for (int k = 0; k < polilineas.Numero(); k++) {
    TPolilineaFast& p = polilineas[k];
    if (p.pcapa && p.pcapa->altura_edificio > 0) p.edificio = edificios + TAM_REGISTRO_EDIFICIO * k;
  }
  edificios_por_capa = 1;
  Crea_BuildingsWalls(total);
}

void TDibVect::ModificaAltsPuentes() {
  if (!alturas) return;
  for (int k = 0; k < polilineas.Numero(); k++) {
    const TPolilineaFast& p = polilineas[k];
    int n = p.GetNumPunts();
    if (p.EsPoligono() || n < 2 || p.punto_inicial < 0 || p.punto_inicial + n > num_punts) continue;
    int s = p.GetNivelIni(), e = p.GetNivelFin();
    if (s == 0 && e == 0) continue;
    int16_t* h = alturas + p.punto_inicial;
    if (s == 1 && e == 1 && n >= 3) {
      double a = h[0] + 5.0, b = h[n - 1] + 5.0;
      for (int j = 0; j < n; j++) h[j] = (int16_t)(a + (b - a) * j / (n - 1));
    } else {
      for (int j = 0; j < n; j++) h[j] = (int16_t)(h[j] + 5 * s + j * 5 * (e - s) / (n - 1));
    }
  }
}

// ---------------------------------------------------------------- sizes

int64_t TDibVect::Memory_Used() const {
  int64_t m = 492;
  if (puntsf) m += 8 * (int64_t)num_punts;
  if (punts12) m += 3 * (int64_t)num_punts;
  m += num_bytes_strings + 48 * (int64_t)polilineas.Numero();
  if (alturas) m += 2 * (int64_t)num_punts;
  if (edificios) m += TAM_REGISTRO_EDIFICIO * (int64_t)polilineas.Numero();
  m += 4 * (int64_t)num_texture_coords;
  if (alturas_edificios) m += num_punts;
  if (rumbos) m += num_punts;
  if (textura) m += (int64_t)std::abs(textura->Width()) * std::abs(textura->Height()) * textura->Bits_Per_Pixel() / 8;
  // The triangles of concave roofs, kept once drawn.
  for (const auto& t : techos_concavos) m += 48 + 2 * (int64_t)(t.second.indices.size() + t.second.cruces.size());
  return m;
}

int64_t TDibVect::Memoria_Estimada() const {
  int64_t m = num_bytes_strings + 48 * (int64_t)polilineas.Numero() + 4;
  if (punts12) m += 3 * (int64_t)num_punts;
  if (alturas) m += 2 * (int64_t)num_punts;
  if (rumbos) m += num_punts;
  return m;
}

void TDibVect::GetStringDebug(DString& s) const {
  char b[160];
  snprintf(b, sizeof b, "Memory=%dKb \r\nnentit=%d\r\nnpunts=%d\r\n", (int)(Memoria_Estimada() / 1000),
           polilineas.Numero(), num_punts);
  s = b;
}

// ---------------------------------------------------------------- read failures

int TDibVect::Registra_Fallo_Lectura(int F, int E) {
  int n = ++fallos_lectura;
  if (n <= 99) {
    char b[96];
    snprintf(b, sizeof b, "Error reading vmap cell version %d codifiks %d\n", F, E);
    RegistraComun(b);
    if (n <= 9) Warning_Varnoxis(100002, b, 0);
  }
  return n;
}

bool TDibVect::DecodificaLongitud(int64_t code, int64_t& n) {
  int64_t d = (int64_t)LONG_CODE_K - code;
  if (d < 0 || d % LONG_CODE_M != 0) return false;
  n = d / LONG_CODE_M;
  return true;
}

// ---------------------------------------------------------------- searches

namespace {
// Truncation that a damaged cell cannot push out of range.
int64_t Trunca(double v) {
  if (!(v == v)) return 0;
  if (v > 1e15) return (int64_t)1e15;
  if (v < -1e15) return (int64_t)-1e15;
  return (int64_t)v;
}
int Raiz(double v) { return IsqrtR((int)Trunca(std::min(v, 2e9))); }
}  // namespace

bool TDibVect::Localiza_Punto_Polilinea(int k, vector2D& q, float& posicion, float& mejor, vector2D&, float&,
                                        int flags, int rumbo, vector2D* cercano) {
  posicion = -1;
  if (k < 0 || k >= polilineas.Numero()) return false;
  const TPolilineaFast& p = polilineas[k];
  const int n = p.GetNumPunts();
  if (n <= 0 || p.punto_inicial < 0 || p.punto_inicial + n > num_punts) return false;
  const bool empaquetado = punts12 != nullptr && !puntsf;
  vector2D c = empaquetado ? matriz_celda * q : q;
  auto punto = [&](int i) {
    if (!empaquetado) return vector2D(puntsf[p.punto_inicial + i].x, puntsf[p.punto_inicial + i].y);
    int x, y;
    GetPunts12(p.punto_inicial + i, x, y);
    return vector2D(x, y);
  };
  const bool con_rumbo = rumbo > 0 && HayRumbos() && n >= 2;
  vector2D candidato(-1, -1);
  bool encontrado = false;
  if (flags & 1) {
    for (int i = 0; i < n; i++) {
      vector2D v = punto(i);
      double dx = v.x - c.x, dy = v.y - c.y;
      float d2 = (float)(dx * dx + dy * dy);
      if (con_rumbo) {
        float pen = (float)Calc_Diferencia_Rumbos(rumbo, k, i < n - 1 ? i : n - 2);
        float d = pen + Raiz(d2);
        d2 = d * d;
      }
      if (mejor > d2) {
        posicion = (float)i;
        mejor = d2;
        candidato = v;
        encontrado = true;
      }
    }
  }
  if (mejor < 0) mejor = 0;
  if ((flags & 2) && n >= 2) {
    double r = std::sqrt((double)mejor);
    vector2D a = punto(0);
    for (int i = 0; i + 1 < n; i++) {
      vector2D b = punto(i + 1);
      if (c.x >= std::min(a.x, b.x) - r && c.x <= std::max(a.x, b.x) + r && c.y >= std::min(a.y, b.y) - r &&
          c.y <= std::max(a.y, b.y) + r) {
        vector2D pie;
        double D = Distancia_Punto_Segmento(c, a, b, &pie);
        if (D > -0.0001) {
          double D2 = D;
          if (rumbo > 0 && HayRumbos()) D2 += Calc_Diferencia_Rumbos(rumbo, k, i);
          if (r > D2) {
            posicion = (float)i;
            mejor = (float)(D2 * D2);
            candidato = pie;
            encontrado = true;
            r = D;
          } else if (r > D && cercano) {
            candidato = pie;
          }
        }
      }
      a = b;
    }
  }
  if (cercano && encontrado) *cercano = empaquetado ? matriz_mapa * candidato : candidato;
  return encontrado;
}

bool TDibVect::Localiza_Polilinea(vector2D& q, int& indice, float& posicion, float tolerancia, float escala, bool,
                                  bool solo_carreteras, float rumbo, vector2D* cercano, bool puntos) {
  indice = -1;
  int h = -1;
  if (rumbo > 0.001f) {
    Calcula_Rumbos();
    h = (int)Trunca(rumbo * 180 / M_PI);
  }
  int64_t tol = Trunca(tolerancia);
  if (tol < 2) tol = 2;
  int64_t alto = Trunca(rect.top - rect.bottom);
  if (alto < 1) alto = 1;
  int64_t g = std::min<int64_t>(std::min<int64_t>(tol, 1 << 20) * max_codif / alto, 1 << 20);
  float lim_lineas = (float)(g * g), lim_poligonos = lim_lineas, lim_puntos = 4.0f * lim_lineas;
  int64_t R = g;
  vector2D c = matriz_celda * q;  // the boxes are in cell coordinates
  const int64_t cx = Trunca(std::floor(c.x)), cy = Trunca(std::floor(c.y));
  int punto_resp = -1, poligono_resp = -1;
  vector2D no_usado;
  float no_usado_f = 0;
  for (int k = polilineas.Numero() - 1; k >= 0; k--) {
    const TPolilineaFast& p = polilineas[k];
    if (!solo_carreteras && p.pcapa && !p.pcapa->EsPintable(escala, 0)) continue;
    const bool es_punto = p.GetNumPunts() == 1;
    int64_t inflado = (es_punto && puntos) ? 10 * R : R;
    if (!(cx >= p.rect[0] - inflado && cx < p.rect[2] + inflado && cy >= p.rect[1] - inflado &&
          cy < p.rect[3] + inflado))
      continue;
    float pos = 0;
    if (es_punto) {
      if (!puntos) continue;
      if (Localiza_Punto_Polilinea(k, q, pos, lim_puntos, no_usado, no_usado_f, 3, 0, cercano)) punto_resp = k;
    } else if (p.EsPoligono()) {
      if (solo_carreteras) continue;
      if (Localiza_Punto_Polilinea(k, q, pos, lim_poligonos, no_usado, no_usado_f, 3, h, cercano)) {
        poligono_resp = k;
        R = Raiz(lim_poligonos);
      }
    } else {
      if (solo_carreteras && !p.TieneId()) continue;
      if (Localiza_Punto_Polilinea(k, q, pos, lim_lineas, no_usado, no_usado_f, 3, h, cercano)) {
        indice = k;
        posicion = pos;
        R = Raiz(lim_lineas);
      }
    }
  }
  if (indice < 0 && poligono_resp >= 0) {
    indice = poligono_resp;
    posicion = 0;
  }
  if (punto_resp >= 0 && !solo_carreteras) {
    indice = punto_resp;
    posicion = 0;
  }
  return indice >= 0;
}

bool TDibVect::Localiza_POI(vector2D& q, int& indice, float& posicion, float radio, DString& nombre, int capa,
                            vector2D* cercano) {
  vector2D no_usado;
  float no_usado_f = 0;
  for (int k = indice + 1; k < polilineas.Numero(); k++) {
    const TPolilineaFast& p = polilineas[k];
    if (!p.pcapa || (capa >= 0 && p.pcapa->id != capa) || p.GetNumPunts() != 1) continue;
    float limite = radio * radio, pos;
    if (!Localiza_Punto_Polilinea(k, q, pos, limite, no_usado, no_usado_f, 3, 0, cercano)) continue;
    if (nombre.strlen() > 0) {
      const char* n = NombrePolilinea(k);
      if (!n) continue;
      DString s(n);
      s.A_Mayusculas();
      s.SimplificaAcentosEnyesEtc();
      s.A_Mayusculas();
      if (strcmp(s.c_str(), nombre.c_str()) != 0) continue;
    }
    indice = k;
    posicion = 0;
    return true;
  }
  return false;
}

// The vertex search only: a point has no segment.
bool TDibVect::Localiza_POI_Alert(vector2D& q, int& indice, float& posicion, float, float, int capa,
                                  vector2D* cercano) {
  vector2D no_usado;
  float no_usado_f = 0;
  for (int k = indice + 1; k < polilineas.Numero(); k++) {
    const TPolilineaFast& p = polilineas[k];
    if (!p.pcapa || p.GetNumPunts() != 1 || (capa >= 0 && p.GetIdCapa() != capa)) continue;
    float limite = 33, pos;
    if (Localiza_Punto_Polilinea(k, q, pos, limite, no_usado, no_usado_f, 1, 0, cercano)) {
      indice = k;
      posicion = 0;
      return true;
    }
  }
  return false;
}
