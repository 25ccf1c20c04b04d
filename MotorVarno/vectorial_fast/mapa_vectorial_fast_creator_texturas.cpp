// Rectified building textures of a cell: the region of its image that a face's texture
// coordinates name, resampled into an upright picture of its own and kept as a JPEG, so the
// atlas packs rectangles; the picture's average colour becomes the building's colour.
#include <algorithm>
#include <cmath>
#include <string>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

namespace {

// Light grey (0xC0C0C0) in 5-6-5.
constexpr uint16_t kGrisTexturaPerdida = (uint16_t)(((0xC0 >> 3) << 11) | ((0xC0 >> 2) << 5) | (0xC0 >> 3));
// A rectified side never exceeds the atlas it is packed into twice over.
constexpr int kLadoMaxRectificada = 1024;

uint16_t Color565_Textura(TColorIG c) {
  return (uint16_t)(((c.Rojo() >> 3) << 11) | ((c.Verde() >> 2) << 5) | (c.Azul() >> 3));
}

TStringNomFitx Fichero_Textura_Celda(const DString& nombre, const DString& carpeta) {
  TStringNomFitx f(nombre.c_str());
  if (carpeta.strlen() > 0 && !f.Path_Absoluto()) f.Set_Path_y_Fitx(carpeta.c_str(), nombre.c_str());
  return f;
}

// A pixel counted from the top row, whichever way the bitmap stores its rows.
TColorIG Pixel_Desde_Arriba(const TDibIG& d, int x, int y) {
  return d.GetPixel(x, d.Height() < 0 ? y : d.AbsHeight() - 1 - y);
}

bool Usable_Para_Textura(const TInfoAltsBuildingsCreator& e) {
  return e.fichero_textura.strlen() > 0 && e.indice_atlas == -1 && e.coords_textura &&
         (e.num_coords_textura == 3 || e.num_coords_textura == 4);
}

// The texture is gone: names emptied, coordinates freed, the building light grey.
void Pierde_Textura(TInfoAltsBuildingsCreator& e, uint16_t color) {
  e.fichero_textura = "";
  e.fichero_textura_rect = "";
  delete[] e.coords_textura;
  delete[] e.coords_rect;
  e.coords_textura = e.coords_rect = nullptr;
  e.num_coords_textura = e.num_coords_rect = 0;
  e.rectificada = 0;
  e.color = color;
}

}  // namespace

