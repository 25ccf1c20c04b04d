/*
 * Prepares the topographic drawings for the import and keeps the table of sheets it consults.
 * River pieces are joined inside one set: a line swallows its neighbours, which are marked with
 * layer 999 and removed together at the end, so indices hold during the search. The sheet table
 * starts with Lee, which also fixes the folder GuardaRects writes to. Lookups then go through the
 * key made by Clave; GetUsoCnig leaves marks that Reporta_Uso reads later, and Set_Rect_Mapa fills
 * in extents measured from the drawings.
 */
#include "mapfactory/cnig_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/geometria/rect4d.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "mapfactory/mapFactoryUtils.h"

namespace {

// At most seven columns, tab separated, runs of tabs counting as one.
std::vector<std::string> Columnas_Cnig(const char* linea) {
  std::vector<std::string> c;
  std::string actual;
  bool en_columna = false;
  for (const char* p = linea; *p; p++) {
    // A tab closes a column only when it holds text, so an empty cell vanishes and later cells
    // move left: 0123, two tabs and 30 give two columns, 0123 and 30.
    if (*p == '\t') {
      if (en_columna) c.push_back(actual);
      actual.clear();
      en_columna = false;
      if (c.size() == 7) break;
    } else {
      actual += *p;
      en_columna = true;
    }
  }
  if (en_columna && c.size() < 7) c.push_back(actual);
  return c;
}

// The ends of an interval may come in either order, because extents are stored just as the table
// or the rectangle gives them.
bool Corta(double a1, double a2, double b1, double b2) {
  const double lo = std::min(a1, a2), hi = std::max(a1, a2);
  return lo <= std::max(b1, b2) && hi >= std::min(b1, b2);
}

// ---- river joining

const int kCapaBorrar = 999;
const int kCapaArboles = 318;

bool Es_Rio(int capa) { return capa == 271 || capa == 282 || capa == 287; }

bool De_Clase(int capa, int clase) {
  switch (clase) {
    case 0:
      return Es_Rio(capa);
    case 1:
      return capa == 280;
    case 2:
      return capa == 16 || capa == 17 || capa == 20 || capa == 211;
    case 3:
      return capa == 211;
  }
  return false;
}

double Dist_Cnig(const TPuntoCoord& a, const TPuntoCoord& b) { return Distancia(a, b, DIST_CIRCULO_MAXIMO); }

// Appends to lista the lines of one class with an end closer to p than the tolerance; a line with
// both ends near is listed once.
bool LocalizaTipo(TCjtoPolilineasCoords& c, int excluido, const TPuntoCoord& p, int clase, double tolerancia,
                  std::vector<int>& lista) {
  for (int i = 0; i < c.lineas.Numero(); i++) {
    if (!c.lineas.Existe(i) || i == excluido) continue;
    TPolilineaCoords& l = c.lineas[i];
    const int n = l.Numero_Puntos();
    if (!De_Clase(l.capa_id, clase) || n < 2) continue;
    if (Dist_Cnig(p, l.Punto(0)) < tolerancia || Dist_Cnig(p, l.Punto(n - 1)) < tolerancia) lista.push_back(i);
  }
  return !lista.empty();
}

// The one line that continues the water at p; none at a junction (two or more).
int LocalizaOtraPolilineaAgua(TCjtoPolilineasCoords& c, int excluido, const TPuntoCoord& p) {
  // The tight tolerance runs through the four classes before the loose one, and the first search
  // that finds something decides. Two rivers within 1.0 of p therefore give -1 at once, even if a
  // single line of another class is there too.
  for (double tolerancia : {1.0, 50.0})
    for (int clase = 0; clase < 4; clase++) {
      std::vector<int> lista;
      if (LocalizaTipo(c, excluido, p, clase, tolerancia, lista)) return lista.size() == 1 ? lista[0] : -1;
    }
  return -1;
}

// Layer 999 belongs to no class in De_Clase, so a swallowed piece is neither found again nor used
// as a start.
void Marca_Unida(TPolilineaCoords& l) {
  l.capa_id = kCapaBorrar;
  l.capa = nullptr;
}

}  // namespace

