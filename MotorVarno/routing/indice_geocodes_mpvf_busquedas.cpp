// Address searches of one map's address index: areas by name (through the area tree from
// version 5, by a linear scan before), streets of a municipality with their house numbers and
// crossings, postcodes and points of interest. Every search collects the characters that can
// follow the typed text, for an on-screen keyboard.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "ModulosComunes/texto/BMString.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/indice_geocodes_mpvf.h"
#include "MotorVarno/routing/red_mapa.h"

namespace {

// Name given to an extra last result that tells the user there are more matches than those listed.
const char* kMas = "...";

// The character of t at byte pos (a whole UTF-8 one for UTF-8 text); empty outside.
std::string Caracter_En(const DString& t, int pos) {
  const int n = t.strlen();
  if (pos < 0 || pos >= n) return std::string();
  // In UTF-8 the bytes of the form 10xxxxxx continue a character, so they are taken along, up to
  // four bytes in total. At the C3 of C3 91 the result is both bytes.
  int k = 1;
  if (t.GetCodepage() == 65001)
    while (k < 4 && pos + k < n && ((unsigned char)t[pos + k] & 0xC0) == 0x80) k++;
  return std::string(t.c_str() + pos, (size_t)k);
}

// The set has already removed repeats and sorted the characters by their bytes, so the joined text
// has a fixed order.
DString Une(const std::set<std::string>& s, int cp) {
  DString t;
  for (const std::string& c : s) t << c.c_str();
  t.SetCodepage(cp);
  return t;
}

// Position of the second word (after the first blanks), -1 when there is none.
int Segunda_Palabra(const DString& t) {
  // "SAN JUAN" gives 4; "SAN" and "SAN " give -1.
  const char* s = t.c_str();
  const char* b = std::strchr(s, ' ');
  if (!b) return -1;
  while (*b == ' ') b++;
  return *b ? (int)(b - s) : -1;
}

void Vacia(VectorP<TGeoCode>& v) { v.Vacia(v.Borrar()); }

// First position of the m bytes of p in the n bytes of t, -1 when absent (m >= 1, m <= n).
int Busca_Texto(const char* t, size_t n, const char* p, size_t m) {
  // fin is the last place where p still fits: with n = 5 and m = 2 it is t + 3. memchr jumps to
  // the next candidate first byte and memcmp checks the rest.
  const char* fin = t + (n - m);
  for (const char* q = t; q <= fin; q++) {
    q = static_cast<const char*>(std::memchr(q, p[0], (size_t)(fin - q) + 1));
    if (!q) return -1;
    if (std::memcmp(q + 1, p + 1, m - 1) == 0) return (int)(q - t);
  }
  return -1;
}

// Sorts the results from `inicio` on; those before it stay where they are.
void Ordena_Desde(VectorP<TGeoCode>& resultados, int inicio, bool por_calle) {
  // Works through a temporary list because Ordena_Lista_Geocodes sorts a whole list. Each result
  // is taken out of one list before it enters the other. The position read stays the same while
  // the list shrinks.
  VectorP<TGeoCode> parte(0, 10, true);
  while (resultados.Numero() > inicio) {
    // Origen() is the index of a list's first element, so it is added to turn a count into an
    // index.
    TGeoCode& g = resultados[inicio + resultados.Origen()];
    resultados.EliminaP_sinDelete(&g);
    parte.Anyade(g);
  }
  TIndiceGeoCodesMPVF::Ordena_Lista_Geocodes(parte, por_calle);
  while (parte.Numero() > 0) {
    TGeoCode& g = parte[parte.Origen()];
    parte.EliminaP_sinDelete(&g);
    resultados.Anyade(g);
  }
}

}  // namespace

// Returns the byte position of patron within the normalised texto, which may differ from the
// position in the original if normalising changes lengths. Null counts as empty, an empty pattern
// is found at 0 and an absent one gives -1.
int DstrstrIa(const char* texto, const char* patron) {
  const DString t = TIndiceGeoCodesMPVF::Normaliza(DString(texto ? texto : ""), 0, true);
  const DString p = TIndiceGeoCodesMPVF::Normaliza(DString(patron ? patron : ""), 0, true);
  if (p.strlen() == 0) return 0;
  const char* r = std::strstr(t.c_str(), p.c_str());
  return r ? (int)(r - t.c_str()) : -1;
}

// Brings spellings to a common form for comparison: capitals, then accents simplified, then
// optionally capitals again. A cp of 0 keeps the text's own code page.
DString TIndiceGeoCodesMPVF::Normaliza(const DString& t, int cp, bool segunda) {
  DString r = t;
  if (cp) r.SetCodepage(cp);
  r.A_Mayusculas(true);
  r.SimplificaAcentosEnyesEtc();
  if (segunda) r.A_Mayusculas(true);
  return r;
}

// Fraction of the way from desde to hasta: 15 in 10..20 gives 0.5. A descending range is computed
// reversed, so 12 in 20..10 gives 1 - 0.2 = 0.8. Equal ends return 0, which avoids a division by
// zero. Numbers outside the range are not clamped.
float TIndiceGeoCodesMPVF::CalcPropNumeros(int n, int16_t desde, int16_t hasta) {
  if (hasta < desde) return 1 - CalcPropNumeros(n, hasta, desde);
  if (hasta == desde) return 0;
  return (float)(n - desde) / (float)(hasta - desde);
}

// Widens the range bajo..alto to include v. A bajo of 0 marks an empty range, and numbers of 0 or
// less are ignored. From 0,0, adding 7 gives 7,7 and then adding 3 gives 3,7.
void TIndiceGeoCodesMPVF::Incre_Nums(int v, int& bajo, int& alto) {
  if (v <= 0) return;
  const bool vacio = bajo == 0;
  if (vacio || v < bajo) bajo = v;
  if (v > alto || vacio) alto = std::max(alto, v);
}

// Shorter names come first, as they are closest to what was typed; the stable sort keeps the
// previous order among equal lengths. The elements are taken out without being deleted, so the
// sorted pointers remain valid when they are added again.
void TIndiceGeoCodesMPVF::Ordena_Lista_Geocodes(VectorP<TGeoCode>& r, bool por_calle) {
  std::vector<TGeoCode*> v;
  for (int i = 0; i < r.Numero(); i++)
    if (r.Existe(i)) v.push_back(&r[i]);
  std::stable_sort(v.begin(), v.end(), [por_calle](const TGeoCode* a, const TGeoCode* b) {
    return por_calle ? a->calle.strlen() < b->calle.strlen() : a->ciudad.strlen() < b->ciudad.strlen();
  });
  for (TGeoCode* g : v) r.EliminaP_sinDelete(g);
  for (TGeoCode* g : v) r.Anyade(*g);
}

// ---- the area tree

