// The builder's administrative tree: the ".admxml" reader, areas by path and by 64-bit id,
// street segments, clean-up, and the compilation of the tree into the index tables.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"

namespace {

// Longest name or id an ".admxml" item may give.
const int kMaxTextoXml = 4096;

// Codes must be in lower case here, because LangCodeConversion compares them after lower-casing
// its result; a code missing from this array is one that LandCodeAdd drops when solo_conocidos is
// set.
const char* const kIdiomasPrograma[16] = {"en", "es", "fr", "it", "de", "ja", "pt", "pl",
                                          "ca", "ar", "eu", "zh", "tk", "fi", "he", "gl"};

// Matches whole entries between commas, byte for byte, so case and blanks count: in "France,Spain"
// the name "Spain" is found but "Spa" is not, since the entry length must be equal too. An empty
// name never matches, even against an empty entry.
bool Lista_Contiene(const DString& lista, const char* nombre) {
  const char* p = lista.c_str();
  const size_t n = std::strlen(nombre);
  while (*p) {
    const char* q = std::strchr(p, ',');
    const size_t l = q ? (size_t)(q - p) : std::strlen(p);
    if (l == n && n > 0 && std::strncmp(p, nombre, n) == 0) return true;
    if (!q) break;
    p = q + 1;
  }
  return false;
}

// Bounding box of the polygon's points; without a polygon the box stays as TRectCoordf constructs
// it.
TRectCoordf Rect_Poligono(const TPolilineaCoords* pol) {
  TRectCoordf r;
  if (!pol) return r;
  for (int i = 0; i < pol->Numero_Puntos(); i++) r.Incrementa(pol->Punto(i));
  return r;
}

}  // namespace

TIndiceGeoCodesMPVFCreator::TIndiceGeoCodesMPVFCreator(TRedMapa* red_, int codepage_fuente_, int codepage_indice,
                                                       const char* nombre, unsigned opciones_, const char* excluidos_)
    : TIndiceGeoCodesMPVFEscritor(red_, codepage_indice, nombre, nullptr),
      opciones(opciones_),
      codepage_fuente(codepage_fuente_) {
  excluidos = excluidos_ ? excluidos_ : "";
  // Anyade_Area compares this list with country names already converted to the index codepage, so
  // the list has to be in that codepage as well.
  excluidos.SetCodepage(0, codepage_indice);
}

TIndiceGeoCodesMPVFCreator::~TIndiceGeoCodesMPVFCreator() = default;

// The map's own flag settles it at once. Otherwise the object must really be a TMapaVectorial, and
// its lines are scanned up to the first one with street numbers or a left area id other than 0.
bool TIndiceGeoCodesMPVFCreator::HasGeocoginfInformation(const TMapaVectorialBase& m) {
  if (m.HayInfoGeocoding()) return true;
  const TMapaVectorial* v = dynamic_cast<const TMapaVectorial*>(&m);
  if (!v) return false;
  const TCjtoPolilineasCoords& c = v->cjto;
  for (int i = 0; i < c.lineas.Numero(); i++) {
    // The line container can have gaps, so an index below Numero() need not hold a line; ruta may
    // also be null for a line without road data.
    if (!c.lineas.Existe(i)) continue;
    const TExtRoutingInfo* r = c.lineas[i].ruta.get();
    if (r && (r->TieneStreetNums() || r->lareaId != 0)) return true;
  }
  return false;
}

void TIndiceGeoCodesMPVFCreator::Pon_Datos_Red(const DString& carpeta, const TRectCoord& rect, bool restringe_) {
  carpeta_datos = carpeta;
  rect_mapa[0] = rect.ExtremoSW();
  rect_mapa[1] = rect.ExtremoNE();
  restringe = restringe_ ? 1 : 0;
}

