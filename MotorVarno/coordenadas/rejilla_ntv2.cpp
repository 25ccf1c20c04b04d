/*
 * Loads grid-shift files and applies their shifts to points. Lee reads just the header and
 * remembers the file name; the first Convert finds no sub-grids and calls LeeTodo, which reopens
 * the file, passes over the header again and reads the sub-grids in sequence. A conversion then
 * turns degrees into seconds, picks a sub-grid containing the point, interpolates between four
 * nodes and turns the result back. A failed load sets inutilizable, after which Convert returns
 * false at once without touching the file.
 */
#include "MotorVarno/coordenadas/rejilla_ntv2.h"

#include <cmath>
#include <cstring>
#include <string>

#include "MotorVarno/coordenadas/fichero_bin.h"
#include "MotorVarno/coordenadas/punto_grados.h"

namespace {

// One 16-byte record: the 8-byte name and the 8 raw value bytes.
struct TRegistro {
  // Both arrays have one byte more than the file field, for the terminator added by LeeRegistro;
  // Texto relies on it to stop.
  char nombre[9];
  unsigned char valor[9];
  // An integer occupies the first 4 of the 8 value bytes. Copying avoids alignment trouble, and
  // the bytes are taken in the machine's own order.
  int32_t Int() const {
    int32_t v;
    std::memcpy(&v, valor, 4);
    return v;
  }
  double Double() const {
    double v;
    std::memcpy(&v, valor, 8);
    return v;
  }
  DString Texto() const {
    DString t((const char*)valor);
    t.Saca_Espacios_AntesDespues();
    return t;
  }
  // Exactly 8 bytes are compared, so the name passed in must be padded with blanks to that length,
  // as in "GS_TYPE ".
  bool Es(const char* n) const { return std::memcmp(nombre, n, 8) == 0; }
};

bool LeeRegistro(TFicheroBin& f, TRegistro& r) {
  if (!f.LeeBloque(r.nombre, 8) || !f.LeeBloque(r.valor, 8)) return false;
  r.nombre[8] = 0;
  r.valor[8] = 0;
  return true;
}

}  // namespace

TDatumSubRejilla& TDatumSubRejilla::operator=(const TDatumSubRejilla& o) {
  // Without this test, assigning a sub-grid to itself would discard its own nodes at the reset
  // below.
  if (this == &o) return *this;
  nombre = o.nombre;
  num_nodos = o.num_nodos;
  lon_este = o.lon_este;
  lat_sur = o.lat_sur;
  lat_norte = o.lat_norte;
  lon_oeste = o.lon_oeste;
  inc_lat = o.inc_lat;
  inc_lon = o.inc_lon;
  filas = o.filas;
  columnas = o.columnas;
  // Assigning over a loaded sub-grid drops its nodes too; Convert then returns false until Lee
  // fills it again.
  nodos.reset();
  return *this;
}

bool TDatumSubRejilla::Lee(TFicheroBin& f, int registros) {
  // Reset so that a header with no GS_COUNT fails the check below instead of reusing an earlier
  // count.
  num_nodos = 0;
  if (registros <= 0) return false;
  for (int k = 0; k < registros; k++) {
    TRegistro r;
    if (!LeeRegistro(f, r)) return false;
    if (r.Es("SUB_NAME")) nombre = r.Texto();
    else if (r.Es("S_LAT   ")) lat_sur = r.Double();
    else if (r.Es("N_LAT   ")) lat_norte = r.Double();
    else if (r.Es("E_LONG  ")) lon_este = r.Double();
    else if (r.Es("W_LONG  ")) lon_oeste = r.Double();
    else if (r.Es("LAT_INC ")) inc_lat = r.Double();
    else if (r.Es("LONG_INC")) inc_lon = r.Double();
    else if (r.Es("GS_COUNT")) num_nodos = r.Int();
  }
  // Written as !(x > 0) so that a spacing that is not a number is rejected along with zero and
  // negative ones.
  if (num_nodos <= 0 || !(inc_lat > 0) || !(inc_lon > 0)) return false;
  // One is added because both end nodes count, and 0.1 absorbs rounding before the cast truncates.
  // From 0 to 3600 in steps of 300 gives 12 + 1.1 = 13.1, so 13 rows; a quotient of 11.9999 still
  // gives 13.
  double nf = (lat_norte - lat_sur) / inc_lat + 1.1;
  double nc = (lon_oeste - lon_este) / inc_lon + 1.1;
  // Also false for values that are not numbers, and it keeps the casts to int within range.
  if (!(nf >= 1 && nf < 1e7 && nc >= 1 && nc < 1e7)) return false;
  filas = (int)nf;
  columnas = (int)nc;
  // A short node array would be read past its end by the interpolation.
  if ((int64_t)filas * columnas > num_nodos) return false;
  // A node takes 16 bytes, four floats. Comparing with what is left in the file before allocating
  // stops a corrupt count from requesting a huge block.
  if ((int64_t)num_nodos * 16 > f.Restante()) return false;
  nodos.reset(new (std::nothrow) TNodoNTV2[num_nodos]);
  if (!nodos) return false;
  return f.LeeBloque(nodos.get(), (int64_t)num_nodos * 16);
}

