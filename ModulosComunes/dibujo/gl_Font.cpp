// Glyph fonts: reading and writing "glf" files, building a font from a face, drawing through
// OpenGL or through a device context.
#include "ModulosComunes/dibujo/gl_Font.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/rasterizer16.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

namespace {

// Limits of a glyph font file: a bitmap of at most 8192 x 8192 and the codes of 16 bits.
constexpr int kMaxLado_Font = 8192;
constexpr int kMaxCodigo = 65535;
// Of these 24 bytes only offsets 4 to 19 are used: width, height, first code and last code, four
// bytes each.
constexpr int kCabecera = 24;

void Pon32(uint8_t* p, uint32_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
  p[2] = (uint8_t)(v >> 16);
  p[3] = (uint8_t)(v >> 24);
}
// The top byte is made unsigned before its shift, since as an int a byte of 128 or more would run
// into the sign bit.
uint32_t Lee32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
float LeeF(const uint8_t* p) {
  uint32_t u = Lee32(p);
  float f;
  // Copying the bytes reads the bits as a float without breaking the aliasing rules.
  std::memcpy(&f, &u, 4);
  return f;
}
void PonF(uint8_t* p, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  Pon32(p, u);
}

uint16_t Rojo565() {
  // Red and blue keep their five high bits and green its six; a pure red of 255 would give 0xF800.
  const TColorIG c = TColoresIG::LtRed;
  return (uint16_t)((c.Rojo() >> 3) << 11 | (c.Verde() >> 2) << 5 | (c.Azul() >> 3));
}

// The 5-6-5 pixels of a 16-bit bitmap, rows from the top.
void Pixels565(const TDibIG& b, std::vector<uint16_t>& out) {
  const int w = b.Width(), h = b.AbsHeight();
  out.assign((size_t)w * h, 0);
  // A positive height means that the rows are stored from the bottom, so the last one in memory is
  // the top of the picture.
  const bool abajoArriba = b.Height() > 0;
  for (int y = 0; y < h; y++) {
    const int fila = abajoArriba ? h - 1 - y : y;
    const uint8_t* f = b.GetBits() + (int64_t)fila * b.LineSizeBytes();
    for (int x = 0; x < w; x++) out[(size_t)y * w + x] = (uint16_t)(f[x * 2] | f[x * 2 + 1] << 8);
  }
}

// One character as the font renderer reads its texts.
std::string Utf8(int c) {
  std::string s;
  // Codes up to 0xFFFF take one, two or three bytes: 0xE9 becomes 0xC3 0xA9.
  if (c < 0x80) {
    s += (char)c;
  } else if (c < 0x800) {
    s += (char)(0xC0 | c >> 6);
    s += (char)(0x80 | (c & 0x3F));
  } else {
    s += (char)(0xE0 | c >> 12);
    s += (char)(0x80 | ((c >> 6) & 0x3F));
    s += (char)(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace

DString GLFont8::CarpetaSimbolos() {
  DString s = TStringNomFitx::Ret_Path_Exe();
  if (s.strlen() && s.c_str()[s.strlen() - 1] != '/') s << "/";
  s << "symbols/";
  return s;
}

GLFont8::~GLFont8() {
  Destroy();
  if (textura) {
    // Deleting the texture needs a current OpenGL context; a font that has no texture can be
    // destroyed without one.
    GLuint t = textura;
    glDeleteTextures(1, &t);
  }
  delete[] pixels16;
}

void GLFont8::Destroy() {
  delete[] tabla;
  tabla = nullptr;
}

bool GLFont8::ReadFont(const char* cara, DString& error, bool aTextura) {
  DString nombre = CarpetaSimbolos();
  nombre << cara << ".glf";
  return ReadFontFichero(nombre.c_str(), error, aTextura);
}

// The file holds the header, six floats for each glyph and W x H pixels of 16 bits. The header and
// the length are checked, and all the data read, before the new sizes and table are stored, so a
// file refused on those grounds leaves the font unloaded and without a table.
bool GLFont8::ReadFontFichero(const char* nombre, DString& error, bool aTextura) {
  Destroy();
  cargada = false;
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(nombre), mfLectura | mfBinario, &error)) return false;
  const int64_t largo = f.FileSize64();
  uint8_t c[kCabecera];
  auto refusa = [&](const char* porque) {
    error = "Error: bad glyph font file (";
    error << porque << "): " << nombre;
    return false;
  };
  if (largo < kCabecera || !f.LeeTokenBin(c, kCabecera)) return refusa("header");
  const int32_t w = (int32_t)Lee32(c + 4), h = (int32_t)Lee32(c + 8), pf = (int32_t)Lee32(c + 12),
                pl = (int32_t)Lee32(c + 16);
  if (w <= 0 || h <= 0 || w > kMaxLado_Font || h > kMaxLado_Font) return refusa("size");
  if (pf < 0 || pl < pf || pl > kMaxCodigo) return refusa("codes");
  const int64_t n = (int64_t)pl - pf + 1;
  // Codes 32 to 253 make n = 222, which takes 5328 bytes of table; with 256 x 256 pixels, 131072
  // bytes, and the header the file needs 136424. Extra bytes at the end are accepted.
  const int64_t necesita = kCabecera + 24 * n + (int64_t)w * h * 2;
  if (largo < necesita) return refusa("short");
  std::vector<uint8_t> r((size_t)(24 * n));
  std::vector<uint8_t> px((size_t)w * h * 2);
  if (!f.LeeTokenBin(r.data(), (int)r.size()) || !f.LeeTokenBin(px.data(), (int)px.size())) return refusa("short");
  W = w;
  H = h;
  F = pf;
  L = pl;
  tabla = new TGlyphGL[n];
  for (int64_t i = 0; i < n; i++) {
    const uint8_t* p = r.data() + i * 24;
    // The order of the floats is that of the fields of TGlyphGL, and GuardaFichero must write them
    // in the same one.
    tabla[i] = TGlyphGL{LeeF(p), LeeF(p + 4), LeeF(p + 8), LeeF(p + 12), LeeF(p + 16), LeeF(p + 20)};
  }
  delete[] pixels16;
  pixels16 = new uint16_t[(size_t)w * h];
  // Kept besides the texture or bitmap because GuardaFichero writes the font from these pixels.
  for (size_t i = 0; i < (size_t)w * h; i++) pixels16[i] = (uint16_t)(px[i * 2] | px[i * 2 + 1] << 8);
  cargada = true;
  if (aTextura) {
    // The bitmap is left as it was on this path, so a font meant for drawing or measuring through
    // a device context has to be read with aTextura false.
    CreateFontTexture(px.data());
    return true;
  }
  if (!bitmap.Crea(W, -H, 16, 565, nullptr, false)) return refusa("memory");
  const uint16_t rojo = Rojo565();
  for (int y = 0; y < H; y++) {
    uint8_t* fila = bitmap.GetBits() + (int64_t)y * bitmap.LineSizeBytes();
    for (int x = 0; x < W; x++) {
      // The stored shade is dropped: a pixel that is not zero becomes light red and the rest
      // black, the colour handed over as transparent after the change to 24 bits.
      const uint16_t v = pixels16[(size_t)y * W + x] ? rojo : 0;
      fila[x * 2] = (uint8_t)v;
      fila[x * 2 + 1] = (uint8_t)(v >> 8);
    }
  }
  bitmap.CreaAlphaBuffer();
  // At 16 bits a pixel, half the size in bytes is one alpha byte for each pixel.
  if (bitmap.alphas) std::memset(bitmap.alphas, 0, (size_t)(bitmap.BitsSize() / 2));
  bitmap.ConvertDIB_Bits(24, -1);
  bitmap.ConvertDIB_Alpha_conColTransp(TColoresIG::Black, 255);
  return true;
}

// Uploads W x H pixels of two bytes, so both sizes must be set first. A texture name that exists
// is used again, and a second load replaces the image instead of making another texture.
void GLFont8::CreateFontTexture(const uint8_t* pixels) {
  if (!textura) {
    GLuint t = 0;
    glGenTextures(1, &t);
    textura = t;
  }
  glBindTexture(GL_TEXTURE_2D, textura);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // The rows come without padding. With the usual alignment of 4, an odd W would make OpenGL skip
  // two bytes after each row and slant the picture; the usual value is put back afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Of each 16-bit pixel the low byte is read as luminance and the high byte as alpha.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, W, H, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

bool GLFont8::GuardaFichero(const char* nombre, DString& error) const {
  if (!tabla || !pixels16) {
    error = "Error: the font has no glyphs";
    return false;
  }
  const int64_t n = (int64_t)L - F + 1;
  // Filled with zeros, so the header bytes that are not written below have a fixed value.
  std::vector<uint8_t> d((size_t)(kCabecera + 24 * n + (int64_t)W * H * 2), 0);
  Pon32(d.data() + 4, (uint32_t)W);
  Pon32(d.data() + 8, (uint32_t)H);
  Pon32(d.data() + 12, (uint32_t)F);
  Pon32(d.data() + 16, (uint32_t)L);
  for (int64_t i = 0; i < n; i++) {
    uint8_t* p = d.data() + kCabecera + i * 24;
    const TGlyphGL& g = tabla[i];
    const float v[6] = {g.ancho, g.alto, g.s0, g.t0, g.s1, g.t1};
    for (int k = 0; k < 6; k++) PonF(p + k * 4, v[k]);
  }
  uint8_t* px = d.data() + kCabecera + 24 * n;
  for (size_t i = 0; i < (size_t)W * H; i++) {
    px[i * 2] = (uint8_t)pixels16[i];
    px[i * 2 + 1] = (uint8_t)(pixels16[i] >> 8);
  }
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(nombre), mfEscritura | mfBinario | mfTemporal, &error)) return false;
  const bool ok = f.PonTokenBin(d.data(), (int)d.size());
  // A failed write keeps the previous file.
  return f.CierraEx(ok, &error) && ok;
}

// Draws the codes pf to pl in rows on a canvas, filling the table on the way, and starts again at
// twice the height while some glyph falls below the bottom. The result then gets either an alpha
// channel, for device contexts, or an OpenGL texture, which needs a current context.
bool GLFont8::CreatedFont(const char* cara, int tamanyo, int w, int h, int pf, int pl, int estilo, bool alphaDeRojo,
                          bool guardar, int) {
  if (w <= 0 || h <= 0 || pf < 0 || pl < pf || w > kMaxLado_Font || h > kMaxLado_Font || pl > kMaxCodigo) return false;
  Destroy();
  cargada = false;
  W = w;
  F = pf;
  L = pl;
  const int n = L - F + 1;
  tabla = new TGlyphGL[n];
  textura = 0;
  const TColorIG relleno = estilo == 1 ? TColoresIG::LtRed : TColoresIG::Black;

  TDibIG flecha;
  bool hayFlecha = false;
  if (estilo == 1) {
    DString nf = CarpetaSimbolos();
    nf << "internal/street_arrow.bmp";
    DString e;
    // When the picture cannot be read, the characters < and > are drawn as ordinary text.
    hayFlecha = flecha.ReadFile_BMP(nf.c_str(), e, nullptr);
    if (hayFlecha) flecha.ConvertDIB_16xAlpha(false);
  }

  TDibIGrasterizable lienzo;
  // The height grows until every glyph fits in the bitmap.
  for (H = h;; H *= 2) {
    // From a height of 256 the passes use 256, 512 and so on up to 8192. Beyond that, or when the
    // canvas cannot be made, the font is left without a table.
    if (H > kMaxLado_Font || !lienzo.Crea(W, -H)) {
      Destroy();
      return false;
    }
    IDCdir dc;
    dc.BeginPaint(lienzo);
    // Pen and brush share the colour so that the border of the rectangle is background too.
    dc.SetPen(relleno, 1, 0);
    dc.SetBrush(relleno);
    dc.Rectangle(TRectIG(0, 0, W, H));
    dc.SetFont(cara, tamanyo, 0, estilo == 1 ? 700 : 0, 0, 0, false, false, 0);
    dc.SetFontSize(tamanyo);
    dc.SetTextAlign(0);
    dc.SetTextColor(TColoresIG::White);
    dc.SetBkColor(relleno);
    // Mode 4 is transparent, so a text does not paint a box over what lies under it, such as the
    // outline copies below.
    dc.SetBkMode(4);
    const int altoFila = dc.GetTextExtent("W", 1).cy + (estilo == 1 ? 2 : 0);
    int x = 0, y = 0;
    bool cabe = true;
    for (int c = F; c <= L; c++) {
      DString t(Utf8(c).c_str());
      const bool esFlecha = hayFlecha && (c == '<' || c == '>');
      TSizeIG s = dc.GetTextExtent(t.c_str(), (int)t.strlen());
      // A negative extent counts as zero; a glyph of zero width gets a table entry but no room in
      // the row.
      int cw = std::max(0, (int)s.cx), ch = std::max(0, (int)s.cy);
      if (esFlecha) cw = flecha.Width();
      if (estilo == 1 && cw != 0) {
        cw += 2;
        ch += 2;
      }
      // Each glyph takes one column more than its width, which keeps its neighbour out of the
      // linear filtering. With W = 256 and x = 250, a glyph of width 5 still fits and one of 6
      // starts a new row.
      if (W < x + cw + 1) {
        x = 0;
        y += altoFila;
      }
      if (y + ch > H) cabe = false;
      // TextOut skips a text whose rectangle meets one already noted, so the list is emptied
      // before each drawing; otherwise the shifted copies of one glyph would suppress each other.
      dc.ClearLabels();
      if (estilo != 1) {
        dc.TextOut(x, y, t.c_str(), 65001);
      } else if (!esFlecha) {
        // White copies shifted one pixel in the eight directions leave an outline around the black
        // glyph drawn last. The offset of 1 and the two pixels added to cw and ch keep them inside
        // the cell.
        static const int d[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        dc.SetTextColor(TColoresIG::White);
        for (auto& o : d) {
          dc.ClearLabels();
          dc.TextOut(x + 1 + o[0], y + 1 + o[1], t.c_str(), 65001);
        }
        dc.SetTextColor(TColoresIG::Black);
        dc.ClearLabels();
        dc.TextOut(x + 1, y + 1, t.c_str(), 65001);
        dc.SetTextColor(TColoresIG::White);
      } else {
        const int fw = flecha.Width(), fh = flecha.AbsHeight();
        // The arrow is centred in the row when at least two pixels are spare: a row of 20 and an
        // arrow of 16 give dy = 2.
        const int dy = altoFila - fh > 1 ? (altoFila - fh) / 2 : 0;
        TRectIG dst(x, y + dy, x + fw, y + dy + fh);
        TRectIG src(0, 0, fw, fh);
        // One picture serves both directions: for < the sides of the source are swapped.
        if (c == '<') std::swap(src.left, src.right);
        dc.StretchDIBits_Transparent(dst, src, flecha, nullptr);
      }
      // Stored as fractions of the bitmap of this pass, so a pass at another height has to fill
      // the whole table again.
      tabla[c - F] = TGlyphGL{(float)cw / W, (float)ch / H, (float)x / W, (float)y / H, (float)(x + cw) / W,
                              (float)(y + ch) / H};
      if (cw != 0) x += cw + 1;
    }
    dc.EndPaint();
    if (cabe) break;
  }
  bitmap.Deletea();
  bitmap.Swap(lienzo);
  cargada = true;
  // Brought to 5-6-5 because pixels16 and the file hold that format.
  bitmap.ConvertDIB_Bits(16, 565);
  std::vector<uint16_t> px;
  Pixels565(bitmap, px);
  delete[] pixels16;
  pixels16 = new uint16_t[px.size()];
  std::copy(px.begin(), px.end(), pixels16);
  if (guardar) {
    DString nombre = CarpetaSimbolos();
    nombre << cara << ".glf";
    DString error;
    cargada = GuardaFichero(nombre.c_str(), error);
    if (!cargada) return false;
  }
  if (alphaDeRojo) {
    bitmap.CreaAlphaCanalRojo(100, nullptr);
  } else {
    std::vector<uint8_t> bytes(px.size() * 2);
    for (size_t i = 0; i < px.size(); i++) {
      bytes[i * 2] = (uint8_t)px[i];
      bytes[i * 2 + 1] = (uint8_t)(px[i] >> 8);
    }
    CreateFontTexture(bytes.data());
  }
  return true;
}

bool GLFont8::SetTextAlign(int flags) {
  // Only this bit is looked at, so 6, which a device context takes as centred, aligns to the right
  // here.
  derecha = (flags & 2) != 0;
  return true;
}

// EndDraw must follow to switch off blending, texturing and the coordinate array. The texture
// matrix stays at identity and the model-view matrix stays selected.
void GLFont8::BeginDraw(TColorIG color) {
  glBindTexture(GL_TEXTURE_2D, textura);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_TEXTURE_2D);
  glColor4f(color.Rojo() / 256.0f, color.Verde() / 256.0f, color.Azul() / 256.0f, 1);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

void GLFont8::EndDraw() {
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void GLFont8::DrawString_gl(const char* texto, int x, int y) {
  if (!texto || !tabla) return;
  const int n = (int)std::strlen(texto);
  // The corners go round the quad from its top left; taken in this order they form the two
  // triangles of a strip.
  static const uint8_t tira[4] = {1, 2, 0, 3};
  auto glyph = [&](int c) {
    const TGlyphGL& g = tabla[c - F];
    const int gw = (int)(W * g.ancho), gh = (int)(H * g.alto);
    const int px = derecha ? x - gw : x;
    const int16_t v[8] = {(int16_t)px, (int16_t)y, (int16_t)px, (int16_t)(y + gh), (int16_t)(px + gw),
                          (int16_t)(y + gh), (int16_t)(px + gw), (int16_t)y};
    const float tc[8] = {g.s0, g.t0, g.s0, g.t1, g.s1, g.t1, g.s1, g.t0};
    // Both arrays are local, which works because glDrawElements reads them before it returns.
    glVertexPointer(2, GL_SHORT, 0, v);
    glTexCoordPointer(2, GL_FLOAT, 0, tc);
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_BYTE, tira);
    x = derecha ? x - gw : x + gw;
  };
  if (derecha) {
    // Goes from the last character to the first, each placed to the left of the one before, so
    // that the text ends at x.
    for (int i = n - 1; i >= 0; i--) {
      const int c = (uint8_t)texto[i];
      if (c >= F && c <= L) glyph(c);
    }
  } else {
    for (int i = 0; i < n; i++) {
      const int c = (uint8_t)texto[i];
      if (c >= F && c <= L) glyph(c);
    }
  }
}

void GLFont8::GetStringSize(const char* texto, int& ancho, int& alto) const {
  ancho = alto = 0;
  if (!tabla) return;
  // The height is that of the first glyph of the table, whatever the text, even for an empty one.
  alto = (int)(H * tabla[0].alto);
  float w = 0;
  for (const char* p = texto ? texto : ""; *p; p++) {
    const int c = (uint8_t)*p;
    // Fractions are added up and cut once at the end: two glyphs 8 wide give 17.8, answered as 17.
    if (c >= F && c <= L) w += W * tabla[c - F].ancho + 0.9f;
  }
  ancho = (int)w;
}

TSizeIG GLFont8::GetTextExtents(const char* texto) const {
  if (!texto || !*texto || !tabla) return TSizeIG(0, 0);
  const int wb = bitmap.Width(), hb = bitmap.AbsHeight();
  int w = 0, h = 0;
  // Bytes are codes 0 to 255: accented letters are measured too.
  for (const char* p = texto; *p; p++) {
    const int c = (uint8_t)*p;
    if (c < F || c > L) continue;
    // Cut to whole pixels glyph by glyph, as DrawString_IDC advances, so the measure agrees with
    // the drawing.
    w += (int)(wb * tabla[c - F].ancho);
    h = std::max(h, (int)(hb * tabla[c - F].alto));
  }
  return TSizeIG(w, h);
}

void GLFont8::GetCharSize(int codigo, int& ancho, int& alto) const {
  const TGlyphGL* g = Glyph(codigo);
  ancho = g ? (int)(W * g->ancho) : 0;
  alto = g ? (int)(H * g->alto) : 0;
}

int GLFont8::DrawChar_IDC(int codigo, const TMatriz3int& m, const TMatriz3int& m2, IDC& dc) {
  const TGlyphGL* g = Glyph(codigo);
  if (!g) return 0;
  const double Wb = bitmap.Width(), Hb = bitmap.AbsHeight();
  // Rounds to nearest, as the values are not negative. Cutting could lose a pixel when a fraction
  // such as 7/256 of another bitmap width comes back slightly low.
  auto cerca = [](double v) { return (int)(v + 0.5); };
  const int left = cerca(g->s0 * Wb), top = cerca(g->t0 * Hb), gw = cerca(g->ancho * Wb), gh = cerca(g->alto * Hb);
  // The top and bottom rows of the glyph are left out; the gh - 2 given to m2 is the same height.
  const TRectIG src(left, top + 1, left + gw, top + gh - 1);
  TRectIG dst;
  m2.cvar(TRectIG(0, 0, gw, gh - 2), dst);
  TMatriz3int mm = m;
  // Works on a copy, so the caller's matrix keeps its values. The place of the glyph is added in
  // the matrix's fixed point: with a shift of 16, left = 10 adds 655360.
  mm.m[2] += left << m.shift;
  mm.m[5] += (top + 1) << m.shift;
  TAdvStetchDIBitsData o;
  o.transparentColor = TColorIG(0);
  o.tint = TColorIG(0);
  o.alpha = 255;
  o.matrix = nullptr;
  o.matrixInt = &mm;
  o.flags = 32;
  dc.StretchDIBits_Adv(dst, src, bitmap, &o);
  return gw;
}

void GLFont8::DrawString_IDC(const char* texto, int x, int y, IDC& dc) {
  if (!texto || !tabla) return;
  const int Wb = bitmap.Width(), Hb = bitmap.AbsHeight();
  for (const char* p = texto; *p; p++) {
    const TGlyphGL* g = Glyph((uint8_t)*p);
    if (!g) continue;
    const int gw = (int)(Wb * g->ancho), gh = (int)(Hb * g->alto);
    const TRectIG dst(x, y, x + gw, y + gh);
    const int sl = (int)(g->s0 * Wb), st = (int)(g->t0 * Hb);
    const TRectIG src(sl, st, sl + gw, st + gh);
    TMatriz3int m;
    m.SetIdentidad();
    // Takes a screen pixel to its bitmap pixel, with 16 bits of fraction: for sl = 40 and x = 100
    // the shift is -60, so screen column 100 reads column 40.
    m.m[2] = (sl - x) << 16;
    m.m[5] = (st - y) << 16;
    TAdvStetchDIBitsData o;
    o.alpha = 255;
    o.matrixInt = &m;
    o.flags = 32;
    dc.StretchDIBits_Adv(dst, src, bitmap, &o);
    x += gw;
  }
}

// ---- Wide characters ----

namespace {
// Marks a page that could not be built, so it is not tried again for each character. It is no real
// object and must not be dereferenced or deleted.
GLFont8* const kPaginaFallida = reinterpret_cast<GLFont8*>(uintptr_t{1});
}

GLFont16::GLFont16() { std::fill(paginas, paginas + 256, nullptr); }

GLFont16::~GLFont16() { Vacia(); }

void GLFont16::Vacia() {
  for (GLFont8*& p : paginas) {
    if (p && p != kPaginaFallida) delete p;
    p = nullptr;
  }
}

// Builds the page of the codes 32 to 253 at once, which also tells whether the font can be made,
// and keeps the settings with which GetFont8 builds the others when they are first needed.
bool GLFont16::CreatedFont(const char* c, int t, int e, bool alphaDeRojo, bool guardar) {
  Vacia();
  GLFont8* p = new GLFont8;
  cargada = p->CreatedFont(c, t, t <= 20 ? 256 : 512, 256, 32, 253, e, alphaDeRojo, guardar, 65001);
  if (!cargada) {
    delete p;
    Vacia();
    return false;
  }
  paginas[0] = p;
  cara = c;
  tamanyo = t;
  estilo = e;
  return true;
}

// The font answered belongs to this object and lives until Vacia; null means a page out of range
// or one that failed.
GLFont8* GLFont16::GetFont8(int pagina) {
  if (pagina < 0 || pagina > 255) return nullptr;
  GLFont8*& p = paginas[pagina];
  if (p == kPaginaFallida) return nullptr;
  if (p) return p;
  GLFont8* f = new GLFont8;
  if (!f->CreatedFont(cara.c_str(), tamanyo, 256, 256, pagina * 256 + 1, pagina * 256 + 255, estilo, true, false,
                      65001)) {
    delete f;
    p = kPaginaFallida;
    return nullptr;
  }
  p = f;
  return p;
}

TSizeIG GLFont16::GetTextExtentsW(const wchar_t* texto) {
  if (!texto || !*texto) return TSizeIG(0, 0);
  int w = 0, h = 0;
  for (const wchar_t* p = texto; *p; p++) {
    // wchar_t may be wider than 16 bits; the mask keeps the page number within 0 to 255.
    const int c = (int)(*p & 0xFFFF);
    GLFont8* f = GetFont8(c >> 8);
    if (!f) continue;
    int cw, ch;
    f->GetCharSize(c, cw, ch);
    w += cw;
    h = std::max(h, ch);
  }
  return TSizeIG(w, h);
}

int GLFont16::DrawChar_IDC(wchar_t c, const TMatriz3int& m, const TMatriz3int& m2, IDC& dc) {
  const int k = (int)(c & 0xFFFF);
  GLFont8* f = GetFont8(k >> 8);
  return f ? f->DrawChar_IDC(k, m, m2, dc) : 0;
}
