#pragma once
// The texture atlas of one compiled-map cell: the facade and roof textures of its 3D buildings
// packed into one 512 x 512 picture, each building's texture coordinates rewritten to address
// its piece of it. Atlas pixels: x to the right, y down from the top row; texture coordinates
// are fractions of an image's width (u) and height (v).
#include <memory>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/geometria/vectores.h"

class TDibIG;
class TAtlasTexturasCelda;

struct TTextureMergerItem {
  TStringNomFitx nomFitx;
  int ancho = 0, alto = 0;              // of the used region (rectOrigen)
  int anchoImagen = 0, altoImagen = 0;  // of the whole image
  TRectIG rectOrigen;                   // used region of the image, pixels
  TRectIGd rectUV;                      // the same in texture coordinates (top = largest v)
  TColorIG color;
  int area = 0;  // (ancho + 1) x (alto + 1)
  const vector2D* coords = nullptr;  // the caller's, lent
  int numCoords = 0;
  std::unique_ptr<vector2D[]> coordsAtlas;
  TRectIG rectDestino;  // where the item is, or was last tried, in the atlas
  int indice = -1;
  bool colocado = false;

  // The rewritten coordinates for an image of w x h pixels.
  void Calcula_Coords_Atlas(int w, int h);
};

class TTextureMergerDN {
 public:
  static const int kLado = 512;
  // The farthest pixel a texture's points may reach, either way, in its picture.
  static constexpr double kMaxPixel = 1 << 20;

  TTextureMergerDN();
  ~TTextureMergerDN();
  TTextureMergerDN(const TTextureMergerDN&) = delete;
  TTextureMergerDN& operator=(const TTextureMergerDN&) = delete;

  // The texture's handle; -1 when width is 0 and the image cannot be read, or when a point is
  // not a number or reaches past kMaxPixel.
  int Add(TStringNomFitx& file, const vector2D* coords, int numCoords, int width, int height);
  bool Merge();
  bool Merge(int first, int x, int xMax, int y, int yMax);
  // out must hold the item's numCoords points; false when not placed (or unknown handle).
  bool Get(int indice, vector2D* out, int& count, TColorIG& colour, int& area);
  bool GetBitmap(TDibIG& out);
  void ResetItems();
  static int compararAnchos(TTextureMergerItem& a, TTextureMergerItem& b, void*);

  const VectorP<TTextureMergerItem>& Items() const { return items; }

 private:
  bool construida = false;
  VectorP<TTextureMergerItem> items;
  std::unique_ptr<TDibIG> atlas;
};

// Makes the compiled-map writer's cells pack their building textures with this atlas.
// A cell atlas over the merger, as the compiled-map writer takes it (owned by the caller).
TAtlasTexturasCelda* Nuevo_Atlas_Texturas();
void Enlaza_Atlas_Texturas();
