/*
 * Loads elevation grids of 16-bit heights, answers height queries on them and writes them, or a
 * cut-out, back to disk. Lee and LeeSinAlturas choose a reader by file name; it fills size, cell
 * and corners first, then projection and datum, then the extent that needs both, and the heights
 * last. Rows run from the top edge y0 down to y1, and an empty alturas stands for a grid without
 * heights. Queries turn a coordinate into fractional columns and rows counted from the outer top
 * left corner, then blend the cells around it.
 */
#include "MotorVarno/raster/dem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/mapas/mapas_dll.h"

namespace {

// The error text names the file; always false.
bool Falla_Fichero(DString& error, const char* texto, const TStringNomFitx& fichero) {
  error = texto;
  error << fichero.c_str();
  return false;
}

// Opens a file for binary reading at its start and tells its size.
bool Abre_Lectura(const TStringNomFitx& fichero, std::ifstream& f, long long& tam) {
  f.open(fichero.c_str(), std::ios::binary);
  if (!f) return false;
  f.seekg(0, std::ios::end);
  tam = (long long)f.tellg();
  f.seekg(0);
  return tam >= 0;
}

// Written in place of a datum name, followed by the number, when the datum is not in the table.
// Lee_Cabecera_Binario refuses a header whose datum starts with it.
const char* const kDatumDesconocido = "ErrorDatumUnknown-";

// The cast to unsigned char matters: toupper has no defined result for a negative char, which is
// what an accented letter can be.
std::string Mayusculas(std::string s) {
  for (char& c : s) c = (char)std::toupper((unsigned char)c);
  return s;
}

// An empty file still gives true, with an empty text; it is the header parser that then refuses it
// for want of rows and columns.
bool Lee_Todo(const std::string& nombre, std::string& texto) {
  std::ifstream f(nombre, std::ios::binary);
  if (!f) return false;
  std::ostringstream o;
  o << f.rdbuf();
  texto = o.str();
  return true;
}

// Writes under "name.$$$" and replaces the name only when everything was written, so a
// failed save leaves the previous file as it was.
bool Guarda_Seguro(const std::string& nombre, const std::string& bytes, DString& error) {
  std::string temporal = nombre + ".$$$";
  {
    // The inner block ends the stream's life, so the file is closed before it is renamed.
    std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
    if (f) f.write(bytes.data(), (std::streamsize)bytes.size());
    if (!f || !f.good()) {
      f.close();
      std::remove(temporal.c_str());
      error = "The file cannot be written: ";
      error << nombre.c_str();
      return false;
    }
  }
  if (std::rename(temporal.c_str(), nombre.c_str()) != 0) {
    std::remove(temporal.c_str());
    error = "The file cannot be written: ";
    error << nombre.c_str();
    return false;
  }
  return true;
}

// A companion file beside the grid's file with another extension, whatever its letter case.
bool Companero(const TStringNomFitx& fichero, const char* ext, TStringNomFitx& hallado) {
  // When nothing is found, hallado still gets the name that was tried, so that the callers' error
  // messages can show it.
  TStringNomFitx f(fichero);
  f.Cambia_Ext(ext);
  if (Busca_Archivo_Sin_Caja(f, hallado)) return true;
  hallado = f;
  return false;
}

// Twelve significant digits, enough for cell sizes in degrees: 1/3600 is written as
// 0.000277777777778.
std::string Texto_Num(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.12g", v);
  return b;
}

}  // namespace

Tdem::Tdem(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_DEM, padre) {}

Tdem::~Tdem() = default;

bool Tdem::operator<(const Tdem& o) const { return std::strcmp(nombre.c_str(), o.nombre.c_str()) < 0; }

// Gate that every reader passes before it allocates heights or works out an extent. It bounds both
// sides by LadoMaximo and refuses cells of zero or negative size, which later divisions rely on.
bool Tdem::Verifica(DString& error) const {
  bool ok = columnas > 0 && filas > 0 && columnas <= LadoMaximo && filas <= LadoMaximo &&
            std::isfinite(celda_x) && std::isfinite(celda_y) && celda_x > 0 && celda_y > 0 &&
            std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
  if (!ok) {
    error = "Wrong DEM header: ";
    error << nombre.c_str();
  }
  return ok;
}

// The plane's y grows upwards, so top holds the larger value, y0, and bottom the smaller, y1.
bool Tdem::Get_Extension_Proy(TRectIGd& r) const {
  if (columnas <= 0 || filas <= 0) return false;
  r.left = x0;
  r.right = x1;
  r.top = y0;
  r.bottom = y1;
  return true;
}

bool Tdem::Plano_a_Coords(double x, double y, TPuntoCoord& p) const {
  return proyeccion.Proyeccion_a_Coords(vector2D(x, y), p, datum) && p.Rellenado();
}

// Position in cells from the outer top left corner, not from the first cell's centre: with x0 =
// 100 and cells of 10, x = 125 gives col 2.5, the centre of column 2. Rows count downwards, hence
// y0 - v.y. The result may lie outside the grid; callers check the range themselves.
bool Tdem::Posicion_Celda(const TPuntoCoord& p, double& col, double& fila) const {
  if (proyeccion.Es_NULL() || !p.Rellenado() || celda_x <= 0 || celda_y <= 0) return false;
  vector2D v;
  if (!proyeccion.Coords_a_Proyeccion(p, v, datum)) return false;
  col = (v.x - x0) / celda_x;
  fila = (y0 - v.y) / celda_y;
  return std::isfinite(col) && std::isfinite(fila);
}

// The far edges count as inside, so c may equal columnas although the last cell is columnas - 1.
bool Tdem::Punto_Pertenece(const TPuntoCoord& p, bool, bool) const {
  double c, f;
  if (!Posicion_Celda(p, c, f)) return false;
  return c >= 0 && f >= 0 && c <= columnas && f <= filas;
}

// Whole-cell lookup that accepts any index: outside the grid, without heights or on a cell holding
// sin_dato it gives SinAltura, so the interpolation can ask for neighbours without checking bounds
// first.
float Tdem::Celda(int col, int fila) const {
  if (col < 0 || fila < 0 || col >= columnas || fila >= filas || alturas.empty()) return SinAltura;
  int16_t v = alturas[(size_t)fila * (size_t)columnas + (size_t)col];
  if (v == sin_dato) return SinAltura;
  return v;
}