// Rewrites codigo even when the result is false: "Ger" becomes "GER", matches the table and ends
// as "de" (true), while "NLD" ends as "nld" (false). Upper-casing comes first because the table's
// keys are in capitals; only ASCII letters change case.
bool TIndiceGeoCodesMPVFCreator::LangCodeConversion(DString& codigo) {
  static const char* const tabla[][2] = {{"ENG", "en"}, {"SPA", "es"}, {"FRA", "fr"}, {"FRE", "fr"}, {"ITA", "it"},
                                         {"DEU", "de"}, {"GER", "de"}, {"JPN", "ja"}, {"POR", "pt"}, {"POL", "pl"},
                                         {"CAT", "ca"}, {"ARA", "ar"}, {"EUS", "eu"}, {"BAK", "eu"}, {"ZHO", "zh"},
                                         {"CHI", "zh"}, {"TUK", "tk"}, {"FIN", "fi"}, {"HEB", "he"}, {"GLG", "gl"}};
  std::string c = codigo.c_str();
  for (char& ch : c)
    if (ch >= 'a' && ch <= 'z') ch = (char)(ch - 'a' + 'A');
  for (const auto& f : tabla)
    if (c == f[0]) c = f[1];
  for (char& ch : c)
    if (ch >= 'A' && ch <= 'Z') ch = (char)(ch - 'A' + 'a');
  codigo = c.c_str();
  for (const char* l : kIdiomasPrograma)
    if (c == l) return true;
  return false;
}

bool TIndiceGeoCodesMPVFCreator::LandCodeAdd(DString& codigo, bool solo_conocidos) {
  const bool conocido = LangCodeConversion(codigo);
  // With no language list attached nothing is stored, and the result is then just !solo_conocidos,
  // even for a known code. With a list, an unknown code is refused only when solo_conocidos is
  // set.
  if (!idiomas || (solo_conocidos && !conocido)) return !solo_conocidos;
  for (const DString& d : *idiomas)
    if (std::strcmp(d.c_str(), codigo.c_str()) == 0) return true;
  idiomas->push_back(codigo);
  return true;
}

// Compares the code exactly and does not normalise it, so it should have gone through LandCodeAdd,
// which stores the converted form. Without a list every code gives 0. The exception is a DString,
// one of the two types Crea_Estructura_Compilada catches.
unsigned char TIndiceGeoCodesMPVFCreator::GetLandCodePos(const DString& codigo) const {
  if (!idiomas) return 0;
  for (size_t i = 0; i < idiomas->size(); i++)
    if (std::strcmp((*idiomas)[i].c_str(), codigo.c_str()) == 0) return (unsigned char)i;
  DString t("Unkwown language ");
  t << "(" << codigo.c_str() << ")";
  throw t;
}

// The order of the calls matters: TLectorAdm::Area uses an area's depth as the index into
// categorias, so the first category gives the level of depth 0, the second that of depth 1, and so
// on.
void TIndiceGeoCodesMPVFCreator::Anyade_Categoria_Area(const char* nombre, int nivel) {
  TCategoriaAdmin c;
  c.nombre = nombre ? nombre : "";
  c.nivel = nivel;
  categorias.push_back(c);
}

void TIndiceGeoCodesMPVFCreator::SetKeyboard(const char* texto) {
  const DString d(texto ? texto : "");
  teclado.clear();
  // One keyboard character per byte. The cast through unsigned char keeps bytes from 0x80 up as
  // 128 to 255 instead of letting a signed char extend its sign.
  for (const char* p = d.c_str(); *p; p++) teclado.push_back((wchar_t)(unsigned char)*p);
}

// ---------------------------------------------------------------- the ".admxml" tree

bool TIndiceGeoCodesMPVFCreator::CreateAdministrativeTree(TMonitorProc*, const TStringNomFitx& fichero_mapa,
                                                          DString& error) {
  std::string n = fichero_mapa.c_str();
  const size_t punto = n.find_last_of('.');
  const size_t barra = n.find_last_of("/\\");
  // The extension is cut only when the last dot comes after the last path separator: "data.v2/map"
  // keeps its folder intact and gives "data.v2/map.admxml", while "data/map.ext" gives
  // "data/map.admxml".
  if (punto != std::string::npos && (barra == std::string::npos || punto > barra)) n.resize(punto);
  n += ".admxml";
  return Lee_Arbol_Admin_Xml(TStringNomFitx(n.c_str()), error);
}

