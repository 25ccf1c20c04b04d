/*
 * Packs the used regions of several textures into one square picture, kLado pixels a side, and
 * rewrites their texture coordinates to match. Items enter through Add, Merge sorts and places
 * them, then Get hands back the points and GetBitmap the picture. Sorting moves items within the
 * list, so callers refer to them by the indice given at Add. The points stay with the caller and
 * are read again by Merge and by GetBitmap, so they must outlive both. A small adapter at the end
 * offers the merger through TAtlasTexturasCelda.
 */
#include "mapfactory/TextureMerger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

void TTextureMergerItem::Calcula_Coords_Atlas(int w, int h) {
  coordsAtlas.reset(numCoords > 0 ? new vector2D[(size_t)numCoords] : nullptr);
  const double L = TTextureMergerDN::kLado;
  // A point's offset from the region's corner is scaled to pixels, moved to rectDestino and
  // divided by the atlas side. With w = 256, rectUV.left = 0 and rectDestino.left = 128, u = 0.5
  // gives 128/512 + 0.5 * 256/512 = 0.5. rectUV.bottom holds the smallest v, which falls on the
  // top row of rectDestino.
  for (int i = 0; i < numCoords; i++) {
    coordsAtlas[i].x = rectDestino.left / L + (coords[i].x - rectUV.left) * w / L;
    coordsAtlas[i].y = rectDestino.top / L + (coords[i].y - rectUV.bottom) * h / L;
  }
}

TTextureMergerDN::TTextureMergerDN() : items(10, 10, true), atlas(new TDibIG) {}

// Defined here, where TDibIG is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete it.
TTextureMergerDN::~TTextureMergerDN() = default;

int TTextureMergerDN::Add(TStringNomFitx& file, const vector2D* coords, int numCoords, int width, int height) {
  if (width == 0) {
    TDibIGformat imagen;
    DString error;
    if (!imagen.Lee(file.c_str(), error, nullptr, nullptr) || imagen.Width() <= 0) return -1;
    width = imagen.Width();
    height = imagen.AbsHeight();
  }
  const int alto = height < 0 ? -height : height;
  const int num = coords ? std::max(0, numCoords) : 0;
  // Start inverted, so an item without points has a negative size and is never placed.
  double umin = 1.0, vmin = 1.0, umax = 0.0, vmax = 0.0;
  for (int i = 0; i < num; i++) {
    umin = std::min(umin, coords[i].x);
    umax = std::max(umax, coords[i].x);
    vmin = std::min(vmin, coords[i].y);
    vmax = std::max(vmax, coords[i].y);
  }
  // The points come from the map's texts: a texture whose points are not numbers, or put its
  // region far beyond any picture, is one that cannot be used.
  const double px[4] = {(double)width * umin, (double)alto * vmin, (double)width * umax, (double)alto * vmax};
  // The min and max above can pass over a NaN, since comparisons with it are false, so every point
  // is tested by itself.
  for (int i = 0; i < num; i++)
    if (!std::isfinite(coords[i].x) || !std::isfinite(coords[i].y)) return -1;
  // Bounds the corners before the casts to int below; the negated test also turns away a NaN.
  for (double v : px)
    if (!(std::fabs(v) <= kMaxPixel)) return -1;
  auto* t = new TTextureMergerItem;
  t->nomFitx = file;
  t->anchoImagen = width;
  t->altoImagen = alto;
  t->coords = coords;
  t->numCoords = num;
  t->rectOrigen = TRectIG((int)px[0], (int)px[1], (int)px[2], (int)px[3]);
  t->rectUV = TRectIGd(umin, umax, vmax, vmin);
  t->ancho = t->rectOrigen.right - t->rectOrigen.left;
  t->alto = t->rectOrigen.bottom - t->rectOrigen.top;
  // Worked out in 64 bits and capped, because two sides of 2^20 pixels would overflow an int.
  t->area = (int)std::min<int64_t>(INT32_MAX, (int64_t)(t->ancho + 1) * (t->alto + 1));
  t->indice = items.Numero();
  items.Anyade(*t);
  return t->indice;
}

// Widest first. kMaxPixel keeps every width within 2^21 either way, so the subtraction cannot
// overflow.
int TTextureMergerDN::compararAnchos(TTextureMergerItem& a, TTextureMergerItem& b, void*) { return b.ancho - a.ancho; }

// Returns true even when some items found no room; Get tells that for each handle.
bool TTextureMergerDN::Merge() {
  if (items.Numero() > 1) items.QuickSortF(0, items.Numero() - 1, compararAnchos, nullptr);
  Merge(0, 0, kLado, 0, kLado);
  for (int i = 0; i < items.Numero(); i++) {
    TTextureMergerItem& t = items[i];
    if (t.colocado) t.Calcula_Coords_Atlas(t.anchoImagen, t.altoImagen);
  }
  return true;
}

