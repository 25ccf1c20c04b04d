/*
 * Edits layer files, filters XML by platform and packs border polygons into one binary file. The
 * public operations take names and parameter lists as text, split them with the small helpers at
 * the top, and do all their changes in memory. Output is opened or saved only after the input has
 * been read and its parameters accepted, so a rejected parameter leaves the target untouched.
 * Failures come back as false, in most cases with a text in the caller's error string. The layer
 * and XML edits both walk a tree by recursion, while the border writer works out every file offset
 * before it writes the polygons.
 */
#include "mapfactory/mapFactoryUtils.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

namespace {

// The parts of a list at sep, blanks removed, empty parts dropped.
std::vector<std::string> Partes_Utils(const char* texto, char sep) {
  // Blanks go from inside a part too, so "a b, c" gives "ab" and "c". The closing zero counts as a
  // separator, which is what stores the last part; a null text gives an empty list.
  std::vector<std::string> r;
  std::string parte;
  for (const char* c = texto ? texto : "";; c++) {
    if (*c == sep || *c == 0) {
      if (!parte.empty()) r.push_back(parte);
      parte.clear();
      if (*c == 0) break;
    } else if (*c != ' ' && *c != '\t') {
      parte += *c;
    }
  }
  return r;
}

// An empty list on either side matches nothing; CheckPlatform relies on this when an item has no
// "remove" values.
bool Alguna_Utils(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (const std::string& x : a)
    for (const std::string& y : b)
      if (x == y) return true;
  return false;
}

// A file name of a border list: relative, and below the folder it is read from.
bool Nombre_Borde_Valido(const std::string& n) {
  if (n.empty() || n[0] == '/' || n[0] == '\\') return false;
  size_t a = 0;
  // Whole path components are compared, so "a..b" passes and "a/../b" does not. Both kinds of
  // slash separate on every platform.
  while (a <= n.size()) {
    size_t b = n.find_first_of("/\\", a);
    if (b == std::string::npos) b = n.size();
    if (n.compare(a, b - a, "..") == 0) return false;
    a = b + 1;
  }
  return true;
}

// The polygon text of a border file: a ".border" key file joins M0, M1, ... up to the first
// empty value; any other file is read whole.
bool Texto_Borde(const TStringNomFitx& f, std::string& texto) {
  texto.clear();
  if (!TFitxUtils::Verifica_Existencia_Archivo(f)) return false;
  if (f.es_extension("border")) {
    TDiccionarioQRB d;
    DString e;
    if (!d.LeeFitx(f, e)) return false;
    // The comma put between pieces keeps the last number of one from running into the first of the
    // next: M0 "2.1,41.3" and M1 "2.2,41.4" become "2.1,41.3,2.2,41.4".
    for (int i = 0; i <= 10000; i++) {
      const DString v = d[("M" + std::to_string(i)).c_str()];
      if (!v.strlen()) break;
      if (i) texto += ',';
      texto += v.c_str();
    }
    return true;
  }
  TFicheroQRB r;
  if (!r.Abre(f, mfLectura | mfBinario)) return false;
  const int64_t n = r.FileSize64();
  // The 1 GiB limit also guarantees that the length fits the int passed to LeeTokenBin.
  if (n < 0 || n > (int64_t)1 << 30) return false;
  texto.resize((size_t)n);
  // An empty file succeeds without a read and later yields a polygon with no vertices.
  return n == 0 || r.LeeTokenBin(&texto[0], (int)n);
}

// Longitude, latitude pairs in degrees; a trailing unpaired value is ignored.
void Poligono_Grados(const std::string& texto, TPolilineaCoords& p) {
  std::vector<double> v;
  for (const std::string& t : Partes_Utils(texto.c_str(), ',')) v.push_back(std::atof(t.c_str()));
  // "2.1,41.3,2.2" gives one vertex, longitude 2.1 and latitude 41.3. Text that is no number
  // counts as 0, as atof returns.
  for (size_t i = 0; i + 1 < v.size(); i += 2) {
    TPuntoCoord c;
    c.lon = TPuntoCoord::Codifica(v[i]);
    c.lat = TPuntoCoord::Codifica(v[i + 1]);
    p.Anyade_Punto(c);
  }
}

// The parts of a text at sep, kept as they stand (empty ones included).
std::vector<std::string> Trozos_Utils(const std::string& texto, char sep) {
  // The result has at least one part, even for an empty text, and "5=" gives "5" and "". Translate
  // counts parts on that basis.
  std::vector<std::string> r;
  size_t a = 0;
  for (;;) {
    const size_t b = texto.find(sep, a);
    r.push_back(texto.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) return r;
    a = b + 1;
  }
}

// The language text of a file that cannot be opened, with its name.
DString Error_Abrir_Utils(const char* fichero) {
  // The name is put in by plain replacement, not by a printf call, so other percent signs in a
  // translated text do no harm.
  std::string t = Texto_Idioma("DirizAVE", 50, "The file %s cannot be opened").c_str();
  const size_t p = t.find("%s");
  if (p != std::string::npos) t.replace(p, 2, fichero ? fichero : "");
  return DString(t.c_str());
}

}  // namespace