namespace {

// Copies the parsed XML straight into the builder's tree. It does not go through Inserta_Area, so
// these areas get no entry in lista_areas; they can be reached by their text id or path, not
// through Busca_Area_Id64_f9.
struct TLectorAdm {
  TIndiceGeoCodesMPVFCreator& b;
  DString& error;
  bool Texto(const TItemXML& item, const char* clave, DString& salida) {
    const CDString& v = item[clave];
    // An overlong text stops the whole read with an error instead of being truncated, since a
    // shortened id or name could coincide with another one.
    if (v.strlen() > kMaxTextoXml) {
      error = "The administrative tree has a text longer than ";
      error << kMaxTextoXml << " bytes";
      return false;
    }
    salida = v.c_str();
    return true;
  }
  // Recurses into nested "Area" items. The area is attached to its parent before it is checked, so
  // a failed read leaves the areas made so far in the tree.
  bool Area(TItemXML& item, TAreaAdmin_CRT& padre) {
    TAreaAdmin_CRT* a = padre.Anyade_Area();
    // Each depth needs its category already read. With two categories, an area with profundidad 2
    // fails and the message reports depth 3 with only 2 categories before it.
    if (a->profundidad < 0 || a->profundidad >= (int)b.categorias.size()) {
      error = "The administrative tree has an area at depth ";
      error << a->profundidad + 1 << " but only " << (int)b.categorias.size() << " categories before it";
      return false;
    }
    a->nivel = b.categorias[(size_t)a->profundidad].nivel;
    if (!Texto(item, "id", a->id) || !Texto(item, "name", a->nom)) return false;
    a->nom.SetCodepage(b.codepage);
    for (int i = 0; i < item.Numero(); i++)
      if (std::strcmp(item[i].nombre.c_str(), "Area") == 0 && !Area(item[i], *a)) return false;
    return true;
  }
  // Items are handled in document order, so the "Category" elements must precede the areas that
  // use them. Elements with other names are skipped.
  bool Raiz(TItemXML& raiz) {
    for (int i = 0; i < raiz.Numero(); i++) {
      TItemXML& it = raiz[i];
      if (std::strcmp(it.nombre.c_str(), "Category") == 0) {
        DString nombre, nivel;
        if (!Texto(it, "name", nombre) || !Texto(it, "level", nivel)) return false;
        b.Anyade_Categoria_Area(nombre.c_str(), std::atoi(nivel.c_str()));
      } else if (std::strcmp(it.nombre.c_str(), "Area") == 0) {
        if (!Area(it, b.raiz)) return false;
      }
    }
    return true;
  }
};

// The document's root element, whatever its name: the item read, or its first element when
// the reader hands a document node.
TItemXML& Elemento_Raiz(TItemXML& raiz) {
  if (raiz.CuentaItems("Category") || raiz.CuentaItems("Area")) return raiz;
  for (int i = 0; i < raiz.Numero(); i++)
    if (!raiz[i].Simple() && !raiz[i].declaracion) return raiz[i];
  return raiz;
}

}  // namespace

bool TIndiceGeoCodesMPVFCreator::Lee_Arbol_Admin_Xml(const TStringNomFitx& fichero, DString& error) {
  std::error_code ec;
  const auto tam = std::filesystem::file_size(fichero.c_str(), ec);
  // The size is checked before parsing so that a huge file is never loaded; the limit is 256 *
  // 1048576 = 268435456 bytes. If the size cannot be obtained, the reader is still tried and its
  // result decides.
  if (!ec && (int64_t)tam > kMaxBytesXml) {
    error = "The administrative tree file is too large";
    return false;
  }
  TGestorXML g;
  TItemXML raiz;
  if (!g.Lee(fichero, raiz, error)) return false;
  TLectorAdm l{*this, error};
  return l.Raiz(Elemento_Raiz(raiz));
}

bool TIndiceGeoCodesMPVFCreator::Lee_Arbol_Admin_Xml_Str(DString& texto, DString& error) {
  // Same limit as for a file, applied to the text in memory, as this path does not pass through
  // the file size check.
  if (texto.strlen() > kMaxBytesXml) {
    error = "The administrative tree file is too large";
    return false;
  }
  TGestorXML g;
  TItemXML raiz;
  if (!g.Lee_Str(texto, raiz, error)) return false;
  TLectorAdm l{*this, error};
  return l.Raiz(Elemento_Raiz(raiz));
}

// ---------------------------------------------------------------- areas

