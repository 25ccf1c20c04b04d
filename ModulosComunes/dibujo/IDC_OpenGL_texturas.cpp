// OpenGL textures: bitmaps that carry their own texture, texture records with a placement,
// deferred deletion on the painting thread, the blits and the textured primitives.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/sistema/registra.h"

namespace {
// Turns bitmaps into OpenGL textures and draws rectangles, quads, strips and polygons with them.
// For bitmaps that carry a texture name, BindTexture uploads on first use or after a context
// change through Convert_Texture_GL_S, which lends the name to a temporary TTexturaIG so that
// CreaID2 and CreateOpenGL do the work; both StretchDIBits calls start there. Records filled by
// CreaTextura are switched on and off by Enable_Textura and Disable_Textura, while cvar turns
// points into texture coordinates. texturaActiva remembers the name BindTexture last bound, and
// paths that bind by other means must reset it. Names in TexturasCondenadas wait until
// Borra_Texturas_Condenadas runs with the GL context current.
bool (*leer_texturas_24)() = nullptr;
int fallos_gen = 0;
int err = 0;

// With no reader installed the answer is true, so uploads go through the 24-bit path by default.
bool Usar24() { return leer_texturas_24 ? leer_texturas_24() : true; }

// Frees the pixel memory but keeps the texture and the size it had.
void LiberaPixels(TDibIG& b) {
  // The size is saved while the pixel memory still exists. Height keeps its sign, so textura_alto
  // also tells the row order.
  b.textura_ancho = b.Width();
  b.textura_alto = b.Height();
  // alphas is released with free and mem with delete, so whoever allocates them must use the
  // matching calls.
  std::free(b.alphas);
  b.alphas = nullptr;
  delete b.mem;
  b.mem = nullptr;
}
}  // namespace

void Enlaza_Usar_Texturas_24(bool (*leer)()) { leer_texturas_24 = leer; }

// ---- Deferred deletion ----

struct TTexturasCondenadas::Impl {
  std::mutex candado;
  std::vector<unsigned> nombres;
};

TTexturasCondenadas* TexturasCondenadas = new TTexturasCondenadas;

TTexturasCondenadas::~TTexturasCondenadas() { delete p; }

TTexturasCondenadas::Impl* TTexturasCondenadas::impl() {
  if (!p) p = new Impl;
  return p;
}

// Makes no GL call, so a thread without a context can queue a name here.
void TTexturasCondenadas::CondenaTextura(unsigned nombre) {
  Impl* i = impl();
  std::lock_guard<std::mutex> g(i->candado);
  // Room grows by 100 names at a time: a full list of 100 gets space for 200 before the push.
  if (i->nombres.capacity() == i->nombres.size()) i->nombres.reserve(i->nombres.size() + 100);
  i->nombres.push_back(nombre);
}

// Needs the context that owns the names to be current. The lock is held through the GL call, so a
// name queued meanwhile waits for the next run instead of being lost in the clear.
void TTexturasCondenadas::Borra_Texturas_Condenadas() {
  Impl* i = impl();
  std::lock_guard<std::mutex> g(i->candado);
  if (!i->nombres.empty()) glDeleteTextures((GLsizei)i->nombres.size(), i->nombres.data());
  i->nombres.clear();
}

// Forgets the queued names without deleting their textures, unlike Borra_Texturas_Condenadas.
void TTexturasCondenadas::Vacia() {
  Impl* i = impl();
  std::lock_guard<std::mutex> g(i->candado);
  i->nombres.clear();
}

int TTexturasCondenadas::Numero() {
  Impl* i = impl();
  std::lock_guard<std::mutex> g(i->candado);
  return (int)i->nombres.size();
}

void QrbOpenGL_DeleteTexture_Condena(uint32_t nombre) {
  if (TexturasCondenadas) TexturasCondenadas->CondenaTextura(nombre);
}

// ---- Size tests of texture tiles ----