// Gives no height while alturas_pendientes is set, even if the array already has its size.
bool Tdem::Altura(const TPuntoCoord& p, float& altura) const {
  if (alturas.empty() || alturas_pendientes) return false;
  double c, f;
  if (!Posicion_Celda(p, c, f)) return false;
  return Altura_Celda(c, f, 0, altura);
}

// Takes c and f in the units of Posicion_Celda. Algorithm 1 returns the cell that contains the
// point; any other value blends up to four cells by distance to their centres. altura is left
// untouched when the result is false.
bool Tdem::Altura_Celda(double c, double f, EAlgoritmoAlt algoritmo, float& altura) const {
  if (alturas.empty()) return false;
  if (!(c >= 0 && f >= 0 && c <= columnas && f <= filas)) return false;
  if (algoritmo == 1) {
    // A point on the far edge, c == columnas, is taken back into the last cell.
    float v = Celda(std::min((int)c, columnas - 1), std::min((int)f, filas - 1));
    if (v <= SinAltura) return false;
    altura = v;
    return true;
  }
  // Between cell centres; a point on a centre takes that cell's value exactly.
  double cx = std::min(std::max(c - 0.5, 0.0), (double)columnas - 1);
  // Centres sit at half cells, so 0.5 comes off first: c = 2.75 gives cx = 2.25, which is 0.75 of
  // column 2 plus 0.25 of column 3. The clamp makes the outer half cell of the grid repeat the
  // border cell's value instead of reaching outside.
  double cy = std::min(std::max(f - 0.5, 0.0), (double)filas - 1);
  int i = (int)std::floor(cx), j = (int)std::floor(cy);
  double fx = cx - i, fy = cy - j;
  const double eps = 1e-3;
  // Fractions within a thousandth of a centre snap to it. The neighbour's weight becomes exactly 0
  // and the loop skips it, so a hole beside an exact centre does not count as a hole for that
  // point.
  if (fx < eps) fx = 0;
  if (fx > 1 - eps) i++, fx = 0;
  if (fy < eps) fy = 0;
  if (fy > 1 - eps) j++, fy = 0;
  double suma = 0, pesos = 0;
  bool hueco = false;
  for (int dj = 0; dj < 2; dj++)
    for (int di = 0; di < 2; di++) {
      double w = (di ? fx : 1 - fx) * (dj ? fy : 1 - fy);
      // Skipping zero weights also keeps the last column and row from asking for a cell beyond the
      // grid, which would read as a hole.
      if (w <= 0) continue;
      float v = Celda(i + di, j + dj);
      if (v <= SinAltura) {
        hueco = true;
        continue;
      }
      suma += w * v;
      pesos += w;
    }
  if (hueco) {
    // Next to a hole the nearest cell answers alone.
    float v = Celda((int)std::floor(c), (int)std::floor(f));
    if (v <= SinAltura) return false;
    altura = v;
    return true;
  }
  if (pesos <= 0) return false;
  altura = (float)(suma / pesos);
  return true;
}

// Height from projected coordinates, for callers that have already converted the point. The range
// test comes before the pending test, so a point outside gives fuera and does not ask for heights
// to be loaded. falta is set to 1 when heights are pending but not cleared otherwise; the caller
// starts it at 0.
float Tdem::Calcula_Altura_Proy(const vector3D& v, EAlgoritmoAlt algoritmo, float fuera, int, int* falta,
                                TBlockerCelda*) const {
  if (celda_x <= 0 || celda_y <= 0) return fuera;
  double c = (v.x - x0) / celda_x, f = (y0 - v.y) / celda_y;
  if (!(c >= 0 && f >= 0 && c <= columnas && f <= filas)) return fuera;
  if (alturas_pendientes) {
    if (falta) *falta = 1;
    return NoCargada;
  }
  float h;
  return Altura_Celda(c, f, algoritmo, h) ? h : fuera;
}

// Converts the point and delegates to Calcula_Altura_Proy. pendientes is added to, not set, so one
// counter can run over many points; while heights are pending the return value is NoCargada rather
// than defecto.
float Tdem::Calcula_Altura_Punto(const TPuntoCoord& p, EAlgoritmoAlt algoritmo, float defecto,
                                 int* pendientes) const {
  vector2D v;
  if (proyeccion.Es_NULL() || !p.Rellenado() || !proyeccion.Coords_a_Proyeccion(p, v, datum)) return defecto;
  int falta = 0;
  float h = Calcula_Altura_Proy(vector3D(v.x, v.y, 0), algoritmo, defecto, 0, &falta, nullptr);
  if (falta && pendientes) (*pendientes)++;
  return h;
}

// Needs the corners, cell size, projection and datum already in place, so readers call it after
// all of them. Points that cannot be converted are left out; if none can, the extent stays empty
// and the mean cell size keeps its starting value of 5000.
void Tdem::Calcula_Extension() {
  extension.Vacia();
  tamanyo_celda_medio = 5000;
  // The outline's corners and edge midpoints: a curved projection bulges between corners.
  for (int i = 0; i <= 2; i++)
    for (int j = 0; j <= 2; j++) {
      TPuntoCoord p;
      if (Plano_a_Coords(x0 + (x1 - x0) * i / 2, y0 + (y1 - y0) * j / 2, p)) {
        // The first good point starts the rectangle and the later ones stretch it.
        if (!extension.lleno) extension = TRectCoord(p, p);
        else extension.Incrementa(p, 0, false);
      }
    }
  double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  TPuntoCoord c, a, b;
  // Mean cell size measured on the ground at the centre of the grid: the distance to the point one
  // cell to the right and to the one a cell up, averaged.
  if (Plano_a_Coords(cx, cy, c) && Plano_a_Coords(cx + celda_x, cy, a) && Plano_a_Coords(cx, cy + celda_y, b)) {
    double m = (Distancia(c, a, DIST_CIRCULO_MAXIMO) + Distancia(c, b, DIST_CIRCULO_MAXIMO)) / 2;
    if (m > 0 && std::isfinite(m)) tamanyo_celda_medio = (float)m;
  }
}

// Same choice of reader as Lee, but it stops once header, projection and extent are known, which
// is what the map index asks for.
bool Tdem::LeeSinAlturas(const TStringNomFitx& fichero, DString& error) {
  if (fichero.es_extension("cdem")) return Lee_CDEM(fichero, false, error);
  if (Es_Fichero_PlugIn(fichero)) return Lee_DEM_PlugIn(fichero, false, error, nullptr);
  return Lee_HDR(fichero, false, error);
}