void TIndiceGeoCodesMPVFCreator::Quita_De_Lista(void* ctx, TAreaAdmin_CRT* a) {
  // Callback for the tree operations that remove areas: ctx is the builder. It keeps lista_areas
  // from holding pointers to areas that are about to disappear, and reads a->id64, so it has to
  // run while the area still exists.
  TIndiceGeoCodesMPVFCreator* b = static_cast<TIndiceGeoCodesMPVFCreator*>(ctx);
  auto r = b->lista_areas.equal_range(a->id64);
  for (auto it = r.first; it != r.second; ++it)
    if (it->second == a) {
      b->lista_areas.erase(it);
      break;
    }
  // The cached area may be the one being removed, so the cache is dropped without checking.
  b->cache_lleno = false;
  b->cache_area = nullptr;
}

TAreaAdmin_CRT* TIndiceGeoCodesMPVFCreator::Inserta_Area(TAreaAdmin_CRT* padre, const TAreaAdmin_CRT& datos) {
  TAreaAdmin_CRT* a = padre->Anyade_Area();
  // The depth was set by the insertion under padre, and the assignment below would replace it with
  // the one in datos; it is saved here and put back afterwards.
  const int p = a->profundidad;
  *a = datos;
  a->profundidad = p;
  a->num_compilado = -1;
  // Only level 8 areas, the municipalities, keep their outline; the others are left with the
  // rectangle.
  if (a->nivel != 8) a->poligono.reset();
  lista_areas.emplace(a->id64, a);
  // The cache also remembers failed searches, so an id looked up before its area was added would
  // otherwise go on being reported as absent.
  cache_lleno = false;
  return a;
}

bool TIndiceGeoCodesMPVFCreator::Anyade_Area(int nivel, const DString& nombre, const DString& id,
                                             const DString& camino_padre, const TPolilineaCoords* poligono,
                                             const char* idioma, int64_t id64, int64_t centro) {
  DString n = nombre;
  // Names are kept in the index codepage; the conversion precedes the exclusion test because
  // excluidos was converted to that codepage too.
  n.SetCodepage(codepage_fuente, codepage);
  TAreaAdmin_CRT* padre = nullptr;
  if (nivel == 0) {
    if (Lista_Contiene(excluidos, n.c_str())) return false;
    padre = &raiz;
  } else {
    padre = raiz.Busca_Area_Path_Hijos(camino_padre.c_str());
    if (!padre) return false;
  }
  // An id already present under this parent counts as success and adds nothing, neither the area
  // nor its centre. An id of 0 means no id and skips the test, so such areas are all inserted.
  if (id64 != 0 && padre->Busca_Area_Id64(id64, 9)) return true;
  TAreaAdmin_CRT datos;
  datos.nom = n;
  datos.id = id;
  datos.nivel = nivel;
  datos.rect = Rect_Poligono(poligono);
  datos.id64 = id64;
  datos.id64_centro = centro;
  datos.idioma = idioma ? idioma : "";
  LandCodeAdd(datos.idioma, false);
  // The caller keeps its polygon; the area gets a copy of its own.
  if (nivel == 8 && poligono) {
    datos.poligono.reset(new TPolilineaCoords(nullptr));
    *datos.poligono = *poligono;
  }
  Inserta_Area(padre, datos);
  if (centro != 0) centros.emplace(centro, id64);
  return true;
}

bool TIndiceGeoCodesMPVFCreator::Anyade_Area(TAreaAdmin_CRT& area, int64_t id_padre) {
  DString n = area.nom;
  n.SetCodepage(codepage_fuente, codepage);
  TAreaAdmin_CRT* padre = &raiz;
  if (area.nivel != 0) {
    auto it = lista_areas.find(id_padre);
    if (it == lista_areas.end()) return false;
    padre = it->second;
  }
  // Unlike the form that takes a path, this one looks for duplicates in the whole list and not
  // just under the parent. A known id returns true and leaves the existing area untouched.
  if (area.id64 == 0 || lista_areas.find(area.id64) == lista_areas.end()) {
    LandCodeAdd(area.idioma, false);
    TAreaAdmin_CRT* a = Inserta_Area(padre, area);
    a->nom = n;
  }
  return true;
}

