/*
 * Keeps the table of datums and shifts points in degrees from one to another. Lee appends the
 * program's file and then the user's, and afterwards attaches the grid files found on disk. A
 * datum is identified by its index: 0 is the fallback and the hub of all grids, and -1 stands for
 * the one chosen in "Coordenadas"/"Datum". The name searches turn texts from combos, files and map
 * metadata into such an index. Transforma_Grados_Datum uses a grid where one fits and a
 * three-parameter shift otherwise. Each stored ellipsoid needs Calcula before its derived values
 * are usable.
 */
#include "MotorVarno/coordenadas/datums.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/fichero_bin.h"
#include "MotorVarno/coordenadas/lista_combo.h"
#include "MotorVarno/coordenadas/punto_grados.h"

TListaDatums Datums("datumsb.dat", "datumsbp.dat");

namespace {

// Files of version 1 and 2 hold one character per byte.
void OchoBits_a_UTF8(DString& t) {
  // Each byte from 0x80 up becomes two: 0xE9 gives 0xC3 0xA9. Running it on text that is already
  // UTF-8 would encode it twice, hence the version test in LeeBin.
  std::string r;
  for (const char* p = t.c_str(); *p; p++) {
    unsigned char c = (unsigned char)*p;
    if (c < 0x80) {
      r += (char)c;
    } else {
      r += (char)(0xC0 | (c >> 6));
      r += (char)(0x80 | (c & 0x3F));
    }
  }
  t = r.c_str();
}

bool IgualSinCaso(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

}  // namespace

// The grid is not copied, so a copy converts by formula until Enlaza_Rejillas gives it one.
// Calcula rebuilds the derived values and the alias list from the copied fields.
TDatum& TDatum::operator=(const TDatum& o) {
  if (this == &o) return *this;
  nombre = o.nombre;
  nombre_ecw = o.nombre_ecw;
  inv_f = o.inv_f;
  a = o.a;
  dx = o.dx;
  dy = o.dy;
  dz = o.dz;
  num_top = o.num_top;
  alias = o.alias;
  Calcula();
  return *this;
}

// The order and widths of the fields must match GuardaBin. Version 1 has no ECW name, and texts
// before version 3 need recoding. The derived values are not set here; the caller runs Calcula.
bool TDatum::LeeBin(TFicheroBin& f, DString& error, int version) {
  int32_t top = -1;
  bool ok = f.Lee(nombre) && f.Lee(top) && f.Lee(inv_f) && f.Lee(a) && f.Lee(dx) && f.Lee(dy) &&
            f.Lee(dz) && f.Lee(alias);
  if (ok && version >= 2) ok = f.Lee(nombre_ecw);
  num_top = top;
  if (ok && version < 3) {
    OchoBits_a_UTF8(nombre);
    OchoBits_a_UTF8(alias);
  }
  return ok;
}

// Writes the version 3 layout, so a new field needs a new version number in
// TListaDatums::GuardaBin and a matching test in LeeBin.
void TDatum::GuardaBin(TFicheroBin& f) const {
  f.Escribe(nombre.c_str());
  f.Escribe((int32_t)num_top);
  f.Escribe(inv_f);
  f.Escribe(a);
  f.Escribe(dx);
  f.Escribe(dy);
  f.Escribe(dz);
  f.Escribe(alias.c_str());
  f.Escribe(nombre_ecw.c_str());
}

// Derives the ellipsoid from a and the inverse flattening: 6378137 and 298.257223563 give e2 =
// 0.00669438 and b = 6356752.314. A negative inv_f returns false before anything is changed, so
// older derived values and aliases stay.
bool TDatum::Calcula() {
  double f = 1 / inv_f;
  if (f < 0) return false;
  e = std::sqrt(2 * f - f * f);
  e2 = e * e;
  ep2 = e2 / (1 - e2);
  // The ratio b / a, which makes e1 below equal to (a - b) / (a + b).
  double s = std::sqrt(1 - e2);
  b = a * s;
  c = a * a / b;
  e1 = (1 - s) / (1 + s);
  lista_alias.Vacia(true);
  std::string t = alias.c_str();
  size_t p = 0;
  // Empty pieces are dropped, so "ED50;;European 1950" gives two aliases. Blanks around a piece
  // are kept and count in comparisons.
  while (p <= t.size()) {
    size_t q = t.find(';', p);
    if (q == std::string::npos) q = t.size();
    if (q > p) lista_alias.Anyade(DString(t.substr(p, q - p).c_str()));
    p = q + 1;
  }
  return true;
}

DString TDatum::NomDatumECW() const {
  if (nombre_ecw.strlen() > 0) return nombre_ecw;
  DString r;
  r.strncpy(nombre.c_str(), std::min(15, nombre.strlen()));
  return r;
}

// ---------------------------------------------------------------------------

bool TListaDatums::Existe(int n) const {
  // -1 passes even when the table is empty, so code that needs a real position must test for
  // negatives itself.
  if (n == -1) return true;
  return n >= 0 && n < datums.Numero();
}

// A bad setting reads as 0 but is left as stored; Transforma_Grados_Datum is the one that rewrites
// it. The result is 0 for an empty table too.
int TListaDatums::Indice_Interno() const {
  int d = Ajuste_Int("Coordenadas", "Datum", 0);
  return d >= 0 && d < datums.Numero() ? d : 0;
}

// Appends to the list without emptying it, and records read before a failure stay there.
bool TListaDatums::LeeBin(const TStringNomFitx& fichero, DString& error) {
  TFicheroBin f;
  if (!f.Abre_Lectura(fichero.c_str())) {
    error = "Error opening ";
    error << fichero.nom_fitx_ext();
    return false;
  }
  int32_t version = 0, n = 0;
  if (!f.Lee(version) || version >= 4) {
    error = "Version error in datumsb.dat";
    return false;
  }
  // The unsigned cast rejects negative counts as well: -1 becomes 4294967295.
  if (!f.Lee(n) || (uint32_t)n > 1000) {
    error = "n error in datumsb.dat";
    return false;
  }
  for (int i = 0; i < n; i++) {
    TDatum* d = new TDatum;
    if (!d->LeeBin(f, error, version)) {
      // The record has not joined the list yet, so it must be freed here.
      delete d;
      error = "n error in datumsb.dat";
      return false;
    }
    bool calculado = d->Calcula();
    datums.Anyade(*d);
    if (!calculado) {
      error = "inv_v error in datumsb.dat";
      return false;
    }
  }
  return true;
}

// False means the program's table could not be read. A damaged user file still gives true, with
// its message in error, and a missing one is no error at all. A reload must empty the list first,
// as Guarda does.
bool TListaDatums::Lee(DString& error) {
  TStringNomFitx fichero(nombre_fichero.c_str());
  fichero.Set_Path_Exe();
  DString e;
  if (!LeeBin(fichero, e)) {
    error = "Error reading file DATUMSB.DAT ";
    error << e;
    return false;
  }
  TStringNomFitx usuario(nombre_fichero_usuario.c_str());
  usuario.Set_Path_AppData();
  // Records from this index on come from the user's file; Guarda relies on it to save just those.
  primer_usuario = datums.Numero();
  std::error_code ec;
  if (std::filesystem::is_regular_file(usuario.c_str(), ec)) {
    DString eu;
    if (!LeeBin(usuario, eu)) error = eu;
  }
  Enlaza_Rejillas();
  return true;
}

void TListaDatums::Enlaza_Rejillas() {
  TStringNomFitx carpeta("datumgrids");
  if (!carpeta.Set_Path_Exe()) return;
  std::error_code ec;
  std::vector<std::string> ficheros;
  for (std::filesystem::directory_iterator it(carpeta.c_str(), ec), fin; !ec && it != fin; it.increment(ec)) {
    std::string nombre = it->path().filename().string();
    if (nombre.empty() || nombre[0] == '.') continue;
    if (nombre.size() < 4 || strcasecmp(nombre.c_str() + nombre.size() - 4, ".gsb") != 0) continue;
    ficheros.push_back(it->path().string());
  }
  // Directory order is unspecified. Sorting makes the result repeatable when two grids start from
  // the same datum: the last path wins, as it replaces the earlier grid.
  std::sort(ficheros.begin(), ficheros.end());
  for (const std::string& ruta : ficheros) {
    auto rejilla = std::make_unique<TDatumFileNTV2>();
    DString error;
    if (!rejilla->Lee(TStringNomFitx(ruta.c_str()), error)) continue;
    int desde = Obten_Datum_Str(rejilla->sistema_origen.c_str());
    // Only grids that lead to datum 0 are kept, because the conversion tests for that index alone.
    if (desde < 0 || Obten_Datum_Str(rejilla->sistema_destino.c_str()) != 0) continue;
    datums[desde].rejilla = std::move(rejilla);
  }
}

bool TListaDatums::GuardaBin(const TStringNomFitx& fichero, int primero, int ultimo) const {
  // Written under a temporary name, so a failed save keeps the old table.
  TFicheroBin f;
  if (!f.Abre_Escritura(fichero.c_str())) return false;
  // An empty range is valid: with 120 datums and none of the user's, primero is 120 and ultimo
  // 119, which writes a header with count 0.
  int n = std::max(0, ultimo - primero + 1);
  f.Escribe((int32_t)3);
  f.Escribe((int32_t)n);
  for (int i = primero; i <= ultimo; i++) datums[i].GuardaBin(f);
  return f.Cierra();
}

void TListaDatums::Guarda() {
  try {
    TStringNomFitx fichero(nombre_fichero.c_str());
    if (Ajuste_Int("General", "Modo_Proto", 0) != 0) {
      fichero.Set_Path_Exe();
      GuardaBin(fichero, 0, datums.Numero() - 1);
    } else {
      fichero = TStringNomFitx(nombre_fichero_usuario.c_str());
      fichero.Set_Path_AppData();
      GuardaBin(fichero, primer_usuario, datums.Numero() - 1);
    }
    // The reload renews primer_usuario and the grids. It creates new TDatum objects, so references
    // taken before Guarda must not be used afterwards.
    Vacia();
    DString error;
    Lee(error);
  } catch (...) {
  }
}

int TListaDatums::Crea_Nuevo(const char* nombre) {
  TDatum* d = new TDatum;
  // Starting from datum 0 gives the new one a complete ellipsoid. Its aliases come along, but
  // searches by alias still stop at datum 0, which comes first.
  if (datums.Numero() > 0) *d = datums[0];
  d->nombre = nombre;
  return datums.Anyade(*d);
}

void TListaDatums::Elimina(int n) {
  // Datum 0 cannot be removed: bad settings fall back to it and the grids lead to it.
  if (n <= 0 || n >= datums.Numero()) return;
  datums.Elimina(n);
}

void TListaDatums::Obten_Str(DString& texto, int n) const {
  texto = (*this)[n == -1 ? -1 : n].nombre;
}

// Delivers the recent names that are still known, a separator with index -1, and then the whole
// table by name, so a recent datum appears twice.
void TListaDatums::Recorre_Lista(const std::function<void(int, const char*)>& anyade) const {
  // The recent list reads as its ten entries joined by ",".
  DString recientes = Ajuste_Str("Files", "Recent_Datums", "");
  bool alguno = false;
  const char* p = recientes.c_str();
  while (*p) {
    const char* fin = std::strchr(p, ',');
    std::string nombre(p, fin ? fin - p : std::strlen(p));
    p = fin ? fin + 1 : p + nombre.size();
    if (nombre.empty()) continue;
    alguno = true;
    int n = Obten_Datum_Str(nombre.c_str());
    if (n >= 0) anyade(n, nombre.c_str());
  }
  if (alguno) anyade(-1, "-----------");
  std::vector<int> filas;
  for (int i = 0; i < datums.Numero(); i++) filas.push_back(i);
  // Sorts positions and leaves the datums in place, since settings and callers refer to them by
  // index.
  std::stable_sort(filas.begin(), filas.end(),
                   [this](int a, int b) { return datums[a].nombre < datums[b].nombre; });
  for (int i : filas) anyade(i, datums[i].nombre.c_str());
}

void TListaDatums::Rellena_Combo(TListaCombo* box, int n) const {
  if (!box) return;
  box->Inicio_Lote();
  box->Vacia_Lista();
  const bool con_nombre = n >= 0 && n < datums.Numero();
  const DString recordado = con_nombre ? datums[n].nombre : DString("");
  int elegido = -1, i = 0;
  Recorre_Lista([&](int, const char* nombre) {
    // The first match wins, so a datum in the recent list is selected in its upper row.
    if (con_nombre && elegido < 0 && recordado == nombre) elegido = i;
    box->Anyade_Texto(nombre);
    i++;
  });
  box->Fin_Lote();
  if (elegido >= 0) box->Selecciona(elegido);
}

// Goes by the row's text because rows do not correspond to table indices. A successful read also
// moves the name to the front of the recent list.
int TListaDatums::Lee_Combo(TListaCombo* box) const {
  if (!box) return -1;
  const int i = box->Indice_Seleccionado();
  if (i < 0 || i >= box->Numero_Textos()) return -1;
  const DString texto = box->Texto_Item(i);
  const int n = Obten_Datum_Str(texto.c_str());
  if (n >= 0) Anyade_Reciente(texto.c_str());
  return n;
}

// The new name goes first and its older entry is dropped whatever its case: "A,B,C" plus "b" gives
// "b,A,C". Beyond ten entries the oldest fall off.
void TListaDatums::Anyade_Reciente(const char* nombre) {
  if (!nombre || !*nombre) return;
  const int maximo = 10;
  DString recientes = Ajuste_Str("Files", "Recent_Datums", "");
  std::vector<std::string> lista{nombre};
  const char* p = recientes.c_str();
  while (*p) {
    const char* fin = std::strchr(p, ',');
    std::string e(p, fin ? fin - p : std::strlen(p));
    p = fin ? fin + 1 : p + e.size();
    if (!e.empty() && strcasecmp(e.c_str(), nombre) != 0 && (int)lista.size() < maximo) lista.push_back(e);
  }
  std::string texto;
  for (size_t k = 0; k < lista.size(); k++) texto += (k ? "," : "") + lista[k];
  Ajuste_Set_Str("Files", "Recent_Datums", texto.c_str());
}

DString TListaDatums::Indica_Datum_Usado_Internal() const {
  return datums.Numero() ? (*this)[-1].nombre : DString("");
}

// An index outside the table falls back to the internal datum, whereas a missing setting reads as
// 0, the first datum.
DString TListaDatums::Indica_Datum_Usado_Display() const {
  int d = Ajuste_Int("Coordenadas", "DatumDisplay", 0);
  if (d < 0 || d >= datums.Numero()) d = Indice_Interno();
  return datums.Numero() ? datums[d].nombre : DString("");
}

DString TListaDatums::Linea_Datum_Usado_Internal() const {
  DString t("G  ");
  t << Indica_Datum_Usado_Internal() << "\r\n";
  return t;
}

void TListaDatums::Indica_Datum_Usado_Internal(TFicheroQRB& f) const {
  DString linea = Linea_Datum_Usado_Internal();
  f.PonTokenBin(linea.c_str(), linea.strlen());
}

int TListaDatums::Datum_Top_a_QRB(int num) const {
  for (int i = 0; i < datums.Numero(); i++)
    if (datums[i].num_top == num) return i;
  return -1;
}

// Trims blanks, turns underscores into blanks and unifies some spellings, so "WGS_84" and "WGS84"
// both search for "WGS 84". The first datum whose name or alias matches wins.
int TListaDatums::Obten_Datum_Str(const char* texto) const {
  if (!texto || !*texto) return -1;
  std::string t = texto;
  size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  t = a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
  std::replace(t.begin(), t.end(), '_', ' ');
  if (t == "Europeo 1979") t = "European 1979";
  if (t == "WGS84" || t == "WGS-84" || t == "World Geodetic System 1984") t = "WGS 84";
  // Names the datum in use, not a table entry, so the answer changes with the setting.
  if (t.compare(0, 10, "Auto Shift") == 0) return Indice_Interno();
  for (int i = 0; i < datums.Numero(); i++) {
    const TDatum& d = datums[i];
    if (IgualSinCaso(d.nombre.c_str(), t.c_str())) return i;
    for (int k = 0; k < d.lista_alias.Numero(); k++)
      if (IgualSinCaso(d.lista_alias[k].c_str(), t.c_str())) return i;
  }
  // A separate pass, so an ECW name never wins over the name or alias of a later datum.
  for (int i = 0; i < datums.Numero(); i++)
    if (datums[i].nombre_ecw.strlen() > 0 && IgualSinCaso(datums[i].nombre_ecw.c_str(), t.c_str())) return i;
  return -1;
}

namespace {

// ESRI names compare ignoring case, underscores and blanks: "D_North_American_1927" is the
// alias "d north american 1927" as well.
bool Igual_Nombre_Esri(const char* a, const char* b) {
  auto salta = [](const char*& p) {
    while (*p == '_' || *p == ' ') p++;
  };
  for (;;) {
    salta(a);
    salta(b);
    // Both must end together once separators are skipped; otherwise a name would match a longer
    // one that begins with it.
    if (!*a || !*b) return !*a && !*b;
    if (std::tolower((unsigned char)*a) != std::tolower((unsigned char)*b)) return false;
    a++;
    b++;
  }
}

}  // namespace

// Needed beside Obten_Datum_Str, which turns the underscores of the searched text into blanks and
// so cannot match an alias stored with them.
int TListaDatums::Busca_Alias_Esri(const char* texto) const {
  for (int i = 0; i < datums.Numero(); i++) {
    const TDatum& d = datums[i];
    if (Igual_Nombre_Esri(d.nombre.c_str(), texto)) return i;
    for (int k = 0; k < d.lista_alias.Numero(); k++)
      if (Igual_Nombre_Esri(d.lista_alias[k].c_str(), texto)) return i;
  }
  return -1;
}

int TListaDatums::Obten_Datum_Geotiff(const char* texto) const {
  if (!texto) return -1;
  // The datum names of ESRI text are among the aliases ("D_GDA_1994"); the geographic
  // system that carries it is named "GCS_" and the same words.
  int n = Busca_Alias_Esri(texto);
  // "GCS_North_American_1927" is tried again as "D_North_American_1927".
  if (n < 0 && std::strncmp(texto, "GCS_", 4) == 0) n = Busca_Alias_Esri((std::string("D_") + (texto + 4)).c_str());
  if (n >= 0) return n;
  std::string t = texto;
  // Last resort by plain name: "GCS_WGS_1984" is searched as "WGS 1984".
  for (const char* prefijo : {"GCS_", "Datum_", "D_"})
    if (t.compare(0, std::strlen(prefijo), prefijo) == 0) t.erase(0, std::strlen(prefijo));
  std::replace(t.begin(), t.end(), '_', ' ');
  return Obten_Datum_Str(t.c_str());
}

// ---------------------------------------------------------------------------

bool Transforma_Grados_Datum(TPuntoGrados& p, int desde, int hasta, DString& error) {
  TListaDatums& L = Datums;
  int interno = Ajuste_Int("Coordenadas", "Datum", 0);
  // An invalid setting is repaired in the store, so this conversion may write as well as read.
  if (interno < 0 || interno >= L.Numero()) {
    Ajuste_Set_Int("Coordenadas", "Datum", 0);
    interno = 0;
  }
  if (desde == -1) desde = interno;
  if (hasta == -1) hasta = interno;
  if (desde == hasta) return true;
  // Close to the poles the longitude step divides by a cosine near zero, so the point is left
  // unshifted and counts as converted.
  if (std::fabs(p.y) > 89.9999) return true;
  if (!L.Existe(desde) || !L.Existe(hasta) || desde < 0 || hasta < 0) {
    error = "Transforma_Grados_Datum: datum not in the table";
    return false;
  }
  TDatum& origen = L[desde];
  TDatum& destino = L[hasta];
  // Grids run forwards into datum 0 and backwards out of it. When Convert answers false, or
  // neither datum is 0, the formula below does the work.
  if (origen.rejilla && hasta == 0) {
    if (origen.rejilla->Convert(p, true)) return true;
  } else if (!origen.rejilla && destino.rejilla && desde == 0) {
    if (destino.rejilla->Convert(p, false)) return true;
  }
  const double pi = 3.141592653589793;
  double phi = p.y * pi / 180, lam = p.x * pi / 180;
  double a = origen.a, f = 1 / origen.inv_f;
  double e2 = 2 * f - f * f;
  double sphi = std::sin(phi), cphi = std::cos(phi), slam = std::sin(lam), clam = std::cos(lam);
  double w2 = 1 - e2 * sphi * sphi;
  if (w2 < 0) {
    error = "Transforma_Grados_Datum: error en carro_inf, Transforma_Grados_Datum";
    return false;
  }
  // Radii of curvature along the meridian and across it; they turn the shifts in metres into
  // radians.
  double M = a * (1 - e2) / std::pow(w2, 1.5);
  double N = a / std::sqrt(w2);
  // Each datum holds its shift to a common reference, so origin minus destination leads from one
  // to the other.
  double DX = origen.dx - destino.dx, DY = origen.dy - destino.dy, DZ = origen.dz - destino.dz;
  double Da = destino.a - a, Df = 1 / destino.inv_f - f;
  // Molodensky's formula at height zero, where 1 - f is b / a. At latitude and longitude 0, with
  // DY = -98 and a = 6378388, the longitude moves by -98 / 6378388 radians, about -0.00088
  // degrees.
  double dphi = (-DX * sphi * clam - DY * sphi * slam + DZ * cphi + Da * e2 * N * sphi * cphi / a +
                 Df * (M / (1 - f) + N * (1 - f)) * sphi * cphi) /
                M;
  double dlam = (-DX * slam + DY * clam) / (N * cphi);
  p.y = (phi + dphi) * 180 / pi;
  p.x = (lam + dlam) * 180 / pi;
  return true;
}