void TIndiceGeoCodesMPVF::Busca_Arbol_Areas(const DString& clave, SearchData<AreaIdx>& datos) {
  datos.codepage = codepage;
  const bool empaquetado = version >= 7;
  // With the tree in memory the search reads through a local file object and needs neither the
  // shared file nor its lock. The copy starts at the tree, hence the displacement.
  if (!arbol_areas_memoria.empty()) {
    TFicheroQRBdatos m(mfLectura | mfBinario, arbol_areas_memoria.data(), (int)arbol_areas_memoria.size());
    datos.file = &m;
    datos.desplazamiento = pos_arbol_areas;
    arbol_areas.prefixSearch(clave.c_str(), datos, empaquetado);
    // m ends with this block, so datos must not keep pointing to it.
    datos.file = nullptr;
    return;
  }
  if (!fichero || pos_arbol_areas < 0) return;
  // The lock is held from saving the file position to restoring it, so that other users of the
  // same file neither move it during the search nor find it moved.
  std::lock_guard<std::recursive_mutex> bf(fichero->cerrojo);
  const int64_t vuelta = fichero->PosActual64();
  if (fichero->Posicionate64(pos_arbol_areas)) {
    datos.file = fichero;
    datos.desplazamiento = 0;
    arbol_areas.prefixSearch(clave.c_str(), datos, empaquetado);
    datos.file = nullptr;
  }
  fichero->Posicionate64(vuelta);
}

// ---- the entry

int TIndiceGeoCodesMPVF::Geocode_a_Coords(TGeoCode& q, VectorP<TGeoCode>& resultados, int flags, int max,
                                          DString& siguientes, TPuntoCoord& referencia) {
  // Chooses the search from the fields filled in q: points of interest first, then streets, then
  // areas. The areas are read first because the area lookups below depend on them.
  Lee_Areas();
  TCriticalSectionQRBEntra bloqueo(cerrojo);
  if (q.poi_type >= 0 || q.poi_name.strlen() > 0) return Busca_POIs(q, resultados, max, siguientes, flags, referencia);
  if (q.calle.strlen() > 0 || q.calle_corta.strlen() > 0) {
    // A positive area_id spares the lookup by name. The area found is written back to q, so a
    // repeated search with the same q goes straight to it.
    int area = q.area_id;
    if (area <= 0) {
      area = Busca_Area_Nom(q.pais, q.ciudad, q.postcode);
      q.area_id = area;
    }
    if (area < 0 || area >= numero_areas) return -1;
    // Streets are looked up in the parent when the area is deeper than level 8, and q is changed
    // to match.
    if (GetNivelArea(area) > 8) {
      area = GetParentArea(area);
      q.area_id = area;
      if (area < 0) return -1;
    }
    LoadPrefixesSuffixes();
    return Busca_Calles(area, q, resultados, max, siguientes, flags);
  }
  return version <= 4 ? Busca_Area_Nom2(q, resultados, max, siguientes, flags)
                      : Busca_Area_Idx(q, resultados, max, siguientes, flags);
}

// ---- areas

int TIndiceGeoCodesMPVF::Busca_Area_Nom(const DString& pais, const DString& ciudad, const DString& postcode) {
  // The key in a buffer kept between searches: each key typed asks for the town again.
  std::string& clave_cache = clave_area;
  // Each part enters the key with its code page and its final zero byte. That keeps "AB","C" apart
  // from "A","BC", and the same bytes in two code pages apart from each other.
  clave_cache.clear();
  for (const DString* t : {&pais, &ciudad, &postcode}) {
    const int32_t cp = t->GetCodepage();
    clave_cache.append(reinterpret_cast<const char*>(&cp), sizeof cp);
    clave_cache.append(t->c_str(), (size_t)t->strlen() + 1);
  }
  // A failed lookup is remembered as well, as -1, so an unknown town does not repeat the scan at
  // each key.
  const auto hallada = areas_halladas.find(clave_cache);
  if (hallada != areas_halladas.end()) return hallada->second;
  const int area = Busca_Area_Nom_Indice(pais, ciudad, postcode);
  // Bounded: a long session of different towns starts again.
  if (areas_halladas.size() >= 1024) areas_halladas.clear();
  areas_halladas.emplace(clave_cache, area);
  return area;
}

// Tries the postcode, then the area tree, then a scan of all names. A postcode that is found
// decides alone, without comparing the town. The result is an area index, or -1.
int TIndiceGeoCodesMPVF::Busca_Area_Nom_Indice(const DString& pais, const DString& ciudad, const DString& postcode) {
  if (postcode.strlen() > 0) {
    int area = -1;
    if (BuscaAreaPorPostCode(postcode, area)) return area;
  }
  const DString c = Normaliza(ciudad, codepage, true);
  if (version >= 5) {
    DString clave = Normaliza(pais, codepage, false);
    clave << "#" << Normaliza(ciudad, codepage, false).c_str();
    SearchData<AreaIdx> d;
    d.max = 10;
    Busca_Arbol_Areas(clave, d);
    // The first exact entry above level 7 wins; one deeper than level 8 is replaced by its parent.
    for (const TstItem<AreaIdx>& it : d.exact_matches)
      for (const AreaIdx& e : it.entries)
        if (GetNivelArea2(e.id) > 7) return GetNivelArea2(e.id) > 8 ? GetParentArea(e.id) : e.id;
  }
  // Reached for old indexes and also when the tree gave nothing. The loop does not stop at a
  // match, so among equal names the last one stays. The country is not compared here.
  int r = -1;
  for (int i = 0; i < numero_areas; i++) {
    if (GetNivelArea2(i) <= 7) continue;
    const std::string& n = Nombre_Area_Normalizado(i);
    // Comparing the lengths first avoids most of the string comparisons.
    if (n.size() == (size_t)c.strlen() && std::strcmp(n.c_str(), c.c_str()) == 0)
      r = GetNivelArea(i) > 8 ? GetParentArea(i) : i;
  }
  return r;
}

// Fills the descriptive fields of g from the area; fields not touched here keep what g already
// had. calle is cleared because the result stands for an area.
void TIndiceGeoCodesMPVF::GetAreaData(TGeoCode& g, int area, bool con_posicion) {
  g.ciudad = GetNombreArea(area);
  g.ciudad.SetCodepage(codepage);
  g.region = GetNameAreaRegions(area);
  g.area_id = area;
  g.calle = "";
  const char* pais = GetCountryName(area);
  g.pais = pais ? pais : "";
  g.pais.SetCodepage(codepage);
  bool mas = false;
  const char* pc = BuscaPostCodePorArea(area, mas);
  // An area without a postcode takes that of its nearest ancestor that has one, not counting area
  // 0. The ancestors report into m2, so mas still speaks of the area itself. k bounds the climb if
  // the parent links form a loop.
  for (int p = GetParentArea(area), k = 0; !pc && p > 0 && k <= numero_areas; p = GetParentArea(p), k++) {
    bool m2 = false;
    pc = BuscaPostCodePorArea(p, m2);
  }
  g.postcode = pc ? pc : "";
  const int nivel = GetNivelArea(area);
  if (nivel == 8 && mas) g.postcode = "";
  g.postcode.SetCodepage(codepage);
  // For levels deeper than 8 the area's own name becomes the district, and the town is the first
  // ancestor not deeper than level 8. A level 10 area under a level 9 one under a level 8 one gets
  // the name of the last as its town.
  if (nivel > 8) {
    g.district = GetNombreArea(area);
    g.district.SetCodepage(codepage);
    int p = GetParentArea(area);
    for (int k = 0; p > 0 && GetNivelArea(p) > 8 && k <= numero_areas; k++) p = GetParentArea(p);
    g.ciudad = p >= 0 ? GetNombreArea(p) : "";
    g.ciudad.SetCodepage(codepage);
  }
  if (con_posicion) {
    TRectCoordf r;
    // Without a rectangle g keeps the position it came with.
    if (!GetRectCoordArea(area, r)) return;
    TRectCoordi ri(r);
    TPuntoCoord p;
    // A point supplied by the callback is preferred; otherwise the centre of the rectangle is
    // used, so 2.0 to 2.4 gives 2.2.
    if (ev_get_poi_rect && ev_get_poi_rect(contexto_poi, ri, GetNombreArea(area), p)) {
      g.posicion = p;
    } else {
      TPuntoCoord c;
      c.lon = TPuntoCoord::Codifica((r.extremo_sw.x + r.extremo_ne.x) / 2.0);
      c.lat = TPuntoCoord::Codifica((r.extremo_sw.y + r.extremo_ne.y) / 2.0);
      c.altura = 0;
      g.posicion = c;
    }
  }
}