namespace {
// Halving is integer division, so n need not be a power of two: for n = 100 the accepted sides are
// 100, 50, 25, 12, 6, 3 and 1.
bool MitadDe(int lado, int n) {
  for (int m = n; m > 0; m /= 2)
    if (m == lado) return true;
  return false;
}
}  // namespace

// Square tiles only, with a side of at least 16 reached by halving n: for n = 256 that is 16, 32,
// 64, 128 or 256. An inverted rectangle has a negative side and fails.
bool Es2n2n(const TRectIG& r, int n) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  return w == h && w >= 16 && MitadDe(w, n);
}

// Each side is tested on its own, so with n = 256 a 64 by 256 tile passes here though Es2n2n
// refuses it.
bool Es2n2m(const TRectIG& r, int n) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  return w >= 16 && h >= 16 && MitadDe(w, n) && MitadDe(h, n);
}

// ---- TTexturaIG ----

void TTexturaIG::CreaID2() {
  // An existing name is kept, so calling this again before a new upload reuses the same texture.
  if (nombre) return;
  GLuint n = 0;
  glGenTextures(1, &n);
  nombre = n;
  // The counter is shared by all records and moves only on failure, so the log gets the first 20
  // failures and no more.
  if (!nombre && fallos_gen++ < 20) RegistraComun("Error, glGenTextures=0");
}

void TTexturaIG::Vacia() {
  // A record with a negative clave does not own its name: the name is dropped without being
  // deleted.
  if (clave >= 0 && nombre) {
    GLuint n = nombre;
    glDeleteTextures(1, &n);
  }
  clave = -1;
  nombre = 0;
  claveSubida = -1;
  dimensiones = 0;
}

