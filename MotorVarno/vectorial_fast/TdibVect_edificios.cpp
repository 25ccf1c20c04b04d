// Buildings of the OpenGL view: walls extruded from a bottom to a top height and a roof,
// plain or textured. Heights are centimetres: what the cell's records and per-vertex heights
// hold as written, above a base of the mean terrain height (metres x 100) unless the cell's
// heights are absolute. The cell is drawn with its z in metres, so each building is drawn
// under a z scale of 1/100 of its own.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/idc_var.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"
#include "MotorVarno/vectorial_fast/capa_celdas.h"

std::atomic<int> TDibVect::techos_teselados{0};

namespace {

// OpenGL's names for 16-bit values and triangle fans, as the back end takes them.
constexpr int kGL_SHORT = 0x1402;
constexpr int kGL_TRIANGLE_FAN = 6;

int16_t A16(int64_t v) { return (int16_t)std::max<int64_t>(-32768, std::min<int64_t>(32767, v)); }

// The tile of a grid when it is there and loaded (held by b), else null.
TDibIG* Tile(TCapaDeCeldas_BASE* nivel, int fila, int columna, TBlockerCelda& b, int& niveles) {
  niveles = 0;
  if (!nivel) return nullptr;
  TDibIG* t = nivel->Cache_Busca_Celda(niveles, fila, columna, b, false);
  return t && t->Es_Ok(15) ? t : nullptr;
}

TDibIG* TileCompanion(const TDatosPaintTDibVect& d, TBlockerCelda& b) {
  int niveles;
  return Tile(d.nivel_raster_companion, d.fila_raster, d.columna_raster, b, niveles);
}

// The picture a building's texture pairs address: the companion raster's tile of the cell,
// or without one the cell's own atlas.
TDibIG* Textura_Edificios(const TDatosPaintTDibVect& d, const TDibVect& celda, TBlockerCelda& b) {
  if (TDibIG* t = TileCompanion(d, b)) return t;
  return celda.textura && celda.textura->Width() > 0 ? celda.textura.get() : nullptr;
}

// Twice the signed area of the outline in cell coordinates (y up).
int64_t Area2(const int16_t* v, int n) {
  int64_t a = 0;
  for (int i = 0; i < n; i++) {
    const int16_t* p = v + 3 * i;
    const int16_t* q = v + 3 * ((i + 1) % n);
    a += (int64_t)p[0] * q[1] - (int64_t)q[0] * p[1];
  }
  return a;
}

// Twice the signed area of the first triangle that has one.
int64_t Area2(const int16_t* v, const uint16_t* tri, int num) {
  for (int i = 0; i + 2 < num; i += 3) {
    const int16_t* a = v + 3 * tri[i];
    const int16_t* b = v + 3 * tri[i + 1];
    const int16_t* c = v + 3 * tri[i + 2];
    const int64_t s = (int64_t)(b[0] - a[0]) * (c[1] - a[1]) - (int64_t)(c[0] - a[0]) * (b[1] - a[1]);
    if (s) return s;
  }
  return 0;
}

// A roof is seen from above: the face that looks down is culled, whichever way its outline
// or its triangles run (the writer keeps no winding).
void CullTecho(IDCOpenGL& gl, int64_t area, bool espejo) { gl.CullFace(((area >= 0) != espejo) ? -1 : 1); }

}  // namespace