// The order of the tests decides: the own format first, then plug-ins, and any other extension
// falls to the HDR reader, which looks for companion files by changing the extension.
bool Tdem::Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  if (fichero.es_extension("cdem")) return Lee_CDEM(fichero, true, error);
  if (Es_Fichero_PlugIn(fichero)) return Lee_DEM_PlugIn(fichero, true, error, monitor);
  return Lee_HDR(fichero, true, error);
}

bool Tdem::Es_Fichero_PlugIn(const TStringNomFitx& fichero) {
  // The own formats stay ours even when a plug-in declares them too.
  if (fichero.es_extension("cdem") || fichero.es_extension("hdr") || fichero.es_extension("bil")) return false;
  return ListaMapasPlugIn.EsFicheroDEMf(fichero);
}

// Accepts any file of the set: the header, heights and projection are found by swapping the
// extension. Header first, since Pon_Proyeccion judges the corners that it sets.
bool Tdem::Lee_HDR(const TStringNomFitx& fichero, bool con_alturas, DString& error) {
  alturas.clear();
  nombre = fichero.c_str();
  TStringNomFitx hdr;
  if (fichero.es_extension("hdr")) hdr = fichero;
  else Companero(fichero, "hdr", hdr);
  std::string texto;
  if (!Lee_Todo(hdr.c_str(), texto)) {
    error = "The file cannot be opened: ";
    error << hdr.c_str();
    return false;
  }
  TFormatoBIL formato;
  if (!Lee_Cabecera_HDR(texto, hdr.c_str(), formato, error)) return false;

  // The projection file; without one a grid that fits in degrees is taken as WGS 84.
  TStringNomFitx prj;
  DString e;
  int d = -1;
  proyeccion.Vacia();
  // Companero comes first and fills prj even when it finds nothing, so the name is ready for the
  // error message of Pon_Proyeccion.
  const bool con_prj = Companero(fichero, "prj", prj) && proyeccion.Lee_PRJ(prj, e, d) && !proyeccion.Es_NULL();
  if (!Pon_Proyeccion(con_prj, d, prj.c_str(), e, error)) return false;
  // Without heights the .bil file is not even looked for.
  if (!con_alturas) return true;
  return Lee_BIL(fichero, formato, error);
}

// Relies on columnas, filas and formato from a header already read. On failure alturas is left
// empty, which the rest of the class takes as having no heights.
bool Tdem::Lee_BIL(const TStringNomFitx& fichero, const TFormatoBIL& formato, DString& error) {
  TStringNomFitx bil;
  if (!Companero(fichero, "bil", bil)) {
    error = "The heights file cannot be opened: ";
    error << bil.c_str();
    return false;
  }
  std::ifstream f(bil.c_str(), std::ios::binary);
  f.seekg(0, std::ios::end);
  // A file that does not open gives -1 and ends in the same error as a short one.
  long long tam = f ? (long long)f.tellg() : -1;
  // Sizes from the header against the file before anything is allocated.
  if (tam < 0 || formato.Necesario(columnas, filas) > tam) {
    error = "The heights file is shorter than its header says: ";
    error << bil.c_str();
    return false;
  }
  alturas.resize((size_t)filas * (size_t)columnas);
  std::vector<unsigned char> buf((size_t)columnas * 2);
  for (int r = 0; r < filas; r++) {
    // Each row is sought on its own because rows may be longer than their heights, through padding
    // or further bands. With 100 columns and fila_bytes 256, row 3 starts 768 bytes after skip and
    // 200 bytes are read.
    f.seekg(formato.skip + (long long)r * formato.fila_bytes);
    if (!f.read((char*)buf.data(), (std::streamsize)buf.size())) {
      // Heights read so far are dropped, or a half-filled grid would pass for a loaded one.
      alturas.clear();
      error = "Error reading the heights file: ";
      error << bil.c_str();
      return false;
    }
    Decodifica_Fila(buf.data(), formato, r);
  }
  return true;
}

// Reads HDR/BIL or ASCII grids whose projection may be unknown. Unlike Lee_HDR it does not assume
// WGS 84 degrees: with no projection it still returns true, sets falta_proyeccion and leaves the
// extent empty, so the caller has to supply a projection and have the extent calculated.
bool Tdem::Importa_DEM(const TStringNomFitx& fichero, const TProyeccion* proyeccion_dada, bool& falta_proyeccion,
                       int32_t datum_dado, DString& error, TMonitorProc* monitor) {
  falta_proyeccion = false;
  alturas.clear();
  nombre = fichero.c_str();
  proyeccion.Vacia();
  datum = -1;
  extension.Vacia();
  const bool hdr = fichero.es_extension("hdr") || fichero.es_extension("bil");
  TFormatoBIL formato;
  if (hdr) {
    TStringNomFitx cab;
    if (fichero.es_extension("hdr")) cab = fichero;
    else Companero(fichero, "hdr", cab);
    std::string texto;
    if (!Lee_Todo(cab.c_str(), texto)) {
      error = "The file cannot be opened: ";
      error << cab.c_str();
      return false;
    }
    if (!Lee_Cabecera_HDR(texto, cab.c_str(), formato, error)) return false;
  } else if (!Lee_ASC(fichero, error, monitor)) {
    // Lee_ASC sizes the array before parsing the values, so a bad value or a cancel leaves it
    // partly filled.
    alturas.clear();
    return false;
  }

  // The projection asked for wins over the file's own; without either the caller asks.
  TStringNomFitx prj;
  DString e;
  int d = -1;
  if (proyeccion_dada && !proyeccion_dada->Es_NULL()) {
    proyeccion = *proyeccion_dada;
    datum = datum_dado;
    // A datum that is not in the table is replaced by WGS 84, or by number 0 if that name is
    // missing too.
    if (!Datums.Existe(datum)) datum = std::max(0, Datums.Obten_Datum_Str("WGS 84"));
  } else if (Companero(fichero, "prj", prj) && proyeccion.Lee_PRJ(prj, e, d) && !proyeccion.Es_NULL()) {
    datum = d;
  } else {
    proyeccion.Vacia();
    falta_proyeccion = true;
  }
  if (!proyeccion.Es_NULL()) Calcula_Extension();
  // BIL heights come last, after the header and projection; an ASCII grid already has its own by
  // now.
  if (hdr && !Lee_BIL(fichero, formato, error)) return false;
  return true;
}

