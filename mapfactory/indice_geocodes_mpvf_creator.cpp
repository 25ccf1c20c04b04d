/*
 * Compiles areas, postcodes, streets and points of interest into the tables and search trees of a
 * geocoding index, and writes its POI and country sections. Compila_Tablas does the main pass and
 * fills the tables that the inherited Guarda_Fitx is then called to save. The Minimo class first
 * collects plain input through its Anyade methods and compiles it at each save. POIs take another
 * path: they enter pois and arbol_pois as they are added, and saving turns the tree's POI numbers
 * into record positions, so adding must be finished by then. Failures are thrown as const char* or
 * DString; Compila and Guarda_Fitx_POIs turn them into a message and false.
 */
#include "mapfactory/indice_geocodes_mpvf_creator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/ficheros/nodo_stats.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

namespace {

// The words of a name, split at blanks, apostrophes and parentheses.
std::vector<std::string> Palabras(const char* t) {
  // The loop also enters the separator branch on the ending 0, so the last word is stored before
  // the break. Runs of separators give no empty words: "O'Brien (North)" yields O, Brien and
  // North.
  std::vector<std::string> v;
  std::string w;
  for (const char* p = t; ; p++) {
    if (!*p || *p == ' ' || *p == '\'' || *p == '(' || *p == ')') {
      if (!w.empty()) v.push_back(w);
      w.clear();
      if (!*p) break;
    } else {
      w.push_back(*p);
    }
  }
  return v;
}

// The words of a name joined from word k on.
std::string Desde_Palabra(const std::vector<std::string>& w, size_t k) {
  // With the words San, Juan, Sur and k = 1 this gives "Juan Sur". A k past the last word gives an
  // empty string.
  std::string c;
  for (size_t j = k; j < w.size(); j++) {
    if (j > k) c += " ";
    c += w[j];
  }
  return c;
}

// Times one section of the file for as long as the object lives: the constructor starts the child
// node and the destructor stops it, also when the section is left by an exception. With no parent
// node it does nothing. It keeps a reference to the file, which must outlive it.
struct Medida {
  TNodoStatsMPVF* n = nullptr;
  TFicheroQRB& f;
  Medida(TNodoStatsMPVF* padre, const char* nombre, TFicheroQRB& f) : f(f) {
    if (padre) {
      n = &padre->Get(nombre, false, 5);
      n->Start(f);
    }
  }
  ~Medida() {
    if (n) n->Stop(f);
  }
};

}  // namespace


// ---------------------------------------------------------------- tables into the index

