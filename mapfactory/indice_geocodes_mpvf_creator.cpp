#include "mapfactory/indice_geocodes_mpvf_creator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/ficheros/nodo_stats.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/rect_coord.h"

namespace {

const int kMaxAreas = 0x7FFFE;

// The words of a name, split at blanks, apostrophes and parentheses.
std::vector<std::string> Palabras(const char* t) {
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

std::string Sin_Signos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != '\'' && c != '(' && c != ')') r.push_back(c);
  return r;
}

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

TIndiceGeoCodesMPVFCreatorMinimo::TIndiceGeoCodesMPVFCreatorMinimo(TRedMapa* red, int codepage)
    : TIndiceGeoCodesMPVFCreator(red, codepage, nullptr, nullptr) {}

int TIndiceGeoCodesMPVFCreatorMinimo::Anyade_Area(const char* nombre, int nivel, int padre, const TRectCoordf& rect) {
  TArea a;
  a.nombre = nombre ? nombre : "";
  a.nivel = nivel;
  a.padre = padre;
  a.rect = rect;
  areas_entrada.push_back(a);
  return (int)areas_entrada.size();
}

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
  const DString n = Normaliza(DString(nombre ? nombre : ""), codepage, true);
  if (n.strlen() == 0) return;
  std::string codigo;
  if (pois_por_tipo) {
    char b[16];
    std::snprintf(b, sizeof b, "%X", tipo < 0 ? 0u : (unsigned)tipo);
    if (std::strlen(b) != 4) {
      DString t("POI con capa incorrecta.");
      t << tipo;
      throw t;
    }
    codigo = b;
  }
  for (size_t i = 0; i < pois.size(); i++)
    if (tipos_pois[i] == (pois_por_tipo ? tipo : -1) && std::strcmp(pois[i].nombre.c_str(), n.c_str()) == 0) {
      pois[i].puntos.push_back(p);
      return;
    }
  TPOI poi;
  poi.nombre = n;
  poi.puntos.push_back(p);
  pois.push_back(poi);
  tipos_pois.push_back(pois_por_tipo ? tipo : -1);
  const int numero = (int)pois.size() - 1;
  const std::vector<std::string> w = Palabras(n.c_str());
  for (size_t k = 0; k < w.size(); k++) {
    std::string c = codigo;
    for (size_t j = k; j < w.size(); j++) {
      if (j > k) c += " ";
      c += w[j];
    }
    arbol_pois.add(Sin_Signos(c).c_str(), POIIdx(numero));
  }
}