namespace {

// A fixed set of characters, so that the split into values does not depend on the locale as
// isspace does.
bool Espacio(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// A number that fills its whole word.
bool Numero_Palabra(const std::string& w, double& v) {
  // strtod stops at the first character it cannot use, so "12abc" fails the end test; words such
  // as "inf" and "nan" parse but fail isfinite.
  if (w.empty()) return false;
  char* fin = nullptr;
  v = std::strtod(w.c_str(), &fin);
  return fin && *fin == 0 && std::isfinite(v);
}

}  // namespace

// Takes the whole file into memory, reads the header line by line and then the values as one
// stream of words, so a grid row need not match a text line. Sets no projection. A false return
// may leave alturas partly filled; the caller clears it.
bool Tdem::Lee_ASC(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  auto falla = [&](const char* texto) { return Falla_Fichero(error, texto, fichero); };
  std::ifstream f;
  long long tam = 0;
  if (!Abre_Lectura(fichero, f, tam)) return falla("The file cannot be opened: ");
  if (tam <= 0) return falla("Not an ArcView ASCII grid: ");
  std::string texto((size_t)tam, '\0');
  if (!f.read(&texto[0], (std::streamsize)tam)) return falla("Error reading the file: ");

  // Header lines of "key value" up to the first line that starts with a number.
  size_t pos = 0;
  // The -1 marks a missing row or column count and fails the test after the loop.
  double ncols = -1, nrows = -1, x = 0, y = 0, celda = 0, dx = 0, dy = 0, nodata = 0;
  bool con_x = false, con_y = false, x_centro = false, y_centro = false, con_celda = false, con_dx = false,
       con_dy = false, con_nodata = false;
  while (pos < texto.size()) {
    size_t fin = texto.find('\n', pos);
    if (fin == std::string::npos) fin = texto.size();
    std::istringstream w(texto.substr(pos, fin - pos));
    std::string clave, valor, resto;
    if (!(w >> clave)) {
      pos = fin + 1;
      continue;
    }
    const char c0 = clave[0];
    // pos stays at the start of this line, so the value loop reads its first number again.
    if ((c0 >= '0' && c0 <= '9') || c0 == '-' || c0 == '+' || c0 == '.') break;
    double v = 0;
    // Exactly two words are allowed, and the second must be a number in full.
    if (!(w >> valor) || (w >> resto) || !Numero_Palabra(valor, v)) return falla("Wrong ASCII grid header: ");
    clave = Mayusculas(clave);
    if (clave == "NCOLS") ncols = v;
    else if (clave == "NROWS") nrows = v;
    else if (clave == "XLLCORNER") x = v, con_x = true, x_centro = false;
    else if (clave == "XLLCENTER") x = v, con_x = true, x_centro = true;
    else if (clave == "YLLCORNER") y = v, con_y = true, y_centro = false;
    else if (clave == "YLLCENTER") y = v, con_y = true, y_centro = true;
    else if (clave == "CELLSIZE") celda = v, con_celda = true;
    else if (clave == "DX") dx = v, con_dx = true;
    else if (clave == "DY") dy = v, con_dy = true;
    else if (clave == "NODATA_VALUE") nodata = v, con_nodata = true;
    else return falla("Wrong ASCII grid header: ");
    pos = fin + 1;
  }
  // The counts are tested as doubles before the cast, so fractions and sizes out of range are
  // refused. Both corner coordinates are required, and either CELLSIZE or DX with DY; CELLSIZE
  // wins if all are given.
  if (ncols < 1 || nrows < 1 || ncols > LadoMaximo || nrows > LadoMaximo || ncols != std::floor(ncols) ||
      nrows != std::floor(nrows) || !con_x || !con_y || !(con_celda || (con_dx && con_dy)))
    return falla("Not an ArcView ASCII grid: ");
  columnas = (int32_t)ncols;
  filas = (int32_t)nrows;
  celda_x = con_celda ? celda : dx;
  celda_y = con_celda ? celda : dy;
  if (!(celda_x > 0) || !(celda_y > 0)) return falla("Wrong ASCII grid header: ");
  // The outer edges of the grid: a centre lies half a cell inside its edge.
  x0 = x_centro ? x - celda_x / 2 : x;
  y1 = y_centro ? y - celda_y / 2 : y;
  // The file gives the lower left corner, so the top edge is found by adding the height of all
  // rows.
  y0 = y1 + celda_y * filas;
  x1 = x0 + celda_x * columnas;
  if (!Verifica(error)) return false;

  // Each value takes a digit and a separator at least: a short file is refused before any
  // height is allocated.
  const long long celdas = (long long)columnas * (long long)filas;
  // pos can be one past the end when the last header line has no line break, hence the min.
  const long long quedan = (long long)texto.size() - (long long)std::min(pos, texto.size());
  // The last value needs no separator, hence the + 1: three cells fit in the 5 bytes of "1 2 3",
  // while 4 bytes allow two at most.
  if (celdas > (quedan + 1) / 2) return falla("The ASCII grid is shorter than its header says: ");

  sin_dato = -32768;
  // A no-data value that 16 bits cannot hold, or with a fraction, is replaced by -32768: -9999 is
  // kept, -99999 is not.
  if (con_nodata && nodata == std::floor(nodata) && nodata >= -32768 && nodata <= 32767) sin_dato = (int32_t)nodata;
  if (monitor) monitor->Start(filas);
  alturas.resize((size_t)celdas);
  // The string's closing zero stops strtod at the end of the text.
  const char* p = texto.c_str() + pos;
  const char* fin_texto = texto.c_str() + texto.size();
  for (int r = 0; r < filas; r++) {
    int16_t* fila = &alturas[(size_t)r * (size_t)columnas];
    for (int c = 0; c < columnas; c++) {
      while (p < fin_texto && Espacio(*p)) p++;
      if (p >= fin_texto) return falla("The ASCII grid is shorter than its header says: ");
      char* fin = nullptr;
      const double v = std::strtod(p, &fin);
      // A value has to end at a space or at the end of the text, so "12x" is refused. Infinity
      // gets through and is cut to the 16-bit limits below.
      if (fin == p || (fin < fin_texto && !Espacio(*fin)) || std::isnan(v))
        return falla("Wrong value in the ASCII grid: ");
      p = fin;
      // Compared before rounding and cutting: a no-data value of 99999 becomes the hole value,
      // where the cut would turn it into a height of 32767. Other values round to the nearest
      // metre, 12.6 to 13.
      if (con_nodata && v == nodata) fila[c] = (int16_t)sin_dato;
      else fila[c] = (int16_t)std::lround(std::max(-32768.0, std::min(32767.0, v)));
    }
    if (monitor && !monitor->Incre()) {
      error = "Cancelled";
      return false;
    }
  }
  return true;
}

// Shared by .hdr files and plug-in headers. Keys may come in any order and unknown ones are passed
// over, so the corners are worked out after the loop, once cell size and row count are final.
// Fills the size, cell and corner fields and sin_dato of this grid, and in formato how the heights
// are stored.
bool Tdem::Lee_Cabecera_HDR(const std::string& texto, const char* origen, TFormatoBIL& formato, DString& error) {
  if (texto.size() > 64 * 1024) {
    error = "Not a DEM header: ";
    error << origen;
    return false;
  }
  std::istringstream lineas(texto);
  std::string linea;
  bool con_ul = false, con_ll_esquina = false, con_ll_centro = false;
  int nbits = 16, nbandas = 1;
  long long fila_bytes = -1;
  double ulx = 0, uly = 0, llx = 0, lly = 0, xdim = 1, ydim = 1;
  bool con_filas = false, con_columnas = false;
  std::string disposicion = "BIL";
  // Starts from defaults, so a second read does not inherit anything from an earlier header.
  formato = TFormatoBIL();
  sin_dato = -32768;
  while (std::getline(lineas, linea)) {
    std::istringstream w(linea);
    std::string clave, valor;
    if (!(w >> clave >> valor)) continue;
    clave = Mayusculas(clave);
    // Text that is not a number gives 0 here; keys with words as values use valor instead.
    double v = std::strtod(valor.c_str(), nullptr);
    if (clave == "BYTEORDER") formato.motorola = Mayusculas(valor)[0] == 'M';
    else if (clave == "LAYOUT") disposicion = Mayusculas(valor);
    else if (clave == "NROWS") filas = (int32_t)std::max(-1.0, std::min(v, 1e9)), con_filas = true;
    else if (clave == "NCOLS") columnas = (int32_t)std::max(-1.0, std::min(v, 1e9)), con_columnas = true;
    else if (clave == "NBANDS") nbandas = (int)std::max(-1.0, std::min(v, 1e6));
    else if (clave == "NBITS") nbits = (int)std::max(-1.0, std::min(v, 1e6));
    else if (clave == "TOTALROWBYTES") fila_bytes = (long long)std::max(-1.0, std::min(v, 1e12));
    else if (clave == "SKIPBYTES") formato.skip = (long long)std::max(0.0, std::min(v, 1e15));
    else if (clave == "PIXELTYPE") formato.sin_signo = Mayusculas(valor) == "UNSIGNEDINT";
    else if (clave == "ULXMAP") ulx = v, con_ul = true;
    else if (clave == "ULYMAP") uly = v, con_ul = true;
    else if (clave == "XDIM") xdim = v;
    else if (clave == "YDIM") ydim = v;
    else if (clave == "CELLSIZE") xdim = ydim = v;
    else if (clave == "XLLCORNER") llx = v, con_ll_esquina = true;
    else if (clave == "YLLCORNER") lly = v, con_ll_esquina = true;
    else if (clave == "XLLCENTER") llx = v, con_ll_centro = true;
    else if (clave == "YLLCENTER") lly = v, con_ll_centro = true;
    else if (clave == "NODATA" || clave == "NODATA_VALUE") sin_dato = (int32_t)std::lround(std::max(-1e9, std::min(v, 1e9)));
  }
  // Several bands are accepted in BIL layout, where each line starts with the whole first band;
  // that band is the one read as heights.
  if (!con_filas || !con_columnas || nbits != 16 || nbandas < 1 || (nbandas > 1 && disposicion != "BIL")) {
    error = "Only 16-bit BIL DEM files are supported: ";
    error << origen;
    return false;
  }
  celda_x = xdim;
  celda_y = ydim;
  if (con_ul) {
    // ULXMAP and ULYMAP give the centre of the top left cell, the corner fields its outer edge:
    // with 100, 200 and cells of 10 the corner is 95, 205. They win over the lower left keys.
    x0 = ulx - xdim / 2;
    y0 = uly + ydim / 2;
  } else if (con_ll_esquina) {
    x0 = llx;
    y0 = lly + ydim * filas;
  } else if (con_ll_centro) {
    x0 = llx - xdim / 2;
    // Up by all the rows from the lowest centre, then back half a cell: centre 5, cells of 10 and
    // 20 rows give a top edge of 200 and a bottom edge of 0.
    y0 = lly + ydim * filas - ydim / 2;
  } else {
    // With no position given, and cells of 1, the lowest left cell has its centre at 0, 0: four
    // rows run from 3.5 down to -0.5.
    x0 = -0.5;
    y0 = filas - 0.5;
  }
  x1 = x0 + xdim * columnas;
  y1 = y0 - ydim * filas;
  if (!Verifica(error)) return false;
  // Without TOTALROWBYTES the rows are taken as packed, all bands included: 100 columns and 2
  // bands make 400 bytes.
  formato.fila_bytes = fila_bytes < 0 ? (long long)columnas * 2 * nbandas : fila_bytes;
  // A row shorter than its own heights would make each read run into the next row.
  if (formato.fila_bytes < (long long)columnas * 2) {
    error = "Wrong DEM header: ";
    error << origen;
    return false;
  }
  return true;
}

// Last step of the header for HDR and plug-in grids: sets the datum and then the extent. Needs the
// corners in place. A projection that was found but not understood is treated like a missing one,
// and the reader's message in e is shown if the corners rule out degrees.
bool Tdem::Pon_Proyeccion(bool leida, int d, const char* origen, const DString& e, DString& error) {
  if (leida) {
    // The small margin lets through edges that rounding pushed past the limit, and x may reach 360
    // for grids that count longitude from 0.
    datum = d;
  } else if (x0 >= -180.0001 && x1 <= 360.0001 && y1 >= -90.0001 && y0 <= 90.0001) {
    proyeccion.Vacia();
    proyeccion.Set_Proyeccion(PROY_LATLON);
    datum = Datums.Obten_Datum_Str("WGS 84");
    if (datum < 0) datum = 0;
  } else {
    error = "The projection of the DEM could not be read: ";
    error << origen;
    if (e.strlen()) error << " (" << e.c_str() << ")";
    return false;
  }
  Calcula_Extension();
  return true;
}

// Expects alturas already at full size and at least 2 * columnas bytes. The bytes 01 2C give 300
// in motorola order and 11265 in the other. Unsigned heights above 32767 do not fit the store and
// are cut, so 40000 becomes 32767; signed ones keep their bits, FFFF being -1.
void Tdem::Decodifica_Fila(const unsigned char* bytes, const TFormatoBIL& formato, int r) {
  int16_t* fila = &alturas[(size_t)r * (size_t)columnas];
  for (int c = 0; c < columnas; c++) {
    unsigned a = bytes[2 * c], b = bytes[2 * c + 1];
    uint16_t u = (uint16_t)(formato.motorola ? (a << 8 | b) : (b << 8 | a));
    fila[c] = formato.sin_signo ? (int16_t)std::min<unsigned>(u, 32767) : (int16_t)u;
  }
}

// The plug-in returns a header text in HDR form, a projection text and a block of raw heights;
// from there the path is the one of Lee_HDR, with memory in place of files.
bool Tdem::Lee_DEM_PlugIn(const TStringNomFitx& fichero, bool con_alturas, DString& error, TMonitorProc* monitor) {
  alturas.clear();
  nombre = fichero.c_str();
  DString cabecera, texto_proy;
  void* datos = nullptr;
  int64_t longitud = -1;
  if (!ListaMapasPlugIn.Lee_DEMf(fichero, cabecera, texto_proy, &datos, error, con_alturas, monitor, &longitud)) {
    // The plug-in's own message is kept when it gave one.
    if (error.strlen() == 0) {
      error = "The DEM could not be read: ";
      error << fichero.c_str();
    }
    return false;
  }
  // The plug-in's block is ours from here, whatever happens.
  std::unique_ptr<void, void (*)(void*)> bloque(datos, std::free);
  TFormatoBIL formato;
  if (!Lee_Cabecera_HDR(cabecera.c_str(), fichero.c_str(), formato, error)) return false;

  // The projection text goes through the projection-file reader as a file in memory.
  proyeccion.Vacia();
  DString e;
  int d = -1;
  bool con_prj = false;
  if (texto_proy.strlen() > 0) {
    // Either kind of projection file: WKT (brackets) or ArcInfo lines.
    TFicheroQRBdatos f(mfLectura | mfTexto, texto_proy.c_str(), (int)texto_proy.strlen());
    const bool wkt = texto_proy.strchr('[') >= 0;
    con_prj = (wkt ? proyeccion.Lee_PRJ_SHP(f, e, d) : proyeccion.Lee_PRJ_DEM(f, e, d)) && !proyeccion.Es_NULL();
  }
  if (!Pon_Proyeccion(con_prj, d, fichero.c_str(), e, error)) return false;
  if (!con_alturas) return true;
  // The block's length against the header's grid before a single height is taken.
  if (!datos || longitud < 0 || formato.Necesario(columnas, filas) > longitud) {
    error = "The heights of the DEM plug-in do not fill its grid: ";
    error << fichero.c_str();
    return false;
  }
  alturas.resize((size_t)filas * (size_t)columnas);
  const unsigned char* b = static_cast<const unsigned char*>(datos);
  for (int r = 0; r < filas; r++) Decodifica_Fila(b + formato.skip + (long long)r * formato.fila_bytes, formato, r);
  return true;
}

// Cuts the zone to the grid in place; both ends are inclusive. With 10 columns, -3 to 20 becomes 0
// to 9, while 12 to 15 becomes 12 to 9 and is refused as outside.
bool Tdem::Recorta_Zona(int& col0, int& fila0, int& col1, int& fila1, DString& error) const {
  if (alturas.empty()) {
    error = "The DEM has no heights";
    return false;
  }
  col0 = std::max(col0, 0);
  fila0 = std::max(fila0, 0);
  col1 = std::min(col1, columnas - 1);
  fila1 = std::min(fila1, filas - 1);
  if (col1 < col0 || fila1 < fila0) {
    error = "The zone is outside the DEM";
    return false;
  }
  return true;
}

// Saves a zone as .hdr, .bil and .prj, whatever extension was given. The heights go out low byte
// first, which is the order the header declares, with holes as their stored value.
bool Tdem::Guarda_HDR(const TStringNomFitx& fichero, int col0, int fila0, int col1, int fila1,
                      DString& error) const {
  if (!Recorta_Zona(col0, fila0, col1, fila1, error)) return false;
  int nc = col1 - col0 + 1, nf = fila1 - fila0 + 1;
  std::string h;
  h += "BYTEORDER      I\nLAYOUT         BIL\n";
  h += "NROWS          " + std::to_string(nf) + "\n";
  h += "NCOLS          " + std::to_string(nc) + "\n";
  h += "NBANDS         1\nNBITS          16\n";
  h += "BANDROWBYTES   " + std::to_string(nc * 2) + "\n";
  h += "TOTALROWBYTES  " + std::to_string(nc * 2) + "\n";
  h += "PIXELTYPE      SIGNEDINT\n";
  // The header wants the centre of the zone's first cell, hence the 0.5; Lee_Cabecera_HDR takes
  // the half cell off again.
  h += "ULXMAP         " + Texto_Num(x0 + (col0 + 0.5) * celda_x) + "\n";
  h += "ULYMAP         " + Texto_Num(y0 - (fila0 + 0.5) * celda_y) + "\n";
  h += "XDIM           " + Texto_Num(celda_x) + "\n";
  h += "YDIM           " + Texto_Num(celda_y) + "\n";
  h += "NODATA         " + std::to_string(sin_dato) + "\n";
  std::string datos;
  datos.reserve((size_t)nc * nf * 2);
  for (int r = fila0; r <= fila1; r++)
    for (int c = col0; c <= col1; c++) {
      uint16_t u = (uint16_t)alturas[(size_t)r * (size_t)columnas + (size_t)c];
      datos.push_back((char)(u & 0xFF));
      datos.push_back((char)(u >> 8));
    }
  TStringNomFitx hdr(fichero), bil(fichero), prj(fichero);
  hdr.Cambia_Ext("hdr");
  bil.Cambia_Ext("bil");
  prj.Cambia_Ext("prj");
  // Heights before header, so a failure on the heights leaves no new header describing them.
  if (!Guarda_Seguro(bil.c_str(), datos, error) || !Guarda_Seguro(hdr.c_str(), h, error)) return false;
  DString e;
  // If the projection cannot be written its file is removed, so that a .prj from an earlier save
  // is not read with this grid. The save itself still counts as done.
  if (!proyeccion.Grava_PRJ(prj, e, datum)) std::remove(prj.c_str());
  return true;
}

// ---- the program's own grid file

namespace {

// Has no closing zero, so it is copied and compared with an explicit length of 8.
const char kMagiaCDEM[8] = {'V', 'X', 'C', 'D', 'E', 'M', '0', '1'};
// Longest projection text and datum name a grid file may hold.
const uint32_t kTextoMaximoCDEM = 64 * 1024;

// Low byte first on any machine: 300 goes out as 2C 01 00 00.
void Pon_u32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; i++) b.push_back((char)((v >> (8 * i)) & 0xFF));
}
void Pon_f64(std::string& b, double v) {
  // Copies the bits of the double through memcpy, so the value comes back exactly.
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; i++) b.push_back((char)((u >> (8 * i)) & 0xFF));
}
// Length first and no closing zero; LectorLE::texto reads this form.
void Pon_Texto(std::string& b, const char* t) {
  const size_t n = std::strlen(t);
  Pon_u32(b, (uint32_t)n);
  b.append(t, n);
}