void TIndiceGeoCodesMPVFCreator::Compila_Tablas(const std::vector<TAreaTabla>& areas_in, std::vector<TCalleTabla>& calles,
                                               std::vector<TZipTabla>& zips) {
  // Area 0 is the root, and the areas, their parents and the streets refer to areas by position in
  // areas_in. The calles and zips vectors are sorted in place, so the caller's order is lost.
  if (version <= 0) version = 7;
  const int n = (int)areas_in.size();
  if (n < 1) throw "The area table has no root";
  // A parent number has 19 bits in the version 4 record: 16 in padre and 3 in flags. 524287 is 19
  // ones, the value that marks the root, so real numbers have to stay below it.
  if (version >= 4 && n >= 524287) {
    DString t("Error Saving Geocode Areas. More areas than alloud ");
    t << n;
    throw t;
  }
  // From 65535 areas on, 16 bits no longer keep real numbers apart from the root's 0xFFFF, and the
  // three extra bits in flags come into use.
  if (version >= 4 && n >= 65535) {
    DString t("Using extended areas ");
    t << n;
    Warning_Varnoxis(26002, t.c_str(), 1);
  }
  auto Padre = [&](int i) { return i <= 0 ? -1 : areas_in[(size_t)i].padre; };
  // This order rules out cycles, so the climbs through Padre further down come to an end at the
  // root. A top-level area has parent 0, not a negative one.
  for (int i = 1; i < n; i++)
    if (Padre(i) < 0 || Padre(i) >= i) throw "Every area's parent comes before it";
  tam_registro = 16;
  tam_grupo = 36;
  tam_area = version >= 4 ? 16 : 100;
  bytes_pois = bytes_datos_pois = 0;
  areas1.clear();
  areas2.clear();
  nombres.clear();
  rect_main.Vacia();
  // The main rectangle must cover all the areas before the corners are quantised, because they are
  // stored as steps from its south-west corner. Areas with an unfilled rectangle add nothing to
  // it.
  for (const TAreaTabla& a : areas_in)
    if (a.rect.Lleno()) {
      if (!rect_main.Lleno())
        rect_main = a.rect;
      else
        rect_main.Incrementa(a.rect);
    }
  Calcula_Props_rect_main();
  if (version < 4) {
    areas1.resize((size_t)n);
    for (int i = 0; i < n; i++) {
      const TAreaTabla& a = areas_in[(size_t)i];
      TAreaAdmin_CMP_v1& r = areas1[(size_t)i];
      // 64 bytes of name and 16 of text id, each zero-ended.
      std::strncpy(r.nombre, a.nombre.c_str(), 63);
      std::strncpy(r.nombre + 64, a.id.c_str(), 15);
      r.nivel = (int16_t)(i == 0 ? -1 : a.nivel);
      r.padre = (uint16_t)(i == 0 ? 0xFFFF : a.padre);
      if (a.rect.Lleno()) {
        r.rect[0] = a.rect.extremo_sw.x;
        r.rect[1] = a.rect.extremo_sw.y;
        r.rect[2] = a.rect.extremo_ne.x;
        r.rect[3] = a.rect.extremo_ne.y;
      }
    }
  } else {
    areas2.resize((size_t)n);
    auto Q = [](float v, float origen, float paso, bool arriba) {
      // A small index (a town of a kilometre or two) has steps of a few 1e-7 degrees.
      if (!(paso > 0)) return (uint16_t)0;
      // Low corners round down and high corners round up, so the stored box grows outward to whole
      // steps. The 1e-6 absorbs division noise: a low corner at 12.9999999 steps is stored as 13,
      // not 12. The subtraction is done in double to keep the small steps apart, and the clamp
      // keeps the result within 16 bits.
      const double q = ((double)v - origen) / paso;
      const double r = arriba ? std::ceil(q - 1e-6) : std::floor(q + 1e-6);
      return (uint16_t)std::max(0.0, std::min(65535.0, r));
    };
    int64_t suma = 0;
    for (int i = 0; i < n; i++) {
      const TAreaTabla& a = areas_in[(size_t)i];
      TAreaAdmin_CMP_v2& r = areas2[(size_t)i];
      // The name's offset in the block, each name ended by its own 0: a "#" inside a name stays.
      r.nombre = (uint32_t)nombres.size();
      std::string nm = i == 0 ? std::string() : std::string(a.nombre.c_str());
      // The cut is at 63 bytes, not characters, the same limit as in the older record. The ending
      // 0 comes on top of it.
      if (nm.size() > 63) nm.resize(63);
      nombres += nm;
      nombres.push_back('\0');
      suma += (int64_t)nm.size() + 1;
      // The root still takes one byte in the name block, the 0 of its empty name. With extended
      // areas its marker needs the three high bits set as well as 0xFFFF.
      if (i == 0) {
        r.nivel = -1;
        r.padre = 0xFFFF;
        r.flags = n >= 65535 ? 0xE0 : 0;
        continue;
      }
      r.nivel = (int8_t)a.nivel;
      r.padre = (uint16_t)(a.padre & 0xFFFF);
      // Bits 16 to 18 of the parent move to bits 5 to 7 of flags. Parent 70000 is stored as padre
      // 4464 and flags 0x20, which reads back as 1 * 65536 + 4464.
      r.flags = n >= 65535 ? (uint8_t)((a.padre >> 11) & 0xE0) : 0;
      if (a.rect.Lleno()) {
        r.rect[0] = Q(a.rect.extremo_sw.x, rect_main.extremo_sw.x, paso_x, false);
        r.rect[1] = Q(a.rect.extremo_sw.y, rect_main.extremo_sw.y, paso_y, false);
        r.rect[2] = Q(a.rect.extremo_ne.x, rect_main.extremo_sw.x, paso_x, true);
        r.rect[3] = Q(a.rect.extremo_ne.y, rect_main.extremo_sw.y, paso_y, true);
      }
    }
    tam_nombres = (int32_t)(suma + 10);
  }
  numero_areas = n;
  areas_leidas = true;
  // Postcodes, by area and then by distance.
  numero_postcodes = 0;
  ancho_postcode = 4;
  postcodes.clear();
  areas_postcodes.clear();
  if (version >= 4) {
    // The sort is stable, so postcodes with the same area and distance keep their input order. It
    // must precede the filling of the tables and zips_area, since both use positions in the sorted
    // list.
    std::stable_sort(zips.begin(), zips.end(), [](const TZipTabla& a, const TZipTabla& b) {
      return a.area != b.area ? a.area < b.area : a.distancia < b.distancia;
    });
    size_t largo = 0;
    for (const TZipTabla& z : zips) largo = std::max(largo, (size_t)z.texto.strlen());
    // The fixed width is the longest text plus its ending 0, rounded up to a multiple of 4: a
    // longest text of 3 bytes gives 4, one of 4 or 5 gives 8.
    ancho_postcode = zips.empty() ? 4 : (uint32_t)((largo + 1 + 3) / 4 * 4);
    numero_postcodes = (int)zips.size();
    // The call takes no arguments, so the count and the width are set first. Entry i of postcodes
    // and entry i of areas_postcodes belong together.
    Alloca_Postcodes();
    for (size_t i = 0; i < zips.size(); i++) {
      std::memcpy(&postcodes[i * ancho_postcode], zips[i].texto.c_str(), (size_t)zips[i].texto.strlen());
      areas_postcodes[i] = zips[i].area;
    }
  }
  postcodes_leidos = true;
  // The area-name tree: country, "@" (regions) or "#" (municipalities and their parts), and the
  // name from each of its words on.
  arbol_areas.clear();
  if (version >= 5) {
    std::vector<std::string> normal((size_t)n);
    for (int i = 1; i < n; i++) normal[(size_t)i] = Normaliza(areas_in[(size_t)i].nombre, codepage, true).c_str();
    std::vector<std::vector<int>> zips_area((size_t)n);
    if (opciones & 1)
      for (size_t k = 0; k < zips.size(); k++)
        if (zips[k].area >= 0 && zips[k].area < n) zips_area[(size_t)zips[k].area].push_back((int)k);
    for (int i = 1; i < n; i++) {
      // An area whose normalised name is empty gets no keys, and its postcodes are not added to
      // the tree either.
      if (normal[(size_t)i].empty()) continue;
      // Climbs to the ancestor directly under the root, whose name opens the key. An area that is
      // already there is its own top.
      int top = i;
      for (int k = 0; Padre(top) > 0 && k < n; k++) top = Padre(top);
      // For a level 8 area "san juan" under "spain", the keys are "spain#san juan" and
      // "spain#juan", so a search can start at either word. Below level 8 the mark is "@".
      const std::string clave = normal[(size_t)top] + (areas_in[(size_t)i].nivel < 8 ? "@" : "#");
      // Postcodes are keyed whole under the same country and mark, and lead to the area rather
      // than to a postcode record. The lists are empty unless bit 0 of opciones is set.
      for (int k : zips_area[(size_t)i]) {
        const DString pc = Normaliza(zips[(size_t)k].texto, codepage, true);
        if (pc.strlen()) arbol_areas.add((clave + pc.c_str()).c_str(), AreaIdx(i));
      }
      const std::vector<std::string> w = Palabras(normal[(size_t)i].c_str());
      for (size_t k = 0; k < w.size(); k++) arbol_areas.add((clave + Desde_Palabra(w, k)).c_str(), AreaIdx(i));
    }
  }
  // Streets, by area, and their groups.
  std::stable_sort(calles.begin(), calles.end(), [](const TCalleTabla& a, const TCalleTabla& b) { return a.area < b.area; });
  // offsets[k] is where the record of calles[k] starts in datos. The grouping below relies on both
  // following the sorted order.
  std::string datos;
  std::vector<int> offsets;
  for (const TCalleTabla& c : calles) {
    if (c.area < 0 || c.area >= n) throw "A street in an area that does not exist";
    // The record keeps its areas in 16 bits: a larger number would file it under another area.
    if (c.area > 65535) {
      DString t("The street ");
      t << c.nombre.c_str() << " lies in area " << c.area << " of " << n
        << ": a street's area must be below 65536";
      throw t;
    }
    // Collects the street's area and up to three ancestors, leaving out the root, then stores them
    // highest first. Area 9 under 4 under 1 gives the chain 9, 4, 1 and the words 1, 4, 9, 0. In a
    // deeper tree the topmost ancestors are dropped, and a street in area 0 keeps four zeros. The
    // casts fit because parents have smaller numbers than the area checked above.
    std::vector<int> cadena;
    for (int a = c.area; a > 0 && cadena.size() < 4; a = Padre(a)) cadena.push_back(a);
    uint16_t palabras[4] = {0, 0, 0, 0};
    const int alto = std::max(0, std::min(3, (int)cadena.size() - 1));
    for (int k = 0; k <= alto && k < (int)cadena.size(); k++) palabras[alto - k] = (uint16_t)cadena[(size_t)k];
    offsets.push_back((int)datos.size());
    TCalleCMP::Compone(datos, palabras, c.prefijo, c.sufijo, c.tramos, c.nombre.c_str(), version);
    // Checked after each street so that the next offset still fits in an int.
    if (datos.size() > 0x7ffffff0) throw "The streets of the geocodes index are too large";
  }
  datos_calles.assign(datos.begin(), datos.end());
  numero_calles = (int)calles.size();
  tam_datos_calles = (int)datos.size();
  grupos.clear();
  if (!calles.empty()) {
    const int64_t bytes = (int64_t)datos.size();
    // Plans one group per 262144 bytes or part of it, with a target 20 percent above the average.
    // For 600000 bytes that is 3 groups, an average of 200000 and a target of 240000.
    const int64_t planeados = bytes / 262144 + 1;
    const int64_t objetivo = (int64_t)((double)(bytes / planeados) * 1.2);
    // Opens a group at street k by reading that street's record back from datos_calles, so the
    // block has to be filled before this runs. The group's size stays open until the next one
    // starts or the loop ends.
    auto Inicia = [&](size_t k) {
      TGrupoCalles g;
      const TCalleCMP c(datos_calles.data() + offsets[k], (int)(bytes - offsets[k]));
      g.Init(c, version);
      g.off_datos = offsets[k];
      grupos.push_back(g);
    };
    Inicia(0);
    int64_t acumulado = 0;
    for (size_t k = 0; k < calles.size(); k++) {
      const int64_t tam = (k + 1 < calles.size() ? offsets[k + 1] : bytes) - offsets[k];
      acumulado += tam;
      // The group is closed before street k once the total plus that street's size again reaches
      // the target. The last test keeps a group from closing with no streets, and the planned
      // count is a ceiling, so the last group takes whatever remains.
      if (acumulado + tam >= objetivo && (int64_t)grupos.size() < planeados && offsets[k] > grupos.back().off_datos) {
        grupos.back().tam = offsets[k] - grupos.back().off_datos;
        Inicia(k);
        acumulado = 0;
      }
      // Counted after the possible split, so the street that opens a group belongs to the new one.
      grupos.back().numero++;
    }
    grupos.back().tam = (int32_t)(bytes - grupos.back().off_datos);
  }
  numero_grupos = (int)grupos.size();
  numero_prefixes = (int)prefixes.size();
  numero_suffixes = (int)suffixes.size();
  memoria_tablas = (int64_t)numero_grupos * 36 + (int64_t)numero_areas * (version >= 4 ? 16 : 100) + tam_datos_calles;
  busqueda_avanzada = version >= 4 && numero_calles > 0 ? 1 : 0;
  compilado = true;
  Crea_AreaElemGPS();
}

