/*
 * Turns the tables named by roadRestrictionsMap into forbidden turns of a network.
 * Trata_Maniobras_Prohibidas splits that text and takes one of two ways: a lone stem goes to
 * Trata_dbf_Maniobras_Prohibidas, where a row names both roads, while two parts make it join a
 * sequence table with a table of kinds by their key. Both ways read tables whole through Lee_Tabla
 * and end in Anyade_Restriccion, which looks for the joint where the two roads meet. A table that
 * cannot be read or a badly formed text becomes a warning, not an exception, and the method
 * returns.
 */
#include "mapfactory/red_creator_rx.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/polilineas/shapes_dbf.h"

namespace {

// A table read whole: the text of every cell, trimmed.
struct TTablaRestr {
  std::vector<std::string> nombres;
  std::vector<std::vector<std::string>> filas;
  int Columna(const char* n) const {
    for (size_t i = 0; i < nombres.size(); i++)
      if (strcasecmp(nombres[i].c_str(), n) == 0) return (int)i;
    return -1;
  }
  // A column of -1, as Columna gives for an unknown name, or one past the end of the row yields
  // the empty text; it is static because a reference to it is returned. fila is not checked and
  // must be below filas.size().
  const std::string& Valor(size_t fila, int col) const {
    static const std::string vacio;
    return col < 0 || (size_t)col >= filas[fila].size() ? vacio : filas[fila][(size_t)col];
  }
  // Text that does not start with a number gives 0, the same as a written 0, so a caller that must
  // tell them apart tests Valor(...).empty() first. Reading stops at a decimal point: "12.000"
  // gives 12.
  int64_t Entero(size_t fila, int col) const { return std::strtoll(Valor(fila, col).c_str(), nullptr, 10); }
};

const int64_t kMaxTablaRam = 104857600;

// The two ends move inwards over blanks and zero bytes. "  12 " becomes "12", and a cell of blanks
// alone becomes empty, which callers take as no value.
std::string Recorta_Celda(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\0')) a++;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\0')) b--;
  return s.substr(a, b - a);
}

// Names and rows are appended to t, so t must come in empty. After a false return it may hold part
// of the table and must not be used.
bool Lee_Tabla(const TStringNomFitx& f, TTablaRestr& t, DString& error) {
  TParserDBF p;
  if (!p.Abre(f, error)) return false;
  // The cast makes the product 64 bits wide, so a huge row count cannot wrap round and pass under
  // the limit. The test comes before the rows are given room.
  if ((int64_t)p.Numero() * p.LongitudRegistro() > kMaxTablaRam) {
    error = "The table is larger than 100 MiB";
    return false;
  }
  for (const TParserDBF::TCampo& c : p.Campos()) t.nombres.push_back(c.nombre);
  t.filas.resize((size_t)p.Numero());
  std::string bytes;
  for (int i = 0; i < p.Numero(); i++) {
    if (!p.LeeRegistro(i, bytes)) {
      error = "Bad record in the table";
      return false;
    }
    std::vector<std::string>& fila = t.filas[(size_t)i];
    for (const TParserDBF::TCampo& c : p.Campos()) {
      const size_t d = (size_t)c.desplazamiento;  // counted from the deletion mark
      // A field that starts past the end of the record still gets an empty cell; without it the
      // later cells would no longer stand at the positions of nombres.
      fila.push_back(d < bytes.size() ? Recorta_Celda(bytes.substr(d, c.longitud)) : std::string());
    }
  }
  return true;
}

void Aviso(TRedCreatorBase& c, int codigo, const DString& texto, int nivel) {
  Warning_Varnoxis(codigo, texto.c_str(), nivel);
  c.avisos << codigo << " " << texto << "\r\n";
}

// A negative n changes the text and leaves the count alone; otherwise n is the total that the
// caller's Incre calls work towards.
void Paso(TMonitorProc* m, const DString& t, int n) {
  if (!m) return;
  m->str_paso = t;
  if (n >= 0) m->Start(n);
  m->Actu();
}

DString Nombre(const DString& carpeta, const DString& stem, const char* ext) {
  DString n(carpeta);
  n << stem << ext;
  return n;
}

bool Existe(const DString& n) { return TFitxUtils::Verifica_Existencia_Archivo(n.c_str()); }

// The file with the extension in either case.
DString Con_Extension(const DString& carpeta, const DString& stem, const char* minus, const char* mayus) {
  // When neither spelling exists the upper-case name is returned, so a result is no proof that the
  // file is there.
  const DString a = Nombre(carpeta, stem, minus);
  if (Existe(a)) return a;
  return Nombre(carpeta, stem, mayus);
}

}  // namespace