// Reads little-endian values from a stream, remembering a short read.
struct LectorLE {
  std::istream& f;
  bool ok = true;
  uint32_t u32() {
    unsigned char b[4] = {0, 0, 0, 0};
    if (!f.read((char*)b, 4)) ok = false;
    return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
  }
  double f64() {
    unsigned char b[8] = {0};
    if (!f.read((char*)b, 8)) ok = false;
    uint64_t u = 0;
    for (int i = 7; i >= 0; i--) u = u << 8 | b[i];
    double v;
    std::memcpy(&v, &u, 8);
    return v;
  }
  bool texto(std::string& t, long long quedan) {
    uint32_t n = u32();
    // The length is held against the limit and the bytes left in the file before memory is taken
    // for it.
    if (!ok || n > kTextoMaximoCDEM || (long long)n > quedan) return ok = false;
    t.assign(n, '\0');
    if (n && !f.read(&t[0], n)) ok = false;
    return ok;
  }
};

}  // namespace

// Needs a known datum and a projection, because Lee_CDEM refuses a file without them.
bool Tdem::Guarda_CDEM(const TStringNomFitx& fichero, DString& error) const {
  if (alturas.empty() || alturas.size() != (size_t)columnas * (size_t)filas) {
    error = "The DEM has no heights";
    return false;
  }
  DString p;
  proyeccion.Guarda_IMP(p);
  if (!Datums.Existe(datum) || proyeccion.Es_NULL()) {
    error = "The DEM has no projection or datum";
    return false;
  }
  DString d = Datums[datum].nombre;
  // A fixed part of 52 bytes (mark, size, cell, top left corner, hole value), two texts and then
  // the heights by rows. Lee_CDEM reads in this same order, so a change here must be made there
  // too. The other two edges are not stored, as they follow from the rest.
  std::string b(kMagiaCDEM, 8);
  Pon_u32(b, (uint32_t)columnas);
  Pon_u32(b, (uint32_t)filas);
  Pon_f64(b, celda_x);
  Pon_f64(b, celda_y);
  Pon_f64(b, x0);
  Pon_f64(b, y0);
  Pon_u32(b, (uint32_t)sin_dato);
  Pon_Texto(b, p.c_str());
  Pon_Texto(b, d.c_str());
  b.reserve(b.size() + alturas.size() * 2);
  for (int16_t v : alturas) {
    b.push_back((char)((uint16_t)v & 0xFF));
    b.push_back((char)((uint16_t)v >> 8));
  }
  return Guarda_Seguro(fichero.c_str(), b, error);
}

