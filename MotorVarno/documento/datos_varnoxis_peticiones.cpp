// Requests of the viewer's external interface that change loaded data, address searches
// through the loaded maps, the countries those maps cover and the road-network category
// under the selected mobile.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/config/idioma.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

namespace {

// Positions of the requests come in degrees of datum 0; the loaded data lives in the datum
// of the settings.
TPuntoCoord Posicion_Peticion(const DString& lon, const DString& lat, const DString& alt) {
  TPuntoCoord p;
  p.lon = TPuntoCoord::Codifica(lon.atof(false));
  p.lat = TPuntoCoord::Codifica(lat.atof(false));
  p.altura = (float)alt.atof(false);
  // Runs last, since the datum shift needs longitude and latitude together.
  p.Convierte_Datum(0, Ajuste_Int("Coordenadas", "Datum", 0));
  return p;
}

// A decimal number and nothing else (blanks around it allowed).
bool Es_Numero(const DString& t) {
  const char* s = t.c_str();
  if (!s) return false;
  char* fin = nullptr;
  std::strtod(s, &fin);
  // If nothing could be read, fin is still at the start, so an empty text is refused; "12.5 "
  // passes, while "12.5m" stops at the m and fails.
  if (fin == s) return false;
  while (*fin == ' ' || *fin == '\t') fin++;
  return *fin == 0;
}

// A malformed request is ignored rather than filed as a waypoint at a made-up place; an
// empty altitude is 0.
bool Posicion_Valida(const DString& lon, const DString& lat, const DString& alt) {
  if (!Es_Numero(lon) || !Es_Numero(lat) || (alt.strlen() > 0 && !Es_Numero(alt))) return false;
  const double x = lon.atof(false), y = lat.atof(false), z = alt.atof(false);
  // Written as conditions that must hold, so a NaN is refused as well. Longitude 180 and latitude
  // -90 still pass, longitude 180.5 does not.
  return x >= -180 && x <= 180 && y >= -90 && y <= 90 && std::fabs(z) < 1e6;
}

const int kAvisoGeocoding = 12001;

// The text in another code page (UTF-8 is 65001).
DString En_Codepage(const DString& t, int cp) {
  DString r(t);
  r.ChangeCodepage(cp);
  return r;
}

}  // namespace

// Waypoint requests that are malformed or name an unknown waypoint return without a message.
// Modificado_Objetos follows each change that was made, so a new request that alters data has to
// call it too.
void TDatos_Varnoxis::ExecVarnoxisAPI_datos(int peticion, const char* texto) {
  DString t(texto ? texto : "");
  Vector<DString> campos(8, 8);
  switch (peticion) {
    case 12: {  // name, description, longitude, latitude, altitude [, symbol]
      // Five fields are required and a sixth is the symbol, whereas request 16 wants exactly four.
      if (t.Separa_En_Palabras(",", campos, -1, true, t.f_codepageC()) <= 4) return;
      if (!Posicion_Valida(campos[2], campos[3], campos[4])) return;
      TBalizas* activo = BalizasUserA(false);
      if (!activo) return;
      TBaliza* w = new TBaliza(activo);
      w->SetSubString(TBaliza::TXT_NOMBRE, campos[0].c_str());
      w->SetSubString(TBaliza::TXT_DESCRIPCION, campos[1].c_str());
      if (campos.Numero() > 5) w->SetSubString(TBaliza::TXT_SIMBOLO, campos[5].c_str());
      w->posicion = Posicion_Peticion(campos[2], campos[3], campos[4]);
      activo->Anyade(*w, -1, true);
      Modificado_Objetos(false, nullptr);
      return;
    }
    case 13: {  // a waypoint name
      TBalizas* activo = BalizasUserA(false);
      if (!activo) return;
      const int i = activo->Busca(t.c_str());
      if (i < 0) return;
      activo->Elimina_SubObjeto(i);
      Modificado_Objetos(false, nullptr);
      return;
    }
    case 16: {  // name, longitude, latitude, altitude
      if (t.Separa_En_Palabras(",", campos, -1, true, t.f_codepageC()) != 4) return;
      if (!Posicion_Valida(campos[1], campos[2], campos[3])) return;
      TBalizas* activo = BalizasUserA(false);
      if (!activo) return;
      const int i = activo->Busca(campos[0].c_str());
      if (i < 0) return;
      (*activo)[i].posicion = Posicion_Peticion(campos[1], campos[2], campos[3]);
      // The position was written straight into the waypoint, without passing through the set, so
      // the set has to be marked as modified here.
      activo->TeModifique();
      Modificado_Objetos(false, nullptr);
      return;
    }
    case 18: {  // unused | text | caption | flags | extra
      const int n = t.Separa_En_Palabras("|", campos, -1, true, t.f_codepageC());
      // Fields the request leaves out read as empty text, so campos is not indexed beyond the n it
      // was split into.
      auto campo = [&](int k) { return k < n ? campos[k] : DString(""); };
      MessageBoxGPS(campo(1).c_str(), campo(2).c_str(), campo(3).atoi(), campo(4).atoi(), nullptr);
      return;
    }
    case 23: {
      // No drawing language is defined for these commands: the request is only noted.
      std::string linea = "External drawing request ignored: ";
      linea += t.c_str();
      RegistraComun(linea.c_str(), true);
      return;
    }
    default:
      return;
  }
}