// Searches the tree with the key country#name, sorts what it finds into six groups by how well it
// matches, and adds them in that order. siguientes is taken from the tree search itself, so it
// does not depend on which results are kept.
int TIndiceGeoCodesMPVF::Busca_Area_Idx(TGeoCode& q, VectorP<TGeoCode>& resultados, int max, DString& siguientes,
                                        int flags) {
  const DString T = Normaliza(q.district.strlen() ? q.district : q.ciudad, codepage, true);
  const DString C = Normaliza(q.pais, codepage, true);
  DString clave = C;
  clave << "#" << T.c_str();
  SearchData<AreaIdx> d;
  d.max = max;
  Busca_Arbol_Areas(clave, d);
  siguientes = d.NextChars();
  siguientes.ExpandeEnyesStrassenEtc();
  siguientes.SetCodepage(codepage);

  // Groups 0 to 2 hold towns and 3 to 5 districts. Within each three: names that start with the
  // text, names whose second word does, and the rest.
  std::vector<TGeoCode*> cubos[6];
  int cuenta = 0;
  bool mas = false;
  // For the text "JUAN", the town "JUAN" goes to 0, "SAN JUAN" to 1 and "VILLA DE JUAN" to 2;
  // districts add 3.
  auto Cubo = [&](TGeoCode& g) {
    const DString m = Normaliza(g.district.strlen() ? g.district : g.ciudad, codepage, true);
    const int sub = g.district.strlen() ? 3 : 0;
    if (m.strncmp(T.c_str(), T.strlen()) == 0) return sub;
    const int s = Segunda_Palabra(m);
    if (s >= 0 && std::strncmp(m.c_str() + s, T.c_str(), (size_t)T.strlen()) == 0) return sub + 1;
    return sub + 2;
  };
  const bool posiciones = (flags & 3) != 0;
  for (const TstItem<AreaIdx>& it : d.exact_matches)
    for (const AreaIdx& e : it.entries) {
      if (e.id < 0 || e.id >= numero_areas || GetNivelArea2(e.id) < 8) continue;
      TGeoCode* g = new TGeoCode(q);
      // Positions of exact matches are worked out just for the area asked for, and only when flags
      // want them.
      GetAreaData(*g, e.id, posiciones && e.id == q.area_id);
      // The country is compared again on the finished result, and a given area_id discards the
      // other exact matches.
      if (std::strcmp(Normaliza(g->pais, codepage, true).c_str(), C.c_str()) != 0 ||
          (q.area_id >= 0 && q.area_id != g->area_id)) {
        delete g;
        continue;
      }
      cubos[Cubo(*g)].insert(cubos[Cubo(*g)].begin(), g);
      cuenta++;
    }
  const int np = (int)d.prefix_matches.size();
  // Longer names are added only while there is room for them. If the tree already gives max or
  // more, they are left out, unless a blank is the one character that can follow: then typing more
  // letters would not narrow the choice.
  if ((cuenta < max && np < max) || (np >= max && std::strcmp(siguientes.c_str(), " ") == 0)) {
    for (const TstItem<AreaIdx>& it : d.prefix_matches)
      for (const AreaIdx& e : it.entries) {
        if (cuenta >= max) {
          mas = true;
          continue;
        }
        if (e.id < 0 || e.id >= numero_areas || GetNivelArea2(e.id) < 8) continue;
        TGeoCode* g = new TGeoCode(q);
        GetAreaData(*g, e.id, posiciones);
        if (std::strcmp(Normaliza(g->pais, codepage, true).c_str(), C.c_str()) != 0) {
          delete g;
          continue;
        }
        const int k = Cubo(*g);
        // Second-word matches go in front of their group, so they come out in reverse order of
        // finding; the others keep the order of the tree.
        if (k == 1 || k == 4)
          cubos[k].insert(cubos[k].begin(), g);
        else
          cubos[k].push_back(g);
        cuenta++;
      }
  }
  int anyadidos = 0;
  for (auto& c : cubos)
    for (TGeoCode* g : c) {
      resultados.Anyade(*g);
      anyadidos++;
    }
  // The marker needs some text typed; with flags set it also needs at least one result added here,
  // so that it never stands alone for this map.
  if ((mas || resultados.Numero() >= max || np >= max) && T.strlen() > 0 && (flags == 0 || anyadidos > 0)) {
    TGeoCode* m = new TGeoCode(q);
    m->ciudad = kMas;
    resultados.Anyade(*m);
  }
  // An empty text returns no results, just the characters that can start a name.
  if (T.strlen() == 0) Vacia(resultados);
  // Without an area_id the caller gets the tree's own total, which can exceed the number of
  // results built.
  return q.area_id < 0 ? d.total : cuenta;
}