// Remembers the last id only, which suits runs of segments in the same area. The level test stays
// outside the cache, so one cached area can answer calls with different nivel_max: a level 9 area
// is returned for 10 and withheld for 8.
TAreaAdmin_CRT* TIndiceGeoCodesMPVFCreator::Busca_Area_Id64_f9(int64_t id, int nivel_max) {
  if (!cache_lleno || cache_id != id) {
    auto it = lista_areas.find(id);
    cache_area = it == lista_areas.end() ? nullptr : it->second;
    cache_id = id;
    cache_lleno = true;
  }
  return cache_area && cache_area->nivel <= nivel_max ? cache_area : nullptr;
}

void TIndiceGeoCodesMPVFCreator::SearchByCityCenter(int64_t centro, int nivel_max, std::vector<TAreaAdmin_CRT*>& salida) {
  // Ids whose upper 32 bits are negative as a signed number are not searched.
  if ((int32_t)(centro >> 32) < 0) return;
  auto r = centros.equal_range(centro);
  for (auto it = r.first; it != r.second; ++it)
    if (TAreaAdmin_CRT* a = Busca_Area_Id64_f9(it->second, nivel_max)) salida.push_back(a);
}

TAreaAdmin_CRT* TIndiceGeoCodesMPVFCreator::SearchDuplicatedAreaId(int64_t id, int nivel_max, int modo) {
  if ((int32_t)(id >> 32) < 0) return nullptr;
  const int64_t clave = modo > 0 && Id_Sin_Prefijo(id) >= 0 ? Id_Sin_Prefijo(id) : id;
  auto it = memo_duplicados.find(clave);
  // The memo holds ids, not pointers, so an area removed since then is looked up again and gives
  // null rather than a dangling pointer. The -1 stored for a failed search avoids walking the tree
  // again.
  if (it != memo_duplicados.end()) return it->second > 0 ? Busca_Area_Id64_f9(it->second, nivel_max) : nullptr;
  TAreaAdmin_CRT* a = raiz.SearchDuplicatedAreaId(id, nivel_max, modo);
  memo_duplicados[clave] = a ? a->id64 : -1;
  return a;
}

bool TIndiceGeoCodesMPVFCreator::BorraArea(int64_t id) {
  TAreaAdmin_CRT* a = raiz.Busca_Area_Id64(id, 10);
  // Nothing to delete is also a success. The root is never removed, having no parent list to be
  // taken from.
  if (!a || a == &raiz || !a->padre) return true;
  // The list entries go first, since erasing the area from its parent's hijos below ends the
  // tree's hold on it.
  a->Quita_Todo(&Quita_De_Lista, this);
  auto& h = a->padre->hijos;
  for (size_t i = 0; i < h.size(); i++)
    if (h[i].get() == a) {
      h.erase(h.begin() + (long)i);
      break;
    }
  return true;
}

void TIndiceGeoCodesMPVFCreator::CleanAdministrativeTree() { raiz.CleanAdministrativeTree(&Quita_De_Lista, this); }
void TIndiceGeoCodesMPVFCreator::Borra_Barrios(bool todos, int nivel) {
  raiz.Borra_Barrios(todos, nivel, &Quita_De_Lista, this);
}
void TIndiceGeoCodesMPVFCreator::UnificaEstructura() {
  raiz.UnificaEstructura(&Quita_De_Lista, this);
  cache_lleno = false;
}

// ---------------------------------------------------------------- streets

int TIndiceGeoCodesMPVFCreator::BuscaTipoPrefixAdd(const DString& p) {
  if (!p.strlen()) return -1;
  const int i = BuscaTipoPrefix(p);
  if (i >= 0) return i;
  if (prefixes.size() >= 32767) throw "Too many street-type words";
  prefixes.push_back(p);
  return (int)prefixes.size() - 1;
}

int TIndiceGeoCodesMPVFCreator::BuscaTipoSuffixAdd(const DString& s) {
  if (!s.strlen()) return -1;
  const int i = BuscaTipoSuffix(s);
  if (i >= 0) return i;
  if (suffixes.size() >= 32767) throw "Too many street-type words";
  suffixes.push_back(s);
  return (int)suffixes.size() - 1;
}