// ------------------------------------------------------------------ geocoding

bool TDatos_Varnoxis::Geocode_a_Coords(const TGeoCode& consulta, VectorP<TGeoCode>& resultados, int flags, int n,
                                       DString& error) {
  TDatosGPSActual fix;
  const bool con_fix = flota.Ultimo(fix);
  if (consulta.tipo == 0) {
    // The current position is an answer of its own.
    TGeoCode* actual = new TGeoCode(consulta);
    // Without a fix the answer keeps the position that came in the query.
    if (con_fix) actual->posicion = fix.posicion;
    resultados.Anyade(*actual);
    return true;
  }
  TGeoCode copia(consulta);
  TPuntoCoord referencia;
  // The caller's position wins over the fix when bit 0x100 is set. With neither, the search gets a
  // default-built reference.
  if (flags & 0x100) referencia = consulta.posicion;
  else if (con_fix) referencia = fix.posicion;
  try {
    return charts.Geocode_a_Coords(copia, resultados, flags, n, error, referencia) > 0;
  } catch (...) {
    // An exception from the map search ends here as a warning and false; resultados may by then
    // hold some answers.
    Warning_Varnoxis(kAvisoGeocoding, "TDatos_Varnoxis::Geocode_a_Coords", 1);
    return false;
  }
}

bool TDatos_Varnoxis::Coords_a_Geocode(const TPuntoCoord& p, float radio, TGeoCode& resultado, int modo,
                                       unsigned short idioma, float limite1, float limite2) {
  try {
    return charts.Coords_a_Geocode(p, radio, resultado, modo, idioma, limite1, limite2);
  } catch (...) {
    Warning_Varnoxis(kAvisoGeocoding, "TDatos_Varnoxis::Coords_a_Geocode", 1);
    return false;
  }
}

bool TDatos_Varnoxis::GetLocalizacion(const TPuntoCoord& p, DString& texto, unsigned short idioma) {
  TGeoCode g;
  if (!Coords_a_Geocode(p, 0, g, 16, idioma, 0, -1)) return false;
  g.A_StrTot(texto, false);
  return true;
}

// ------------------------------------------------------------------ countries