// Checks mark, header and length before it changes the size fields, and reads projection and datum
// into locals first. The checks also run when no heights are wanted, so a cut-off file is refused
// at that stage too.
bool Tdem::Lee_CDEM(const TStringNomFitx& fichero, bool con_alturas, DString& error) {
  alturas.clear();
  nombre = fichero.c_str();
  auto falla = [&](const char* texto) { return Falla_Fichero(error, texto, fichero); };
  std::ifstream f;
  long long tam = 0;
  if (!Abre_Lectura(fichero, f, tam)) return falla("The file cannot be opened: ");
  char magia[8] = {0};
  if (tam < 8 || !f.read(magia, 8) || std::memcmp(magia, kMagiaCDEM, 8) != 0) return falla("Not a DEM file: ");
  LectorLE l{f};
  const uint32_t c = l.u32(), r = l.u32();
  const double cx = l.f64(), cy = l.f64(), a = l.f64(), b = l.f64();
  const int32_t nd = (int32_t)l.u32();
  std::string p, d;
  // The tests run from left to right: each text is measured against the bytes left after what was
  // read before it.
  if (!l.ok || !l.texto(p, tam - (long long)f.tellg()) || !l.texto(d, tam - (long long)f.tellg()) ||
      c > (uint32_t)LadoMaximo || r > (uint32_t)LadoMaximo)
    return falla("Wrong DEM header: ");
  // Heights fill the rest of the file exactly; checked before anything is allocated.
  const long long inicio = (long long)f.tellg();
  // A grid of 100 by 50 needs exactly 10000 bytes here; extra bytes are refused like missing ones.
  // The product is taken in 64 bits.
  if ((long long)c * (long long)r * 2 != tam - inicio) return falla("The DEM file is not as long as its header says: ");
  columnas = (int32_t)c, filas = (int32_t)r, celda_x = cx, celda_y = cy, x0 = a, y0 = b;
  x1 = x0 + celda_x * columnas;
  y1 = y0 - celda_y * filas;
  sin_dato = nd;
  if (!Verifica(error)) return false;
  DString texto_proy(p.c_str()), e;
  TProyeccion proy;
  const int n = Datums.Obten_Datum_Str(d.c_str());
  if (!proy.Lee_IMP(texto_proy, e) || proy.Es_NULL() || n < 0) return falla("The projection of the DEM could not be read: ");
  proyeccion = proy;
  datum = n;
  Calcula_Extension();
  if (!con_alturas) return true;
  std::vector<unsigned char> buf((size_t)(tam - inicio));
  if (!buf.empty() && !f.read((char*)buf.data(), (std::streamsize)buf.size())) return falla("Error reading the heights file: ");
  alturas.resize((size_t)columnas * (size_t)filas);
  for (size_t i = 0; i < alturas.size(); i++) alturas[i] = (int16_t)(uint16_t)(buf[2 * i] | buf[2 * i + 1] << 8);
  return true;
}

