// The 3D object model: elements of fixed shape, textures, and the reading by extension.
#include "MotorVarno/visor/objetos_3D.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/geometria/formulas.h"
#include "MotorVarno/visor/objeto_3D_matrix.h"
#include "MotorVarno/visor/objetos_3D_texto.h"

// ---- Text helpers shared by the readers ----

int Parte_Texto(const DString& texto, char sep, int max, Vector<DString>& partes) {
  partes.Vacia();
  const char* s = texto.c_str();
  if (!s) s = "";
  const char* ini = s;
  for (;;) {
    // Once max - 1 parts are held, the rest of the text becomes the last part, separators
    // included: "a:b:c" with max 2 gives "a" and "b:c". A max of zero or less sets no limit. Empty
    // parts are kept, so an empty text yields one empty part.
    const char* q = (max > 0 && partes.Numero() == max - 1) ? nullptr : std::strchr(ini, sep);
    DString p;
    if (!q) {
      p = ini;
      partes.Anyade(p);
      return partes.Numero();
    }
    p.strncpy(ini, (int)(q - ini));
    partes.Anyade(p);
    ini = q + 1;
  }
}

double Numero_Texto(const DString& t) { return t.atof_formula(); }

// The decimal sign is a dot whatever the locale, because from_chars ignores it. Blanks and a plus
// sign are skipped by hand since from_chars accepts neither. Text after the number is ignored, so
// "2.5m" gives 2.5, and text that holds no finite number gives 0.
double Numero_Punto(const std::string& s) {
  const char* b = s.c_str();
  const char* e = b + s.size();
  while (b < e && (*b == ' ' || *b == '\t')) b++;
  if (b < e && *b == '+') b++;
  double v = 0;
  std::from_chars(b, e, v);
  return std::isfinite(v) ? v : 0;
}

// ---- Elements ----

TElementoObj3D::TElementoObj3D(TObjeto3D* o, int n) : objeto(o) { Reserva_Puntos(n); }
TElementoObj3D::~TElementoObj3D() { delete[] puntos; }

void TElementoObj3D::Reserva_Puntos(int n) {
  delete[] puntos;
  // Pointer and count are reset before the allocation, so a count of zero or a failed new leaves
  // an empty element and no dangling pointer.
  puntos = nullptr;
  num_puntos_alloc = 0;
  if (n <= 0) return;
  puntos = new vector3D[n];
  for (int i = 0; i < n; i++) puntos[i] = vector3D(0, 0, 0);
  num_puntos_alloc = n;
}

// "-?d+(.d+)?" read as the formula reader reads a lone number; false for anything else.
static bool Numero_Simple(const char* a, const char* b, double& v) {
  const char* p = a;
  if (p < b && *p == '-') p++;
  const char* d = p;
  while (p < b && *p >= '0' && *p <= '9') p++;
  // Digits are required on both sides of a dot: ".5" stops here and "5." just below, and the
  // caller then falls back on the formula reader.
  if (p == d) return false;
  if (p < b && *p == '.') {
    const char* f = ++p;
    while (p < b && *p >= '0' && *p <= '9') p++;
    if (p == f) return false;
  }
  if (p != b) return false;
  return std::from_chars(a, b, v).ec == std::errc() && std::isfinite(v);
}

// The point is cleared first, so text that cannot be read, or that gives an infinite or NaN
// coordinate, ends as the origin and raises no error.
void TElementoObj3D::Lee_Punto(vector3D& p, const DString& texto) {
  p = vector3D(0, 0, 0);
  const char* s = texto.c_str();
  if (!s) return;
  // Points of plain numbers are most of a large file: read them without the formula reader.
  const int n = texto.strlen();
  // Seven characters is the shortest plain point, "[0,0,0]". A blank after a comma or a sum such
  // as "[1+2,0,0]" fails the quick test and goes to the formula reader.
  if (n >= 7 && s[0] == '[' && s[n - 1] == ']') {
    const char* c1 = std::strchr(s + 1, ',');
    const char* c2 = c1 ? std::strchr(c1 + 1, ',') : nullptr;
    double x, y, z;
    if (c2 && !std::strchr(c2 + 1, ',') && Numero_Simple(s + 1, c1, x) && Numero_Simple(c1 + 1, c2, y) &&
        Numero_Simple(c2 + 1, s + n - 1, z)) {
      p = vector3D(x, y, z);
      return;
    }
  }
  TLectorFormulas lector;
  vector3D v(0, 0, 0);
  if (lector.Lee_Vector(texto, v) && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) p = v;
}