// Turns a point into texture coordinates. Without a texture (clave of 0 or less) it returns false
// and leaves s and t untouched. A clamped texture also returns false for a point outside 0..1, but
// s and t are written by then; a repeating one accepts every point.
bool TTexturaIG::cvar(const vector2D& p, double& s, double& t) const {
  if (clave <= 0) return false;
  // Offsets are cut to whole units towards zero: an offset of 64.9 counts as 64.
  const int dx = (int)(p.x - origenX);
  int dy = (int)(p.y - origenY);
  // The flip comes before scaling: with height 256, a dy of 64 becomes 192.
  if (flipV) dy = height - dy;
  s = dx * scale / width;
  t = dy * scale / height;
  if (!clamp) return true;
  return s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

bool TTexturaIG::cvar(const vector2D& p, vector2D& out) const { return cvar(p, out.x, out.y); }

bool TTexturaIG::EsResidente() const {
  GLuint n = nombre;
  GLboolean r = GL_FALSE;
  // When all the textures asked about are resident, GL returns GL_TRUE and leaves the array
  // untouched, so r alone would still read GL_FALSE. Either answer counts.
  return glAreTexturesResident(1, &n, &r) == GL_TRUE || r == GL_TRUE;
}

void TTexturaIG::Obten_Rect_Extremos(vector2D e[4]) const {
  // clave serves as a length here: with clave 256 and scale 2 the side L is 128.
  const double L = clave / scale;
  e[0] = vector2D(origenX, height - origenY);
  e[1] = vector2D(origenX + L, height - origenY);
  e[2] = vector2D(origenX + L, height + origenY - L);
  e[3] = vector2D(origenX, height + origenY - L);
}

void TTexturaIG::IncreInfoEstado(TEstadoTexturas& e) const {
  if (clave <= 0) return;
  e.count++;
  if (EsResidente()) e.resident++;
  e.bytes += (double)Memoria_Usada();
}

int64_t TTexturaIG::Memoria_Usada() const {
  // The 64-bit cast comes first so that large sizes do not overflow. A 256 by 256 texture of 32
  // bits takes 262144 bytes, and the mipmap chain adds about a third, giving 349524.
  int64_t m = (int64_t)width * height * bits / 8;
  if (mipmapped) m = (int64_t)(m * 1.33333);
  return m;
}

// Uploads into the texture called nombre, which CreaID2 must have made already. The size is taken
// from width and height of the record, so they must match the bitmap. The bitmap itself may be
// converted or flipped on the way. Returns the GL error, 0 when there is none.
int TTexturaIG::CreateOpenGL(TDibIG& bmp, int, int mipmaps) {
  try {
    const bool soloAlpha = bmp.solo_alpha;
    if (!soloAlpha) {
      if (mipmaps < 0) mipmaps = 0;
      if (mipmaps && bmp.Bits_Per_Pixel() == 16) bmp.ConvertDIB_Bits(24, -1);
    }
    // A negative Height means the top row is stored first. Convert_Texture_GL_S clears flipBitmap
    // so that its top-first copy is not turned over here.
    if (bmp.Height() < 0 && flipBitmap) bmp.SetYDirection(true);
    // Read after the conversion above, since a 16-bit bitmap may have just become a 24-bit one.
    const int B = bmp.Bits_Per_Pixel();
    GLint interno;
    GLenum formato, tipo;
    if (soloAlpha) {
      interno = GL_ALPHA;
      formato = GL_ALPHA;
      tipo = GL_UNSIGNED_BYTE;
      bits = 8;
    } else if (B == 16 && bmp.GetPixelFormat() == 565) {
      interno = GL_RGB5;
      formato = GL_BGR;
      tipo = GL_UNSIGNED_SHORT_5_6_5_REV;
      bits = 16;
    } else if (B == 16) {
      interno = GL_RGB5_A1;
      formato = GL_BGRA;
      tipo = GL_UNSIGNED_SHORT_1_5_5_5_REV;
      bits = 16;
    } else if (B == 32) {
      interno = 4;
      formato = GL_BGRA;
      tipo = GL_UNSIGNED_BYTE;
      bits = 32;
    } else {
      // Whatever is left is read as 24-bit BGR, which is why callers widen bitmaps of 15 bits or
      // fewer beforehand.
      interno = 3;
      formato = GL_BGR;
      tipo = GL_UNSIGNED_BYTE;
      bits = 24;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, nombre);
    // Mipmapped uploads are always built whole: replacing level 0 alone would leave the smaller
    // levels with the old image.
    if (mipmaps) claveSubida = -1;
    bool hecho = false;
    // An unchanged clave is taken to mean that the storage already has this size, so only the
    // texels are replaced.
    if (!mipmaps && claveSubida >= 0 && claveSubida == clave) {
      // Errors left by earlier calls are drained first, so the check after the upload concerns
      // this upload.
      while (glGetError() != GL_NO_ERROR) {
      }
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, formato, tipo, bmp.GetBits());
      // GL_INVALID_OPERATION sends the image on to the full upload below, which defines the
      // storage again.
      hecho = glGetError() != GL_INVALID_OPERATION;
    }
    if (!hecho) {
      // 5-6-5 rows are stored as 16-bit words: with 5-6-5 in BGR order the bytes come out
      // right for the little-endian words of the bitmap.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      const GLint envoltura = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, envoltura);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, envoltura);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // Without mipmaps the filter must not ask for them: a texture with only level 0 and a mipmap
      // filter is incomplete, and GL draws as if texturing were off.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
      if (mipmaps) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, interno, width, height, formato, tipo, bmp.GetBits());
      } else {
        glTexImage2D(GL_TEXTURE_2D, 0, interno, width, height, 0, formato, tipo, bmp.GetBits());
        // Remembered only for plain uploads, so that the next one with the same clave can take the
        // short path.
        claveSubida = clave;
      }
    }
    glDisable(GL_TEXTURE_2D);
    mipmapped = mipmaps != 0;
    err = (int)glGetError();
    return err;
  } catch (...) {
    // Any nonzero result is a failure to CreaTextura, so an exception is reported like a GL error.
    return 1234;
  }
}

// ---- Bitmaps as textures ----

