/*
 * Draws an elevation model as a textured triangle mesh in OpenGL, at a coarseness that follows the
 * view's scale. Pinta picks a cell step, takes the mesh level for it from niveles or has
 * Crea_Nivel build it, and uploads buffers and texture when the context does not hold them yet. It
 * then draws the blocks whose boxes may be in view. Levels and texture are kept between frames and
 * are dropped together when the image version or the projection changes.
 */
#include "MotorVarno/raster/relieve_superficie.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/vista/IDC_coord.h"

// Buffer objects (OpenGL 1.5), exported by the GL library; declared here because the GL
// header may already have been read without its extension prototypes.
extern "C" {
void glBindBuffer(GLenum target, GLuint buffer);
void glMultiDrawElements(GLenum mode, const GLsizei* count, GLenum type, const void* const* indices,
                         GLsizei drawcount);
}

namespace {

const GLenum kBufferVertices = 0x8892;  // GL_ARRAY_BUFFER
const GLenum kBufferIndices = 0x8893;   // GL_ELEMENT_ARRAY_BUFFER
const GLenum kGeneraMipmaps = 0x8191;   // GL_GENERATE_MIPMAP
// Largest texture side: the picture is sampled down to it.
const int kLadoTextura = 2048;
// Levels kept at once: zooming to and fro over a level's edge makes none again.
const size_t kNivelesGuardados = 3;

// The box is wholly outside one plane of the clip volume of the column-major matrix m.
bool Fuera_De_Vista(const double* m, const float* caja) {
  // Counts, for each of the six planes, how many corners lie beyond it. Only eight beyond the same
  // plane prove the box invisible; a box outside near a corner of the view may still pass, which
  // costs a draw but loses no terrain.
  int fuera[6] = {0, 0, 0, 0, 0, 0};
  for (int e = 0; e < 8; e++) {
    // The bits of e choose the corner: e = 5 takes the largest x, the smallest y and the largest
    // z. caja must hold the three minima followed by the three maxima.
    const double x = caja[e & 1 ? 3 : 0], y = caja[e & 2 ? 4 : 1], z = caja[e & 4 ? 5 : 2];
    const double cx = m[0] * x + m[4] * y + m[8] * z + m[12];
    const double cy = m[1] * x + m[5] * y + m[9] * z + m[13];
    const double cz = m[2] * x + m[6] * y + m[10] * z + m[14];
    const double cw = m[3] * x + m[7] * y + m[11] * z + m[15];
    // Comparing with cw directly avoids the perspective division, so a corner with cw at zero
    // needs no special case.
    fuera[0] += cx < -cw, fuera[1] += cx > cw, fuera[2] += cy < -cw;
    fuera[3] += cy > cw, fuera[4] += cz < -cw, fuera[5] += cz > cw;
  }
  for (int k = 0; k < 6; k++)
    if (fuera[k] == 8) return true;
  return false;
}

}  // namespace

TSuperficieRelieve::~TSuperficieRelieve() { Olvida(); }

// Clearing textura and contexto_textura makes the next Sube_Textura build the picture again; the
// destructor comes through here too.
void TSuperficieRelieve::Olvida() {
  niveles.clear();
  if (textura) QrbOpenGL_DeleteTexture_Condena(textura);
  textura = 0;
  contexto_textura = 0;
}

int TSuperficieRelieve::Paso_Para(double mpp, double lado, int columnas, int filas) {
  auto quads = [&](int p) {
    // The same count of quads per side that Crea_Nivel produces: 1201 cells at step 4 give 1199 /
    // 4 + 1 = 300.
    return (int64_t)((columnas - 2) / p + 1) * (int64_t)((filas - 2) / p + 1);
  };
  // Doubles until a step spans at least 3 * mpp and the mesh fits kQuadsMaximos. With lado 90 and
  // mpp 100 the goal is 300, so 90 and 180 fail and step 4 is taken if the count allows. Powers of
  // two keep the number of distinct levels small, and the upper bound ends the loop even when lado
  // is 0.
  int paso = 1;
  while (paso < (1 << 20) && (paso * lado < 3 * mpp || quads(paso) > kQuadsMaximos)) paso <<= 1;
  return paso;
}

