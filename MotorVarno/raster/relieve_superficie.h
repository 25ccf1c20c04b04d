#pragma once
// The relief as a terrain surface of the 3D view: a mesh of the grid's heights at a level of
// detail fitting the view, draped with the relief's picture. Each level's vertices live in a
// vertex buffer made once per change of the heights or of the view's projection; a frame only
// picks the level and the blocks in view.
#include <cstdint>
#include <memory>
#include <vector>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"

class IDCcoord;
class TDibIG;
class Tdem;

class TSuperficieRelieve {
 public:
  TSuperficieRelieve() = default;
  ~TSuperficieRelieve();
  TSuperficieRelieve(const TSuperficieRelieve&) = delete;
  TSuperficieRelieve& operator=(const TSuperficieRelieve&) = delete;

  // Draws the grid's surface with the picture (one pixel a block of celdas x celdas cells) on
  // the view's OpenGL context, the view's 4 x 4 matrices in force; false when it cannot (no
  // OpenGL, no projection, no heights).
  bool Pinta(IDCcoord& dc, const Tdem& dem, const TDibIG& imagen, int celdas, uint32_t version_imagen);
  // Drops the meshes and the texture: the heights or the picture changed.
  void Olvida();

  // Mesh cells of this many grid cells a side at most, and quads in a level at most: a
  // level with more is not made.
  static constexpr int kQuadsMaximos = 256 * 256;
  static constexpr int kBloque = 32;  // quads a side of a block culled as one

  // The level (grid cells a mesh cell side, a power of two) for a view of mpp metres a
  // pixel over cells of lado metres: a mesh cell of 3 pixels or more, within kQuadsMaximos.
  static int Paso_Para(double mpp, double lado, int columnas, int filas);
  // What the last frame drew: the level and the blocks.
  int ultimo_paso = 0, ultimos_bloques = 0;

 private:
  struct TBloque {
    float x0, y0, z0, x1, y1, z1;  // box in the view's projection, metres up
    int inicio, cuenta;            // index range
  };
  struct TNivel {
    int paso = 0;
    std::vector<float> v;  // x, y, z, s, t a vertex
    std::vector<uint32_t> indices;
    std::vector<TBloque> bloques;
    TBufferGL buffer, buffer_indices;
  };
  // s, t of a cell centre: the picture's pixels span celdas cells each.
  bool Crea_Nivel(IDCcoord& dc, const Tdem& dem, int paso, double ancho_celdas, double alto_celdas, TNivel& n);
  bool Sube_Textura(IDCOpenGL& gl, const TDibIG& imagen);

  std::vector<std::unique_ptr<TNivel>> niveles;
  uint32_t version = 0;           // of the heights the meshes and texture were made from
  unsigned short proyeccion = 0;  // the view's projection they are in
  unsigned textura = 0, contexto_textura = 0;
  bool con_huecos = false;  // the texture has transparent texels
};