bool TIndiceGeoCodesMPVFCreator::Anyade_Tramo(const DString& nombre, const DString& prefijo, const DString& sufijo,
                                              int64_t area_izq, int64_t area_der, int carretera, int nodo,
                                              int izq_desde, int izq_hasta, int der_desde, int der_hasta,
                                              const DString& zip_izq, const DString& zip_der, int por_id64,
                                              const vector2Df* punto) {
  TAreaAdmin_CRT *izq = nullptr, *der = nullptr;
  if (por_id64) {
    izq = Busca_Area_Id64_f9(area_izq, 10);
    der = area_der != area_izq ? Busca_Area_Id64_f9(area_der, 10) : izq;
  } else {
    DString a, b;
    // Text ids are compared as decimal numbers made from the low 32 bits of the area value.
    a << (long long)(uint32_t)area_izq;
    b << (long long)(uint32_t)area_der;
    izq = raiz.Busca_Area_Id(a, 10);
    der = raiz.Busca_Area_Id(b, 10);
  }
  // The left area is mandatory, even if the right one was found; a missing right area is taken to
  // be the left one.
  if (!izq) return false;
  if (!der) der = izq;
  DString suf = sufijo;
  // From version 8 on, a segment touching a part of a municipality is filed twice: here under the
  // areas as given, then below under the municipalities they belong to.
  if (version >= 8 && (izq->nivel > 8 || der->nivel > 8)) {
    Anyade_Tramo(nombre, prefijo, suf, izq, der, carretera, nodo, izq_desde, izq_hasta, der_desde, der_hasta, zip_izq,
                 zip_der, punto);
    if (izq != der) {
      // Example: left in a part of M1, right the municipality M2 itself. The first filing has
      // already dealt with M2, so der takes the left part and the second filing, after climbing,
      // goes to M1 alone.
      if (izq->nivel > 8 && der->nivel == 8)
        der = izq;
      else if (der->nivel > 8 && izq->nivel == 8)
        izq = der;
    }
  }
  // Climbs from a part to its municipality; it also stops at an area without a parent or one that
  // is its own parent, so the loop always has an end there.
  auto Sube = [](TAreaAdmin_CRT* a) {
    while (a->nivel > 8 && a->padre && a->padre != a) a = a->padre;
    return a;
  };
  izq = Sube(izq);
  der = Sube(der);
  // Taken before either side moves up to its parent below, since it decides whether the right name
  // still has to be added to the suffix.
  const bool misma = izq == der;
  // When the parent is such an exception, the street is filed under the parent and the area's name
  // moves into the suffix. With suffix "St", left "North" and right "South" under the same parent,
  // the suffix becomes "St North South" and the segment is filed once.
  if (izq->padre && izq->padre->IsNQExceptcionNQ()) {
    if (std::strcmp(izq->nom.c_str(), izq->padre->nom.c_str()) != 0) suf << " " << izq->nom.c_str();
    izq = izq->padre;
  }
  if (der->padre && der->padre->IsNQExceptcionNQ()) {
    if (!misma && std::strcmp(der->nom.c_str(), der->padre->nom.c_str()) != 0) suf << " " << der->nom.c_str();
    der = der->padre;
  } else if (misma) {
    der = izq;
  }
  return Anyade_Tramo(nombre, prefijo, suf, izq, der, carretera, nodo, izq_desde, izq_hasta, der_desde, der_hasta,
                      zip_izq, zip_der, punto);
}

bool TIndiceGeoCodesMPVFCreator::Anyade_Tramo(const DString& nombre, const DString& prefijo, const DString& sufijo,
                                              TAreaAdmin_CRT* izq, TAreaAdmin_CRT* der, int carretera, int nodo,
                                              int izq_desde, int izq_hasta, int der_desde, int der_hasta,
                                              const DString& zip_izq, const DString& zip_der, const vector2Df* punto) {
  if (!izq) return false;
  if (!der) der = izq;
  DString n = nombre, p = prefijo, s = sufijo, zi = zip_izq, zd = zip_der;
  for (DString* t : {&n, &p, &s, &zi, &zd}) t->SetCodepage(codepage_fuente, codepage);
  const int pi = BuscaTipoPrefixAdd(p), si = BuscaTipoSuffixAdd(s);
  izq->Anyade_Tramo(n, pi, si, carretera, nodo, izq_desde, izq_hasta, der_desde, der_hasta);
  // Bit 2 of opciones governs only the street under the right area; the postcodes below do not
  // depend on it.
  if (der != izq && (opciones & 2)) der->Anyade_Tramo(n, pi, si, carretera, nodo, izq_desde, izq_hasta, der_desde, der_hasta);
  if (zi.strlen()) izq->Anyade_Zip(zi, izq->rect, punto);
  if (zd.strlen() && std::strcmp(zd.c_str(), zi.c_str()) != 0 && std::strcmp(izq->id.c_str(), der->id.c_str()) != 0)
    der->Anyade_Zip(zd, der->rect, punto);
  return true;
}