// The order of the points decides which way the normal faces: (0,0,0), (1,0,0), (1,1,0) gives +z.
// At least three points must exist; later ones are not looked at.
static vector3D Normal_Unitaria(const vector3D* p) {
  vector3D n = Producto_Vectorial(p[1] - p[0], p[2] - p[1]);
  n.Normalizate();
  return n;
}

// A negative n counts as no points, in step with Reserva_Puntos, which allocates nothing for it.
TElementoPolygon3D::TElementoPolygon3D(TObjeto3D* o, int n) : TElementoObj3D(o, n), num_puntos(n < 0 ? 0 : n) {}
TElementoPolygon3D::~TElementoPolygon3D() { delete[] coords_textura; }

// Starts as the identity, so matriz_gl is valid even before anything is read.
TElementoPush::TElementoPush(TObjeto3D* o) : TElementoObj3D(o, 0) { TMatriz4().llena16f(matriz_gl); }

// Also counts the push on the object, which is what lets a later POP be checked. Call it once per
// element read, since a second call would count a second push.
void TElementoPush::SetPushMatrix(const TMatriz4& m) {
  m.llena16f(matriz_gl);
  if (objeto) objeto->pushes++;
}

void TElementoPushTurn::Lee(DString& texto, DString&) {
  Vector<DString> c;
  // The form is "axis|degrees": "[0,0,1]|90" is a quarter turn about z. No limit is passed to the
  // split, so an extra bar is an error and is not swallowed by the last part.
  if (Parte_Texto(texto, '|', -1, c) != 2) throw TXErrorObjeto3D("Error PUSHTURN command");
  vector3D eje;
  Lee_Punto(eje, c[0]);
  const double a = Numero_Texto(c[1]) * M_PI / 180.0;
  // A null axis turns nothing rather than filling the matrix with NaN.
  if (!eje.Normalizate() || !std::isfinite(a))
    SetPushMatrix(TMatriz4());
  else
    SetPushMatrix(TMatriz4Giro(eje, a));
}

void TElementoPushScale::Lee(DString& texto, DString&) {
  double s = Numero_Texto(texto);
  // The negated comparison also catches NaN. Zero, negative and non-finite scales become 1, which
  // keeps the object from collapsing or being mirrored.
  if (!(s >= 0.00001) || !std::isfinite(s)) s = 1;
  SetPushMatrix(TMatriz4Escala(s));
}

void TElementoPushTrans::Lee(DString& texto, DString&) {
  vector3D t;
  // An unreadable vector becomes a zero shift, but the push is still counted, so its matching POP
  // stays valid.
  Lee_Punto(t, texto);
  SetPushMatrix(TMatriz4Desp(t));
}

void TElementoPop::Lee(DString&, DString&) {
  // Pops can never outnumber the pushes read before them. Pushes still open at the end of the
  // reading remain in the count.
  if (!objeto || objeto->pushes <= 0) throw TXErrorObjeto3D("Error invalid POP command");
  objeto->pushes--;
}

void TElementoTriang3D::Lee(DString& texto, DString&) {
  Vector<DString> c;
  if (Parte_Texto(texto, ':', 3, c) < 3) throw TXErrorObjeto3D("More parameter needed in Triangle");
  for (int i = 0; i < 3; i++) Lee_Punto(puntos[i], c[i]);
  // Repeats the first corner to close the outline, which is why the constructor reserves four
  // entries for three corners.
  puntos[3] = puntos[0];
  normal = Normal_Unitaria(puntos);
}

void TElementoQuad3D::Lee(DString& texto, DString&) {
  Vector<DString> c;
  if (Parte_Texto(texto, ':', 4, c) < 4) throw TXErrorObjeto3D("Error reading Quad");
  for (int i = 0; i < 4; i++) Lee_Punto(puntos[i], c[i]);
  puntos[4] = puntos[0];
  // Only the first three corners set the normal, so a quad that is not flat takes the direction of
  // that half.
  normal = Normal_Unitaria(puntos);
}