// Scan used for indexes up to version 4: it looks for the text anywhere in each name, while the
// tree search goes by key.
int TIndiceGeoCodesMPVF::Busca_Area_Nom2(TGeoCode& q, VectorP<TGeoCode>& resultados, int max, DString& siguientes,
                                         int flags) {
  // Normalised as the stored names are, so that accented and plain spellings meet.
  const DString T = Normaliza(q.district.strlen() ? q.district : q.ciudad, codepage, true);
  DString C = q.pais;
  C.SetCodepage(codepage);
  C.A_Mayusculas(true);
  BMString patron(T.c_str());
  std::set<std::string> sig;
  // Results already in the list, before inicio, are kept; frente is the place where this search's
  // own part begins.
  const int inicio = resultados.Numero();
  const int frente = inicio + resultados.Origen();
  // With flag 1 and a known area the scan begins at that area, as the first exact match ends it.
  int desde = ((flags & 1) && q.area_id > 0) ? q.area_id : 0;
  int cuenta = 0, exactas = 0;
  const int largo_crudo = (q.district.strlen() ? q.district : q.ciudad).strlen();
  for (int i = desde; i < numero_areas; i++) {
    if (GetNivelArea(i) <= 7 || !*GetNombreArea(i)) continue;
    const std::string& nn = Nombre_Area_Normalizado(i);
    // An empty text matches every name at position 0.
    const int P = T.strlen() ? patron.Busca(nn.c_str(), (int)nn.size()) : 0;
    if (P < 0) continue;
    DString n(nn.c_str());
    n.SetCodepage(codepage);
    if (C.strlen()) {
      const char* pn = GetCountryName(i);
      DString pais(pn ? pn : "");
      pais.SetCodepage(codepage);
      pais.A_Mayusculas(true);
      if (std::strcmp(pais.c_str(), C.c_str()) != 0) continue;
    }
    // The text was found inside the name, so equal lengths mean that both are the same.
    const bool exacta = n.strlen() == T.strlen();
    if (exacta) exactas++;
    // Flag 1 accepts exact names alone. Without it ordinary matches stop at max, while exact ones
    // are still added beyond it.
    if ((!(flags & 1) || exacta) && (resultados.Numero() - inicio < max || exacta)) {
      TGeoCode* g = new TGeoCode(q);
      GetAreaData(*g, i, (flags & 3) != 0);
      if (flags & 3) {
        resultados.Anyade(*g, frente);
        if (flags & 1) {
          siguientes = Une(sig, codepage);
          return resultados.Numero() - inicio;
        }
      } else if (exacta) {
        resultados.Anyade(*g, frente);
      } else {
        resultados.Anyade(*g);
      }
    }
    const std::string c = Caracter_En(n, P + largo_crudo);
    if (!c.empty()) sig.insert(c);
    // Counts the matches that got no result too; the total decides below whether the list is cut.
    cuenta++;
  }
  siguientes = Une(sig, codepage);
  if (cuenta > max) {
    // Only the exact names stay.
    while (resultados.Numero() > inicio + exactas) resultados.Elimina(resultados.Numero() - 1 + resultados.Origen());
  } else {
    Ordena_Desde(resultados, inicio, false);
  }
  return cuenta;
}

// ---- streets

bool TIndiceGeoCodesMPVF::InterpolaCoords(const TTramoCalle_v2& tramo, float proporcion, bool primero,
                                          TPuntoCoord& salida, const TRectCoordf& caja) {
  // Finds the point at the given proportion of a segment's line. It returns false when there is no
  // network, no line or a routing error.
  if (!red) return false;
  TPolilineaCoords linea(nullptr);
  int id = tramo.id_tramo;
  bool ok = false;
  try {
    // A network without cells is searched by the area's box; otherwise the segment's node locates
    // the line.
    if (red->NumCeldas() == 0) {
      ok = red->GetPolilineaMapa(id, -1, caja.ExtremoSW(), caja.ExtremoNE(), linea, 2);
    } else {
      const TPuntoCoord a = red->GetNodoCoords(tramo.id_nodo);
      // Set before the line is read, so that the node remains as an approximate position if the
      // line cannot be used.
      salida = a;
      ok = red->GetPolilineaMapa(id, -1, a, a, linea, 1);
      // The line runs from the segment's node.
      const int n = linea.Numero_Puntos();
      // The proportion is measured from the node. If the line's last point lies nearer to it than
      // the first, the line is turned round.
      if (ok && n > 1 && Distancia(a, linea.Punto(n - 1), DIST_CIRCULO_MAXIMO) <
                             Distancia(a, linea.Punto(0), DIST_CIRCULO_MAXIMO))
        linea.Invertir();
    }
  } catch (const TXErrorRouting&) {
    return false;
  }
  if (!ok || linea.Numero_Puntos() == 0) return false;
  return linea.Get_Coords_Prop_Geocoding(proporcion, primero, salida);
}

