// Reading attribute tables: columns found by registered field numbers, records from the file
// or from memory, sorted views and the value relations of field-style files.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/polilineas/shapes_dbf.h"

namespace {

// Turns the records of an open attribute table into trimmed texts, numbers, sorted views and sets
// of matching rows. Opening registers each named column and maps its field number to a column;
// every later read goes from field number to column, then from view index through the sort order
// to the record in the file, whose bytes come from memory or from a buffer of one record. Row
// objects hold just the table and an index, so sorting again changes which record they show.
// Sorting and searching share one key rule and must keep agreeing on it. The last part loads
// "code=value" relations and translates values through them.
const char kPrefijoCampoDBF[] = "ShapesDBF::";

// Only spaces and NULs are cut, so a tab at either end stays part of the text. A text made of
// nothing else comes back empty.
std::string Recorta_Espacios(const char* p, size_t n) {
  size_t a = 0;
  while (a < n && (p[a] == ' ' || p[a] == '\0')) a++;
  while (n > a && (p[n - 1] == ' ' || p[n - 1] == '\0')) n--;
  return std::string(p + a, n - a);
}


// The sort key of one column of one record.
struct TClaveDBF {
  std::string texto;
  // Has a meaning only when es_numero is true; otherwise the key is compared by texto.
  double numero = 0;
  bool es_numero = false;
};

// The whole text must parse for the key to be a number: in a numeric column "12.50" becomes 12.5,
// while a blank or "***" stays a text key. NaN is kept out because it compares neither below nor
// above anything, which would break the ordering the sort depends on.
TClaveDBF Clave_DBF(const std::string& texto, bool numerica) {
  TClaveDBF c;
  c.texto = texto;
  if (numerica && !texto.empty()) {
    char* fin = nullptr;
    const double d = std::strtod(texto.c_str(), &fin);
    if (fin != texto.c_str() && *fin == '\0' && !std::isnan(d)) {
      c.numero = d;
      c.es_numero = true;
    }
  }
  return c;
}

// Texts (a blank value first) before numbers; numbers by value, texts by bytes.
int Compara_Claves(const TClaveDBF& a, const TClaveDBF& b) {
  if (a.es_numero != b.es_numero) return a.es_numero ? 1 : -1;
  if (a.es_numero) return a.numero < b.numero ? -1 : (a.numero > b.numero ? 1 : 0);
  const int c = a.texto.compare(b.texto);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// A whole number from a column's text: blank is 0, decimals are cut; false for other text.
bool Texto_DBF_A_Int64(const std::string& s, int64_t& v) {
  v = 0;
  if (s.empty()) return true;
  errno = 0;
  char* fin = nullptr;
  // The integer parse comes first because a double holds whole numbers exactly only up to 2^53,
  // and long identifiers would lose their last digits.
  const long long n = std::strtoll(s.c_str(), &fin, 10);
  if (fin != s.c_str() && *fin == '\0' && errno == 0) {
    v = n;
    return true;
  }
  // Reached for decimals, exponents and integers out of range: "12.75" gives 12, "-3.9" gives -3
  // and "1e3" gives 1000. The 9.2e18 bound lies just under 2^63, so the cast below cannot
  // overflow; a value of twenty nines is refused here.
  const double d = std::strtod(s.c_str(), &fin);
  if (fin == s.c_str() || *fin != '\0' || !std::isfinite(d) || std::fabs(d) >= 9.2e18) return false;
  v = (int64_t)d;
  return true;
}

// ------------------------------------------------------------------------ TDatosShapeDBF

DString TDatosShapeDBF::Extrae_Campo_DString(TEnumCampo campo, bool requerido) {
  std::string s;
  // A missing column needs no test of its own: Columna answers -1 and Lee_Texto refuses it, just
  // as it refuses an index outside the table.
  if (!tabla || !tabla->Lee_Texto(indice, tabla->Columna(campo), s)) {
    // What is thrown is a plain string literal, so a handler has to catch const char*, not
    // std::exception.
    if (requerido) throw "Error Obteniento String";
    return DString();
  }
  return DString(s.c_str());
}

int64_t TDatosShapeDBF::Extrae_Campo_Int64(TEnumCampo campo, bool requerido) {
  std::string s;
  int64_t v = 0;
  // A blank value converts to 0 and counts as success, so it does not throw even with requerido.
  if (!tabla || !tabla->Lee_Texto(indice, tabla->Columna(campo), s) || !Texto_DBF_A_Int64(s, v)) {
    if (requerido) throw "Error Obteniento Int64";
    return 0;
  }
  return v;
}

bool TDatosShapeDBF::Extrae_Campo_Bool_Y(TEnumCampo campo) {
  const DString s = Extrae_Campo_DString(campo, false);
  // A blank or unreadable value has no first letter and gives false here, while
  // Extrae_Campo_Bool_N gives true for the same value. The two are therefore not interchangeable:
  // each has its own default.
  return s.c_str()[0] == 'Y' || s.c_str()[0] == 'y';
}

bool TDatosShapeDBF::Extrae_Campo_Bool_N(TEnumCampo campo) {
  const DString s = Extrae_Campo_DString(campo, false);
  return !(s.c_str()[0] == 'N' || s.c_str()[0] == 'n');
}

// A value that is blank or cannot be read still keeps its place between separators: the values
// "ES", blank and "M" give "ES\\M", so the levels of the path do not shift. The caller must supply
// at least ultimo + 1 entries in campos.
DString TDatosShapeDBF::Extrae_OrderPath(const TEnumCampo* campos, int primero, int ultimo) {
  std::string r;
  if (!campos || primero < 0) return DString();
  for (int i = primero; i <= ultimo; i++) {
    if (i > primero) r += '\\';
    std::string s;
    if (tabla && tabla->Lee_Texto(indice, tabla->Columna(campos[i]), s)) r += s;
  }
  return DString(r.c_str());
}

bool TDatosShapeDBF::Modifica_Campo_Global2(TEnumCampo, const DString&, DString& err) {
  err = "The attribute table is read only";
  return false;
}

// ------------------------------------------------------------------------ TShapesDBFParser

TShapesDBFParser::TShapesDBFParser(TElementoGPS* padre) : padre(padre) {}

TShapesDBFParser::~TShapesDBFParser() = default;

bool TShapesDBFParser::Abre(const TStringNomFitx& nombre, DString& err, TMonitorProc* monitor, bool avisar) {
  // Closing first means that a failed open leaves the object closed, not still showing the
  // previous table.
  Cierra();
  std::unique_ptr<TParserDBF> t(new TParserDBF());
  if (!t->Abre(nombre, err)) return false;
  if (monitor && avisar) {
    monitor->str_paso = nombre.c_str();
    monitor->Actu();
  }
  // This second stream serves only to measure the file; Cache_To_Ram compares the size with its
  // limit.
  FILE* f = fopen_utf8(nombre.c_str(), "rb");
  if (f) {
    if (fseeko(f, 0, SEEK_END) == 0) bytes_fichero = ftello(f);
    fclose(f);
  }
  // A table carries at most a few thousand columns (its header's length is 16 bits); names
  // that are not printable text register nothing.
  TLimiteRegistrosCampos limite(4096);
  const std::vector<TParserDBF::TCampo>& cs = t->Campos();
  for (size_t i = 0; i < cs.size(); i++) {
    const std::string n = Recorta_Espacios(cs[i].nombre, std::strlen(cs[i].nombre));
    if (n.empty()) continue;
    const bool numero = cs[i].tipo == 'N' || cs[i].tipo == 'F';
    const std::string id = std::string(kPrefijoCampoDBF) + n;
    const TEnumCampo c = RegistraCampo_Fichero(id.c_str(), n.c_str(), numero ? MAG_NUMERO : MAG_TEXTO, -1);
    // A column that gets no field number remains in the table's column list but cannot be found
    // through Columna.
    if (c < 0) continue;
    columnas.emplace(c, (int)i);  // a repeated name keeps its first column
  }
  dbf = std::move(t);
  fichero = nombre;
  return true;
}

// Row objects bound to this table keep their pointer, but their reads fail from here on because
// Registro finds no open table.
void TShapesDBFParser::Cierra() {
  dbf.reset();
  columnas.clear();
  DeleteCache();
  orden.clear();
  orden.shrink_to_fit();
  columnas_orden.clear();
  bytes_fichero = 0;
  fichero = "";
}

bool TShapesDBFParser::Abierta() const { return dbf != nullptr; }

int TShapesDBFParser::Numero() const { return dbf ? dbf->Numero() : 0; }

bool TShapesDBFParser::Cache_To_Ram(TMonitorProc* monitor, int limite) {
  if (!dbf) return false;
  // An empty table also answers true, although EnCache stays false because there are no bytes to
  // hold.
  if (!cache.empty() || dbf->Numero() == 0) return true;
  if (limite >= 0 && bytes_fichero > limite) return false;
  // The count was checked against the file's bytes when the table opened.
  const int n = dbf->Numero();
  // Reads go in blocks of about 1 MB: with records of 200 bytes, 1048576 / 200 gives 5242 records
  // at a time. The lower bound of 1 keeps the loop advancing.
  const int bloque = std::max(1, (1 << 20) / dbf->LongitudRegistro());
  std::string datos;
  datos.reserve((size_t)n * (size_t)dbf->LongitudRegistro());
  if (monitor) monitor->Start(n);
  for (int i = 0; i < n; i += bloque) {
    const int k = std::min(bloque, n - i);
    // The bytes gathered so far are dropped with datos and cache stays empty, so records continue
    // to be read one by one from the file.
    if (!dbf->LeeRegistros(i, k, datos)) return false;
    if (monitor) monitor->Incre(k);
  }
  cache.swap(datos);
  return true;
}

void TShapesDBFParser::DeleteCache() {
  // Swapping with a temporary gives the memory back; clear() could keep the capacity of the whole
  // table.
  std::string().swap(cache);
  registro_leido = -1;
}

// Gives a pointer to the raw record, not a copy. It holds only until the next call that loads
// another record into registro, or until the cache is dropped, so callers must take what they need
// at once.
bool TShapesDBFParser::Registro(int indice, const char*& bytes) {
  if (!dbf || indice < 0 || indice >= dbf->Numero()) return false;
  const int i = orden.empty() ? indice : orden[(size_t)indice];
  const size_t largo = (size_t)dbf->LongitudRegistro();
  if (!cache.empty()) {
    // The cache is in file order whatever the sort, so i is already the file's index: with
    // 200-byte records, record 3 starts at byte 600.
    bytes = cache.data() + (size_t)i * largo;
    return true;
  }
  // The buffer is keyed by the file's record number, so reading several columns of one row costs a
  // single file read.
  if (registro_leido != i) {
    // Forgotten before reading, so that a failed read cannot leave a partly filled buffer passing
    // for the earlier record.
    registro_leido = -1;
    if (!dbf->LeeRegistro(i, registro)) return false;
    registro_leido = i;
  }
  bytes = registro.data();
  return true;
}

int TShapesDBFParser::Columna(TEnumCampo campo) const {
  auto it = columnas.find(campo);
  return it == columnas.end() ? -1 : it->second;
}

bool TShapesDBFParser::Columna_Numerica(int columna) const {
  if (!dbf || columna < 0 || columna >= (int)dbf->Campos().size()) return false;
  const char t = dbf->Campos()[(size_t)columna].tipo;
  return t == 'N' || t == 'F';
}

bool TShapesDBFParser::Lee_Texto(int indice, int columna, std::string& texto) {
  texto.clear();
  if (!dbf || columna < 0 || columna >= (int)dbf->Campos().size()) return false;
  const char* r = nullptr;
  if (!Registro(indice, r)) return false;
  const TParserDBF::TCampo& c = dbf->Campos()[(size_t)columna];
  // Some writers pad with NULs: a text ends at the first one, as every reader of it sees it.
  const char* p = r + c.desplazamiento;
  const void* nul = std::memchr(p, 0, c.longitud);
  texto = Recorta_Espacios(p, nul ? (size_t)((const char*)nul - p) : c.longitud);
  return true;
}

namespace {

// The sort keys of one column, flat: a number per record, and the text of the records whose
// value is no number (a blank one included), which sort before the numbers.
struct TColumnaClaves {
  // Filled only for numeric columns and left empty for the others; Compara reads it only where
  // inicio marks a number.
  std::vector<double> numero;
  std::vector<uint32_t> inicio;  // into textos; UINT32_MAX: a number
  std::vector<uint32_t> largo;
  std::string textos;

  int Compara(int a, int b) const {
    const bool na = inicio[(size_t)a] == UINT32_MAX, nb = inicio[(size_t)b] == UINT32_MAX;
    if (na != nb) return na ? 1 : -1;
    if (na) {
      const double x = numero[(size_t)a], y = numero[(size_t)b];
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    const size_t la = largo[(size_t)a], lb = largo[(size_t)b];
    // Only the common length is compared, then the shorter text goes first: "AB" before "ABC", and
    // a blank before both.
    const int c = std::memcmp(textos.data() + inicio[(size_t)a], textos.data() + inicio[(size_t)b], std::min(la, lb));
    if (c) return c < 0 ? -1 : 1;
    return la < lb ? -1 : (la > lb ? 1 : 0);
  }
};

}  // namespace

bool TShapesDBFParser::Ordena(const std::vector<int>& cols, TMonitorProc& monitor, bool avisar) {
  if (!dbf || cols.empty()) return false;
  const int n = dbf->Numero();
  // The keys in the file's order; the view's order is rebuilt from them.
  std::vector<int> anterior;
  // With orden empty, Lee_Texto(i) reads the file's record i, which is what the keys are indexed
  // by. The old order is kept aside so that a failure can restore it; columnas_orden is untouched
  // until success and still describes it.
  anterior.swap(orden);
  std::vector<TColumnaClaves> claves(cols.size());
  for (size_t k = 0; k < cols.size(); k++) {
    TColumnaClaves& c = claves[k];
    if (Columna_Numerica(cols[k])) c.numero.assign((size_t)n, 0);
    // Every record starts out marked as a number; those with a text key get their real offset
    // below.
    c.inicio.assign((size_t)n, UINT32_MAX);
    c.largo.assign((size_t)n, 0);
  }
  if (avisar) monitor.Start(n);
  std::string s;
  for (int i = 0; i < n; i++) {
    for (size_t k = 0; k < cols.size(); k++) {
      TColumnaClaves& c = claves[k];
      // Texts of one column stay below 4 GB: a record holds at most 64 KB, and a table
      // whose texts pass that is refused rather than sorted wrong.
      if (!Lee_Texto(i, cols[k], s) || c.textos.size() + s.size() >= UINT32_MAX) {
        orden.swap(anterior);
        return false;
      }
      const TClaveDBF clave = Clave_DBF(s, Columna_Numerica(cols[k]));
      if (clave.es_numero) {
        c.numero[(size_t)i] = clave.numero;
      } else {
        c.inicio[(size_t)i] = (uint32_t)c.textos.size();
        c.largo[(size_t)i] = (uint32_t)s.size();
        c.textos += s;
      }
    }
    if (avisar && (i & 1023) == 1023) monitor.Incre(1024);
  }
  std::vector<int> nuevo((size_t)n);
  for (int i = 0; i < n; i++) nuevo[(size_t)i] = i;
  // The stable sort starts from the file's order, not from the previous view, so sorting by one
  // field and then by another does not combine them. For a combined order, pass both to Sort2,
  // where a later column decides only between records equal in the earlier ones.
  std::stable_sort(nuevo.begin(), nuevo.end(), [&](int a, int b) {
    for (const TColumnaClaves& c : claves) {
      const int r = c.Compara(a, b);
      if (r) return r < 0;
    }
    return false;
  });
  orden.swap(nuevo);
  // Changed together with orden, because CreateDataSetWhereEqual trusts its first entry to decide
  // whether it may search by halves.
  columnas_orden = cols;
  registro_leido = -1;
  return true;
}

bool TShapesDBFParser::Sort(TEnumCampo campo, TMonitorProc& monitor, bool avisar) {
  return Sort2(&campo, 1, monitor, avisar);
}

bool TShapesDBFParser::Sort2(const TEnumCampo* campos, int n, TMonitorProc& monitor, bool avisar) {
  if (!campos || n <= 0) return false;
  std::vector<int> cols;
  for (int i = 0; i < n; i++) {
    const int c = Columna(campos[i]);
    // All the columns are resolved before anything is sorted, so one unknown field refuses the
    // whole request.
    if (c < 0) return false;
    cols.push_back(c);
  }
  return Ordena(cols, monitor, avisar);
}

int TShapesDBFParser::CreateDataSetWhereEqual(TEnumCampo campo, DString& valor, VectorP<TDatosShapeDBF>& filas) {
  const int col = Columna(campo);
  if (!dbf || col < 0) return 0;
  const bool numerica = Columna_Numerica(col);
  // The value sought goes through the same trimming and key rule as the records: in a numeric
  // column "7.0" finds "7", and a blank value finds the blank records.
  const TClaveDBF buscada = Clave_DBF(Recorta_Espacios(valor.c_str(), std::strlen(valor.c_str())), numerica);
  const int n = dbf->Numero();
  std::string s;
  auto compara = [&](int i) {
    // 2 stands for an unreadable record: it is never a match, and the halving search treats it as
    // above the value.
    if (!Lee_Texto(i, col, s)) return 2;
    return Compara_Claves(Clave_DBF(s, numerica), buscada);
  };
  int desde = 0, hasta = n;  // the records to look at
  // Only the first sort column will do, since equal values of a later one are scattered through
  // the view. For keys 3, 5, 5, 8 and the value 5, the first search stops at 1 and the second at
  // 3, leaving records 1 and 2.
  if (!columnas_orden.empty() && columnas_orden[0] == col && !orden.empty()) {
    int a = 0, b = n;  // first record not below the value
    while (a < b) {
      const int m = a + (b - a) / 2;
      if (compara(m) < 0) a = m + 1;
      else b = m;
    }
    desde = a;
    b = n;
    while (a < b) {  // first record above it
      const int m = a + (b - a) / 2;
      if (compara(m) <= 0) a = m + 1;
      else b = m;
    }
    hasta = a;
  }
  int encontradas = 0;
  for (int i = desde; i < hasta; i++) {
    if (compara(i) != 0) continue;
    // The row stores the index in the current order, not the record's data, so a later sort makes
    // it show a different record.
    filas.Anyade(*new TDatosShapeDBF(this, i));
    encontradas++;
  }
  return encontradas;
}

int TShapesDBFParser::NuevoDatosShape(TDatosShapeDBF& datos, int indice) {
  if (!dbf || indice < 0 || indice >= dbf->Numero()) {
    datos.tabla = nullptr;
    datos.indice = -1;
    return -1;
  }
  datos.tabla = this;
  datos.indice = indice;
  return indice;
}

// ------------------------------------------------------------------------ field styles

bool TRelacionDbfPolyVarno::Anyade(const std::string& codigo, const std::string& valor) {
  // With a repeated code the first value stays, and the answer is false.
  return tabla.emplace(codigo, valor).second;
}

bool TRelacionDbfPolyVarno::TranslateData(DString& valor) const {
  if (tabla.empty()) return false;
  const std::string v = Recorta_Espacios(valor.c_str(), std::strlen(valor.c_str()));
  // An empty code with no "EMPTY VALUE" row falls through to "NOT FOUND VALUE" like any unknown
  // code.
  auto it = v.empty() ? tabla.find("EMPTY VALUE") : tabla.find(v);
  if (it == tabla.end()) it = tabla.find("NOT FOUND VALUE");
  if (it == tabla.end()) return false;
  valor = it->second.c_str();
  return true;
}

bool TDatosPRT::Lee_PRT_Texto(const char* texto, size_t n) {
  relacion.Vacia();
  size_t p = 0;
  while (p < n) {
    size_t e = p;
    while (e < n && texto[e] != '\n' && texto[e] != '\r') e++;
    const std::string linea = Recorta_Espacios(texto + p, e - p);
    // Steps over one line-end character. In a CR LF pair the LF then yields an empty line, which
    // is skipped, so both kinds of line ending work.
    p = e + 1;
    if (linea.empty() || linea[0] == ';' || linea[0] == '#') continue;
    // The first "=" separates, so a value may contain others: "12=a=b" gives code "12" and value
    // "a=b". A line "7=" gives an empty value.
    const size_t igual = linea.find('=');
    if (igual == std::string::npos || igual == 0) continue;
    const std::string codigo = Recorta_Espacios(linea.data(), igual);
    const std::string valor = Recorta_Espacios(linea.data() + igual + 1, linea.size() - igual - 1);
    if (!codigo.empty()) relacion.Anyade(codigo, valor);
  }
  return relacion.Numero() > 0;
}

bool TDatosPRT::Lee_PRT(const TStringNomFitx& nombre, DString* err) {
  // Emptied before the file is opened, so a failed read does not leave the relation of an earlier
  // file in use.
  relacion.Vacia();
  FILE* f = fopen_utf8(nombre.c_str(), "rb");
  if (!f) {
    if (err) *err << "File not found " << nombre.c_str();
    return false;
  }
  std::string t;
  char b[65536];
  size_t n;
  // A field-style file is a short text; anything past 16 MB is not one.
  while ((n = std::fread(b, 1, sizeof b, f)) > 0 && t.size() < (16u << 20)) t.append(b, n);
  std::fclose(f);
  if (!Lee_PRT_Texto(t.data(), t.size())) {
    if (err) *err << "No value relation in " << nombre.c_str();
    return false;
  }
  return true;
}