bool TRedCreatorRX::Anyade_Restriccion(TRedMapa& red, const TListaCarreteras& carreteras, int64_t desde,
                                       int64_t hacia) {
  // Every piece of each entity: a cut road keeps its entity's id.
  std::vector<const TCarretera3*> de, a;
  for (const auto& p : carreteras) {
    const TCarretera3* c = dynamic_cast<const TCarretera3*>(p.get());
    if (!c) continue;
    if (c->id_fuente == desde) de.push_back(c);
    if (c->id_fuente == hacia) a.push_back(c);
  }
  for (const TCarretera3* f : de)
    for (const TCarretera3* t : a) {
      int nodo = -1;
      // The joint is an end of f that is also an end of t. An end of -1 is no joint, and without
      // the j >= 0 test two open ends would match. With pieces 3-4 and 4-5 against a road 5-6, the
      // first piece shares nothing and the second gives joint 5.
      for (int j : {f->extremo1, f->extremo2})
        if (nodo < 0 && j >= 0 && (j == t->extremo1 || j == t->extremo2)) nodo = j;
      if (nodo < 0) continue;
      // Both ids are cut to their low 24 bits: a piece with id 0x01000005 is passed as 5. One turn
      // is recorded per call, even if further pieces of the two roads touch.
      Anyade_Maniobra_Prohibida(red, f->id & 0xFFFFFF, nodo, t->id & 0xFFFFFF);
      restricciones++;
      return true;
    }
  return false;
}

void TRedCreatorRX::Trata_dbf_Maniobras_Prohibidas(TRedMapa& red, TListaCarreteras& carreteras,
                                                   const TStringNomFitx& tabla, TMonitorProc* monitor) {
  TTablaRestr t;
  DString e;
  if (!Lee_Tabla(tabla, t, e)) {
    e << " Error reading " << tabla;
    Aviso(*this, 111002, e, 1);
    return;
  }
  Paso(monitor, Texto_Idioma("MapFactory", 14, "Forbidden manoeuvres"), (int)t.filas.size());
  // Columna gives -1 for a missing name, and the loop then skips the rows, so a table without both
  // columns adds nothing.
  const int a1 = t.Columna("restrA1"), a2 = t.Columna("restrA2");
  for (size_t i = 0; i < t.filas.size(); i++) {
    if (monitor) monitor->Incre();
    // An empty cell names no road; 0 is an id like any other.
    if (a1 < 0 || a2 < 0 || t.Valor(i, a1).empty() || t.Valor(i, a2).empty()) continue;
    Anyade_Restriccion(red, carreteras, t.Entero(i, a1), t.Entero(i, a2));
  }
}