// Works in two stages. The scan walks the groups that can hold the area, counts the matches and
// collects hits and following characters; afterwards the hits that stay become results. The return
// value is the number of matches, which may exceed the results added.
int TIndiceGeoCodesMPVF::Busca_Calles(int area, TGeoCode& q, VectorP<TGeoCode>& resultados, int max,
                                      DString& siguientes, int flags) {
  siguientes = "";
  const int ip = q.prefix.strlen() ? BuscaTipoPrefix(q.prefix) : -1;
  const int is = q.suffix.strlen() ? BuscaTipoSuffix(q.suffix) : -1;
  const DString T = Normaliza(q.calle_corta.strlen() ? q.calle_corta : q.calle, codepage, true);
  const char* patron = T.c_str();
  const int largo_T = T.strlen();
  const size_t largo_patron = (size_t)largo_T;
  // Bit masks of the text's letters and letter pairs, used in the plain scan to discard names
  // without searching them.
  uint64_t letras_T = 0, pares_T = 0;
  Mascaras(patron, largo_patron, letras_T, pares_T);
  const bool con_prefix = q.prefix.strlen() > 0, con_suffix = q.suffix.strlen() > 0;
  const bool con_cruce = q.cross_street.strlen() > 0;
  // The characters that may follow: single bytes in a bit set, longer UTF-8 ones in the set.
  std::set<std::string> sig;
  // Byte b is bit b & 63 of word b >> 6: 'R', which is 82, is bit 18 of word 1.
  uint64_t sig_bytes[4] = {0, 0, 0, 0};
  const int cp_nombres = codepage ? codepage : DString().GetCodepage();
  const int inicio = resultados.Numero();
  int cuenta = 0, exactas = 0, finales = 0;
  bool hay_cruce = false;
  // Holds a copy of the street's record for the crossings, because it is used after the loop that
  // loaded the group has ended.
  std::string datos_cruce;
  TRectCoordf caja;
  GetRectCoordArea(area, caja);
  // The hits that become results, in the results' order; built once the scan has said which of them
  // stay (most are dropped when the text matches many streets), from the group's summary of each
  // street, so that no record is read again.
  struct THit {
    TTramoCalle_v2 tramo;
    float prop;
    bool primero;
    int grupo, k;
  };
  std::vector<THit> hits;
  // A plain text needs no street record to be matched, counted and followed: an area whose
  // names are indexed already is searched without reading its group.
  const bool sin_registros_posible = largo_patron > 0 && !con_prefix && !con_suffix && !(flags & 1) && !con_cruce;
  // The text's first four bytes, the first one highest, and the bits of them a suffix's key must share.
  const size_t largo_clave = std::min<size_t>(largo_patron, 4);
  uint32_t clave_T = 0;
  for (size_t b = 0; b < largo_clave; b++) clave_T = clave_T << 8 | (unsigned char)patron[b];
  // "AB" becomes the key 41420000 with the mask FFFF0000 (hexadecimal). An empty text is handled
  // apart because shifting 32 bits by 32 is undefined.
  const uint32_t mascara_T = largo_clave == 0 ? 0 : 0xFFFFFFFFu << (8 * (4 - largo_clave));
  if (largo_clave > 0) clave_T <<= 8 * (4 - largo_clave);
  const int ng = (int)grupos.size();
  bool parar = false;
  for (int gi = 0; gi < ng && !parar; gi++) {
    // Groups are ordered by the first area they hold. With starts 3, 7, 7, 12 and area 7, the
    // first three are read, since the group starting at 3 may end with streets of 7, and the one
    // at 12 ends the loop.
    if (grupos[(size_t)gi].id8() > area) break;
    if (gi + 1 < ng && grupos[(size_t)gi + 1].id8() < area) continue;
    TCalleCMP c;
    const TSufijos* sa_hecho = nullptr;
    // If the group's names are already indexed and the suffixes of this area are usable, LoadCache
    // is skipped and c keeps no record data.
    if (sin_registros_posible && (size_t)gi < grupos_indexados.size() && grupos_indexados[(size_t)gi].hecho) {
      const auto f = grupos_indexados[(size_t)gi].sufijos.find((uint16_t)area);
      if (f != grupos_indexados[(size_t)gi].sufijos.end() && f->second.usable) sa_hecho = &f->second;
    }
    if (!sa_hecho && !LoadCache(gi, area, c)) continue;
    TGrupoIndexado& ig = sa_hecho ? grupos_indexados[(size_t)gi] : Indexa_Grupo(gi, c);
    const auto de_area = ig.por_area.find((uint16_t)area);
    if (de_area == ig.por_area.end()) continue;
    const std::vector<int32_t>& de_area_k = de_area->second;
    // One street (de_area_k[j]) of the group that holds the text at its first place; resto: what follows the
    // text there (largo_resto bytes). calle.datos null: the record not read (a plain text).
    auto Visita = [&](const TCalleCMP& calle, uint32_t j, bool exacta, bool final, const char* resto,
                      int largo_resto) __attribute__((always_inline)) {
      // The filters that read the record are off whenever records were not loaded:
      // sin_registros_posible excludes prefixes, suffixes, flag 1 and crossings. A new use of
      // calle here must respect that.
      if (con_prefix && calle.Prefix() != ip) return;
      if (con_suffix && calle.Suffix() != is) return;
      TTramoCalle_v2 tramo;
      float prop = 0;
      bool primero = true;
      // With flag 1 the street must have a segment for the house number; a number below 1 is
      // looked up as 1.
      if ((flags & 1) && calle.Busca_Tramo_por_num(std::max(q.streetnum, 1), version, prop, primero, tramo) < 0) return;
      // The crossings need one street, so the first exact match ends the whole scan.
      if (con_cruce && exacta) {
        parar = true;
        hay_cruce = true;
        datos_cruce.assign(reinterpret_cast<const char*>(calle.datos), (size_t)calle.Longitud());
      }
      if (exacta) exactas++;
      if (final) finales++;
      // Exact names and names ending in the text are kept even beyond max, because they are the
      // ones that survive when there are too many matches.
      if ((int)hits.size() < max || exacta || final) {
        const THit h{tramo, prop, primero, gi, de_area_k[j]};
        // Exact names go to the front, then those ending in the text, then the rest. exactas was
        // already increased, so it marks the end of the exact ones.
        if (exacta)
          hits.insert(hits.begin(), h);
        else if (final)
          hits.insert(hits.begin() + std::min<size_t>((size_t)exactas, hits.size()), h);
        else
          hits.push_back(h);
      }
      if (largo_resto > 0) {
        const unsigned char b0 = (unsigned char)resto[0];
        int l = 1;
        if (cp_nombres == 65001)
          while (l < 4 && l < largo_resto && ((unsigned char)resto[l] & 0xC0) == 0x80) l++;
        if (l == 1)
          sig_bytes[b0 >> 6] |= 1ULL << (b0 & 63);
        else
          sig.insert(std::string(resto, (size_t)l));
      }
      cuenta++;
    };
    // Without a text, or when no suffix table is available, sa is null and the plain scan further
    // down does the work.
    const TSufijos* sa = sa_hecho ? sa_hecho : largo_patron > 0 ? Sufijos_Area(ig, (uint16_t)area, c, de_area_k) : nullptr;
    if (sa) {
      // The suffixes that start with the text (by their keys, then by their bytes past the fourth),
      // then each street once at its first place, in the streets' order.
      const char* texto = sa->texto.data();
      const uint32_t* claves = sa->clave.data();
      // por_byte gives the range of suffixes for a first byte, which already answers a text of one
      // byte.
      size_t lo = sa->por_byte[clave_T >> 24], hi = sa->por_byte[(clave_T >> 24) + 1];
      if (largo_patron > 1) {
        // The binary searches rely on the keys being sorted; the mask makes a key equal to the
        // text's when its first bytes agree.
        lo = (size_t)(std::partition_point(claves + lo, claves + hi,
                                           [&](uint32_t k) { return (k & mascara_T) < clave_T; }) -
                      claves);
        hi = (size_t)(std::partition_point(claves + lo, claves + hi,
                                           [&](uint32_t k) { return (k & mascara_T) == clave_T; }) -
                      claves);
      }
      if (largo_patron > 4) {
        // An entry packs the street's position in the area above its low 8 bits and the offset
        // within the name in them: 0x0503 is street 5, offset 3.
        auto Sufijo = [&](uint32_t e) { return texto + sa->inicio[e >> 8] + (e & 255); };
        const uint32_t* orden = sa->orden.data();
        lo = (size_t)(std::partition_point(orden + lo, orden + hi,
                                           [&](uint32_t e) { return std::strncmp(Sufijo(e), patron, largo_patron) < 0; }) -
                      orden);
        hi = (size_t)(std::partition_point(orden + lo, orden + hi,
                                           [&](uint32_t e) { return std::strncmp(Sufijo(e), patron, largo_patron) == 0; }) -
                      orden);
      }
      // A text of up to four bytes over many streets of an area in one group keeps no results: its
      // first places are counted and followed in one pass over the range, from the keys alone for
      // up to three bytes (the byte after four from the name).
      const bool un_grupo = !(gi + 1 < ng && grupos[(size_t)gi + 1].id8() == area);
      if (sin_registros_posible && un_grupo && largo_patron == 1) {
        // One byte: answered when the names were indexed.
        const auto u = std::lower_bound(sa->unos.begin(), sa->unos.end(), (uint8_t)patron[0],
                                        [](const TSufijos::TUno& x, uint8_t b) { return x.byte < b; });
        // The stored totals serve only when there are more than max matches: a one-byte text then
        // keeps no results, so no hit has to be collected.
        if (u != sa->unos.end() && u->byte == (uint8_t)patron[0] && u->entera && u->n > max) {
          cuenta += u->n;
          exactas += u->exactas;
          finales += u->finales;
          for (int w = 0; w < 4; w++) sig_bytes[w] |= u->siguientes[w];
          continue;
        }
      }
      if (sin_registros_posible && un_grupo && largo_patron <= 4) {
        static_assert(TSufijos::kRepiteMax >= 4, "a first place of up to four bytes is told");
        const uint8_t* repite = sa->repite.data();
        const uint32_t* orden = sa->orden.data();
        // Brings the byte after the text to the bottom of the key: for one byte the shift is 16,
        // which leaves the second byte; for three it is 0.
        const int desplaza = largo_patron < 4 ? 8 * (3 - (int)largo_patron) : 0;
        int n = 0, n_exactas = 0, n_finales = 0;
        bool entera = true;
        uint64_t bytes[4] = {0, 0, 0, 0};
        for (size_t e = lo; e < hi; e++) {
          const uint8_t r = repite[e];
          // The low 7 bits tell how many bytes this suffix shares with an earlier place in the
          // same name. For "AN" in "ANANAS", the suffix at 2 repeats "ANA" from 0 and is skipped,
          // so the street counts once.
          if ((r & 127) >= largo_patron) continue;
          n++;
          const uint32_t b = largo_patron < 4 ? (claves[e] >> desplaza) & 255
                                              : (unsigned char)texto[sa->inicio[orden[e] >> 8] + (orden[e] & 255) + 4];
          // A zero byte means that the name ends with the text; bit 128 marks a suffix that is the
          // whole name, so both together are an exact match.
          if (b == 0) {
            n_finales++;
            if (r & 128) n_exactas++;
          } else if (cp_nombres == 65001 && b >= 0x80) {
            entera = false;  // a longer character: read from the names below
            break;
          } else {
            bytes[b >> 6] |= 1ULL << (b & 63);
          }
        }
        // The shortcut holds only if no hit would stay. For two bytes or more that requires no
        // exact or ending match; otherwise the loop's counts are dropped and the full pass below
        // runs.
        if (entera && n > max && (largo_patron < 2 || n_exactas + n_finales == 0)) {
          cuenta += n;
          exactas += n_exactas;
          finales += n_finales;
          for (int w = 0; w < 4; w++) sig_bytes[w] |= bytes[w];
          continue;
        }
      }
      const size_t n_area = de_area_k.size();
      // primeras is not cleared, so its entries mean something only where halladas has the
      // street's bit. 130 streets need three words of bits.
      primeras.resize(n_area);
      halladas.assign((n_area + 63) / 64, 0);
      // Per street its first place, and from its key the byte after the text there (texts of up
      // to three bytes): place | byte << 8.
      const int desplaza = largo_patron < 4 ? 8 * (3 - (int)largo_patron) : 0;
      const uint32_t* orden = sa->orden.data();
      for (size_t e = lo; e < hi; e++) {
        const uint32_t j = orden[e] >> 8, off = orden[e] & 255;
        uint64_t& w = halladas[j >> 6];
        const uint64_t bit = 1ULL << (j & 63);
        const uint32_t v = off | ((claves[e] >> desplaza) & 255) << 8;
        // A name can contain the text several times; the lowest offset is kept, whatever order the
        // suffixes come in.
        if (!(w & bit)) {
          w |= bit;
          primeras[j] = v;
        } else if (off < (primeras[j] & 255)) {
          primeras[j] = v;
        }
      }
      const bool siguiente_en_clave = largo_patron < 4;
      // Takes the lowest set bit each time and then clears it, so the streets come out in their
      // order in the area.
      for (size_t wi = 0; wi < halladas.size() && !parar; wi++)
        for (uint64_t w = halladas[wi]; w && !parar; w &= w - 1) {
          const uint32_t j = (uint32_t)(wi * 64 + (size_t)__builtin_ctzll(w));
          TCalleCMP calle;
          if (c.datos) {
            const uint32_t off = ig.offsets[(size_t)de_area_k[j]];
            calle = TCalleCMP(c.datos + off, c.disponible - (int)off);
          }
          const int P = (int)(primeras[j] & 255);
          const char siguiente = (char)(primeras[j] >> 8);
          // The byte kept from the key is enough unless it begins a longer UTF-8 character; in
          // that case the name itself is read.
          if (siguiente_en_clave && (cp_nombres != 65001 || (unsigned char)siguiente < 0x80)) {
            const bool final = siguiente == 0;
            Visita(calle, j, final && P == 0, final, &siguiente, final ? 0 : 1);
          } else {
            // The name from the area's text, beside its neighbours in memory.
            const uint32_t ini = sa->inicio[j];
            // Each name ends in a zero byte, so its length is the distance to the next name's
            // start less one.
            const int largo =
                (int)((j + 1 < sa->inicio.size() ? sa->inicio[j + 1] : (uint32_t)sa->texto.size()) - ini - 1);
            const int pos = P + largo_T;
            Visita(calle, j, largo == largo_T, pos == largo, texto + ini + pos, largo - pos);
          }
        }
      continue;
    }
    for (uint32_t j = 0; j < (uint32_t)de_area_k.size() && !parar; j++) {
      const int32_t k = de_area_k[j];
      const uint32_t off = ig.offsets[(size_t)k];
      const TCalleCMP calle(c.datos + off, c.disponible - (int)off);
      const std::string& nn = Nombre_Normalizado(ig, k, calle);
      int P = 0;
      if (largo_patron > 0) {
        // A letter or pair missing from the name proves that the text is not in it; agreement
        // proves nothing, so the search still follows. The length test also meets Busca_Texto's
        // condition that the text fits in the name.
        if ((letras_T & ~ig.letras[(size_t)k]) || (pares_T & ~ig.pares[(size_t)k]) || largo_patron > nn.size())
          continue;
        P = Busca_Texto(nn.data(), nn.size(), patron, largo_patron);
        if (P < 0) continue;
      }
      const int largo = (int)nn.size(), pos = P + largo_T;
      Visita(calle, j, largo == largo_T, pos == largo, nn.data() + pos, largo - pos);
    }
  }
  // Single bytes alone are joined in their order without the set.
  DString siguientes_bytes;
  // The buffer holds one place per byte value and the final zero. Bit 0 of the first word is
  // masked out because a zero byte would end the string early.
  if (sig.empty()) {
    char unos[257];
    int n = 0;
    for (int w = 0; w < 4; w++)
      for (uint64_t bits = sig_bytes[w] & (w ? ~0ULL : ~1ULL); bits; bits &= bits - 1)
        unos[n++] = (char)(w * 64 + __builtin_ctzll(bits));
    unos[n] = 0;
    siguientes_bytes = unos;
    siguientes_bytes.SetCodepage(codepage);
  } else {
    // Once there is a longer character the single bytes join the set, so that all of them come out
    // in one order.
    for (int b = 0; b < 256; b++)
      if ((sig_bytes[b >> 6] >> (b & 63)) & 1) sig.insert(std::string(1, (char)b));
  }
  // The results that stay: all of them when the scan counted no more than max; else the first min(2
  // x max, exact + end hits), none for a text shorter than 2.
  size_t quedan_hits = hits.size();
  if (!(q.cross_street.strlen() && hay_cruce) && cuenta > max)
    quedan_hits = std::min(quedan_hits, (size_t)(T.strlen() < 2 ? 0 : std::min(2 * max, exactas + finales)));
  // When crossings were found they become the results, so no street results are built.
  if (q.cross_street.strlen() && hay_cruce) quedan_hits = 0;
  for (size_t h = 0; h < quedan_hits; h++) {
    const TGrupoIndexado& ig = grupos_indexados[(size_t)hits[h].grupo];
    const TGrupoIndexado::TResumen& calle = ig.resumen[(size_t)hits[h].k];
    const char* nombre = ig.nombres_calles.c_str() + calle.nombre;
    const int pre = calle.prefix, suf = calle.suffix;
    TGeoCode* g = new TGeoCode(q);
    // An index outside the table, such as -1, means that the street has no prefix or suffix.
    const bool pv = pre >= 0 && pre < (int)prefixes.size();
    const bool sv = suf >= 0 && suf < (int)suffixes.size();
    DString s;
    if (pv) {
      s << prefixes[(size_t)pre].c_str();
      // A prefix that ends in an apostrophe is joined directly: "D'" and "Or" give "D'Or", while
      // "Calle" and "Mayor" give "Calle Mayor".
      if (static_cast<const DString&>(prefixes[(size_t)pre]).Ultimo_Caracter() != '\'') s << " ";
    }
    s << nombre;
    if (sv) s << " " << suffixes[(size_t)suf].c_str();
    g->calle = s;
    g->calle.SetCodepage(codepage);
    g->calle_corta = nombre;
    g->calle_corta.SetCodepage(codepage);
    g->prefix = pv ? prefixes[(size_t)pre] : DString("");
    g->prefix.SetCodepage(codepage);
    g->suffix = sv ? suffixes[(size_t)suf] : DString("");
    g->suffix.SetCodepage(codepage);
    g->area_id = area;
    if (flags & 1) {
      g->id_carretera = hits[h].tramo.id_tramo;
      // The return value is not used: a street whose line cannot be read is still listed, with
      // whatever position is left in g.
      InterpolaCoords(hits[h].tramo, hits[h].prop, hits[h].primero, g->posicion, caja);
    }
    g->num_from = calle.bajo;
    g->num_to = calle.alto;
    resultados.Anyade(*g);
  }
  if (q.cross_street.strlen() && hay_cruce) {
    TCalleCMP c(reinterpret_cast<const uint8_t*>(datos_cruce.data()), (int)datos_cruce.size());
    // The crossings replace this map's street results; other maps' results stay.
    while (resultados.Numero() > inicio) resultados.Elimina(resultados.Numero() - 1 + resultados.Origen());
    // A separate list is needed because Busca_Tramo_por_cruce empties the one it receives, and
    // resultados may hold results of other maps.
    VectorP<TGeoCode> cruces(10, 10, true);
    cuenta = exactas = Busca_Tramo_por_cruce(c, q, cruces, max);
    while (cruces.Numero() > 0) {
      TGeoCode& g = cruces[cruces.Origen()];
      cruces.EliminaP_sinDelete(&g);
      resultados.Anyade(g);
    }
  }
  siguientes = sig.empty() ? siguientes_bytes : Une(sig, codepage);
  if (cuenta > max) {
    // With max 10, 40 matches and 3 exact or ending ones, min(20, 3) leaves 3 results, and the
    // marker follows.
    const int queda = T.strlen() < 2 ? 0 : std::min(2 * max, exactas + finales);
    while (resultados.Numero() > inicio + queda) resultados.Elimina(resultados.Numero() - 1 + resultados.Origen());
  } else {
    Ordena_Desde(resultados, inicio, true);
  }
  const int quedan = resultados.Numero() - inicio;
  if (quedan < cuenta && T.strlen() > 0 && (flags == 0 || quedan > 0)) {
    TGeoCode* m = new TGeoCode(q);
    m->calle = kMas;
    m->ciudad = q.ciudad;
    m->district = q.district;
    m->area_id = q.area_id;
    resultados.Anyade(*m);
  }
  return cuenta;
}