int TCeldaMapaVectFastCreator::Gira_Reduce_Imagen_Textura(int modo, TInfoAltsBuildingsCreator& e, int& tam,
                                                          TColorIG& color, int factor, int indice) {
  (void)modo;  // preparing and finishing rectify alike; only the factor differs
  tam = 0;
  if (!Usable_Para_Textura(e) || factor < 1) return -1;
  const DString carpeta = params ? params->carpeta_texturas : DString();
  const TStringNomFitx fuente = Fichero_Textura_Celda(e.fichero_textura, carpeta);
  TDibIGformat imagen;
  DString error;
  if (!imagen.Lee(fuente.c_str(), error, nullptr, nullptr)) return -1;
  const int W = imagen.Width(), H = imagen.AbsHeight();
  if (W <= 0 || H <= 0 || imagen.EsDinamico()) return -1;
  const int n = e.num_coords_textura;
  vector2D t[4];
  for (int i = 0; i < n; i++) {
    const vector2D& c = e.coords_textura[i];
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return -1;
    t[i] = vector2D(c.x * W, c.y * H);
  }
  // Three points: the fourth corner completes the parallelogram.
  if (n == 3) t[3] = vector2D(t[0].x + t[2].x - t[1].x, t[0].y + t[2].y - t[1].y);
  auto largo = [&](int a, int b) { return std::hypot(t[b].x - t[a].x, t[b].y - t[a].y); };
  const double ancho = std::max(largo(0, 1), largo(3, 2)), alto = std::max(largo(0, 3), largo(1, 2));
  if (!std::isfinite(ancho) || !std::isfinite(alto)) return -1;
  // Clamped as doubles: points far past the picture give no integer overflow.
  auto lado = [](double l) { return (int)std::min(std::max(std::round(l), 1.0), (double)kLadoMaxRectificada); };
  const int ancho1 = lado(ancho), alto1 = lado(alto);
  const int w = std::max(1, ancho1 / factor), h = std::max(1, alto1 / factor);

  TDibIGformat salida;
  if (!salida.Crea(w, -h, 16, 565, nullptr, false)) return -1;
  double suma[3] = {0, 0, 0}, gris = 0, gris2 = 0;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const double s = (x + 0.5) / w, r = (y + 0.5) / h;
      const double px = (1 - s) * (1 - r) * t[0].x + s * (1 - r) * t[1].x + s * r * t[2].x + (1 - s) * r * t[3].x;
      const double py = (1 - s) * (1 - r) * t[0].y + s * (1 - r) * t[1].y + s * r * t[2].y + (1 - s) * r * t[3].y;
      const int ix = (int)std::min(std::max(std::floor(px), 0.0), (double)(W - 1));
      const int iy = (int)std::min(std::max(std::floor(py), 0.0), (double)(H - 1));
      const TColorIG c = Pixel_Desde_Arriba(imagen, ix, iy);
      salida.SetPixel(x, y, c, -1);
      // What the 5-6-5 picture holds, for the colour and the detail.
      const TColorIG q = salida.GetPixel(x, y);
      suma[0] += q.Rojo(), suma[1] += q.Verde(), suma[2] += q.Azul();
      const double g = 0.299 * q.Rojo() + 0.587 * q.Verde() + 0.114 * q.Azul();
      gris += g, gris2 += g * g;
    }
  const double N = (double)w * h;
  color = TColorIG((uint32_t)std::lround(suma[0] / N) | (uint32_t)std::lround(suma[1] / N) << 8 |
                   (uint32_t)std::lround(suma[2] / N) << 16);
  // Detail: the spread of the picture's grey levels.
  const double media = gris / N;
  const int detalle = (int)std::lround(std::sqrt(std::max(0.0, gris2 / N - media * media)));
  e.tams[0] = W, e.tams[1] = H, e.tams[2] = w, e.tams[3] = h, e.tams[4] = detalle;
  tam = w * h;
  if (detalle <= 9) return 0;

  DString carpeta_rect = params ? params->carpeta_texturas_rect : DString();
  // Without a folder of their own, the rectified pictures of this run share one temporary one.
  if (!carpeta_rect.strlen()) {
    static const TStringNomFitx temporal = [] {
      TStringNomFitx t;
      return t.SetTempPath() ? t : TStringNomFitx();
    }();
    if (!temporal.strlen()) return -1;
    carpeta_rect = temporal.c_str();
  }
  if (!TFitxUtils::Verifica_Existencia_Carpeta(carpeta_rect.c_str()) && !TFitxUtils::Crea_Carpeta(carpeta_rect.c_str()))
    return -1;
  DString nombre(fuente.nom_fitx_sinext().c_str());
  nombre << "-" << indice << ".jpg";
  TStringNomFitx destino;
  destino.Set_Path_y_Fitx(carpeta_rect.c_str(), nombre.c_str());
  if (!salida.Guarda(destino.c_str(), error, nullptr)) return -1;
  e.fichero_textura_rect = destino.c_str();
  static const vector2D kEsquinas[4] = {vector2D(0, 0), vector2D(1, 0), vector2D(1, 1), vector2D(0, 1)};
  delete[] e.coords_rect;
  e.coords_rect = new vector2D[(size_t)n];
  std::copy(kEsquinas, kEsquinas + n, e.coords_rect);
  e.num_coords_rect = n;
  e.rectificada = 1;
  return 1;
}

void TCeldaMapaVectFastCreator::Prepara_Texturas() {
  for (int k = 0; k < dib.polilineas.Numero() && (size_t)k < edificios_creador.size(); k++) {
    TInfoAltsBuildingsCreator* e = edificios_creador[(size_t)k].get();
    if (!e || !Usable_Para_Textura(*e)) continue;
    int tam = 0;
    TColorIG color;
    const int r = Gira_Reduce_Imagen_Textura(0, *e, tam, color, 1, k);
    if (r < 0) Pierde_Textura(*e, kGrisTexturaPerdida);
    else if (r == 0) Pierde_Textura(*e, Color565_Textura(color));
    else e->color = Color565_Textura(color);
    if (uint8_t* registro = dib.polilineas[k].edificio) TDibVect::Edificio_Set_u16(registro, 2, e->color);
  }
}

void TCeldaMapaVectFastCreator::Remata_Texturas(int factor) {
  for (int k = 0; k < dib.polilineas.Numero() && (size_t)k < edificios_creador.size(); k++) {
    TInfoAltsBuildingsCreator* e = edificios_creador[(size_t)k].get();
    if (!e || !e->rectificada) continue;
    int tam = 0;
    TColorIG color;
    const int r = Gira_Reduce_Imagen_Textura(1, *e, tam, color, factor, k);
    if (r > 0) continue;
    Pierde_Textura(*e, r == 0 ? Color565_Textura(color) : kGrisTexturaPerdida);
    if (uint8_t* registro = dib.polilineas[k].edificio) TDibVect::Edificio_Set_u16(registro, 2, e->color);
  }
}