// ---------------------------------------------------------------- POIs

bool TIndiceGeoCodesMPVFCreator::AddPOIs(TMapaVectorial& mapa, TMonitorProc* monitor, bool por_categoria) {
  // Takes the named point elements of the map, normalises their names and hands them to AddPOI. A
  // layer id that does not fit the code throws and ends the run, with the earlier POIs already
  // added.
  TCjtoPolilineasCoords& cjto = mapa.cjto;
  if (monitor) {
    monitor->str_paso = "Generando el indice de POI's";
    monitor->Start(cjto.lineas.Numero());
  }
  if (por_categoria) pois_tipados = true;
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (monitor) monitor->Incre();
    if (!cjto.lineas.Existe(i)) continue;
    const TPolilineaCoords& e = cjto.lineas[i];
    if (e.tipo_linea != TIPO_LINEA_PUNTO || !e.nombre.strlen() || e.Numero_Puntos() == 0) continue;
    std::string texto = e.nombre.c_str();
    // Keeps the part before the first "|", so "Museo|12" becomes "Museo". Without a bar find
    // returns npos and the whole text stays.
    texto = texto.substr(0, texto.find('|'));
    DString nombre(texto.c_str());
    // The text went through a plain std::string, so the codepage of the source name is set again
    // before normalising.
    nombre.SetCodepage(e.nombre.GetCodepage());
    nombre = Normaliza(nombre, codepage, true);
    DString codigo;
    if (por_categoria) {
      char b[16];
      std::snprintf(b, sizeof b, "%X", (unsigned)e.capa_id);
      // The code is put in front of the search keys, so it must have a fixed width. Layer 0x2C05
      // gives "2C05", while 0xABC gives three digits and is refused.
      if (std::strlen(b) != 4) {
        DString t("POI con capa incorrecta.");
        t << (int)e.capa_id;
        throw t;
      }
      codigo = b;
    }
    AddPOI(nombre, codigo, e.Punto(e.Numero_Puntos() - 1));
  }
  if (monitor) {
    monitor->str_paso = "";
  }
  return true;
}