bool TDatos_Varnoxis::GetCountryList(Vector<DString>& nombres, int& indice) {
  // The stored country is matched against the countries of the routing map, looked up among the
  // catalogue's names and then written back to the settings, so a call that looks like a mere
  // query can change them.
  DString actual = Ajuste_Str("Mapa", "DefaultCountry", "");
  DString alternativo = actual;
  TMapa* ruta = charts.GetDefaultRoutingMapM(0);
  if (TMapaVectorialBase* v = ruta ? ruta->MapaVectorial : nullptr) {
    bool hallado = false;
    for (size_t i = 0; i < v->paises.size() && !hallado; i++) {
      const DString& p = v->paises[i];
      // The setting is brought into the code page of each map name before the byte comparison,
      // otherwise accented names could fail to match.
      if (std::strcmp(En_Codepage(actual, p.GetCodepage()).c_str(), p.c_str()) != 0) continue;
      hallado = true;
      // paises2 gives a second name at the same index but can be shorter; without an entry the
      // alternative stays equal to the setting.
      if (i < v->paises2.size()) alternativo = v->paises2[i];
    }
    if (!hallado) {
      // A setting the map does not know gives way to the map's first country, or to an empty text
      // if the map lists none.
      actual = v->paises.empty() ? DString("") : v->paises[0];
      alternativo = actual;
    }
  }
  nombres.Vacia();
  if (indice_mapas) indice_mapas->GetCountryList(nombres);
  actual = En_Codepage(actual, 65001);
  alternativo = En_Codepage(alternativo, 65001);
  indice = 0;
  // Either name counts. The loop runs to the end, so of several matches the last one stands;
  // without a match indice stays 0.
  for (int i = 0; i < nombres.Numero(); i++)
    if (nombres.Existe(i) && (std::strcmp(nombres[i].c_str(), actual.c_str()) == 0 ||
                              std::strcmp(nombres[i].c_str(), alternativo.c_str()) == 0))
      indice = i;
  // An empty list has no slot 0: indice becomes -1 and an empty country is stored.
  if (!nombres.Existe(indice)) {
    indice = -1;
    actual = "";
  }
  Ajuste_Set_Str("Mapa", "DefaultCountry", actual.c_str());
  return nombres.Numero() > 0;
}

std::wstring TDatos_Varnoxis::GetCountryMapKeyboard() {
  TMapa* ruta = charts.GetDefaultRoutingMapM(0);
  // A map without a keyboard of its own falls back on the one from the language definition.
  if (ruta && ruta->MapaVectorial && !ruta->MapaVectorial->teclado.empty()) return ruta->MapaVectorial->teclado;
  return GetCountryKeyboard();
}

std::wstring TDatos_Varnoxis::GetCountryKeyboard() { return TIdiomaDef::GetStaticCountryKeyboard(); }

bool TDatos_Varnoxis::IsRightToLeft() { return PtrIdiomaDef && PtrIdiomaDef->IsRightToLeft(); }

int TDatos_Varnoxis::GetAdvGeocodingCaps() {
  int caps = 0;
  TMapa* ruta = charts.GetDefaultRoutingMapM(0);
  TMapaVectorialBase* v = ruta ? ruta->MapaVectorial : nullptr;
  if (v && v->indice_direcciones && v->entradas_direcciones > 0) caps |= 1;
  // caps is 0 or 1 at this point, so adding 2 sets a second bit: address index alone gives 1,
  // country list alone 2, both 3.
  if (indice_mapas && indice_mapas->GetCountryListCount() > 0) caps += 2;
  return caps;
}

// ------------------------------------------------------------------ road category

void TDatos_Varnoxis::RefreshNetCategory() {
  // Reset first, so each early exit and failed lookup leaves -1 rather than the category of the
  // previous place.
  categoria_red = -1;
  TDatosGPSActual fix;
  if (!flota.MovilSeleccionado() || !flota.Ultimo(fix)) return;
  TPuntoCoord p = fix.posicion;
  // The fix is taken as being in the datum of the settings, while the map search below gets it in
  // the display datum.
  p.Convierte_Datum(Ajuste_Int("Coordenadas", "Datum", 0), Ajuste_Int("Coordenadas", "DatumDisplay", 0));
  TMapa* m = charts.Busca_Mapa_En(p, 1.0f, 0, nullptr);
  // A map without fast vector data gives null here, and the category stays -1.
  auto* fast = m ? dynamic_cast<TMapaVectorialFast*>(m->MapaVectorial) : nullptr;
  int categoria = -1;
  // The local variable keeps a value written by a failed lookup out of categoria_red.
  if (fast && fast->GetNetCategory(p, categoria)) categoria_red = categoria;
}