std::string Sin_Blancos_Utils(const std::string& t) {
  const size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

// An unopenable file and an empty one both give an empty string. Binary mode keeps the line ends
// as stored.
std::string Lee_Fichero_Utils(const std::string& f) {
  std::string b;
  FILE* fp = std::fopen(f.c_str(), "rb");
  if (!fp) return b;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) b.append(buf, n);
  std::fclose(fp);
  return b;
}

bool TMapFactoryUtils::ReplaceClayIcons(const std::vector<std::string>& nombres, TCapasPolilineas& capas,
                                        const char* texto, DString& error) {
  for (int i = 0; i < capas.Numero(); i++) {
    if (!capas.Existe(i)) continue;
    TCapaPolilineas& c = capas[i];
    for (const std::string& n : nombres)
      if (c.nombre_icono.strlen() > 0 && n == c.nombre_icono.c_str()) {
        c.nombre_icono << (texto ? texto : "");
        // One match per layer is enough: going on would compare the changed name with the
        // remaining entries and could change it twice.
        break;
      }
    if (c.subcapas) ReplaceClayIcons(nombres, *c.subcapas, texto, error);
  }
  return true;
}

bool TMapFactoryUtils::ProcessCLay(const char* entrada, const char* salida, const char* operacion,
                                   const char* parametros, DString& error) {
  if (!entrada || !TFitxUtils::Verifica_Existencia_Archivo(entrada)) {
    error = Error_Abrir_Utils(entrada);
    return false;
  }
  TCapasPolilineasMain capas(nullptr);
  if (!capas.LeeX(TStringNomFitx(entrada), error, nullptr)) return false;
  const std::string op = operacion ? operacion : "";
  const std::string params = parametros ? parametros : "";
  // With blank parameters the operation name is not even looked at, and the layers are saved as
  // they were read.
  if (!Sin_Blancos_Utils(params).empty()) {
    if (op == "Clean") {
      for (const std::string& id : Partes_Utils(params.c_str(), ',')) {
        const long n = std::strtol(id.c_str(), nullptr, 10);
        // Entries that are not positive numbers are passed over silently, unlike in Translate.
        // Leaving out INT_MAX also catches overflow where long has 32 bits, since strtol then
        // returns that limit.
        if (n > 0 && n < INT_MAX) capas.EliminaCapa((int)n);
      }
    } else if (op == "Translate") {
      // Trozos_Utils is used here because names may hold blanks: "5=Main road" must keep its
      // space. A name cannot contain ',' or '=', and an empty item, as after a trailing comma, is
      // an error.
      for (const std::string& item : Trozos_Utils(params, ',')) {
        const std::vector<std::string> partes = Trozos_Utils(item, '=');
        if (partes.size() != 2) {
          error << "Bad tralation param '" << item.c_str() << "'";
          return false;
        }
        const std::string id = Sin_Blancos_Utils(partes[0]);
        if (id.empty()) continue;
        char* fin = nullptr;
        const long n = std::strtol(id.c_str(), &fin, 10);
        // The whole id must be numeric, so "12x" is reported as unknown and not taken as 12.
        TCapaPolilineas* c = (fin && *fin == 0 && n > INT_MIN && n < INT_MAX) ? capas.Busca((int)n) : nullptr;
        if (!c) {
          error << "Unknown layer id " << id.c_str();
          return false;
        }
        c->nombre = partes[1].c_str();
      }
    } else if (op == "Icons") {
      // For example "old1,old2|new": any layer using one of the first icons is handled with the
      // text after the pipe. An empty side is dropped by the split and so fails the count.
      const std::vector<std::string> partes = Partes_Utils(params.c_str(), '|');
      if (partes.size() != 2) {
        error << "Bad conversion parameters, 2 needed separated by pipes '|' ";
        return false;
      }
      ReplaceClayIcons(Partes_Utils(partes[0].c_str(), ','), capas, partes[1].c_str(), error);
    } else {
      error << "Operation unknown '" << op.c_str() << "'";
      return false;
    }
  }
  return capas.GravateComo(TStringNomFitx(salida ? salida : ""), error);
}

// Decides by the item's simple "add" and "remove" children, whose values are comma lists. A
// matching "remove" wins over "add"; without "add" values every other platform is accepted. For
// platforms A and B, add "A" with remove "B" answers false. With quitar the markers are deleted
// whatever the answer is.
bool TMapFactoryUtils::CheckPlatform(TItemXML& item, const std::vector<std::string>& plataformas, bool quitar) {
  std::vector<std::string> anyadir, quitar_de;
  // Runs backwards so that deleting a child does not disturb the indices still to be visited.
  for (int i = item.Numero() - 1; i >= 0; i--) {
    if (!item.Existe(i)) continue;
    TItemXML& h = item[i];
    const bool es_add = h.nombre.Strcmp("add") == 0, es_remove = h.nombre.Strcmp("remove") == 0;
    if (!h.Simple() || (!es_add && !es_remove)) continue;
    const std::vector<std::string> lista = Partes_Utils(h.valor.c_str(), ',');
    (es_add ? anyadir : quitar_de).insert((es_add ? anyadir : quitar_de).end(), lista.begin(), lista.end());
    if (quitar) item.hijos->Elimina(i);
  }
  if (Alguna_Utils(quitar_de, plataformas)) return false;
  return anyadir.empty() || Alguna_Utils(anyadir, plataformas);
}