// Adds a position to the POI with the same name and code, or creates a new POI. The code lives in
// the tree keys and not in the POI, so equal names under different codes stay separate. For "san
// juan" with code "2C05" the keys are "2C05san juan" and "2C05juan". A name without words is
// skipped and still returns true.
bool TIndiceGeoCodesMPVFCreator::AddPOI(const DString& nombre, const DString& codigo, const TPuntoCoord& posicion) {
  const std::vector<std::string> w = Palabras(nombre.c_str());
  if (w.empty()) return true;
  const std::string cod = codigo.c_str();
  // Looked up by its first key (the words joined by blanks): a name with apostrophes or
  // parentheses meets its twin too.
  const int item = arbol_pois.busca((cod + Desde_Palabra(w, 0)).c_str());
  if (item >= 0)
    for (const POIIdx& e : arbol_pois.Items()[(size_t)item]->entries)
      if (e.id >= 0 && e.id < (int)pois.size() && std::strcmp(pois[(size_t)e.id].nombre.c_str(), nombre.c_str()) == 0) {
        pois[(size_t)e.id].puntos.push_back(posicion);
        return true;
      }
  TPOI poi;
  poi.nombre = nombre;
  poi.puntos.push_back(posicion);
  pois.push_back(poi);
  const int numero = (int)pois.size() - 1;
  for (size_t k = 0; k < w.size(); k++) arbol_pois.add((cod + Desde_Palabra(w, k)).c_str(), POIIdx(numero));
  return true;
}