void TIndiceGeoCodesMPVF::Alternativas_Nodo(int nodo, TAlternativasRuta& salida) {
  // An installed callback replaces this map's own network completely; with neither of them salida
  // stays as it came.
  if (ev_alternativas_nodo) {
    ev_alternativas_nodo(contexto_alternativas, red, nodo, salida);
    return;
  }
  if (red) red->GetAlternativasNodo(nodo, salida);
}

// The text "*" collects the street's crossings in lista_cruces and returns them; later texts
// filter that kept list without going back to the network. Until a "*" search has been made the
// answer is 0. resultados is emptied first.
int TIndiceGeoCodesMPVF::Busca_Tramo_por_cruce(const TCalleCMP& calle, TGeoCode& q, VectorP<TGeoCode>& resultados,
                                               int max) {
  if (version < 4) return 0;
  Vacia(resultados);
  const DString C = q.cross_street;
  const bool todas = std::strcmp(C.c_str(), "*") == 0;
  if (todas) {
    if (!lista_cruces) lista_cruces.reset(new VectorP<TGeoCode>(50, 50, true));
    Vacia(*lista_cruces);
    if (red || ev_alternativas_nodo) {
      std::vector<int> nodos;
      const int n = calle.NumTramos();
      // Each segment gives its own node, so the far end of the last one is missing here and is
      // added below.
      for (int i = 0; i < n; i++) nodos.push_back(calle.Tramo(i, version).id_nodo);
      if (n > 0) {
        // The far end of the last segment: the node its way out of the last node leads to.
        const TTramoCalle_v2 u = calle.Tramo(n - 1, version);
        TAlternativasRuta alts;
        try {
          Alternativas_Nodo(u.id_nodo, alts);
        } catch (const TXErrorRouting&) {
        }
        for (int k = 0; k < alts.Numero(); k++)
          if (alts.Alternativa(k).tramo == u.id_tramo && alts.Alternativa(k).nodo_fin >= 0) {
            nodos.push_back(alts.Alternativa(k).nodo_fin);
            break;
          }
      }
      for (int nodo : nodos) {
        if (nodo < 0) continue;
        TAlternativasRuta alts;
        try {
          Alternativas_Nodo(nodo, alts);
        } catch (const TXErrorRouting&) {
          // A node that cannot be read is passed over, and the others still give their crossings.
          continue;
        }
        TPuntoCoord pos = alts.posicion;
        for (int k = 0; k < alts.Numero(); k++) {
          const DString& nom = alts.Alternativa(k).geometria.nombre;
          // Unnamed roads and the street itself are not crossings.
          if (!nom.strlen() || std::strcmp(nom.c_str(), q.calle.c_str()) == 0) continue;
          bool esta = false;
          // A road met at several nodes is listed once, with the position of the first.
          for (int j = 0; j < lista_cruces->Numero() && !esta; j++)
            esta = std::strcmp((*lista_cruces)[j].calle.c_str(), nom.c_str()) == 0;
          if (esta) continue;
          TGeoCode* g = new TGeoCode();
          g->pais = q.pais;
          g->ciudad = q.ciudad;
          g->calle = nom;
          g->calle.SetCodepage(codepage);
          g->cross_street = q.calle;
          g->cross_street.SetCodepage(codepage);
          g->posicion = pos;
          lista_cruces->Anyade(*g);
        }
      }
    }
  }
  if (!lista_cruces) return 0;
  const DString nc = Normaliza(C, codepage, true);
  // A single blank also returns the whole list, but without building it again.
  const bool vacia = todas || std::strcmp(C.c_str(), " ") == 0;
  int cuenta = 0;
  for (int j = 0; j < lista_cruces->Numero(); j++) {
    if (!lista_cruces->Existe(j)) continue;
    const TGeoCode& e = (*lista_cruces)[j];
    DString s = e.calle;
    s.SetCodepage(codepage);
    const DString ns = Normaliza(s, codepage, true);
    // One match per crossing road: a text that occurs twice in a name names one crossing.
    if (!vacia && std::strstr(ns.c_str(), nc.c_str()) == nullptr) continue;
    cuenta++;
    // A copy is added because lista_cruces keeps its own for the next text. Matches beyond max are
    // still counted.
    if (resultados.Numero() < max) resultados.Anyade(*new TGeoCode(e));
  }
  return cuenta;
}