void TElementoLinea::Lee(DString& texto, DString&) {
  Vector<DString> c;
  if (Parte_Texto(texto, ':', 2, c) < 2) throw TXErrorObjeto3D("Error reading LINE");
  Lee_Punto(puntos[0], c[0]);
  Lee_Punto(puntos[1], c[1]);
}

void TElementoCono3D::Lee(DString& texto, DString&) {
  Vector<DString> c;
  if (Parte_Texto(texto, ':', 4, c) < 4) throw TXErrorObjeto3D("Error reading Cone");
  Lee_Punto(puntos[0], c[0]);
  Lee_Punto(puntos[1], c[1]);
  // Two points come first, then two radii: "[0,0,0]:[0,0,5]:2:0" gives radio0 = 2 and radio1 = 0.
  radio0 = Numero_Texto(c[2]);
  radio1 = Numero_Texto(c[3]);
}

void TElementoCylinder3D::Lee(DString& texto, DString&) {
  Vector<DString> c;
  if (Parte_Texto(texto, ':', 3, c) < 3) throw TXErrorObjeto3D("Error reading Cylinder");
  Lee_Punto(puntos[0], c[0]);
  Lee_Punto(puntos[1], c[1]);
  // Equal radii make the cylinder a special cone, so the inherited painting and picking serve for
  // it unchanged.
  radio0 = radio1 = Numero_Texto(c[2]);
}

void TElementoElipsoide3D::Lee(DString& texto, DString&) {
  Vector<DString> c;
  if (Parte_Texto(texto, ':', 6, c) < 6) throw TXErrorObjeto3D("Error reading Elipsoid");
  Lee_Punto(puntos[0], c[0]);
  Lee_Punto(eje_1, c[1]);
  Lee_Punto(eje_2, c[2]);
  radio_a = Numero_Texto(c[3]);
  radio_b = Numero_Texto(c[4]);
  radio_c = Numero_Texto(c[5]);
}

void TElementoEsfera3D::Lee(DString& texto, DString&) {
  Vector<DString> c;
  if (Parte_Texto(texto, ':', 2, c) < 2) throw TXErrorObjeto3D("Error reading Sphere");
  Lee_Punto(puntos[0], c[0]);
  // Filling in equal radii and fixed axes lets the sphere use the ellipsoid's painting and
  // picking.
  radio_a = radio_b = radio_c = Numero_Texto(c[1]);
  eje_1 = vector3D(1, 0, 0);
  eje_2 = vector3D(0, 1, 0);
}

TElementoPrisma3D::TElementoPrisma3D(TObjeto3D* o) : TElementoObj3D(o, 8) {
  for (auto& n : normales_caras) n = vector3D(0, 0, 0);
}