void TRedCreatorRX::Trata_Maniobras_Prohibidas(TRedMapa& red, TListaCarreteras& carreteras, TMonitorProc* monitor) {
  restricciones = 0;
  if (!red.primera || !roadRestrictionsMap.strlen()) return;
  DString carpeta(carpeta_datos);
  if (carpeta.strlen() && carpeta.c_str()[carpeta.strlen() - 1] != '/' && carpeta.c_str()[carpeta.strlen() - 1] != '\\')
    carpeta << "/";
  const std::string texto = roadRestrictionsMap.c_str();
  // Empty fields are kept and there is at least one element, even for an empty text: "a||b" gives
  // "a", "" and "b". That is why partes[0] and primera[0] can be read without a test.
  auto Parte = [](const std::string& s, char sep) {
    std::vector<std::string> r;
    size_t i = 0;
    for (;;) {
      const size_t k = s.find(sep, i);
      r.push_back(s.substr(i, k == std::string::npos ? std::string::npos : k - i));
      if (k == std::string::npos) break;
      i = k + 1;
    }
    return r;
  };
  // For "rm|K|ID|X#sq|ID|P|R" partes has two elements, primera becomes rm, K, ID, X and segunda
  // becomes sq, ID, P, R. The restriction table is then rm and the sequence table sq.
  const std::vector<std::string> partes = Parte(texto, '#');
  const std::vector<std::string> primera = Parte(partes[0], '|');
  const DString stem(primera[0].c_str());
  auto Mal_Definido = [&]() {
    DString t(" roadRestrictionsMap bad defined ");
    t << roadRestrictionsMap;
    Aviso(*this, 111000, t, 1);
  };
  if (partes.size() < 2) {
    const DString shp = Con_Extension(carpeta, stem, ".shp", ".SHP");
    const DString dbf = Con_Extension(carpeta, stem, ".dbf", ".DBF");
    if (!Existe(shp) && !Existe(dbf)) {
      const char* defecto = "The file %s cannot be opened";
      DString fmt = Texto_Idioma("DirizAVE", 50, defecto), t;
      t.Dsprintf_Verificado("s", defecto, fmt.c_str(), Nombre(carpeta, stem, ".imp").c_str());
      Aviso(*this, 11001, t, 2);
      return;
    }
    // The restriction map's rows are its shapes' attributes, one row per shape.
    Trata_dbf_Maniobras_Prohibidas(red, carreteras, TStringNomFitx(dbf.c_str()), monitor);
    return;
  }
  const std::vector<std::string> segunda = Parte(partes[1], '|');
  if (segunda.size() <= 3 || primera.size() <= 3) {
    Mal_Definido();
    return;
  }
  TTablaRestr seq, turns;
  DString e;
  const DString fseq = Con_Extension(carpeta, DString(segunda[0].c_str()), ".dbf", ".DBF");
  if (!Lee_Tabla(TStringNomFitx(fseq.c_str()), seq, e)) {
    e << " Error reading " << fseq;
    Aviso(*this, 111001, e, 1);
    return;
  }
  const DString fturns = Con_Extension(carpeta, stem, ".dbf", ".DBF");
  if (!Lee_Tabla(TStringNomFitx(fturns.c_str()), turns, e)) {
    e << " Error reading " << fturns;
    Aviso(*this, 111001, e, 1);
    return;
  }
  const int cA = seq.Columna(segunda[1].c_str()), cB = seq.Columna(segunda[2].c_str()),
            cC = seq.Columna(segunda[3].c_str());
  const int cD = turns.Columna(primera[1].c_str()), cE = turns.Columna(primera[2].c_str());
  // The key of a restriction-map row: its column of the other table's key name, else its own.
  const int cClave = turns.Columna(segunda[1].c_str()) >= 0 ? turns.Columna(segunda[1].c_str()) : cE;
  if (cA < 0 || cB < 0 || cC < 0 || cD < 0 || cE < 0) {
    Mal_Definido();
    return;
  }
  // The sequence table by key, then position; the kinds by key.
  std::vector<size_t> orden_seq(seq.filas.size()), orden_turns(turns.filas.size());
  for (size_t i = 0; i < orden_seq.size(); i++) orden_seq[i] = i;
  for (size_t i = 0; i < orden_turns.size(); i++) orden_turns[i] = i;
  // Row numbers are sorted instead of the rows. The key order serves the binary search below, and
  // the position order within a key lets position 2 be seen before position 3, on which the via
  // test depends.
  std::stable_sort(orden_seq.begin(), orden_seq.end(), [&](size_t x, size_t y) {
    const int64_t ax = seq.Entero(x, cA), ay = seq.Entero(y, cA);
    return ax != ay ? ax < ay : seq.Entero(x, cB) < seq.Entero(y, cB);
  });
  std::stable_sort(orden_turns.begin(), orden_turns.end(),
                   [&](size_t x, size_t y) { return turns.Entero(x, cE) < turns.Entero(y, cE); });

  Paso(monitor, Texto_Idioma("MapFactory", 14, "Forbidden manoeuvres"), (int)turns.filas.size());
  for (size_t n = 0; n < turns.filas.size(); n++) {
    if (monitor) monitor->Incre();
    if (turns.Valor(n, cClave).empty()) continue;
    const int64_t k = turns.Entero(n, cClave);
    bool hay_primero = false, hay_via = false, hay_ultimo = false;
    int64_t primero = 0, ultimo = 0;
    auto s = std::lower_bound(orden_seq.begin(), orden_seq.end(), k,
                              [&](size_t f, int64_t v) { return seq.Entero(f, cA) < v; });
    for (; s != orden_seq.end() && seq.Entero(*s, cA) == k; ++s) {
      const int64_t b = seq.Entero(*s, cB), c = seq.Entero(*s, cC);
      // Rows 1 -> 100 and 2 -> 200 give a turn from 100 to 200. A further row 3 -> 300 finds
      // hay_ultimo set, so 200 was a via road: hay_via becomes true and the last road is 300. A
      // position above 3 clears the flags, and as positions ascend nothing can set them again for
      // this key.
      if (b == 1) {
        primero = c, hay_primero = true;
      } else if (b == 2) {
        ultimo = c, hay_ultimo = true;
      } else if (b == 3) {
        hay_via = hay_ultimo;
        ultimo = c, hay_ultimo = true;
      } else if (b > 3) {
        hay_primero = hay_via = hay_ultimo = false;
      }
    }
    if (!hay_primero || !hay_ultimo) continue;
    // Every row of the key must be a forbidden turn without a via road.
    bool alguna = false, valida = true;
    auto t = std::lower_bound(orden_turns.begin(), orden_turns.end(), k,
                              [&](size_t f, int64_t v) { return turns.Entero(f, cE) < v; });
    for (; t != orden_turns.end() && turns.Entero(*t, cE) == k; ++t) {
      // alguna is needed because k may come from another column than cE, so the search can find no
      // row at all; without it such a key would count as valid.
      alguna = true;
      if (turns.Entero(*t, cD) != 2103 || hay_via) valida = false;
    }
    if (alguna && valida) Anyade_Restriccion(red, carreteras, primero, ultimo);
  }
}