bool TIndiceGeoCodesMPVFCreatorMinimo::Compila(DString& error) {
  try {
    if (version <= 0) version = 7;
    const int n = (int)areas_entrada.size() + 1;
    if (n > kMaxAreas) {
      DString t("Error Saving Geocode Areas. More areas than alloud ");
      t << n;
      throw t;
    }
    if (version >= 4 && n >= 65535) {
      DString t("Using extended areas ");
      t << n;
      Warning_Varnoxis(26002, t.c_str(), 1);
    }
    auto Padre = [&](int i) { return i <= 0 ? -1 : areas_entrada[(size_t)i - 1].padre; };
    for (int i = 1; i < n; i++)
      if (Padre(i) < 0 || Padre(i) >= i) throw "Every area's parent comes before it";
    // Areas.
    areas1.clear();
    areas2.clear();
    nombres.clear();
    rect_main.Vacia();
    for (const TArea& a : areas_entrada)
      if (a.rect.Lleno()) {
        if (!rect_main.Lleno())
          rect_main = a.rect;
        else
          rect_main.Incrementa(a.rect);
      }
    Calcula_Props_rect_main();
    if (version < 4) {
      areas1.resize((size_t)n);
      areas1[0].nivel = -1;
      for (int i = 1; i < n; i++) {
        const TArea& a = areas_entrada[(size_t)i - 1];
        TAreaAdmin_CMP_v1& r = areas1[(size_t)i];
        std::strncpy(r.nombre, a.nombre.c_str(), 79);
        r.nivel = (int16_t)a.nivel;
        r.padre = (uint16_t)a.padre;
        r.rect[0] = a.rect.extremo_sw.x;
        r.rect[1] = a.rect.extremo_sw.y;
        r.rect[2] = a.rect.extremo_ne.x;
        r.rect[3] = a.rect.extremo_ne.y;
      }
    } else {
      areas2.resize((size_t)n);
      nombres.push_back('\0');  // the root's empty name
      areas2[0].nivel = -1;
      areas2[0].padre = 0xFFFF;
      if (n >= 65535) areas2[0].flags = 0xE0;
      auto Q = [](float v, float origen, float paso, bool arriba) {
        if (paso <= 1e-6f) return (uint16_t)0;
        const double q = ((double)v - origen) / paso;
        const double r = arriba ? std::ceil(q - 1e-6) : std::floor(q + 1e-6);
        return (uint16_t)std::max(0.0, std::min(65535.0, r));
      };
      for (int i = 1; i < n; i++) {
        const TArea& a = areas_entrada[(size_t)i - 1];
        TAreaAdmin_CMP_v2& r = areas2[(size_t)i];
        r.nombre = (uint32_t)nombres.size();
        std::string nm = a.nombre.c_str();
        if (nm.size() > 63) nm.resize(63);
        nombres += nm;
        nombres.push_back('\0');
        r.nivel = (int8_t)a.nivel;
        r.padre = (uint16_t)(a.padre & 0xFFFF);
        r.flags = n >= 65535 ? (uint8_t)((a.padre >> 11) & 0xE0) : 0;
        if (a.rect.Lleno()) {
          r.rect[0] = Q(a.rect.extremo_sw.x, rect_main.extremo_sw.x, paso_x, false);
          r.rect[1] = Q(a.rect.extremo_sw.y, rect_main.extremo_sw.y, paso_y, false);
          r.rect[2] = Q(a.rect.extremo_ne.x, rect_main.extremo_sw.x, paso_x, true);
          r.rect[3] = Q(a.rect.extremo_ne.y, rect_main.extremo_sw.y, paso_y, true);
        }
      }
    }
    numero_areas = n;
    areas_leidas = true;
    // The area tree: N(country) "#" N(area).
    arbol_areas.clear();
    if (version >= 5)
      for (int i = 1; i < n; i++) {
        const TArea& a = areas_entrada[(size_t)i - 1];
        if (!a.nombre.strlen()) continue;
        int top = i;
        for (int p = Padre(top); p > 0; p = Padre(top)) top = p;
        DString clave = Normaliza(areas_entrada[(size_t)top - 1].nombre, codepage, true);
        clave << "#" << Normaliza(a.nombre, codepage, true).c_str();
        arbol_areas.add(clave.c_str(), AreaIdx(i));
      }
    // Street-type words.
    prefixes.clear();
    suffixes.clear();
    auto Palabra = [&](std::vector<DString>& v, const DString& w) -> int16_t {
      if (!w.strlen()) return -1;
      for (size_t i = 0; i < v.size(); i++)
        if (std::strcmp(v[i].c_str(), w.c_str()) == 0) return (int16_t)i;
      if (v.size() >= 32767) throw "Too many street-type words";
      v.push_back(w);
      return (int16_t)(v.size() - 1);
    };
    // Postcodes, by area.
    numero_postcodes = 0;
    ancho_postcode = 4;
    postcodes.clear();
    areas_postcodes.clear();
    if (version >= 4) {
      std::vector<std::pair<DString, int>> filas = postcodes_entrada;
      std::stable_sort(filas.begin(), filas.end(),
                       [](const std::pair<DString, int>& a, const std::pair<DString, int>& b) { return a.second < b.second; });
      size_t largo = 0;
      for (const auto& f : filas) largo = std::max(largo, (size_t)f.first.strlen());
      ancho_postcode = (uint32_t)((largo + 1 + 3) / 4 * 4);
      numero_postcodes = (int)filas.size();
      Alloca_Postcodes();
      for (size_t i = 0; i < filas.size(); i++) {
        std::memcpy(&postcodes[i * ancho_postcode], filas[i].first.c_str(), (size_t)filas[i].first.strlen());
        areas_postcodes[i] = filas[i].second;
      }
    }
    postcodes_leidos = true;
    // Streets, by area, and their groups.
    std::vector<const TCalle*> orden;
    for (const TCalle& c : calles_entrada) orden.push_back(&c);
    std::stable_sort(orden.begin(), orden.end(), [](const TCalle* a, const TCalle* b) { return a->area < b->area; });
    std::string datos;
    std::vector<int> offsets;
    for (const TCalle* c : orden) {
      if (c->area < 0 || c->area >= n) throw "A street in an area that does not exist";
      if (c->area > 65535) throw "Too many areas for the streets";
      std::vector<int> cadena;
      for (int a = c->area; a > 0 && cadena.size() < 4; a = Padre(a)) cadena.push_back(a);
      uint16_t palabras[4] = {0, 0, 0, 0};
      const int alto = std::max(0, std::min(3, (int)cadena.size() - 1));
      for (int k = 0; k <= alto && k < (int)cadena.size(); k++) palabras[alto - k] = (uint16_t)cadena[(size_t)k];
      offsets.push_back((int)datos.size());
      const int16_t pre = Palabra(prefixes, c->prefix), suf = Palabra(suffixes, c->suffix);
      TCalleCMP::Compone(datos, palabras, pre, suf, c->tramos, c->nombre.c_str(), version);
      if (datos.size() > 0x7ffffff0) throw "The streets of the geocodes index are too large";
    }
    datos_calles.assign(datos.begin(), datos.end());
    numero_calles = (int)orden.size();
    tam_datos_calles = (int)datos.size();
    grupos.clear();
    if (!orden.empty()) {
      const int64_t bytes = (int64_t)datos.size();
      const int64_t planeados = bytes / 262144 + 1;
      const int64_t objetivo = (int64_t)((double)(bytes / planeados) * 1.2);
      auto Inicia = [&](size_t k) {
        TGrupoCalles g;
        const TCalleCMP c(datos_calles.data() + offsets[k], (int)(bytes - offsets[k]));
        g.Init(c, version);
        g.off_datos = offsets[k];
        grupos.push_back(g);
      };
      Inicia(0);
      int64_t acumulado = 0;
      for (size_t k = 0; k < orden.size(); k++) {
        const int64_t tam = (k + 1 < orden.size() ? offsets[k + 1] : bytes) - offsets[k];
        acumulado += tam;
        if (acumulado + tam >= objetivo && (int64_t)grupos.size() < planeados && offsets[k] > grupos.back().off_datos) {
          grupos.back().tam = offsets[k] - grupos.back().off_datos;
          Inicia(k);
          acumulado = 0;
        }
        grupos.back().numero++;
      }
      grupos.back().tam = (int32_t)(bytes - grupos.back().off_datos);
    }
    numero_grupos = (int)grupos.size();
    numero_prefixes = (int)prefixes.size();
    numero_suffixes = (int)suffixes.size();
    memoria_tablas = (int64_t)numero_grupos * 36 + (int64_t)numero_areas * (version >= 4 ? 16 : 100) + tam_datos_calles;
    busqueda_avanzada = version >= 4 && numero_calles > 0 ? 1 : 0;
    Crea_AreaElemGPS();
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
  // The count is 16 bits and each country's name count 8 bits: more is refused, never cut.
  if (paises.size() > 32767) return false;
  f << (short)paises.size();
  for (const auto& pais : paises) {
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
  if (!Compila(error)) return false;
  return TIndiceGeoCodesMPVF::Guarda_Fitx(f, codificacion_, stats, nullptr, error);
}

bool TIndiceGeoCodesMPVFCreatorMinimo::Guarda_Fitx_POIs(TFicheroQRB& f, int, TRectCoord& extremos,
                                                        TSumideroTamanosSerie* sumidero) {
  TNodoStatsMPVF* stats = dynamic_cast<TNodoStatsMPVF*>(sumidero);
  try {
    const int64_t p = f.PosActual64();
    uint8_t xb = 0, yb = 0;
    TPOI::CalculaBitsCoordenada(extremos, xb, yb, 16);
    const TPuntoCoord sw = extremos.lleno ? extremos.ExtremoSW() : TPuntoCoord();
    const TPointIG origen(extremos.lleno ? sw.lon : 0, extremos.lleno ? sw.lat : 0);
    {
      Medida m(stats, "Head", f);
      f << (int)p << (unsigned char)(pois_por_tipo ? 1 : 0) << (unsigned char)xb << (unsigned char)yb
        << (unsigned char)16 << (int)origen.x << (int)origen.y;
    }
    {
      Medida m(stats, "POIs", f);
      for (TPOI& poi : pois) poi.Serialize(f, xb, yb, 16, origen, false);
    }
    // The entries name POI numbers until here: from now on, their records.
    const int maximo = (1 << POIIdx().BitsQuantity()) - 1;
    for (auto& it : arbol_pois.Items()) {
      // A word shared by more POIs than an item holds keeps the first ones.
      if ((int)it->entries.size() > maximo) it->entries.resize((size_t)maximo);
      for (POIIdx& e : it->entries) e.id = pois[(size_t)e.id].posicion;
      it->count = (int32_t)it->entries.size();
    }
    int64_t t = 0;
    {
      Medida m(stats, "Index", f);
      arbol_pois.buildBalancedTree();
      t = arbol_pois.Serialize(f, version > 6);
    }
    const int64_t fin = f.PosActual64();
    f.Posicionate64(p);
    f << (int)t;
    f.Posicionate64(fin);
    bytes_datos_pois = t - p;
    bytes_pois = fin - t;
    return true;
  } catch (const char*) {
  } catch (const DString&) {
  }
  return false;
}

void TIndiceGeoCodesMPVFCreatorMinimo::GetStats(DString& texto) {
  texto << "Countries: " << (int)paises.size() << " (" << (int)bytes_paises << " bytes)\r\n";
  texto << "Geocoding index: " << (int)tam_bloque << " bytes\r\n";
  texto << "POIs index: " << (int)bytes_pois << " bytes\r\n";
  texto << "  memused             :" << (long long)memoria_tablas << "\r\n";
  texto << "  memdisk             :" << (long long)tam_bloque << "\r\n";
  texto << "  numero_areas        :" << numero_areas << "\r\n";
  texto << "  tamany_str_nom_areas:" << (int)nombres.size() << "\r\n";
  texto << "  numero_calles       :" << numero_calles << "\r\n";
  texto << "  numero_grupos       :" << numero_grupos << "\r\n";
  texto << "  numero_prefixes     :" << numero_prefixes << "\r\n";
  texto << "  numero_suffixes     :" << numero_suffixes << "\r\n";
  texto << "  tamany_carrers      :" << tam_datos_calles << "\r\n";
  texto << "  tamany_POI_data     :" << (long long)bytes_datos_pois << "\r\n";
  texto << "  tamany_POI_idx      :" << (long long)bytes_pois << "\r\n";
}

void Enlaza_Indice_GeoCodes_MPVF() {
  Enlaza_Fabrica_Indice_MPVF([](TMapaVectorialFast& mapa) -> TIndiceGeoCodesMPVFCreator* {
    TIndiceGeoCodesMPVFCreatorMinimo* b = new TIndiceGeoCodesMPVFCreatorMinimo(nullptr, mapa.codepage);
    b->version = TIndiceGeoCodesMPVF::GetVersion(mapa.version_formato);
    return b;
  });
}