bool TIndiceGeoCodesMPVFCreator::Guarda_Fitx_POIs(TFicheroQRB& f, int, TRectCoord& extremos,
                                                  TSumideroTamanosSerie* sumidero) {
  // The sink is used for statistics only if it really is a stats node. Otherwise stats is null and
  // the Medida objects below do nothing.
  TNodoStatsMPVF* stats = dynamic_cast<TNodoStatsMPVF*>(sumidero);
  error_pois = "";
  try {
    const int64_t p = f.PosActual64();
    uint8_t xb = 0, yb = 0;
    TPOI::CalculaBitsCoordenada(extremos, xb, yb, 16);
    const TPuntoCoord sw = extremos.lleno ? extremos.ExtremoSW() : TPuntoCoord();
    const TPointIG origen(extremos.lleno ? sw.lon : 0, extremos.lleno ? sw.lat : 0);
    {
      Medida m(stats, "Head", f);
      // The first field only holds the place for the index position, which is not known until the
      // POIs are written. It is filled in near the end of the method.
      f << (int)p << (unsigned char)(pois_tipados ? 1 : 0) << (unsigned char)xb << (unsigned char)yb
        << (unsigned char)16 << (int)origen.x << (int)origen.y;
    }
    {
      Medida m(stats, "POIs", f);
      // The POIs go out before the index because the tree entries are about to be replaced by
      // posicion.
      for (TPOI& poi : pois) poi.Serialize(f, xb, yb, 16, origen, false);
    }
    // The entries name POI numbers until here: from now on, their records.
    const int maximo = (1 << POIIdx().BitsQuantity()) - 1;
    for (auto& it : arbol_pois.Items()) {
      // A word shared by more POIs than an item holds keeps the first ones.
      if ((int)it->entries.size() > maximo) {
        DString t("TstItem.Serialize Not enougth size for ");
        t << (int)it->entries.size() << " using " << POIIdx().BitsQuantity() << " bits";
        Warning_Varnoxis(30001, t.c_str(), 1);
        it->entries.resize((size_t)maximo);
      }
      // From here on the ids can no longer index pois. AddPOI, or another pass through this loop,
      // would take file positions for POI numbers.
      for (POIIdx& e : it->entries) e.id = pois[(size_t)e.id].posicion;
      // The count has to match the list again, which may just have been cut.
      it->count = (int32_t)it->entries.size();
    }
    int64_t t = 0;
    {
      Medida m(stats, "Index", f);
      arbol_pois.buildBalancedTree();
      t = arbol_pois.Serialize(f, version > 6);
    }
    const int64_t fin = f.PosActual64();
    // Goes back to write the index position over the first field, then returns to the end so that
    // later sections follow on.
    f.Posicionate64(p);
    f << (int)t;
    f.Posicionate64(fin);
    bytes_datos_pois = t - p;
    bytes_pois = fin - t;
    return true;
  } catch (const char* t) {
    error_pois = "Error al generar el \xc3\xadndice de POIs: ";
    error_pois << t;
  } catch (const DString& t) {
    error_pois = "Error al generar el \xc3\xadndice de POIs: ";
    error_pois << t.c_str();
  } catch (...) {
    error_pois = "Error al generar el \xc3\xadndice de POIs";
  }
  return false;
}