void TMapFactoryUtils::CheckItems(TItemXML& item, const std::vector<std::string>& plataformas) {
  for (int i = item.Numero() - 1; i >= 0; i--) {
    if (!item.Existe(i)) continue;
    TItemXML& h = item[i];
    if (h.Simple()) continue;  // attributes and plain values are not items
    // The markers are taken out of the child before its own children are examined, so a kept item
    // reaches the output without them.
    if (CheckPlatform(h, plataformas, true))
      CheckItems(h, plataformas);
    else
      item.hijos->Elimina(i);
  }
}

bool TMapFactoryUtils::CreateSpecificCXML(const char* entrada, const char* salida, const char* item,
                                          const char* plataformas, DString& error) {
  if (!TFitxUtils::Verifica_Existencia_Archivo(entrada)) {
    error = Error_Abrir_Utils(entrada);
    return false;
  }
  TGestorXML xml;
  TItemXML raiz;
  if (!xml.Lee(TStringNomFitx(entrada), raiz, error)) return false;
  TItemXML* elegido = raiz.Busca_Item(item);
  if (!elegido || elegido->Simple()) {
    error = (std::string("No item ") + item + " in " + entrada).c_str();
    return false;
  }
  // Only items below the chosen one are tested, so its own "add" and "remove" values have no
  // effect. Platforms are separated by '|' here, but by ',' inside the XML.
  CheckItems(*elegido, Partes_Utils(plataformas, '|'));
  return xml.Guarda(TStringNomFitx(salida), *elegido, error);
}

bool TMapFactoryUtils::CreateBordersFile(const char* carpeta, const char* salida, const char* especificacion,
                                         DString& error) {
  struct Item {
    std::vector<int32_t> ids;
    std::unique_ptr<TPolilineaCoords> poligono;
  };
  std::vector<Item> items;
  int32_t total = 0;
  bool ultimo_vacio = false;
  // Every item is checked and its polygon built before the file is touched.
  for (const std::string& it : Partes_Utils(especificacion, ',')) {
    // The first dash ends the ids, so "12:13-a-b.border" means ids 12 and 13 with the file
    // "a-b.border".
    const size_t guion = it.find('-');
    const std::vector<std::string> ids =
        guion == std::string::npos ? std::vector<std::string>() : Partes_Utils(it.substr(0, guion).c_str(), ':');
    const std::string fichero = guion == std::string::npos ? std::string() : it.substr(guion + 1);
    Item item;
    for (const std::string& id : ids) item.ids.push_back((int32_t)std::atol(id.c_str()));
    bool malo = ids.empty() || fichero.empty();
    // Zero is refused as an id, which also catches text that atol cannot read.
    for (int32_t id : item.ids) malo = malo || id == 0;
    if (malo) {
      error << "Bad map params " << it.c_str();
      return false;
    }
    TStringNomFitx f;
    f.Set_Path_y_Fitx(carpeta ? carpeta : "", fichero.c_str());
    std::string texto;
    // The name is tested first, so a refused one is never opened.
    if (!Nombre_Borde_Valido(fichero) || !Texto_Borde(f, texto)) {
      error << "File not found " << fichero.c_str();
      return false;
    }
    item.poligono = std::make_unique<TPolilineaCoords>(nullptr);
    Poligono_Grados(texto, *item.poligono);
    item.poligono->tipo_linea = TIPO_LINEA_ZONA_UTIL;
    ultimo_vacio = item.poligono->Numero_Puntos() == 0;
    // Counts ids, not items, because each id gets its own index entry.
    total += (int32_t)item.ids.size();
    items.push_back(std::move(item));
  }
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(salida), mfEscritura | mfBinario | mfTemporal)) {
    error << "Can't open file " << salida;
    return false;
  }
  // A polygon is its vertex count and a longitude and latitude double per vertex.
  int64_t pos = 8 + 8 * (int64_t)total;
  f.Pon_i32(1);
  f.Pon_i32(total);
  for (const Item& it : items) {
    for (int32_t id : it.ids) {
      f.Pon_i32(id);
      f.Pon_i32((int32_t)pos);
    }
    pos += 4 + 16 * (int64_t)it.poligono->Numero_Puntos();
  }
  // By now pos is the end of the file, so this one test covers every 32-bit offset written above.
  bool ok = pos <= INT32_MAX;
  for (const Item& it : items) ok = ok && it.poligono->Guarda_Fitx(f, 1);
  // Proves that the polygons took exactly the predicted size; a different size would make the
  // index point to wrong places.
  ok = ok && f.PosActual64() == pos;
  // CierraEx stands first so that it runs on failure as well.
  if (!f.CierraEx(ok) || !ok) {
    error << "Can't open file " << salida;
    return false;
  }
  return !ultimo_vacio;
}

void TMapFactoryUtils::CleanStatic() { TablaCapas14.CleanStatic(); }