void CNIG_Unir_Rios(TCjtoPolilineasCoords& c, const char*) {
  for (int e = 0; e < c.lineas.Numero(); e++) {
    if (!c.lineas.Existe(e)) continue;
    TPolilineaCoords& E = c.lineas[e];
    // A starting line needs four points, while a piece swallowed later needs just two.
    if (!Es_Rio(E.capa_id) || E.Numero_Puntos() < 4 || E.tipo_linea != TIPO_LINEA_LINEA) continue;
    // Measured once: a piece that starts closed is not extended.
    const double d0 = Dist_Cnig(E.Punto(0), E.Punto(E.Numero_Puntos() - 1));
    bool acabado = false;
    while (d0 > 1e-6 && !acabado && E.tipo_linea == TIPO_LINEA_LINEA) {
      // Both ends are copied before anything is joined, so pn still names the old end after E has
      // grown at the front.
      const TPuntoCoord p0 = E.Punto(0), pn = E.Punto(E.Numero_Puntos() - 1);
      const int a = LocalizaOtraPolilineaAgua(c, e, p0);
      int b = LocalizaOtraPolilineaAgua(c, e, pn);
      // One line touching both ends would otherwise be joined twice; it goes on at the start, and
      // the closing test below then sees the ring.
      if (a == b) b = -1;
      if (a >= 0) {
        TPolilineaCoords& A = c.lineas[a];
        // A has to end at p0 for its points to run on into E, so it is turned when its first point
        // is the nearer one.
        if (Dist_Cnig(p0, A.Punto(A.Numero_Puntos() - 1)) > Dist_Cnig(p0, A.Punto(0))) A.Invertir();
        E.Anyade_Puntos_Inicio(A);
        Marca_Unida(A);
      }
      if (b >= 0) {
        TPolilineaCoords& C = c.lineas[b];
        // Here the piece must begin at pn, the mirror of the case above.
        if (Dist_Cnig(pn, C.Punto(0)) > Dist_Cnig(pn, C.Punto(C.Numero_Puntos() - 1))) C.Invertir();
        E.Anyade_Puntos_Final(C);
        Marca_Unida(C);
      }
      if (Dist_Cnig(E.Punto(0), E.Punto(E.Numero_Puntos() - 1)) < 1.0) {
        E.tipo_linea = TIPO_LINEA_POLIGONO;
        acabado = true;
      }
      if (a < 0 && b < 0) acabado = true;
    }
    // Once no more pieces are added a wider gap is accepted. A river that started closed skips the
    // loop and becomes a polygon here.
    if (E.tipo_linea != TIPO_LINEA_POLIGONO && Dist_Cnig(E.Punto(0), E.Punto(E.Numero_Puntos() - 1)) < 50.0)
      E.tipo_linea = TIPO_LINEA_POLIGONO;
  }
  // Running down from the last index keeps a removal from disturbing the entries still to be
  // visited.
  for (int i = c.lineas.Numero() - 1; i >= 0; i--)
    if (c.lineas.Existe(i) && c.lineas[i].capa_id == kCapaBorrar) c.Elimina(i);
  c.TeModifique();
}

void CNIG_Separa_Alineacion_Arboles(TCjtoPolilineasCoords& c) {
  const int n = c.lineas.Numero();  // the new one-point entities are not split again
  for (int i = 0; i < n; i++) {
    if (!c.lineas.Existe(i)) continue;
    const TPolilineaCoords& l = c.lineas[i];
    if (l.capa_id != kCapaArboles || l.Numero_Puntos() < 2) continue;
    for (int k = 0; k < l.Numero_Puntos(); k++) {
      auto* arbol = new TPolilineaCoords(&c);
      *arbol = c.lineas[i];
      // The copy keeps the line's layer, and its vertices give way to point k. A line of five
      // trees adds five entities and stays in the set itself.
      arbol->Vacia_Vertices();
      arbol->Anyade_Punto(c.lineas[i].Punto(k));
      c.Anyade_Linea(*arbol);
    }
  }
}