bool IDCOpenGL::Convert_Texture_GL_S(TDibIG& bmp, bool liberaPixels, bool usaAlpha) {
  const int W = bmp.Width(), H = bmp.AbsHeight();
  // A bitmap without pixels still returns true though no texture is made. BindTexture therefore
  // tests bmp.textura and not this result.
  if (!bmp.GetBits() || W <= 0 || H <= 0) return true;
  TDibIG copia;
  TDibIG* fuente = &bmp;
  if (!bmp.solo_alpha) {
    const bool usar24 = Usar24();
    // This conversion changes the caller's bitmap, while those further down work on copia.
    if (bmp.Bits_Per_Pixel() <= 15) bmp.ConvertDIB_Bits(usar24 ? 24 : 16, usar24 ? -1 : 565);
    const int B = bmp.Bits_Per_Pixel();
    if (usar24 || bmp.alphas || B >= 24) {
      copia.Asigna(bmp, false);
      if (B == 16 && !bmp.alphas) {
        copia.ConvertDIB_Bits(24, -1);
      } else if (B == 16) {
        if (usaAlpha) {
          copia.ConvertDIB_16_32();
        } else {
          // Without usaAlpha the 32-bit step is only a stage: the copy ends at 24 bits, so
          // textura_alpha stays false and BindTexture does not blend it.
          copia.ConvertDIB_16_32();
          const TColorIG blanco = TColoresIG::White;
          copia.ConvertDIB_32_24(&blanco);
        }
      }
      fuente = &copia;
    }
  }
  // Textures keep the top row first, so source pixels address texels as they stand.
  if (fuente->Height() > 0) {
    // When copia is already the source, assigning again would undo the conversions above.
    if (fuente != &copia) copia.Asigna(bmp, false);
    fuente = &copia;
    // CreateOpenGL chooses the GL_ALPHA format from this flag, so the copy has to carry it.
    copia.solo_alpha = bmp.solo_alpha;
    copia.SetYDirection(false);
  }
  TTexturaIG t;
  t.dimensiones = 2;
  t.width = W;
  t.height = H;
  t.clave = 1;
  t.flipBitmap = false;
  // A bitmap that already has a texture lends its name, so the image is replaced under the same
  // name and CreaID2 makes nothing new.
  t.nombre = bmp.textura;
  t.CreaID2();
  t.CreateOpenGL(*fuente, fuente->Bits_Per_Pixel(), 0);
  // The product is taken in 64 bits before the division: 256 by 256 at 24 bits gives 196608 bytes.
  bmp.textura_bytes = (int32_t)((int64_t)W * t.bits * H / 8);
  bmp.textura = t.nombre;
  bmp.textura_alpha = t.bits == 32 || bmp.solo_alpha;
  if (liberaPixels) LiberaPixels(bmp);
  // The record gives the name up without deleting it.
  t.nombre = 0;
  t.clave = -1;
  return true;
}

// Uploads even when the bitmap has a texture already, while BindTexture does so only when there is
// none. The context number stored here is what BindTexture compares later.
bool IDCOpenGL::Convert_Texture_GL(TDibIG& bmp, bool liberaPixels, bool usaAlpha) {
  Convert_Texture_GL_S(bmp, liberaPixels, usaAlpha);
  bmp.textura_contexto = (int32_t)idgl;
  return true;
}

bool IDCOpenGL::BindTexture(TDibIG& bmp, bool liberaPixels, bool usaAlpha) {
  if (bmp.textura && (unsigned)bmp.textura_contexto != idgl) {
    // Made in an older context: the name means nothing here and is not deleted.
    bmp.textura = 0;
  }
  if (!bmp.textura) {
    Convert_Texture_GL_S(bmp, liberaPixels, usaAlpha);
    bmp.textura_contexto = (int32_t)idgl;
  }
  // Still zero when the bitmap had no pixels or GL gave no name.
  if (!bmp.textura) return false;
  glEnable(GL_TEXTURE_2D);
  // The same texture is not bound again; the blend state is set every time.
  if (texturaActiva != (int)bmp.textura) {
    glBindTexture(GL_TEXTURE_2D, bmp.textura);
    texturaActiva = (int)bmp.textura;
  }
  if (usaAlpha && bmp.textura_alpha) {
    glEnable(GL_BLEND);
    // Alpha-only bitmaps blend the other way round: texel alpha 0 paints the current colour fully,
    // and 255 at full colour alpha leaves the background as it was.
    if (bmp.solo_alpha)
      glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    // Textures are modulated by the current colour, so white shows the texels unchanged.
    glColor4f(1, 1, 1, 1);
  }
  return true;
}