// The extension chooses the format; the HDR case passes the whole grid as an inclusive zone.
bool Tdem::GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc*, const char*) {
  if (fichero.es_extension("cdem")) return Guarda_CDEM(fichero, error);
  if (fichero.es_extension("hdr") || fichero.es_extension("bil"))
    return Guarda_HDR(fichero, 0, 0, columnas - 1, filas - 1, error);
  // Any other name would get files the user did not name.
  error = "Elevation grids are saved as .cdem or .hdr files: ";
  error << fichero.c_str();
  return false;
}

// Copies a zone, first cut to the grid, into salida with its own corners. salida must be another
// grid, since its size is set before the rows are copied from this one. Its name is not changed.
bool Tdem::Extrae(int col0, int fila0, int col1, int fila1, Tdem& salida, DString& error) const {
  if (!Recorta_Zona(col0, fila0, col1, fila1, error)) return false;
  salida.columnas = col1 - col0 + 1;
  salida.filas = fila1 - fila0 + 1;
  salida.celda_x = celda_x;
  salida.celda_y = celda_y;
  // The corner moves by whole cells: with x0 = 100, cells of 10 and col0 = 3 it is 130; y moves
  // down by fila0 cells.
  salida.x0 = x0 + col0 * celda_x;
  salida.y0 = y0 - fila0 * celda_y;
  salida.x1 = salida.x0 + salida.columnas * celda_x;
  salida.y1 = salida.y0 - salida.filas * celda_y;
  salida.proyeccion = proyeccion;
  salida.datum = datum;
  salida.sin_dato = sin_dato;
  salida.alturas.resize((size_t)salida.columnas * (size_t)salida.filas);
  for (int r = 0; r < salida.filas; r++)
    std::copy_n(&alturas[(size_t)(fila0 + r) * (size_t)columnas + (size_t)col0], salida.columnas,
                &salida.alturas[(size_t)r * (size_t)salida.columnas]);
  salida.Calcula_Extension();
  return true;
}