DString THusoHojasCnig::Clave(const char* hoja) {
  std::string n = TStringNomFitx(hoja ? hoja : "").nom_fitx_sinext().c_str();
  // substr(1, 6) on an empty name would throw, hence the test. The file a0123bc7.dgn has the key
  // 0123BC; a name of one character gives an empty key.
  n = n.empty() ? n : n.substr(1, 6);
  for (char& ch : n) ch = (char)std::toupper((unsigned char)ch);
  return DString(n.c_str());
}

bool THusoHojasCnig::Lee(const char* carpeta) {
  fichero.Set_Path_y_Fitx(carpeta ? carpeta : "", "hojas.txt");
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfBinario)) throw "Error en hojas.txt";
  const int64_t tam = f.FileSize64();
  // The bound of 1 GiB keeps the size within the int that the read below takes.
  if (tam < 0 || tam > ((int64_t)1 << 30)) throw "Error en hojas.txt";
  std::string texto((size_t)tam, '\0');
  if (tam > 0 && !f.LeeTokenBin(&texto[0], (int)tam)) throw "Error en hojas.txt";
  // A line ends at CR, LF or CR LF; the first empty line ends the table.
  for (size_t p = 0; p < texto.size();) {
    size_t fin = texto.find_first_of("\r\n", p);
    if (fin == std::string::npos) fin = texto.size();
    std::string l = texto.substr(p, fin - p);
    // CR LF has to be consumed as a pair: a leftover LF would look like an empty line and end the
    // table after its first row.
    p = fin < texto.size() && texto[fin] == '\r' && fin + 1 < texto.size() && texto[fin + 1] == '\n' ? fin + 2 : fin + 1;
    l = Sin_Blancos_Utils(l);
    if (l.empty()) break;
    const std::vector<std::string> c = Columnas_Cnig(l.c_str());
    if (c.size() < 2) throw "Error!!!";
    THusoHojaCnig h;
    // Cut to six characters, like the key from Clave that BuscaHoja compares it with.
    h.codigo = c[0].substr(0, 6).c_str();
    h.huso_planim = h.huso_altim = std::atoi(c[1].c_str());
    if (c.size() >= 6) {
      h.lat1 = std::atof(c[2].c_str());
      h.lat2 = std::atof(c[3].c_str());
      h.lon1 = std::atof(c[4].c_str());
      h.lon2 = std::atof(c[5].c_str());
      // A latitude above 1.0 tells a real extent from zeros, which atof also gives for text that
      // is no number.
      h.hay_rect = h.lat1 > 1.0;
      // Western sheets listed in zone 29 or beyond are drawn in zone 30.
      if ((h.lon1 < -11.0 || h.lon2 < -11.0) && h.huso_planim >= 29) {
        // Zeroing the latitudes keeps the sheet out of Reporta_Uso as well. huso_altim still holds
        // the listed zone, not 30.
        h.hay_rect = false;
        h.huso_planim = 30;
        h.lat1 = h.lat2 = 0;
      }
    }
    if (c.size() >= 7) {
      // A zone outside 27 to 31 is ignored, so a 0 in column seven leaves the zone of column two
      // for altimetry.
      const int z = (int)std::atof(c[6].c_str());
      if (z >= 27 && z <= 31) h.huso_altim = z;
    }
    hojas.Anyade(h);
  }
  return true;
}

int THusoHojasCnig::BuscaHoja(const char* hoja) const {
  const DString k = Clave(hoja);
  for (int i = 0; i < hojas.Numero(); i++)
    if (hojas.Existe(i) && hojas[i].codigo == k) return i;
  return -1;
}