void TElementoPrisma3D::Calcula_Caras(const vector3D& c, const vector3D& t) {
  const double hx = t.x / 2, hy = t.y / 2, hz = t.z / 2;
  // The four low-z corners go round in order, then the four high-z ones in the same order, so
  // corner i + 4 lies straight above corner i. Centre (0,0,0) with sizes (2,4,6) puts corner 6 at
  // (1,2,3).
  static const int signo[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  for (int i = 0; i < 8; i++) puntos[i] = c + vector3D(signo[i][0] * hx, signo[i][1] * hy, signo[i][2] * hz);
  static const double caras[6][3] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
  for (int i = 0; i < 6; i++) normales_caras[i] = vector3D(caras[i][0], caras[i][1], caras[i][2]);
}

void TElementoPrisma3D::Lee(DString& texto, DString&) {
  Vector<DString> c;
  if (Parte_Texto(texto, ':', 3, c) < 3) throw TXErrorObjeto3D("Error reading Prism");
  vector3D centro, t;
  Lee_Punto(centro, c[0]);
  Lee_Punto(t, c[1]);
  Calcula_Caras(centro, t);
}

void TElementoCubo3D::Lee(DString& texto, DString&) {
  Vector<DString> c;
  if (Parte_Texto(texto, ':', 3, c) < 3) throw TXErrorObjeto3D("Error reading CUBE");
  vector3D centro;
  Lee_Punto(centro, c[0]);
  const double a = Numero_Texto(c[1]);
  // The value is the full edge, so an edge of 2 puts each face 1 from the centre.
  Calcula_Caras(centro, vector3D(a, a, a));
}

void TElementoCircle::Lee(DString& texto, DString&) {
  Vector<DString> c;
  if (Parte_Texto(texto, ':', 3, c) < 3) throw TXErrorObjeto3D("Error reading CIRCLE");
  Lee_Punto(centro, c[0]);
  Lee_Punto(normal, c[1]);
  radio = Numero_Texto(c[2]);
  vector3D eje = normal;
  vector3D u = eje.Una_Perpendicular();
  // Only the copy is normalised; normal keeps the length written in the file. Without unit vectors
  // the ring would not have the given radius.
  const bool valido = eje.Normalizate() && u.Normalizate();
  u = u * radio;
  for (int j = 0; j < segmentos; j++) {
    const double a = j * 2 * M_PI / segmentos;
    // A null axis leaves every point at the centre.
    puntos[j] = valido ? centro + TMatriz4Giro(eje, a) * u : centro;
  }
  // Closes the ring by repeating the first point. This index, the arrays of 17 entries and
  // segmentos = 16 depend on each other and must change together.
  puntos[16] = puntos[0];
  for (auto& t : coords_textura) t = vector2D(0, 0);
  // Coordinates are in pixels, not 0 to 1: a texture 128 wide gives h = 64, with point 0 at
  // (128,64) and point 4 at (64,128). The texture must be assigned before this reading, or the
  // coordinates stay zero.
  if (textura) {
    const int h = textura->Size() / 2;
    for (int j = 0; j < segmentos; j++) {
      const double a = j * 2 * M_PI / segmentos;
      coords_textura[j] = vector2D(h * std::cos(a) + h, h * std::sin(a) + h);
    }
    coords_textura[16] = coords_textura[0];
  }
}

// ---- Textures ----

TTextura3Di::~TTextura3Di() { delete imagen; }

static bool Lado_Textura(int n) { return n == 32 || n == 64 || n == 128 || n == 256 || n == 512 || n == 1024; }
static const char* const ErrorTamanyoTextura =
    "Texture images must measure 2^n x 2^m:  example 128x128, 256x1024, etc..";

bool TTextura3Di::Lee(const TStringNomFitx& nombre, DString& error) {
  nom_fitx = nombre;
  delete imagen;
  imagen = nullptr;
  // Refuse a wrong size from the header, before a large image is decoded for nothing.
  int w = 0, h = 0, bits = 0;
  // The height is taken as a magnitude because bitmaps stored top-down have a negative one. When
  // the header cannot be read this test is passed over, and the one after decoding decides.
  if (TDibIGformat::Lee_Cabecera_File(nombre.c_str(), w, h, bits) && (!Lado_Textura(w) || !Lado_Textura(std::abs(h)))) {
    error = ErrorTamanyoTextura;
    return false;
  }
  // The name comes from the object file: no maps or elevation grids (which can be huge) as
  // pictures, and no download (Lee2 reads the file itself only).
  static const char* const NoImagenes[] = {"rmap", "cdem", "rtmap", "rmapf", "rmapt", "rtile", "dem9"};
  for (const char* e : NoImagenes)
    if (nombre.es_extension(e)) {
      error = "Format unknown: ";
      error << nombre;
      return false;
    }
  TDibIGformat* img = new TDibIGformat;
  if (!img->Lee2(nombre.c_str(), error, nullptr, nullptr)) {
    delete img;
    return false;
  }
  if (!Lado_Textura(img->Width()) || !Lado_Textura(img->AbsHeight())) {
    delete img;
    error = ErrorTamanyoTextura;
    return false;
  }
  // Only an image that passed every test is kept; after a failure imagen stays null, because the
  // previous one was released at the start.
  imagen = img;
  return true;
}

void TTextura3Di::CambiaBMP32alpha() {
  if (imagen && imagen->Bits_Per_Pixel() == 24) imagen->ConvertDIB_Bits(32, -1);
}

void TTextura3Di::CargaTextura(IDCOpenGL& dc) {
  if (!imagen) return;
  // Taken before the conversion, so CreaTextura is told the source depth even when a palette image
  // has become 24-bit.
  const int b = imagen->Bits_Per_Pixel();
  if (b <= 8) imagen->ConvertDIB_Bits(24, -1);
  DString err;
  dc.CreaTextura(*imagen, TRectIG(), textura_gl, b, err, parametro);
  delete imagen;
  // A null image makes later calls return at once, and Size then answers from the width held in
  // textura_gl.
  imagen = nullptr;
  textura_gl.flipV = invertir_v;
}

int TTextura3Di::Size() const { return imagen ? imagen->Width() : textura_gl.width; }

bool TTexturas3Di::ActivaTexturaBMP(const char* nombre, const TStringNomFitx& nom_objeto, bool blended, int parametro,
                                    bool invertir, DString& error) {
  // Object files written on other systems name their pictures with "\".
  TStringNomFitx n(nombre ? nombre : "");
  n.Set_dir_carac_linux();
  n.Set_Path_del_Fitx(nom_objeto);
  // A picture already listed is shared and not read again. It keeps the blended, parametro and
  // invertir of its first use, whatever this call passes.
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i) && lista[i].nom_fitx == n) {
      activa = i;
      return true;
    }
  TTextura3Di* t = new TTextura3Di;
  if (!t->Lee(n, error)) {
    delete t;
    // After a failure no texture is active, so TextActivada gives null and not the picture chosen
    // before.
    activa = -1;
    return false;
  }
  t->textura_gl.blended = blended;
  t->parametro = parametro;
  t->invertir_v = invertir;
  // Must happen while the image is still held, since CargaTextura releases it.
  if (blended) t->CambiaBMP32alpha();
  activa = lista.Anyade(*t);
  return true;
}