bool TIndiceGeoCodesMPVFCreator::Guarda_PreListaPaises(TFicheroQRB& f, int version_mapa) {
  const int64_t p = f.PosActual64();
  // The count is 16 bits and each country's name count 8 bits: more is refused, never cut.
  if (pre_lista.size() > 32767) return false;
  // Newer map formats write a name count and then pairs of name and language for each country. Up
  // to 25 only the first name is written, or an empty string for a country without names, so that
  // the entries still match the count.
  try {
    f << (short)pre_lista.size();
    for (const LocalizedNameList& pais : pre_lista) {
      if (version_mapa > 25) {
        if (pais.size() > 255) throw "Max 255 language names";
        f << (unsigned char)pais.size();
        for (const LocalizedName& n : pais) {
          f << n.nombre.c_str();
          f << GetLandCodePos(n.idioma);
        }
      } else {
        f << (pais.empty() ? "" : pais[0].nombre.c_str());
      }
    }
  } catch (const char*) {
    // A country with too many names ends here, after the count and the earlier countries have been
    // written. On false the section in the file is incomplete.
    return false;
  } catch (const DString&) {
    return false;
  }
  bytes_paises = f.PosActual64() - p;
  return true;
}

bool TIndiceGeoCodesMPVFCreator::Guarda_Fitx(TFicheroQRB& f, int codificacion_, DString& error, TNodoStatsMPVF* stats) {
  // Compiles only if that has not been done yet, unlike the Minimo class, which compiles at each
  // save.
  if (!compilado && !Crea_Estructura_Compilada(error, version)) return false;
  return TIndiceGeoCodesMPVF::Guarda_Fitx(f, codificacion_, stats, nullptr, error);
}