bool TDatumSubRejilla::Contains(const vector2D& p) const {
  return lon_este <= p.x && p.x <= lon_oeste && lat_sur <= p.y && p.y <= lat_norte;
}

bool TDatumSubRejilla::Convert(vector2D& p, bool adelante) const {
  if (!nodos) return false;
  double fy = (p.y - lat_sur) / inc_lat;
  int j = (int)fy;
  // The cell needs the next row and column as well, so j + 1 and i + 1 must exist: with 13 rows, j
  // can be at most 11.
  if (j + 1 >= filas || j < 0) return false;
  double fx = (p.x - lon_este) / inc_lon;
  if ((int)(1 + fx) >= columnas || fx < 0) return false;
  int i = (int)fx;
  double tx = fx - i, ty = fy - j;
  // a and b lie on the southern row, c and d on the northern one; i grows westwards from lon_este.
  // With tx = 0.25, ty = 0.5 and longitude shifts a = 1, b = 3, c = 2, d = 4, the rows give 1.5
  // and 2.5, and dlon is 2.
  const TNodoNTV2 &a = GetPuntMalla(i, j), &b = GetPuntMalla(i + 1, j);
  const TNodoNTV2 &c = GetPuntMalla(i, j + 1), &d = GetPuntMalla(i + 1, j + 1);
  double dlon = ((1 - tx) * a.lon + tx * b.lon) * (1 - ty) + ((1 - tx) * c.lon + tx * d.lon) * ty;
  double dlat = ((1 - tx) * a.lat + tx * b.lat) * (1 - ty) + ((1 - tx) * c.lat + tx * d.lat) * ty;
  // Nodes that are not numbers shift nothing: the caller falls back to its formulas.
  if (!std::isfinite(dlon) || !std::isfinite(dlat)) return false;
  // The inverse subtracts the shift found at the given point, not at the resulting one, so a round
  // trip is close but not exact.
  if (adelante) {
    p.x += dlon;
    p.y += dlat;
  } else {
    p.x -= dlon;
    p.y -= dlat;
  }
  return true;
}

bool TDatumFileNTV2::LeeCabecera(TFicheroBin& f) {
  TRegistro r;
  if (!LeeRegistro(f, r) || !r.Es("NUM_OREC")) return false;
  int n = r.Int();
  num_subrejillas = 0;
  // Starts at 1 because the count includes the NUM_OREC record already read: a value of 11 means
  // ten more. The file is left at the first sub-grid, where LeeTodo goes on reading.
  for (int k = 1; k < n; k++) {
    if (!LeeRegistro(f, r)) return false;
    if (r.Es("NUM_SREC")) num_registros_sub = r.Int();
    else if (r.Es("NUM_FILE")) num_subrejillas = r.Int();
    else if (r.Es("GS_TYPE ")) {
      tipo_gs = r.Texto();
      unidades_por_grado = 3600;
    } else if (r.Es("SYSTEM_F")) sistema_origen = r.Texto();
    else if (r.Es("SYSTEM_T")) sistema_destino = r.Texto();
  }
  return num_subrejillas >= 1;
}

bool TDatumFileNTV2::Lee(const TStringNomFitx& fichero, DString& error) {
  // Stored before opening, since LeeTodo needs the name to open the file again.
  nombre_fichero = fichero;
  TFicheroBin f;
  if (!f.Abre_Lectura(fichero.c_str())) {
    error = "Error opening ";
    error << fichero.nom_fitx_ext();
    inutilizable = true;
    return false;
  }
  if (!LeeCabecera(f)) {
    error = "Error reading ";
    error << fichero.nom_fitx_ext();
    inutilizable = true;
    return false;
  }
  return true;
}

bool TDatumFileNTV2::LeeTodo() {
  if (inutilizable) return false;
  TFicheroBin f;
  if (!f.Abre_Lectura(nombre_fichero.c_str()) || !LeeCabecera(f)) {
    inutilizable = true;
    return false;
  }
  inutilizable = false;
  subrejillas.Vacia(true);
  for (int k = 0; k < num_subrejillas; k++) {
    TDatumSubRejilla& s = subrejillas.Anyade(-1);
    // One unusable sub-grid discards those already read, so the list is either complete or empty.
    if (num_registros_sub <= 0 || !s.Lee(f, num_registros_sub)) {
      subrejillas.Vacia(true);
      inutilizable = true;
      return false;
    }
  }
  return true;
}

const TDatumSubRejilla* TDatumFileNTV2::Busca_SubRejillaCoords(const vector2D& p) const {
  for (int k = 0; k < subrejillas.Numero(); k++)
    if (subrejillas[k].Contains(p)) return &subrejillas[k];
  return nullptr;
}

bool TDatumFileNTV2::Convert(TPuntoGrados& p, bool adelante) {
  if (inutilizable) return false;
  if (subrejillas.Numero() == 0 && !LeeTodo()) return false;
  // Degrees positive east become seconds positive west: longitude -3.5 turns into 12600 and
  // latitude 40 into 144000. The result is written to p only after success, so on false the caller
  // still has its original point.
  vector2D q(-3600 * p.x, 3600 * p.y);
  const TDatumSubRejilla* s = Busca_SubRejillaCoords(q);
  if (!s || !s->Convert(q, adelante)) return false;
  p.x = q.x / -3600;
  p.y = q.y / 3600;
  return true;
}