void IDCOpenGL::UnBindTexture() {
  // Forgetting the name makes the next BindTexture bind again, even for the same bitmap.
  texturaActiva = -1;
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glColor4f(1, 1, 1, 1);
}

void IDCOpenGL::Enable_Textura(TTexturaIG& t) {
  if (t.dimensiones == 2) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, t.nombre);
    // Only blended textures get white here. For the others the current colour tints the texels, so
    // callers such as SetBitmapFondo and Rectangle_Textura set white themselves.
    if (t.blended) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDisable(GL_DEPTH_TEST);
      glColor4ub(255, 255, 255, 255);
    }
  } else {
    // Any dimensiones other than 2 is treated as a one-dimensional texture.
    glEnable(GL_TEXTURE_1D);
    glBindTexture(GL_TEXTURE_1D, t.nombre);
  }
}

void IDCOpenGL::Disable_Textura(TTexturaIG& t) {
  if (t.dimensiones == 2) {
    glDisable(GL_TEXTURE_2D);
    if (t.blended) {
      glDisable(GL_BLEND);
      // The depth test is turned on whatever its state was before Enable_Textura.
      glEnable(GL_DEPTH_TEST);
    }
  } else {
    glDisable(GL_TEXTURE_1D);
  }
  // Enable_Textura binds without updating texturaActiva. Keeping the old name would let
  // BindTexture skip a bind it needs.
  texturaActiva = -1;
}

bool IDCOpenGL::CreaTextura(TDibIG& bmp, const TRectIG&, TTexturaIG& t, int bits, DString& error, int) {
  if (bitsColor <= 15) {
    error = "Error: Textures need 16 color bits or more!";
    return false;
  }
  // The record takes the bitmap's image: its callers release the bitmap afterwards.
  if (!bmp.GetBits() || bmp.Width() <= 0 || bmp.AbsHeight() <= 0) return true;
  if (bmp.Bits_Per_Pixel() <= 15) bmp.ConvertDIB_Bits(24, -1);
  t.dimensiones = 2;
  t.width = bmp.Width();
  t.height = bmp.AbsHeight();
  // cvar and the drawing calls take a clave of 0 or less as no texture. A positive one set by the
  // caller is kept.
  if (t.clave <= 0) t.clave = 1;
  t.CreaID2();
  const int e = t.CreateOpenGL(bmp, bits, 0);
  if (e != 0) {
    error = "Error: the texture could not be uploaded";
    return false;
  }
  return true;
}

int IDCOpenGL::Maximo_Tamanyo_Textura() {
  // A positive maxima_textura_ok overrides the driver's limit; 512 is the fallback when the query
  // gives nothing.
  if (maxima_textura_ok > 0) return maxima_textura_ok;
  GLint m = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m);
  return m > 0 ? m : 512;
}

// Lets texture coordinates be given in pixels: with w = 256, pixel 128 lands on 0.5. Both sizes
// must be nonzero. The matrix stays loaded after the call, so PushMatrixTexture and
// PopMatrixTexture are there to keep the previous one.
void IDCOpenGL::SetMatrixTextureInts(int w, int h) {
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glScaled(1.0 / w, 1.0 / h, 1);
  glMatrixMode(GL_MODELVIEW);
}