// ---------------------------------------------------------------- compiling

namespace {

// Flattens the tree into the three tables Compila_Tablas takes. An area's number is its position
// in areas, so a parent always has a lower number than its children, and streets and postcodes
// come out in ascending area order.
struct TAplana {
  TIndiceGeoCodesMPVFCreator& b;
  std::vector<TIndiceGeoCodesMPVFCreator::TAreaTabla> areas;
  std::vector<TIndiceGeoCodesMPVFCreator::TCalleTabla> calles;
  std::vector<TIndiceGeoCodesMPVFCreator::TZipTabla> zips;
  // Pre-order without recursion: a deep tree costs no stack.
  void Recorre(TAreaAdmin_CRT& raiz) {
    std::vector<std::pair<TAreaAdmin_CRT*, int>> pila{{&raiz, -1}};
    while (!pila.empty()) {
      TAreaAdmin_CRT* a = pila.back().first;
      const int padre = pila.back().second;
      pila.pop_back();
      const int numero = (int)areas.size();
      a->num_compilado = numero;
      TIndiceGeoCodesMPVFCreator::TAreaTabla t;
      t.nombre = a->nom;
      t.id = a->id;
      t.nivel = a->nivel;
      t.padre = padre;
      t.rect = a->rect;
      areas.push_back(t);
      for (const auto& z : a->zips) zips.push_back({DString(z.first.c_str()), numero, z.second});
      if (a->calles) {
        // Must precede the loop: it brings the streets into the calles vector that is read next.
        a->calles->Arbol_a_Vec();
        for (const auto& c : a->calles->calles) {
          TIndiceGeoCodesMPVFCreator::TCalleTabla ct;
          ct.area = numero;
          ct.prefijo = c->prefijo;
          ct.sufijo = c->sufijo;
          ct.nombre = c->nom;
          ct.tramos = c->tramos;
          calles.push_back(std::move(ct));
        }
      }
      // Children are pushed last to first so that the first is popped first. A root with children
      // A and B, where A has a child A1, is numbered root 0, A 1, A1 2, B 3.
      for (size_t i = a->hijos.size(); i-- > 0;) pila.push_back({a->hijos[i].get(), numero});
    }
  }
};

}  // namespace

bool TIndiceGeoCodesMPVFCreator::Crea_Estructura_Compilada(DString& error, int version_indice) {
  version = version_indice <= 0 ? 7 : version_indice;
  try {
    // The country pre-list; the suffix goes into the tree's names too.
    pre_lista.clear();
    // Only named children of the root at level 0 enter the list, each with its own name and
    // language first and the alternative names after it. It runs before the flattening so that the
    // area table receives the names with the suffix.
    for (auto& h : raiz.hijos) {
      if (h->nivel != 0 || !h->nom.strlen()) continue;
      if (sufijo_paises.strlen()) {
        h->nom << " " << sufijo_paises.c_str();
        for (LocalizedName& n : h->otros_nombres) n.nombre << " " << sufijo_paises.c_str();
      }
      LocalizedNameList l;
      l.push_back(LocalizedName{h->nom, h->idioma});
      for (const LocalizedName& n : h->otros_nombres) l.push_back(n);
      pre_lista.push_back(l);
    }
    TAplana p{*this, {}, {}, {}};
    p.Recorre(raiz);
    Compila_Tablas(p.areas, p.calles, p.zips);
  } catch (const char* t) {
    error = t;
    return false;
  } catch (const DString& t) {
    error = t;
    return false;
  }
  raiz.Vacia();
  lista_areas.clear();
  cache_lleno = false;
  return true;
}