// ---- points of interest

int TIndiceGeoCodesMPVF::Busca_POIs(TGeoCode& q, VectorP<TGeoCode>& resultados, int max, DString& siguientes,
                                    int flags, TPuntoCoord& referencia) {
  const DString Q = Normaliza(q.poi_name, codepage, true);
  char tipo[16] = "????";
  if (q.poi_type >= 0) {
    std::snprintf(tipo, sizeof tipo, "%X", (unsigned)q.poi_type);
    if (std::strlen(tipo) != 4)
      std::strcpy(tipo, "????");
    else if (tipo[2] == '0' && tipo[3] == '0')
      tipo[2] = tipo[3] = '?';
  }
  if (pos_pois < 0 || !fichero) return -1;
  std::lock_guard<std::recursive_mutex> bf(fichero->cerrojo);
  TFicheroQRB& f = *fichero;
  const int64_t vuelta = f.PosActual64();
  // Its destructor puts the file back where it was on every way out. It is declared after the
  // lock, so it runs while the lock is still held.
  struct Vuelta {
    TFicheroQRB& f;
    int64_t p;
    ~Vuelta() { f.Posicionate64(p); }
  } restaura{f, vuelta};
  // The header read below takes 16 bytes: one 4-byte position, four single bytes and two 4-byte
  // coordinates.
  if (!f.Posicionate64(pos_pois) || f.FileSize64() - pos_pois < 16) return -1;
  int32_t pos_arbol = 0, ox = 0, oy = 0;
  uint8_t tipado = 0, xb = 0, yb = 0, sh = 0;
  f >> pos_arbol >> tipado >> xb >> yb >> sh >> ox >> oy;
  // The tree must begin after the header and inside the file; a position right at the header's end
  // is treated as no tree.
  if (pos_arbol == pos_pois + 16 || pos_arbol < pos_pois + 16 || pos_arbol >= f.FileSize64()) return -1;
  pois_tipados = tipado != 0;
  // In a typed index the keys start with the four type characters, so the name is put after them.
  DString clave = pois_tipados ? DString(tipo) : DString("");
  clave << Q.c_str();
  SearchData<POIIdx> d;
  d.max = max;
  d.codepage = codepage;
  if (!f.Posicionate64(pos_arbol)) return -1;
  d.file = &f;
  arbol_pois.prefixSearch(clave.c_str(), d, version >= 7);
  d.file = nullptr;
  const TPointIG origen(ox, oy);
  auto Resultado = [&](const TPOI& p, int tipo_poi) {
    TGeoCode* g = new TGeoCode(q);
    g->posicion = p.puntos.empty() ? TPuntoCoord() : p.puntos[0];
    g->poi_places = p.numero;
    g->poi_name = p.nombre;
    g->poi_name.SetCodepage(codepage);
    g->poi_type = tipo_poi;
    g->mapa = fuente;
    // A distance makes sense only for an entry with a single place; the others carry -1.
    g->distancia = p.numero == 1 && !p.puntos.empty() ? Distancia(referencia, p.puntos[0], DIST_CIRCULO_MAXIMO) : -1;
    return g;
  };
  auto Tipo = [&](const TstItem<POIIdx>& it) {
    // Takes the type back from the first four characters of the key: "2F04BAR" gives 0x2F04, or
    // 12036. Untyped or shorter keys give -1.
    if (!pois_tipados || it.key.strlen() < 4) return -1;
    DString h = it.key.Mid(0, 4);
    return (int)std::strtol(h.c_str(), nullptr, 16);
  };
  bool expandido = false, mas = false;
  const int inicio = resultados.Numero();
  const int frente = inicio + resultados.Origen();
  try {
    for (const TstItem<POIIdx>& it : d.exact_matches) {
      const int tp = Tipo(it);
      for (const POIIdx& e : it.entries) {
        TPOI p;
        if (!f.Posicionate64(e.id)) continue;
        p.Read(f, xb, yb, sh, origen, false);
        // With poi_places below 1 each matching name gives one result; otherwise the name chosen
        // is expanded into its places.
        if (q.poi_places < 1) {
          resultados.Anyade(*Resultado(p, tp), frente);
          continue;
        }
        // The entry must have the number of places asked for, unless that is 1, and exactly the
        // same name.
        if (!(q.poi_places == p.numero || q.poi_places == 1) ||
            std::strcmp(p.nombre.c_str(), Q.c_str()) != 0)
          continue;
        // When one place was chosen, the places are ordered around it instead of around the
        // reference point.
        const TPuntoCoord ref = q.poi_places == 1 ? q.posicion : referencia;
        TRectCoord caja(referencia, referencia);
        caja.Expandete(50000);
        // The record was read above without its full list of points; this second reading asks for
        // it.
        p.Read(f, xb, yb, sh, origen, true);
        VectorP<TGeoCode> lugares(0, 10, true);
        for (const TPuntoCoord& pt : p.puntos) {
          // Points outside the box are dropped only once 2 * max places have been gathered; those
          // inside are kept whatever the count, as they are the near ones.
          if (!caja.Punto_Interior(pt) && lugares.Numero() >= 2 * max) continue;
          TGeoCode* g = new TGeoCode(q);
          g->posicion = pt;
          g->poi_places = 1;
          g->poi_name = p.nombre;
          g->poi_name.SetCodepage(codepage);
          g->poi_type = tp;
          g->mapa = fuente;
          g->distancia = Distancia(ref, pt, DIST_CIRCULO_MAXIMO);
          lugares.Anyade(*g);
        }
        ReordenaPoisDist(lugares);
        for (int i = 0; i < lugares.Numero() && resultados.Numero() - inicio < 2 * max; i++) {
          if (!lugares.Existe(i)) continue;
          TGeoCode& g = lugares[i];
          // The order was set from the chosen place, but the distance shown is the one from the
          // reference point.
          if (q.poi_places == 1) g.distancia = Distancia(referencia, g.posicion, DIST_CIRCULO_MAXIMO);
          resultados.Anyade(*new TGeoCode(g));
        }
        expandido = true;
      }
    }
    // Longer names are added only if no name was expanded and there is room; an expanded search is
    // already about one exact name.
    if (resultados.Numero() - inicio < max && (int)d.prefix_matches.size() < max && !expandido) {
      for (const TstItem<POIIdx>& it : d.prefix_matches) {
        const int tp = Tipo(it);
        for (size_t k = 0; k < it.entries.size(); k++) {
          if (resultados.Numero() - inicio >= max) {
            mas = true;
            break;
          }
          TPOI p;
          if (!f.Posicionate64(it.entries[k].id)) continue;
          p.Read(f, xb, yb, sh, origen, false);
          resultados.Anyade(*Resultado(p, tp));
        }
      }
    }
  } catch (const char*) {
    // A damaged POI record ends the search with what was found.
  }
  // An expanded name may list twice as many results, so the test for the marker uses the same
  // doubled limit.
  const int limite = expandido ? 2 * max : max;
  const int hay = resultados.Numero() - inicio;
  if (Q.strlen() > 0 && (flags == 0 || hay > 0) &&
      (mas || hay >= limite || (int)d.prefix_matches.size() >= limite)) {
    TGeoCode* m = new TGeoCode(q);
    m->poi_name = kMas;
    resultados.Anyade(*m);
  }
  siguientes = d.NextChars();
  siguientes.ExpandeEnyesStrassenEtc();
  siguientes.SetCodepage(codepage);
  // The tree's total, which counts neither expanded places nor the marker.
  return d.total;
}