// Maps 0..1 onto one tile of a texture split into 2^niveles parts each way. Bad levels return
// false with the matrix untouched.
bool IDCOpenGL::SetMatrixTextureCyCx(int niveles, int divisor, int cy, int cx) {
  if (niveles < 1 || niveles > 20) return false;
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  // GL applies the last matrix first, so the highest bit is multiplied in first and acts last.
  // With niveles 2 and cx 2 (binary 10), 0..1 becomes 0..0.5 from the low bit, then 0.5..0.75 from
  // the high one, which is tile 2 of 4.
  for (int k = niveles; k >= 1; k--) {
    glScaled(0.5, 0.5, 1);
    glTranslated((cx >> (k - 1)) & 1, (cy >> (k - 1)) & 1, 0);
  }
  if (divisor != 0) glScaled(1.0 / divisor, 1.0 / divisor, 1);
  glMatrixMode(GL_MODELVIEW);
  return true;
}

// Must be paired with PopMatrixTexture. GL guarantees a texture stack only two deep, so nested
// pushes may overflow.
void IDCOpenGL::PushMatrixTexture() {
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void IDCOpenGL::PopMatrixTexture() {
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

bool IDCOpenGL::StretchDIBits(const TRectIG& d, const TRectIG& s, TDibIG& bmp, const TColorIG* color) {
  const int W = bmp.Width(), H = bmp.AbsHeight();
  if (!BindTexture(bmp, false, true)) return false;
  // The colour multiplies the texels; for an alpha-only bitmap it is the colour that gets painted.
  if (color)
    glColor4f(color->Rojo() / 256.0f, color->Verde() / 256.0f, color->Azul() / 256.0f, 255 / 256.0f);
  else
    glColor4f(1, 1, 1, 1);
  // Corners go right-bottom, right-top, left-bottom, left-top, as a strip needs, and tc must
  // follow the same order. Coordinates have to fit in 16 bits.
  const int16_t v[12] = {(int16_t)d.right, (int16_t)d.bottom, 0, (int16_t)d.right, (int16_t)d.top, 0,
                         (int16_t)d.left,  (int16_t)d.bottom, 0, (int16_t)d.left,  (int16_t)d.top, 0};
  auto fila = [](int y) { return (int16_t)y; };
  const int16_t tc[8] = {(int16_t)s.right, fila(s.bottom), (int16_t)s.right, fila(s.top),
                         (int16_t)s.left,  fila(s.bottom), (int16_t)s.left,  fila(s.top)};
  SetMatrixTextureInts(W, H);
  static const uint16_t tira[4] = {0, 1, 2, 3};
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_SHORT, 0, v);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_SHORT, 0, tc);
  // An enabled colour array would override the glColor4f set above.
  glDisableClientState(GL_COLOR_ARRAY);
  glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, tira);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  // The texture stays bound for the next blit of the same bitmap.
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glColor4f(1, 1, 1, 1);
  return true;
}

// The destination rectangle is ignored: the matrix applied to the source corners decides where the
// image lands, so it can rotate or skew it.
bool IDCOpenGL::StretchDIBits_Adv(const TRectIG&, const TRectIG& s, TDibIG& bmp, TAdvStetchDIBitsData* o) {
  if (bmp.Width() < 2 || !o || !o->matrix) return false;
  const int W = bmp.Width(), H = bmp.AbsHeight();
  if (!BindTexture(bmp, false, true)) return false;
  const vector2D esquinas[4] = {vector2D(s.left, s.top), vector2D(s.left, s.bottom), vector2D(s.right, s.bottom),
                                vector2D(s.right, s.top)};
  float v[12];
  int16_t tc[8];
  for (int i = 0; i < 4; i++) {
    const vector2D q = *o->matrix * esquinas[i];
    v[i * 3] = (float)q.x;
    v[i * 3 + 1] = (float)q.y;
    v[i * 3 + 2] = 0;
    // Texture coordinates keep the corner before the matrix, in source pixels, for
    // SetMatrixTextureInts to scale.
    tc[i * 2] = (int16_t)esquinas[i].x;
    tc[i * 2 + 1] = (int16_t)esquinas[i].y;
  }
  SetMatrixTextureInts(W, H);
  glColor4f(1, 1, 1, 1);
  glDisableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, v);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_SHORT, 0, tc);
  static const uint8_t quad[6] = {0, 1, 2, 0, 2, 3};
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, quad);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  UnBindTexture();
  return true;
}