bool TSuperficieRelieve::Crea_Nivel(IDCcoord& dc, const Tdem& dem, int paso, double ancho_celdas,
                                    double alto_celdas, TNivel& n) {
  TProyeccion* pv = dc.Proyeccion();
  if (!pv || dem.columnas < 2 || dem.filas < 2) return false;
  n.paso = paso;
  // Vertices at cell centres, every paso cells, the last row and column always in.
  const int nc = (dem.columnas - 2) / paso + 2, nf = (dem.filas - 2) / paso + 2;
  // The clamp brings in the last column: 10 cells at step 4 make four vertices, at 0, 4, 8 and 9.
  // The last quad may thus be narrower than the others.
  auto columna = [&](int i) { return std::min(i * paso, dem.columnas - 1); };
  auto fila = [&](int j) { return std::min(j * paso, dem.filas - 1); };
  // Five floats per vertex: projected x and y, height, then two texture coordinates. The strides
  // and offsets in Pinta rely on this layout.
  n.v.assign((size_t)nc * nf * 5, 0.0f);
  std::vector<uint8_t> vale((size_t)nc * nf, 0);
  float suelo = 1e30f;
  for (int j = 0; j < nf; j++)
    for (int i = 0; i < nc; i++) {
      const float h = dem.Celda(columna(i), fila(j));
      if (h > Tdem::SinAltura) suelo = std::min(suelo, h);
    }
  if (suelo > 1e29f) return false;  // nothing but holes
  for (int j = 0; j < nf; j++)
    for (int i = 0; i < nc; i++) {
      const int c = columna(i), f = fila(j);
      TPuntoCoord p;
      vector2D q;
      // A point that cannot be projected to finite values keeps vale at 0, and the index loop
      // leaves out the quads that touch it.
      if (!dem.Plano_a_Coords(dem.x0 + (c + 0.5) * dem.celda_x, dem.y0 - (f + 0.5) * dem.celda_y, p) ||
          !pv->Coords_a_Proyeccion(p, q, -1) || !std::isfinite(q.x) || !std::isfinite(q.y))
        continue;
      const float h = dem.Celda(c, f);
      float* v = &n.v[((size_t)j * nc + i) * 5];
      // A hole sinks to the lowest ground, where its transparent texels leave it unseen.
      v[0] = (float)q.x, v[1] = (float)q.y, v[2] = h > Tdem::SinAltura ? h : suelo;
      // Texture coordinates are taken at cell centres over the image's extent in cells, not the
      // model's. With an extent of 1000 cells, column 0 gets 0.5 / 1000 = 0.0005.
      v[3] = (float)((c + 0.5) / ancho_celdas), v[4] = (float)((f + 0.5) / alto_celdas);
      vale[(size_t)j * nc + i] = 1;
    }
  n.indices.clear();
  n.bloques.clear();
  for (int bj = 0; bj < nf - 1; bj += kBloque)
    for (int bi = 0; bi < nc - 1; bi += kBloque) {
      // The box starts inside out so that the first vertex sets all its bounds. Its six floats
      // lead the block in the order Fuera_De_Vista reads, since Pinta passes the address of x0.
      TBloque b{1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f, (int)n.indices.size(), 0};
      for (int j = bj; j < std::min(bj + kBloque, nf - 1); j++)
        for (int i = bi; i < std::min(bi + kBloque, nc - 1); i++) {
          // a is the quad's corner at row j, column i, d the next in the row, e the one in the
          // following row and g the one opposite a. The two triangles share the edge from d to e.
          const uint32_t a = (uint32_t)(j * nc + i), d = a + 1, e = a + (uint32_t)nc, g = e + 1;
          if (!vale[a] || !vale[d] || !vale[e] || !vale[g]) continue;
          for (uint32_t k : {a, e, d, d, e, g}) n.indices.push_back(k);
          for (uint32_t k : {a, d, e, g}) {
            const float* v = &n.v[(size_t)k * 5];
            b.x0 = std::min(b.x0, v[0]), b.y0 = std::min(b.y0, v[1]), b.z0 = std::min(b.z0, v[2]);
            b.x1 = std::max(b.x1, v[0]), b.y1 = std::max(b.y1, v[1]), b.z1 = std::max(b.z1, v[2]);
          }
        }
      // Each block owns one contiguous run of indices, so it can be drawn or skipped as a unit.
      // Blocks left without triangles are not stored.
      b.cuenta = (int)n.indices.size() - b.inicio;
      if (b.cuenta > 0) n.bloques.push_back(b);
    }
  return !n.bloques.empty();
}

bool TSuperficieRelieve::Sube_Textura(IDCOpenGL& gl, const TDibIG& imagen) {
  if (textura && contexto_textura == gl.idgl) return true;
  textura = 0;  // another context's name is gone with it
  const int w = imagen.Width(), h = imagen.AbsHeight();
  if (w <= 0 || h <= 0) return false;
  GLint maximo = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximo);
  const int lado = std::max(64, std::min(kLadoTextura, (int)maximo));
  // Rounding up keeps the longer side within the limit: 5000 pixels against 2048 give k = 3 and a
  // texture 1667 wide. Both sides use the same k.
  const int k = (std::max(w, h) + lado - 1) / lado;
  const int tw = (w + k - 1) / k, th = (h + k - 1) / k;
  const bool abajo_arriba = imagen.Height() > 0;
  con_huecos = false;
  std::vector<uint8_t> rgba((size_t)tw * th * 4);
  for (int y = 0; y < th; y++)
    for (int x = 0; x < tw; x++) {
      const int fy = std::min(y * k, h - 1);
      // The texture is filled from the top row down, so an image stored bottom-up has its row
      // number mirrored here.
      const TColorIG c = imagen.GetPixel(std::min(x * k, w - 1), abajo_arriba ? h - 1 - fy : fy);
      uint8_t* p = &rgba[((size_t)y * tw + x) * 4];
      p[0] = (uint8_t)c.Rojo(), p[1] = (uint8_t)c.Verde(), p[2] = (uint8_t)c.Azul();
      // Holes are known by their colour alone, compared without the top byte, and become
      // transparent. con_huecos remembers whether there is one, which decides on the alpha test in
      // Pinta.
      p[3] = (c.color & 0xFFFFFFu) == Tdem::ColorHueco ? 0 : 255;
      con_huecos |= p[3] == 0;
    }
  GLuint t = 0;
  glGenTextures(1, &t);
  if (!t) return false;
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Must be set before the upload below, which then also fills the smaller levels that the
  // minifying filter reads.
  glTexParameteri(GL_TEXTURE_2D, kGeneraMipmaps, GL_TRUE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &t);
    return false;
  }
  // The name and its context are recorded only after a successful upload, so a failed one is tried
  // again at the next call.
  textura = t;
  contexto_textura = gl.idgl;
  return true;
}