TTextura3Di* TTexturas3Di::TextActivada() { return (activa >= 0 && lista.Existe(activa)) ? &lista[activa] : nullptr; }

// ---- The object ----

TObjeto3D::TObjeto3D()
    : VectorP<TElementoObj3D>(100, 100), defines(new TDefines3Di), texturas(new TTexturas3Di) {}

TObjeto3D::~TObjeto3D() {
  // Elements go first because they hold borrowed pointers to the textures deleted below.
  Vacia();
  delete matriz;
  delete lista_gl;
  delete defines;
  delete texturas;
  delete icono2d;
}

void TObjeto3D::Libera_Lista_GL() {
  delete lista_gl;
  // Cleared so that another call, or the destructor, does not delete the list twice.
  lista_gl = nullptr;
}

void TObjeto3D::Vacia_Para_Leer() {
  Vacia();
  texturas->Vacia();
  defines->Vacia();
  Libera_Lista_GL();
  escala = 1.0;
  pushes = 0;
  // Restarts the count measured against MaxPuntosBarridos, so one reading does not use up the next
  // one's allowance.
  puntos_barridos = 0;
}

bool TObjeto3D::Lee(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) {
  const DString ext = nombre.extension();
  bool ok;
  // Extensions match without regard to case, so "PLANE.3DI" is accepted.
  if (ext.Strcmpi("3di") == 0)
    ok = Lee_3DI(nombre, error, monitor);
  else if (ext.Strcmpi("wrl") == 0)
    ok = Lee_WRL(nombre, error, monitor);
  else if (ext.Strcmpi("kml") == 0)
    ok = Lee_KML(nombre, error, monitor);
  else {
    error = "Format unknown: ";
    error << nombre;
    return false;
  }
  if (!ok) return false;
  TObjeto3Dmatrix* m = new TObjeto3Dmatrix;
  // Having no companion file is normal and does not fail the reading. A matrix already held is
  // replaced only when the new file opens.
  if (m->Lee(nombre)) {
    delete matriz;
    matriz = m;
  } else {
    delete m;
  }
  return true;
}

TDibIGyMask* TObjeto3D::GetIcon2D() {
  if (icono2d) return icono2d;
  DString nombre(nom_fitx);
  nombre << ".bmp";
  TDibIGyMask* i = new TDibIGyMask;
  DString error;
  // A failure is not remembered, so the next call tries the file again; a success is kept in
  // icono2d and remains owned by the object.
  if (!nom_fitx.strlen() || !i->Lee(nombre.c_str(), error)) {
    delete i;
    return nullptr;
  }
  icono2d = i;
  return icono2d;
}

// Passes the caller's totals to each texture in turn, so one structure can gather several objects.
void TObjeto3D::IncreInfoEstado(TEstadoTexturas& e) const {
  for (int i = 0; i < texturas->lista.Numero(); i++)
    if (texturas->lista.Existe(i)) texturas->lista[i].textura_gl.IncreInfoEstado(e);
}