// Both matrices become identity so that the quad covers the whole viewport, and they stay so: the
// caller loads its own before drawing anything else. A depth of 0.995 puts the image just in front
// of the far plane.
void IDCOpenGL::SetBitmapFondo(TTexturaIG& t) {
  if (t.clave <= 0) return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const double vx[4] = {-1, 1, 1, -1}, vy[4] = {-1, -1, 1, 1};
  const vector2D img[4] = {vector2D(0, t.height), vector2D(t.width, t.height), vector2D(t.width, 0),
                           vector2D(0, 0)};
  glColor4f(1, 1, 1, 1);
  Enable_Textura(t);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; i++) {
    double s = 0, u = 0;
    // The image corners go through cvar, so origin, scale and flip of the record still apply.
    t.cvar(img[i], s, u);
    if (t.dimensiones == 2)
      glTexCoord2d(s, u);
    else
      glTexCoord1d(u);
    ::glVertex3d(vx[i], vy[i], 0.995);
  }
  glEnd();
  Disable_Textura(t);
}

void IDCOpenGL::Quad_Textura(int n, const vector3D* v, const vector3D*, const vector2D* pts, TTexturaIG& t, int modo,
                             const TColorIG* colores, bool porVertice, TCalidadQuadText* calidad) {
  if (!v || n <= 0) return;
  const bool texturado = modo == 0 && t.clave > 0 && bitsColor >= 16;
  std::vector<vector2D> tc;
  if (texturado) {
    tc.resize(n);
    // The result of cvar is ignored: points outside a clamped texture keep their coordinates and
    // GL repeats the edge texels.
    for (int i = 0; i < n; i++) t.cvar(pts[i], tc[i]);
    Enable_Textura(t);
  }
  if (colores && !porVertice) SetColor(colores[0]);
  // Apart from three vertices, n should be a multiple of 4, since GL drops an incomplete quad. The
  // line strip of modo 3 does not close by itself.
  glBegin(modo == 3 ? GL_LINE_STRIP : n == 3 ? GL_POLYGON : GL_QUADS);
  try {
    for (int i = 0; i < n; i++) {
      if (texturado) glTexCoord2d(tc[i].x, tc[i].y);
      if (colores && porVertice) SetColor(colores[i]);
      ::glVertex3d(v[i].x, v[i].y, v[i].z);
    }
  } catch (...) {
    // Caught here so that glEnd is still reached.
    excepcionesVertices++;
  }
  glEnd();
  if (texturado) Disable_Textura(t);
  if (calidad && n >= 3) {
    // These values stand when none of the first three vertices is reported visible.
    calidad->area = calidad->otro = 1.0;
    vector2D p[3];
    bool alguno = false;
    for (int i = 0; i < 3; i++) {
      bool vis = false;
      cvar_a2D(v[i], p[i], vis, true);
      alguno = alguno || vis;
    }
    if (alguno) {
      const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, bx = p[2].x - p[1].x, by = p[2].y - p[1].y;
      // The cross product of two sides is the area of the whole parallelogram: (0,0), (10,0),
      // (10,5) gives 50.
      calidad->area = std::fabs(ax * by - ay * bx);
    }
  }
}

// Draws four vertices without switching the texture on or off, so a caller can put one
// Enable_Textura and Disable_Textura around many quads.
void IDCOpenGL::Quad_Textura_Fst(const vector3D* v, const vector2D* pts, TTexturaIG& t, int modo,
                                 const TColorF* colores) {
  const bool texturado = modo == 0 && t.clave > 0 && bitsColor > 15;
  glBegin(modo == 3 ? GL_LINE_STRIP : GL_QUADS);
  for (int i = 0; i < 4; i++) {
    if (texturado) glTexCoord2d(pts[i].x, pts[i].y);
    if (colores) glColor3f(colores[i].r, colores[i].g, colores[i].b);
    ::glVertex3d(v[i].x, v[i].y, v[i].z);
  }
  glEnd();
}