int THusoHojasCnig::GetUsoCnig(const char* hoja, bool altimetria) {
  const int i = BuscaHoja(hoja);
  if (i < 0) return -1;
  THusoHojaCnig& h = hojas[i];
  if (altimetria) {
    h.usada_altim = true;
    return h.huso_altim;
  }
  h.usada_planim = true;
  return h.huso_planim;
}

int THusoHojasCnig::GetNumHoja(const char* hoja) {
  // The key 0123BC gives 123; a key that does not begin with a number gives 0.
  return std::atoi(std::string(Clave(hoja).c_str()).substr(0, 4).c_str());
}

bool THusoHojasCnig::HayRect(const char* hoja) const {
  const int i = BuscaHoja(hoja);
  return i >= 0 && hojas[i].hay_rect;
}

// Intervals that overlap, so a sheet taller or wider than the band meets it too.
bool THusoHojasCnig::MapaRectOk(const char* hoja, double latA, double latB, double lonA, double lonB) const {
  const int i = BuscaHoja(hoja);
  if (i < 0) return false;
  // A sheet without an extent would be compared by its zeros, so the import asks HayRect first.
  const THusoHojaCnig& h = hojas[i];
  return Corta(h.lat1, h.lat2, latA, latB) && Corta(h.lon1, h.lon2, lonA, lonB);
}

void THusoHojasCnig::Set_Rect_Mapa(const char* hoja, const TRect4d& r) {
  const int i = BuscaHoja(hoja);
  if (i < 0) return;
  THusoHojaCnig& h = hojas[i];
  h.lon1 = r.esquina[0].x;
  h.lat1 = r.esquina[0].y;
  h.lon2 = r.esquina[2].x;  // the corner opposite the first
  h.lat2 = r.esquina[2].y;
  h.hay_rect = true;
}

void THusoHojasCnig::Reporta_Uso(TFicheroQRB& f) const {
  for (int altim = 0; altim < 2; altim++) {
    std::string lista;
    for (int i = 0; i < hojas.Numero(); i++) {
      if (!hojas.Existe(i)) continue;
      const THusoHojaCnig& h = hojas[i];
      // Testing lat1 counts the extents set by Set_Rect_Mapa along with those of the table.
      if (h.lat1 > 1.0 && !(altim ? h.usada_altim : h.usada_planim)) lista += std::string(h.codigo.c_str()) + ",";
    }
    if (lista.empty()) continue;
    const std::string linea =
        std::string(altim ? "Hojas no encontradas ALTIM: " : "Hojas no encontradas PLANIM: ") + lista + "\r\n";
    f.PonTokenBin(linea.data(), (int)linea.size());
  }
}

void THusoHojasCnig::GuardaRects() const {
  TStringNomFitx salida;
  salida.Set_Path_y_Fitx(fichero.npath().c_str(), "hojasR.txt");
  if (TFitxUtils::Verifica_Existencia_Archivo(salida)) return;
  TFicheroQRB f;
  if (!f.Abre(salida, mfEscritura | mfBinario | mfTemporal)) return;
  for (int i = 0; i < hojas.Numero(); i++) {
    if (!hojas.Existe(i)) continue;
    const THusoHojaCnig& h = hojas[i];
    char linea[160];
    // The columns follow the order Lee reads. The altimetry zone is left out, so a table read from
    // this text has the planimetry zone for both.
    const int n = std::snprintf(linea, sizeof linea, "%s\t%d\t%.7f\t%.7f\t%.7f\t%.7f\r\n", h.codigo.c_str(),
                                h.huso_planim, h.lat1, h.lat2, h.lon1, h.lon2);
    // snprintf returns the length the full text would need, so the count is capped at the 159
    // characters the buffer can hold.
    if (n > 0) f.PonTokenBin(linea, std::min(n, (int)sizeof linea - 1));
  }
  f.Cierra();
}