void TIndiceGeoCodesMPVFCreator::GetStats(DString& texto) {
  // The sizes come from different steps: Compila_Tablas resets the POI figures, Guarda_Fitx_POIs
  // fills them and Guarda_PreListaPaises sets the country bytes. They describe the file only once
  // those steps have run.
  texto << "Countries: " << Numero_Paises() << " (" << (int)bytes_paises << " bytes)\r\n";
  texto << "Geocoding index: " << (int)tam_bloque << " bytes\r\n";
  texto << "POIs index: " << (int)bytes_pois << " bytes\r\n";
  texto << "  memused             :" << (long long)memoria_tablas << "\r\n";
  texto << "  memdisk             :" << (long long)tam_bloque << "\r\n";
  texto << "  numero_areas        :" << numero_areas << "\r\n";
  texto << "  tamany_str_nom_areas:" << (int)tam_nombres << "\r\n";
  texto << "  numero_calles       :" << numero_calles << "\r\n";
  texto << "  numero_grupos       :" << numero_grupos << "\r\n";
  texto << "  numero_prefixes     :" << numero_prefixes << "\r\n";
  texto << "  numero_suffixes     :" << numero_suffixes << "\r\n";
  texto << "  tamany_carrers      :" << tam_datos_calles << "\r\n";
  texto << "  tamany_POI_data     :" << (long long)bytes_datos_pois << "\r\n";
  texto << "  tamany_POI_idx      :" << (long long)bytes_pois << "\r\n";
}

// ---------------------------------------------------------------- the tables given whole

TIndiceGeoCodesMPVFCreatorMinimo::TIndiceGeoCodesMPVFCreatorMinimo(TRedMapa* red, int codepage)
    : TIndiceGeoCodesMPVFCreator(red, codepage, codepage, nullptr, 0, nullptr) {}

// Returns the number the area will have after compiling. Compila puts the root at 0, so the first
// area added gets 1. Pass 0 as padre for an area directly under the root; other parents must have
// been added earlier, which is checked only when compiling.
int TIndiceGeoCodesMPVFCreatorMinimo::Anyade_Area(const char* nombre, int nivel, int padre, const TRectCoordf& rect) {
  TArea a;
  a.nombre = nombre ? nombre : "";
  a.nivel = nivel;
  a.padre = padre;
  a.rect = rect;
  areas_entrada.push_back(a);
  return (int)areas_entrada.size();
}

// The street is just stored, with null texts taken as empty. Its area is a number returned by
// Anyade_Area and is checked when compiling.
void TIndiceGeoCodesMPVFCreatorMinimo::Anyade_Calle(int area, const char* prefix, const char* nombre,
                                                    const char* suffix, const std::vector<TTramoCalle_v2>& tramos) {
  TCalle c;
  c.area = area;
  c.prefix = prefix ? prefix : "";
  c.nombre = nombre ? nombre : "";
  c.suffix = suffix ? suffix : "";
  c.tramos = tramos;
  calles_entrada.push_back(c);
}

void TIndiceGeoCodesMPVFCreatorMinimo::Anyade_Postcode(const char* texto, int area) {
  postcodes_entrada.emplace_back(DString(texto ? texto : ""), area);
}