void TPolilineaFast::Pinta_Edificio_Poligono(IDCvar& vista, TDibVect& celda, TDatosPaintTDibVect& datos, int k) {
  IDCOpenGL* gl = vista.OpenGL();
  if (!gl || !vista.OpenGLActivado() || !celda.punts12) return;
  const int n = GetNumPunts();
  if (n < 2 || punto_inicial < 0 || punto_inicial + n > celda.num_punts) return;

  // ---- heights (centimetres) and colours
  int64_t base = 0;
  if (celda.alturas && !celda.alturas_absolutas) {
    int64_t suma = 0;
    for (int i = 0; i < n; i++) suma += celda.alturas[punto_inicial + i];
    base = suma * 100 / n;
  }
  const uint8_t* r = edificio;
  const bool del_fichero = r && !celda.edificios_por_capa;
  int64_t top, bottom;
  TColorIG color_pared, color_techo;
  if (del_fichero) {
    top = base + TDibVect::Edificio_u16(r, 0);
    bottom = base + TDibVect::Edificio_u16(r, 4);
    color_pared = color_techo = TColorIG(TDibVect::Color565(TDibVect::Edificio_u16(r, 2)));
  } else {
    if (!pcapa) return;
    // Nearest centimetre: a float layer height of 0.11 m is 10.99999 cm.
    top = base + std::llround(pcapa->altura_edificio * 100.0);
    bottom = base;
    const TCapaPolilineas::TAttrPoligono a = pcapa->AttrLines();
    color_pared = TColorIG(a.color_linea);
    color_techo = TColorIG(a.color_relleno);
  }
  const int forma = r ? r[18] : 0;
  const int tex_primero = r ? TDibVect::Edificio_u16(r, 8) : 0;
  const int16_t* tex = nullptr;
  // A textured wall (two points) takes four pairs.
  if (del_fichero && tex_primero > 0 && celda.texture_coords &&
      tex_primero - 1 + (n == 2 ? 4 : n) <= celda.num_texture_coords)
    tex = celda.texture_coords + 2 * (tex_primero - 1);
  const int alt_primero = r ? TDibVect::Edificio_u16(r, 16) : 0;
  const uint16_t* alturas_v = nullptr;
  if (alt_primero > 0 && celda.alturas_edificios && alt_primero - 1 + std::max(n, 2) <= celda.num_alturas_edificios)
    alturas_v = celda.alturas_edificios + (alt_primero - 1);

  // ---- vertices; the roof may grow by the crossing points of its outline
  const TDibVect::TTechoConcavo* techo = nullptr;
  if (convexo == 2) {
    auto it = celda.techos_concavos.find(k);
    if (it != celda.techos_concavos.end() && it->second.n == n) techo = &it->second;
  }
  const int extra = techo ? (int)techo->cruces.size() / 2 : 0;
  int16_t* v = reinterpret_cast<int16_t*>(vista.SetBufferPoints(((n + extra + 4) * 3 + 1) / 2 + 1));
  std::vector<int64_t> z(n);
  for (int i = 0; i < n; i++) z[i] = alturas_v ? base + alturas_v[i] : top;
  if (del_fichero && forma == 1 && n == 4) z[0] = z[1] = top, z[2] = z[3] = bottom;
  // A z beyond 16 bits is drawn relative to the base, the base going into the transform.
  int64_t desde = 0;
  auto fuera = [](int64_t a) { return a < -32768 || a > 32767; };
  bool grande = fuera(top) || fuera(bottom);
  for (int i = 0; i < n && !grande; i++) grande = fuera(z[i]);
  if (grande) desde = base;
  for (int i = 0; i < n; i++) {
    int x, y;
    celda.GetPunts12(punto_inicial + i, x, y);
    v[3 * i] = (int16_t)x;
    v[3 * i + 1] = (int16_t)y;
    v[3 * i + 2] = A16(z[i] - desde);
  }
  const int16_t zt = A16(top - desde), zb = A16(bottom - desde);

  // ---- visibility at the first vertex (the cell's z is metres)
  const TRectIG& cr = datos.rect_cliente;
  int shift = 1;
  const int s = vista.EscalaPunt3Dii_mpix(v[0], v[1], (int)((z[0]) / 100), (cr.top + cr.bottom) / 2, shift);
  if (pcapa && !pcapa->EsPintable((float)s / (float)(1 << std::max(0, std::min(shift, 30))), 0)) return;

  TMatriz4 escala_z;
  escala_z.m[2][2] = 0.01;
  escala_z.m[2][3] = (double)desde * 0.01;
  gl->PushMatrixModeloMult(escala_z);
  gl->SetDepthTest(true);
  const bool texturas = Config.vista3d.DrawBuildingTexture.Get();
  const bool espejo = vista.OpenGLMirror();

  // ---- a textured wall: one quadrilateral and nothing else
  if (del_fichero && tex && n == 2) {
    int16_t q[12] = {v[0], v[1], zt, v[3], v[4], zt, v[3], v[4], zb, v[0], v[1], zb};
    if (alturas_v) q[2] = A16(base + alturas_v[0] - desde), q[5] = A16(base + alturas_v[1] - desde);
    TBlockerCelda b;
    TDibIG* tile = texturas ? Textura_Edificios(datos, celda, b) : nullptr;
    if (tile && gl->BindTexture(*tile, true, false)) {
      gl->SetColor(TColoresIG::White);
    } else {
      gl->UnBindTexture();
      gl->SetColor(color_techo);
    }
    gl->CullFace(1);
    gl->DrawElementsV_t(q, kGL_SHORT, tex, kGL_SHORT, 4, kGL_TRIANGLE_FAN);
    vista.contadorPintado++;
    gl->PopMatrixModelo();
    return;
  }
  gl->UnBindTexture();

  // ---- walls
  if (top - bottom >= 11 && forma == 0) {
    const int pared_primera = r ? TDibVect::Edificio_u16(r, 14) : 0;
    for (int i = 0; i < n; i++) {
      const int j = (i + 1) % n;
      const int16_t q[12] = {v[3 * i], v[3 * i + 1], zt, v[3 * j], v[3 * j + 1], zt,
                             v[3 * j], v[3 * j + 1], zb, v[3 * i], v[3 * i + 1], zb};
      const int c = pared_primera - 1 + i;
      gl->SetColor(pared_primera > 0 && celda.colores_paredes && c < celda.num_paredes
                       ? TColorIG(celda.colores_paredes[c])
                       : color_pared);
      gl->Quad_sh(q);
      vista.contadorPintado++;
    }
    vista.contadorPintado += n;
  }

  // ---- roof
  if (n >= 3) {
    CullTecho(*gl, Area2(v, n), espejo);
    bool hecho = false;
    if (del_fichero && tex && texturas) {
      const int columna = (int16_t)TDibVect::Edificio_u16(r, 10), fila = (int16_t)TDibVect::Edificio_u16(r, 12);
      TBlockerCelda b;
      if (columna == -1) {
        TDibIG* tile = Textura_Edificios(datos, celda, b);
        if (tile && gl->BindTexture(*tile, true, true)) {
          gl->SetColor(TColoresIG::White);
          gl->DrawElementsV_t(v, kGL_SHORT, tex, kGL_SHORT, n, kGL_TRIANGLE_FAN);
          hecho = true;
        }
      } else if (datos.nivel_raster_techos) {
        int niveles = 0;
        TDibIG* tile = Tile(datos.nivel_raster_techos, fila, columna, b, niveles);
        if (tile) {
          gl->SetColor(TColoresIG::White);
          if (gl->BindTexture(*tile, false, true)) {
            gl->SetMatrixTextureCyCx(niveles + datos.id_raster_techos, celda.texture_w, fila, columna);
            if (convexo == 1)
              gl->DrawElementsV_t(v, kGL_SHORT, tex, kGL_SHORT, n, kGL_TRIANGLE_FAN);
            else
              convexo = gl->DrawElements_sh_concavos(v, n, tex, kGL_SHORT) ? 2 : 1;
            // Back to the cell's own texture size for the companion's tiles.
            gl->SetMatrixTextureInts(celda.texture_w, celda.texture_h);
            hecho = true;
          }
        }
      }
      if (hecho) gl->UnBindTexture();
    }
    if (!hecho) {
      gl->UnBindTexture();
      gl->SetColor(color_techo);
      if (convexo == 1) {
        gl->DrawElements_sh(v, n, kGL_TRIANGLE_FAN);
      } else if (techo) {
        for (int e = 0; e < extra; e++) {
          int16_t* p = v + 3 * (n + e);
          p[0] = techo->cruces[2 * e];
          p[1] = techo->cruces[2 * e + 1];
          p[2] = v[2];
        }
        CullTecho(*gl, Area2(v, techo->indices.data(), (int)techo->indices.size()), espejo);
        gl->DrawElements_sh_indices(v, nullptr, 0, techo->indices.data(), (int)techo->indices.size());
      } else {
        // First drawing: split the outline once; a concave roof keeps its triangles.
        std::vector<int> tri;
        std::vector<double> cruces;
        const bool concavo = Triangula_Concavo(v, n, 3, tri, &cruces);
        convexo = concavo ? 2 : 1;
        if (!concavo) {
          gl->DrawElements_sh(v, n, kGL_TRIANGLE_FAN);
        } else {
          TDibVect::techos_teselados++;
          TDibVect::TTechoConcavo& t = celda.techos_concavos[k];
          t.n = n;
          t.indices.assign(tri.begin(), tri.end());
          t.cruces.clear();
          for (double c : cruces) t.cruces.push_back(A16((int64_t)c));
          std::vector<int16_t> w(v, v + 3 * n);
          for (size_t e = 0; e + 1 < t.cruces.size(); e += 2) w.insert(w.end(), {t.cruces[e], t.cruces[e + 1], v[2]});
          CullTecho(*gl, Area2(w.data(), t.indices.data(), (int)t.indices.size()), espejo);
          gl->DrawElements_sh_indices(w.data(), nullptr, 0, t.indices.data(), (int)t.indices.size());
        }
      }
      vista.contadorPintado++;
    }
  }
  gl->CullFace(0);
  gl->PopMatrixModelo();
}