// Header block for a larger binary file, without heights or hole value. The order of the fields is
// the format, and Lee_Cabecera_Binario must follow it.
bool Tdem::Guarda_Cabecera_Binario(TFicheroQRB& f) {
  f.Pon_i32(3);
  f.Pon_i32(columnas);
  f.Pon_i32(filas);
  // Cell sizes are rounded to float precision though stored as doubles; the four edges go out in
  // full, so the reader does not derive them from the cell size.
  f << (double)(float)celda_x << (double)(float)celda_y;
  f << x0 << y0 << x1 << y1;
  DString p;
  proyeccion.Guarda_IMP(p);
  f << p.c_str();
  DString d;
  if (Datums.Existe(datum)) {
    d = Datums[datum].nombre;
  } else {
    d = kDatumDesconocido;
    d << datum;
  }
  f << d.c_str();
  f.Pon_i32(extra1);
  f.Pon_i32(extra2);
  return true;
}

// Reads into locals and hands them to the grid once everything has been accepted, so a refused
// header leaves the grid as it was.
bool Tdem::Lee_Cabecera_Binario(TFicheroQRB& f) {
  int32_t version = 0;
  if (!f.Lee_i32(version) || version > 3 || version < 1) return false;
  int32_t c = 0, r = 0;
  double cx = 0, cy = 0, a = 0, b = 0, e = 0, g = 0;
  if (!f.Lee_i32(c) || !f.Lee_i32(r)) return false;
  f >> cx >> cy >> a >> b >> e >> g;
  DString p, d;
  f >> p >> d;
  int32_t e1 = 0, e2 = 0;
  // Version 1 has neither extra field, version 2 has the first and version 3 both; those missing
  // become 0.
  if (version >= 2 && !f.Lee_i32(e1)) return false;
  if (version >= 3 && !f.Lee_i32(e2)) return false;
  TProyeccion proy;
  DString error;
  if (!proy.Lee_IMP(p, error) || proy.Es_NULL()) return false;
  if (std::strncmp(d.c_str(), kDatumDesconocido, std::strlen(kDatumDesconocido)) == 0) return false;
  int n = Datums.Obten_Datum_Str(d.c_str());
  if (n < 0) return false;
  // A scratch grid carries the values through Verifica before they reach this one.
  Tdem prueba;
  prueba.columnas = c, prueba.filas = r, prueba.celda_x = cx, prueba.celda_y = cy;
  prueba.x0 = a, prueba.y0 = b, prueba.x1 = e, prueba.y1 = g;
  if (!prueba.Verifica(error)) return false;
  columnas = c, filas = r, celda_x = cx, celda_y = cy, x0 = a, y0 = b, x1 = e, y1 = g;
  extra1 = e1, extra2 = e2;
  proyeccion = proy;
  datum = n;
  Calcula_Extension();
  return true;
}

// Installs the function through which the map index reads headers of external grids, so it has to
// run before the index needs it. The first corner is the top left one, so Y1 is the larger y.
void Enlaza_Cabeceras_DEM() {
  TDemIndex::LeeCabeceraExterna = [](const TStringNomFitx& fichero, TDemIndex& d, DString& error) {
    Tdem g;
    if (!g.LeeSinAlturas(fichero, error)) return false;
    d.Columnas = g.columnas;
    d.Filas = g.filas;
    d.CeldaX = g.celda_x;
    d.CeldaY = g.celda_y;
    d.X1 = g.x0;
    d.Y1 = g.y0;
    d.X2 = g.x1;
    d.Y2 = g.y1;
    d.Proyeccion = "";
    // Latitude and longitude grids leave the projection text empty; others store it in full.
    if (!g.proyeccion.Es_NULL() && g.proyeccion.Get_Proyeccion() != PROY_LATLON) g.proyeccion.Guarda_IMP(d.Proyeccion);
    // An unknown datum is entered under the name of datum 0.
    d.Datum = Datums[Datums.Existe(g.datum) ? g.datum : 0].nombre;
    return true;
  };
}