void TIndiceGeoCodesMPVFCreatorMinimo::Anyade_POI(const char* nombre, int tipo, const TPuntoCoord& p) {
  // Unlike areas and streets, a POI is indexed at once, so pois_por_tipo must be set before the
  // first call. With typed POIs, a tipo outside 0x1000 to 0xFFFF throws a DString straight to the
  // caller; a negative one becomes "0" and is refused too.
  const DString n = Normaliza(DString(nombre ? nombre : ""), codepage, true);
  if (n.strlen() == 0) return;
  DString codigo;
  if (pois_por_tipo) {
    char b[16];
    std::snprintf(b, sizeof b, "%X", tipo < 0 ? 0u : (unsigned)tipo);
    if (std::strlen(b) != 4) {
      DString t("POI con capa incorrecta.");
      t << tipo;
      throw t;
    }
    codigo = b;
    pois_tipados = true;
  }
  AddPOI(n, codigo, p);
}

bool TIndiceGeoCodesMPVFCreatorMinimo::Compila(DString& error) {
  try {
    // Starts with one default entry, the root that Compila_Tablas expects at position 0. The
    // numbers given out by Anyade_Area depend on it.
    std::vector<TAreaTabla> areas(1);
    for (const TArea& a : areas_entrada) {
      TAreaTabla t;
      t.nombre = a.nombre;
      t.nivel = a.nivel;
      t.padre = a.padre;
      t.rect = a.rect;
      areas.push_back(t);
    }
    // Emptied so that a repeated compile does not carry over the types of the previous one. The
    // loop below fills them again before Compila_Tablas takes their sizes.
    prefixes.clear();
    suffixes.clear();
    std::vector<TCalleTabla> calles;
    for (const TCalle& c : calles_entrada) {
      TCalleTabla t;
      t.area = c.area;
      t.prefijo = (int16_t)BuscaTipoPrefixAdd(c.prefix);
      t.sufijo = (int16_t)BuscaTipoSuffixAdd(c.suffix);
      t.nombre = c.nombre;
      t.tramos = c.tramos;
      calles.push_back(t);
    }
    std::vector<TZipTabla> zips;
    // The distances are all 0, so within an area the postcodes keep the order in which they were
    // added.
    for (const auto& z : postcodes_entrada) zips.push_back(TZipTabla{z.first, z.second, 0});
    Compila_Tablas(areas, calles, zips);
    return true;
  } catch (const char* t) {
    error = t;
  } catch (const DString& t) {
    error = t;
  }
  return false;
}

bool TIndiceGeoCodesMPVFCreatorMinimo::Guarda_PreListaPaises(TFicheroQRB& f, int version_mapa) {
  const int64_t p = f.PosActual64();
  if (paises.size() > 32767) return false;
  f << (short)paises.size();
  for (const auto& pais : paises) {
    // The same layout as in the base class, except that the language is already given as a number
    // and is written directly as one byte.
    if (version_mapa >= 26) {
      if (pais.size() > 255) return false;
      f << (unsigned char)pais.size();
      for (const auto& n : pais) {
        f << n.first.c_str();
        f << (unsigned char)n.second;
      }
    } else {
      f << (pais.empty() ? "" : pais[0].first.c_str());
    }
  }
  bytes_paises = f.PosActual64() - p;
  return true;
}

bool TIndiceGeoCodesMPVFCreatorMinimo::Guarda_Fitx(TFicheroQRB& f, int codificacion_, DString& error,
                                                   TNodoStatsMPVF* stats) {
  // Compiling each time picks up areas, streets and postcodes added since the last save.
  if (!Compila(error)) return false;
  return TIndiceGeoCodesMPVF::Guarda_Fitx(f, codificacion_, stats, nullptr, error);
}

void Enlaza_Indice_GeoCodes_MPVF() {
  // Registers the function that creates the index writer for a map, so this must run before a
  // writer is requested. The new object is handed over as a raw pointer and nothing here deletes
  // it.
  Enlaza_Fabrica_Indice_MPVF([](TMapaVectorialFast& mapa) -> TIndiceGeoCodesMPVFEscritor* {
    TIndiceGeoCodesMPVFCreatorMinimo* b = new TIndiceGeoCodesMPVFCreatorMinimo(nullptr, mapa.codepage);
    // The index version follows the map format. If it comes out as 0 or less, Compila_Tablas uses
    // 7.
    b->version = TIndiceGeoCodesMPVF::GetVersion(mapa.version_formato);
    return b;
  });
}