void IDCOpenGL::Quad_Strip_Textura_Fst(int n, const vector3D* v, const vector2D* pts, TTexturaIG* t, int modo,
                                       const TColorF* colores) {
  if (!v || n <= 0) return;
  const bool texturado = t && modo == 0 && t->clave > 0 && bitsColor > 15 && pts;
  glBegin(modo == 3 ? GL_LINE_STRIP : GL_QUAD_STRIP);
  try {
    for (int k = 0; k < n; k++) {
      int i = k;
      // Outlines walk every second pair backwards so the strip reads as a zigzag of quads.
      if (modo == 3 && (k / 2) % 2 == 1) i = (k % 2 == 0) ? k + 1 : k - 1;
      // The swap can point past the end when n is odd: with n = 3, k = 2 would read vertex 3, so
      // it falls back to 2.
      if (i >= n) i = k;
      if (texturado) glTexCoord2d(pts[i].x, pts[i].y);
      if (colores) glColor3f(colores[i].r, colores[i].g, colores[i].b);
      ::glVertex3d(v[i].x, v[i].y, v[i].z);
    }
  } catch (...) {
    excepcionesVertices++;
  }
  glEnd();
}

// Expects the texture to be enabled already, and disables it at the end. color is used only below
// 16 colour bits, where the triangle is drawn flat.
void IDCOpenGL::Triangulo_Textura(const vector3D* v, const vector2D* pts, TTexturaIG& t, TColorIG color, double) {
  if (bitsColor < 16) {
    SetColor(color);
    glBegin(GL_POLYGON);
    for (int i = 0; i < 3; i++) ::glVertex3d(v[i].x, v[i].y, v[i].z);
    glEnd();
    return;
  }
  glBegin(GL_POLYGON);
  for (int i = 0; i < 3; i++) {
    vector2D tc;
    t.cvar(pts[i], tc);
    glTexCoord2d(tc.x, tc.y);
    ::glVertex3d(v[i].x, v[i].y, v[i].z);
  }
  glEnd();
  Disable_Textura(t);
}

int IDCOpenGL::Rectangle_Textura(const vector3D& a, const vector3D& b, const vector3D& c, const vector3D& d,
                                 TTexturaIG& t) {
  glColor4f(1, 1, 1, 1);
  Enable_Textura(t);
  // A clave of zero gives 0 instead of dividing by it.
  const double h = t.clave ? t.height * t.scale / t.clave : 0;
  glBegin(GL_QUADS);
  glTexCoord2d(0, h);
  ::glVertex3d(a.x, a.y, a.z);
  glTexCoord2d(1, h);
  ::glVertex3d(b.x, b.y, b.z);
  glTexCoord2d(1, 0);
  ::glVertex3d(c.x, c.y, c.z);
  glTexCoord2d(0, 0);
  ::glVertex3d(d.x, d.y, d.z);
  glEnd();
  Disable_Textura(t);
  err = (int)glGetError();
  return err;
}

// With mapea the points pass through cvar; without it they already are texture coordinates.
// GL_POLYGON needs a convex outline.
void IDCOpenGL::Polygon_Textura(const vector3D* v, const vector2D* pts, int n, TTexturaIG& t, bool mapea) {
  if (!v || n <= 0) return;
  std::vector<vector2D> tc(n);
  bool texturado = bitsColor > 15 && pts;
  if (texturado) {
    // Coordinates are worked out before glBegin because one point refused by cvar drops the
    // texture for the whole polygon, which is then drawn in the current colour.
    for (int i = 0; i < n; i++) {
      if (!mapea) {
        tc[i] = pts[i];
      } else if (!t.cvar(pts[i], tc[i])) {
        texturado = false;
        break;
      }
    }
  }
  if (texturado) {
    glColor4f(1, 1, 1, 1);
    Enable_Textura(t);
  }
  glBegin(GL_POLYGON);
  for (int i = 0; i < n; i++) {
    if (texturado) glTexCoord2d(tc[i].x, tc[i].y);
    ::glVertex3d(v[i].x, v[i].y, v[i].z);
  }
  glEnd();
  if (texturado) Disable_Textura(t);
}