// Fills the region (x, y)-(xMax, yMax): each item placed in the row at the cursor first gets
// the column below it, as wide as itself; then the cursor moves right past it.
bool TTextureMergerDN::Merge(int first, int x, int xMax, int y, int yMax) {
  int xc = x;
  int i = first;
  while (true) {
    int j = -1;
    for (; i < items.Numero(); i++) {
      TTextureMergerItem& t = items[i];
      if (t.colocado) continue;
      if (t.ancho < 0 || t.alto < 0) {
        t.colocado = false;
        continue;
      }
      t.rectDestino = TRectIG(xc, y, xc + t.ancho, y + t.alto);
      if (xc + t.ancho <= xMax && y + t.alto <= yMax) {
        t.colocado = true;
        j = i;
        break;
      }
      t.colocado = false;
    }
    if (j < 0) return true;
    const TTextureMergerItem& p = items[j];
    // Items passed over before j need no second try: too wide or too tall here, they fit no better
    // in this narrower, lower column or further right. Example: with sizes 300 x 200, 200 x 100
    // and 200 x 100, the first goes to (0, 0), the second below it to (0, 200) and the third to
    // (0, 300), all before the cursor moves to x = 300.
    Merge(j + 1, xc, xc + p.ancho, y + p.alto, yMax);
    xc += p.ancho;
    i = j + 1;
  }
}

// A known handle gets its colour and area even when it was not placed; count is then 0.
bool TTextureMergerDN::Get(int indice, vector2D* out, int& count, TColorIG& colour, int& area) {
  count = 0;
  TTextureMergerItem* hallado = nullptr;
  for (int i = 0; i < items.Numero(); i++)
    if (items[i].indice == indice) hallado = &items[i];
  if (!hallado) return false;
  if (hallado->colocado) {
    count = hallado->numCoords;
    for (int i = 0; i < count && hallado->coordsAtlas; i++) out[i] = hallado->coordsAtlas[i];
  }
  colour = hallado->color;
  area = hallado->area;
  return hallado->colocado;
}

bool TTextureMergerDN::GetBitmap(TDibIG& out) {
  // Built once and kept until ResetItems. A failed read returns before atlas is replaced, so the
  // next call starts again.
  if (!construida) {
    auto nuevo = std::make_unique<TDibIG>();
    if (!nuevo->Crea(kLado, -kLado, 24, 0, nullptr, false)) return false;
    std::fill(nuevo->GetBits(), nuevo->GetBits() + nuevo->BitsSize(), (uint8_t)0);
    for (int i = 0; i < items.Numero(); i++) {
      TTextureMergerItem& t = items[i];
      if (!t.colocado) continue;
      TDibIGformat imagen;
      DString error;
      if (!imagen.Lee(t.nomFitx.c_str(), error, nullptr, nullptr)) return false;
      // An item given a smaller size than its image (a reduced retry) takes the same region of
      // the image read, scaled down, and its coordinates keep the size it was placed with.
      TRectIG origen = t.rectOrigen;
      int w = imagen.Width(), h = imagen.AbsHeight();
      if (t.anchoImagen > 0 && t.altoImagen > 0 && (w != t.anchoImagen || h != t.altoImagen)) {
        // Placed as 128 wide but read as 256 wide, a right edge of 64 becomes 64 * 256 / 128 =
        // 128. The product is taken in 64 bits because edges can reach 2^20.
        origen.left = (int)((int64_t)origen.left * w / t.anchoImagen);
        origen.right = (int)((int64_t)origen.right * w / t.anchoImagen);
        origen.top = (int)((int64_t)origen.top * h / t.altoImagen);
        origen.bottom = (int)((int64_t)origen.bottom * h / t.altoImagen);
        w = t.anchoImagen;
        h = t.altoImagen;
      }
      // When the copy fails the item loses its points, so a later Get reports it as placed with
      // count 0.
      if (!nuevo->StretchDIBits(t.rectDestino, origen, imagen)) t.numCoords = 0;
      t.Calcula_Coords_Atlas(w, h);
    }
    atlas = std::move(nuevo);
    construida = true;
  }
  return out.Asigna(*atlas, false);
}

void TTextureMergerDN::ResetItems() {
  items.Vacia(true);
  // Makes the next GetBitmap rebuild; atlas holds the old picture until then.
  construida = false;
}

namespace {
class TAtlasTexturasMerger : public TAtlasTexturasCelda {
 public:
  int Add(TStringNomFitx& fichero, const vector2D* coords, int num, int ancho, int alto) override {
    return m.Add(fichero, coords, num, ancho, alto);
  }
  bool Tamano(int indice, int& ancho, int& alto) override {
    const VectorP<TTextureMergerItem>& it = m.Items();
    for (int i = 0; i < it.Numero(); i++)
      if (it.Existe(i) && it[i].indice == indice) {
        ancho = it[i].anchoImagen;
        alto = it[i].altoImagen;
        return true;
      }
    return false;
  }
  bool Merge() override { return m.Merge(); }
  bool Get(int indice, vector2D* out, int& num, int& area) override {
    TColorIG color;
    return m.Get(indice, out, num, color, area);
  }
  bool GetBitmap(TDibIG& out) override { return m.GetBitmap(out); }
  void ResetItems() override { m.ResetItems(); }

 private:
  TTextureMergerDN m;
};
}  // namespace

TAtlasTexturasCelda* Nuevo_Atlas_Texturas() { return new TAtlasTexturasMerger; }

void Enlaza_Atlas_Texturas() { Enlaza_Fabrica_Atlas_Texturas(&Nuevo_Atlas_Texturas); }