bool TSuperficieRelieve::Pinta(IDCcoord& dc, const Tdem& dem, const TDibIG& imagen, int celdas,
                               uint32_t version_imagen) {
  IDCOpenGL* gl = dc.OpenGL();
  if (!gl || !dc.OpenGLActivado() || !dc.Proyeccion() || !dem.Con_Alturas() || dem.alturas_pendientes) return false;
  const unsigned short h = (unsigned short)dc.hProyeccion();
  // Vertices hold projected positions and texture coordinates that depend on the image, so a
  // change of either invalidates all levels, not just the current one.
  if (version != version_imagen || proyeccion != h) {
    Olvida();
    version = version_imagen;
    proyeccion = h;
  }
  const int paso = Paso_Para(dc.EscalaMpix(), dem.tamanyo_celda_medio, dem.columnas, dem.filas);
  TNivel* n = nullptr;
  for (auto& k : niveles)
    if (k->paso == paso) n = k.get();
  if (!n) {
    std::unique_ptr<TNivel> nuevo(new TNivel);
    const double k = std::max(1, celdas);
    if (!Crea_Nivel(dc, dem, paso, k * imagen.Width(), k * imagen.AbsHeight(), *nuevo)) return false;
    // Drops the level built longest ago, even if it was used recently; searching the list does not
    // reorder it.
    if (niveles.size() >= kNivelesGuardados) niveles.erase(niveles.begin());
    niveles.push_back(std::move(nuevo));
    n = niveles.back().get();
  }
  if (!gl->Buffer_Valido(n->buffer) && !gl->Sube_Buffer(n->buffer, n->v.data(), n->v.size() * sizeof(float)))
    return false;
  // The indices too: a frame then sends the driver only the blocks' ranges.
  if (!gl->Buffer_Valido(n->buffer_indices) &&
      !gl->Sube_Buffer(n->buffer_indices, n->indices.data(), n->indices.size() * sizeof(uint32_t)))
    return false;
  if (!Sube_Textura(*gl, imagen)) return false;

  double mvp[16];
  int vp[4];
  gl->Matriz_Pantalla(mvp, vp);
  std::vector<GLsizei> cuentas;
  std::vector<const void*> desde;
  for (const TBloque& b : n->bloques) {
    if (Fuera_De_Vista(mvp, &b.x0)) continue;
    cuentas.push_back(b.cuenta);
    // With an index buffer bound this pointer is read as a byte offset: a block that starts at
    // index 600 begins at byte 2400.
    desde.push_back((const void*)((size_t)b.inicio * sizeof(uint32_t)));
  }
  ultimo_paso = paso;
  ultimos_bloques = (int)cuentas.size();
  // Nothing in view still counts as drawn; false is kept for what could not be prepared or drawn.
  if (cuentas.empty()) return true;

  // The server and client state changed below is saved here and restored after the draw, so the
  // caller's settings survive.
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  // The terrain hides what lies behind or under it, the flight's lines among them.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, textura);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // Holes are left out texel by texel; without them the test would only cost fill rate.
  if (con_huecos) {
    glEnable(GL_ALPHA_TEST);
    // Filtering blends alpha along the rim of a hole, and the threshold cuts it halfway between
    // opaque and transparent.
    glAlphaFunc(GL_GREATER, 0.5f);
  } else {
    glDisable(GL_ALPHA_TEST);
  }
  // The vertex buffer has to be bound before the two pointer calls, which capture the current
  // binding and take their last argument as an offset into it.
  glBindBuffer(kBufferVertices, n->buffer.nombre);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, 5 * sizeof(float), nullptr);
  // A vertex is 20 bytes long and its texture coordinates start at byte 12, after x, y and height.
  glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(float), (const void*)(3 * sizeof(float)));
  glBindBuffer(kBufferIndices, n->buffer_indices.nombre);
  // One call draws all visible blocks, with counts and offsets paired by position in the two
  // vectors.
  glMultiDrawElements(GL_TRIANGLES, cuentas.data(), GL_UNSIGNED_INT, desde.data(), (GLsizei)cuentas.size());
  glBindBuffer(kBufferIndices, 0);
  glBindBuffer(kBufferVertices, 0);
  glPopClientAttrib();
  glPopAttrib();
  // Later client-array draws set their own pointers; none keeps reading the buffer.
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
  glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
  return glGetError() == GL_NO_ERROR;
}
