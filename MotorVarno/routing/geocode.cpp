/*
 * Holds an address from query to display, and ordered lists of addresses kept in text files. Free
 * text or key items are parsed into the fields, FusionaGeocodes merges the set fields of one
 * address into another, and the text methods fall back from the address to the name and then to
 * the position. Lists read and write through one line form, so Guarda_Str_wptg and Lee_Str_wptg
 * must change together. Icons come from a loader shared by all addresses, which Enlaza_Iconos must
 * bind before the first CalculaSimbolo: an address asked earlier records that it has no icon.
 */
#include "MotorVarno/routing/geocode.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

TDibIGyMask* (*carga_iconos)(const char* pack, const char* nombre) = nullptr;
// Marks a load that failed, as distinct from null, which means not tried yet. It is not a real
// object and must never be dereferenced or handed to a caller.
TDibIGyMask* const kSinIcono = reinterpret_cast<TDibIGyMask*>(1);

// Fields of the line form.
enum { kPos = 0, kTipo, kPais, kCiudad, kCalle, kPrefijo, kCalleCorta, kSufijo, kPostal, kPoi, kTelefono, kNumero,
       // The order is that of the fields in the file, so a new field can only go at the end. The
       // minimum of 13 reaches up to kNombre, index 12; kFuente and kWpt may be missing from a
       // line.
       kNombre, kFuente, kWpt, kNumCampos = 15, kMinCampos = 13 };

// '|', CR and LF end a field; empty fields keep their place.
std::vector<std::string> Campos_Linea(const char* linea, const char* separadores) {
  // Starts with one open field, so r.back() is valid from the first character. "a||b|" gives "a",
  // "" and "b"; an empty line gives no fields at all.
  std::vector<std::string> r(1);
  for (const char* c = linea; *c; c++) {
    if (std::strchr(separadores, *c))
      r.emplace_back();
    else
      r.back() += *c;
  }
  // The separator that ends the last field opens no new one.
  if (r.back().empty()) r.pop_back();
  return r;
}

// The separators of the line form and the line reader's comment mark would cut a text.
void Anyade_Campo(DString& linea, const DString& texto) {
  std::string t;
  for (const char* c = texto.c_str() ? texto.c_str() : ""; *c; c++) {
    switch (*c) {
      case '|': t += "%7C"; break;
      case ';': t += "%3B"; break;
      // The escape mark is itself escaped, or a text that already holds "%7C" would come back as
      // "|".
      case '%': t += "%25"; break;
      case '\r': t += "%0D"; break;
      case '\n': t += "%0A"; break;
      default: t += *c;
    }
  }
  linea << t.c_str();
}

// Undoes Anyade_Campo in a single pass, so decoded characters are not looked at again: "%257C"
// gives "%7C", not "|". A "%" that starts none of the five codes stays as it is, and the hex
// letters match in either case.
DString Descodifica(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] == '%' && i + 2 < s.size()) {
      const std::string h = s.substr(i + 1, 2);
      // Paired by index with letras below.
      const char* codigos[] = {"7C", "3B", "25", "0D", "0A"};
      const char letras[] = {'|', ';', '%', '\r', '\n'};
      bool hecho = false;
      for (int k = 0; k < 5 && !hecho; k++)
        if (strcasecmp(h.c_str(), codigos[k]) == 0) {
          r += letras[k];
          i += 2;
          hecho = true;
        }
      if (hecho) continue;
    }
    r += s[i];
  }
  return DString(r.c_str());
}

DString Recorta(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) a++;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) b--;
  return DString(s.substr(a, b - a).c_str());
}

// Compares bytes, with a null text counting as empty: capitals sort before small letters, so "Zoo"
// comes before "alma".
int Compara(const DString& a, const DString& b) { return std::strcmp(a.c_str() ? a.c_str() : "", b.c_str() ? b.c_str() : ""); }

// Home first, then by name, city, street and short street.
int Orden(const TGeoCode& a, const TGeoCode& b) {
  // Decides only when exactly one of the two is the home entry; otherwise the texts do.
  if ((a.tipo == 5) != (b.tipo == 5)) return a.tipo == 5 ? -1 : 1;
  if (int c = Compara(a.nombre, b.nombre)) return c;
  if (int c = Compara(a.ciudad, b.ciudad)) return c;
  if (int c = Compara(a.calle, b.calle)) return c;
  return Compara(a.calle_corta, b.calle_corta);
}

// An unknown distance is stored as -1 and would otherwise sort as the nearest.
double Clave_Distancia(const TGeoCode& g) { return g.distancia < 0 ? 1e300 : g.distancia; }

// One body for both the owning and the plain vector. The cut to 50 comes after the sort, so what
// it drops is the farthest or unknown entries.
template <class V>
void Reordena(V& r) {
  const int n = r.Numero();
  // Selection sort: among equal distances the earlier entry stays first.
  for (int i = 0; i < n; i++) {
    int m = i;
    for (int j = i + 1; j < n; j++)
      if (Clave_Distancia(r[j]) < Clave_Distancia(r[m])) m = j;
    if (m != i) r.Desplaza(m, i);
  }
  while (r.Numero() > 50) r.Elimina(r.Numero() - 1);
}

}  // namespace

void TGeoCode::Enlaza_Iconos(TDibIGyMask* (*carga)(const char*, const char*)) { carga_iconos = carga; }

TGeoCode::TGeoCode() : TElementoGPS(TIPO_OBJ_GEOCODIGO, nullptr) { Vacia(); }

TGeoCode::TGeoCode(const TGeoCode& o) : TElementoGPS(TIPO_OBJ_NINGUNO, nullptr) {
  // Copia leaves out the accumulated time, tunel and sentido, so a copy gets their defaults here,
  // whereas an assignment keeps the target's own values.
  Vacia();
  Copia(o);
}

TGeoCode& TGeoCode::operator=(const TGeoCode& o) {
  if (this != &o) Copia(o);
  return *this;
}

void TGeoCode::Copia(const TGeoCode& o) {
  posicion = o.posicion;
  tipo = o.tipo;
  pais = o.pais;
  ciudad = o.ciudad;
  region = o.region;
  district = o.district;
  calle = o.calle;
  postcode = o.postcode;
  prefix = o.prefix;
  calle_corta = o.calle_corta;
  suffix = o.suffix;
  poi_name = o.poi_name;
  telefono = o.telefono;
  mapa = o.mapa;
  nombre = o.nombre;
  wpt_name = o.wpt_name;
  nombre_capa = o.nombre_capa;
  cross_street = o.cross_street;
  id_carretera = o.id_carretera;
  area_id = o.area_id;
  pk = o.pk;
  streetnum = o.streetnum;
  num_from = o.num_from;
  num_to = o.num_to;
  pk_metres = o.pk_metres;
  distancia = o.distancia;
  velocidad_max = o.velocidad_max;
  rumbo = o.rumbo;
  rumbo_conocido = o.rumbo_conocido;
  // The "no icon" marker is copied too, so a copy of an address whose load failed does not try
  // again.
  icono = o.icono;
  poi_type = o.poi_type;
  poi_places = o.poi_places;
  resolve_address = o.resolve_address;
  for (int i = 0; i < 16; i++) textos[i] = o.textos[i];
  codepage = o.codepage;
  id_capa = o.id_capa;
  distancia_acumulada = o.distancia_acumulada;
}

void TGeoCode::Vacia() {
  posicion = TPuntoCoord();
  posicion.lon = 0;
  tipo = 1;
  for (DString* t : {&pais, &ciudad, &region, &district, &calle, &prefix, &calle_corta, &suffix, &poi_name, &mapa,
                     &nombre, &nombre_capa, &cross_street})
    *t = "";
  id_carretera = area_id = pk = streetnum = -1;
  num_from = num_to = 0;
  pk_metres = -1;
  distancia = -1;
  duracion_acumulada = -1;
  velocidad_max = -1;
  rumbo = -1;
  rumbo_conocido = false;
  icono = nullptr;
  poi_type = poi_places = -1;
  resolve_address = tunel = sentido = 0;
  for (DString& t : textos) t = "";
  id_capa = -1;
  distancia_acumulada = 0;
}

void TGeoCode::Nom__Elemento(DString& texto) {
  texto = tipo == 5 ? Texto_Idioma("MovingMap", 109) : nombre;
}

bool TGeoCode::Incre_Extremos(TRectCoord& r) {
  r.Incrementa(posicion, 0, true);
  return true;
}

// The icon is not given by index or file: indice is -1 and the name is left untouched. The result
// only tells whether CalculaSimbolo has one, which may load it.
bool TGeoCode::GetIcon(int& indice, TStringNomFitx&) {
  indice = -1;
  return CalculaSimbolo() != nullptr;
}

TDibIGyMask* TGeoCode::CalculaSimbolo() {
  // Turns the marker back into null, so callers see either a usable icon or null.
  if (icono) return icono == kSinIcono ? nullptr : icono;
  const char* miembro = tipo == 5 ? "Home.png" : tipo == 4 ? "Historic.png" : "favorites.png";
  TDibIGyMask* d = carga_iconos ? carga_iconos("geocodes.zip", miembro) : nullptr;
  icono = d ? d : kSinIcono;
  return d;
}

// ---- texts

void TGeoCode::GetCompleteStreet(DString& texto) const {
  // The full street wins over its parts; Lee_Str_wptg relies on this when it passes calle itself
  // as the output, which is only done while calle is empty.
  if (calle.strlen()) {
    texto = calle;
    return;
  }
  texto = "";
  if (prefix.strlen()) texto << prefix << " ";
  texto << calle_corta;
  if (suffix.strlen()) texto << " " << suffix;
}

bool TGeoCode::A_StrPk(DString& texto) const {
  texto = "";
  // The metres are cut to whole ones and padded to three digits: pk 12 with 45.9 metres gives
  // "12+045".
  if (pk > 0) {
    char t[32];
    std::snprintf(t, sizeof t, "%d+%03d", pk, (int)pk_metres);
    texto = t;
    return true;
  }
  // Without a kilometre the metres are shown as kilometres: 1500 gives 1.5. Zero and the unset -1
  // fall through to false.
  if (pk_metres > 0.0001f) {
    texto << (double)pk_metres / 1000;
    return true;
  }
  return false;
}

namespace {
// Builds the text from whichever parts are set, each of the first ones followed by two spaces. It
// stays empty when none is set, which is how A_StrTot and A_StrCurt know to fall back to the name.
void Texto_Direccion(const TGeoCode& g, DString& texto, bool rango) {
  texto = "";
  if (g.pais.strlen()) texto << g.pais << "  ";
  if (g.ciudad.strlen()) texto << g.ciudad << "  ";
  DString calle;
  g.GetCompleteStreet(calle);
  if (calle.strlen()) texto << calle << "  ";
  // A crossing: the road found and the street it crosses.
  if (g.cross_street.strlen() && calle.strlen()) texto << "& " << g.cross_street << "  ";
  // Both 0 and -1 mean no number. A known number hides the range, so "[1-99]" shows only when
  // rango is set and streetnum is not above 0.
  if (g.streetnum > 0)
    texto << g.streetnum << "  ";
  else if (rango && g.num_from > 0)
    texto << "[" << g.num_from << "-" << g.num_to << "]  ";
  // The kilometre point is shown only with a full street in calle; a name made of prefix and
  // calle_corta is not enough. The -0.5 limit tells the unset -1 from a real 0 without an exact
  // float comparison.
  if ((g.pk >= 0 || g.pk_metres > -0.5f) && g.calle.strlen()) {
    DString pk;
    g.A_StrPk(pk);
    texto << pk;
  }
  if (g.poi_name.strlen()) {
    if (texto.strlen()) texto << " ";
    texto << g.poi_name;
  }
}
}  // namespace

bool TGeoCode::A_StrTot(DString& texto, bool conRango) const {
  Texto_Direccion(*this, texto, conRango);
  if (!texto.strlen()) texto = nombre;
  if (!texto.strlen() && posicion.Rellenado()) posicion.Coord_a_String(texto, false, -1);
  return texto.strlen() > 0;
}

bool TGeoCode::A_StrCurt(DString& texto) const {
  Texto_Direccion(*this, texto, false);
  if (!texto.strlen() && nombre.strlen()) {
    texto = nombre;
    // Cuts the copy in texto, not the stored name: "Harbour, north gate" is shown as "Harbour".
    const int coma = texto.strchr(',');
    if (coma >= 0) texto = texto.Mid(0, coma);
    texto.Saca_Espacios_AntesDespues();
  }
  if (!texto.strlen() && posicion.Rellenado()) posicion.Coord_a_String(texto, false, -1);
  return texto.strlen() > 0;
}

// ---- line form

void TGeoCode::Guarda_Str_wptg(DString& linea) const {
  DString pos;
  if (posicion.Rellenado()) posicion.Graba_Str(pos, " ", 1);
  const DString vacio;
  // In the order of the field enum. The two null places are the numeric fields, which the loop
  // writes itself. With a short street the full one is left empty, as the reader can build it
  // again from its parts.
  const DString* campos[kNumCampos] = {&pos,      nullptr,    &pais,    &ciudad,   calle_corta.strlen() ? &vacio : &calle,
                                       &prefix,   &calle_corta, &suffix, &postcode, &poi_name,
                                       &telefono, nullptr,    &nombre,  &mapa,     &wpt_name};
  for (int i = 0; i < kNumCampos; i++) {
    if (i == kTipo)
      linea << (int)tipo;
    else if (i == kNumero)
      linea << (int)streetnum;
    else
      Anyade_Campo(linea, *campos[i]);
    linea << "|";
  }
}

bool TGeoCode::Lee_Str_wptg(const char* linea) {
  const std::vector<std::string> f = Campos_Linea(linea ? linea : "", "|\r\n");
  // Checked before any field is assigned, so a rejected line leaves the address as it was.
  if ((int)f.size() < kMinCampos) return false;
  TPuntoCoord p;
  // An empty or unreadable position clears the old one but does not reject the line.
  if (!f[kPos].empty() && p.Lee_Str(Descodifica(f[kPos]), " ", 1))
    posicion = p;
  else
    posicion = TPuntoCoord();
  tipo = (int32_t)std::strtol(f[kTipo].c_str(), nullptr, 10);
  pais = Descodifica(f[kPais]);
  ciudad = Descodifica(f[kCiudad]);
  calle = Descodifica(f[kCalle]);
  prefix = Descodifica(f[kPrefijo]);
  calle_corta = Descodifica(f[kCalleCorta]);
  suffix = Descodifica(f[kSufijo]);
  postcode = Descodifica(f[kPostal]);
  poi_name = Descodifica(f[kPoi]);
  telefono = Descodifica(f[kTelefono]);
  streetnum = (int32_t)std::strtol(f[kNumero].c_str(), nullptr, 10);
  nombre = Descodifica(f[kNombre]);
  // Restores the full street that Guarda_Str_wptg leaves out when there is a short one.
  if (!calle.strlen() && calle_corta.strlen()) GetCompleteStreet(calle);
  mapa = f.size() > kFuente ? Descodifica(f[kFuente]) : DString();
  wpt_name = f.size() > kWpt ? Descodifica(f[kWpt]) : DString();
  return true;
}

void TGeoCode::Lee_StrParams(const DString& params) {
  Vacia();
  bool numero = false;
  for (const std::string& item : Campos_Linea(params.c_str() ? params.c_str() : "", ";\r\n")) {
    // Splits at the first "=", so a value may hold others. Items without "=" and unknown keys are
    // ignored, and keys must match in case.
    const size_t igual = item.find('=');
    if (igual == std::string::npos) continue;
    const DString clave = Recorta(item.substr(0, igual));
    const DString valor = Recorta(item.substr(igual + 1));
    if (!clave.strlen()) continue;
    const char* k = clave.c_str();
    if (!std::strcmp(k, "country")) pais = valor;
    else if (!std::strcmp(k, "city")) ciudad = valor;
    else if (!std::strcmp(k, "postcode")) postcode = valor;
    else if (!std::strcmp(k, "street")) calle = valor;
    else if (!std::strcmp(k, "prefix")) prefix = valor;
    else if (!std::strcmp(k, "street_short")) calle_corta = valor;
    else if (!std::strcmp(k, "suffix")) suffix = valor;
    else if (!std::strcmp(k, "pk")) {
      // Read as a decimal and cut to whole kilometres: "12.7" gives 12. An empty value leaves the
      // -1 set by Vacia.
      if (valor.strlen()) pk = (int32_t)std::atof(valor.c_str());
    } else if (!std::strcmp(k, "streetnum")) {
      streetnum = (int32_t)std::strtol(valor.c_str(), nullptr, 10);
      numero = true;
    }
  }
  if (!numero) streetnum = 0;
}

bool TGeoCode::ParseString(const DString& texto) {
  const std::vector<std::string> f = Campos_Linea(texto.c_str() ? texto.c_str() : "", "|;,\r\n");
  if (f.empty()) return false;
  // The literal is split because a hex escape takes every hex digit that follows, and "A" is one.
  // The country is fixed: the text has no place for another.
  pais = "ESPA\xC3\x91" "A";
  ciudad = Recorta(f[0]);
  if (f.size() == 1) return true;
  calle = Recorta(f[1]);
  if (f.size() >= 3) {
    // A house number ("7", "7 bis"), or else the street that crosses it ("*" every crossing).
    const DString tercero = Recorta(f[2]);
    // The first character decides: "7 bis" gives number 7, while "Mayor" becomes the crossing
    // street. An empty third field sets neither.
    const char c = tercero.strlen() ? tercero.c_str()[0] : 0;
    if (c >= '0' && c <= '9')
      streetnum = (int32_t)std::strtol(tercero.c_str(), nullptr, 10);
    else if (c)
      cross_street = tercero;
  }
  tipo = 11;
  return true;
}

// What b lacks never erases what a has: with a.ciudad "Toledo" and b.ciudad empty, "Toledo" stays.
// Position, kind and distance are not touched.
void FusionaGeocodes(TGeoCode& a, const TGeoCode& b) {
  DString TGeoCode::*const textos[] = {&TGeoCode::pais,     &TGeoCode::ciudad,      &TGeoCode::region,
                                        &TGeoCode::district, &TGeoCode::calle,       &TGeoCode::postcode,
                                        &TGeoCode::prefix,   &TGeoCode::calle_corta, &TGeoCode::suffix,
                                        &TGeoCode::poi_name, &TGeoCode::telefono,    &TGeoCode::mapa,
                                        &TGeoCode::nombre,   &TGeoCode::nombre_capa};
  for (auto t : textos)
    if ((b.*t).strlen()) a.*t = b.*t;
  if (b.id_carretera > 0) a.id_carretera = b.id_carretera;
  if (b.area_id > 0) a.area_id = b.area_id;
  if (b.pk > 0) a.pk = b.pk;
  if (b.streetnum > 0) a.streetnum = b.streetnum;
}

void ReordenaPoisDist(VectorP<TGeoCode>& r) { Reordena(r); }
void ReordenaPoisDist(Vector<TGeoCode>& r) { Reordena(r); }

// ---- lists

TListaGeoCodes::TListaGeoCodes() : TElementoGPS(TIPO_OBJ_NINGUNO, nullptr) {}

int TListaGeoCodes::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  for (int i = 0; i < paradas.Numero(); i++)
    if (paradas.Existe(i)) lista.Anyade(paradas[i]);
  // Counts the whole of lista, including what it held before the call.
  return lista.Numero();
}

TGeoCode* TListaGeoCodes::GetHome() {
  for (int i = 0; i < paradas.Numero(); i++)
    if (paradas.Existe(i) && paradas[i].tipo == 5) return &paradas[i];
  return nullptr;
}

void TListaGeoCodes::Anyade_Home(TGeoCode& g) {
  // Walks from the end so that a removal does not move the entries still to be checked. g itself
  // is spared, since removing it would destroy the object about to be used.
  for (int i = paradas.Numero() - 1; i >= 0; i--)
    if (paradas.Existe(i) && paradas[i].tipo == 5 && &paradas[i] != &g) paradas.Elimina(i);
  g.tipo = 5;
  g.nombre = Texto_Idioma("MovingMap", 109);
  paradas.Anyade(g, 0);
}

void TListaGeoCodes::SortBy(int) {
  const int n = paradas.Numero();
  // Insertion into order: short lists, and a stable result.
  for (int i = 1; i < n; i++) {
    // Entries before i are already in order. The strict comparison stops at an equal entry, which
    // keeps equal ones in their earlier order.
    int j = i;
    while (j > 0 && Orden(paradas[i], paradas[j - 1]) < 0) j--;
    paradas.Desplaza(i, j);
  }
}

void TListaGeoCodes::RefreshItinerary(const TGeoCode& inicio) {
  for (int i = 0; i < paradas.Numero(); i++) {
    if (!paradas.Existe(i)) continue;
    TGeoCode& g = paradas[i];
    // A time worked out for an earlier route no longer holds for the new distances.
    g.duracion_acumulada = -1;
    const TPuntoCoord& desde = i == 0 ? inicio.posicion : paradas[i - 1].posicion;
    // Uses the total just stored in the previous entry, so the loop must run forwards: legs of
    // 1000 and 500 metres give 1000 and 1500.
    const double antes = i == 0 ? 0 : paradas[i - 1].distancia;
    g.distancia = antes + Distancia(desde, g.posicion, DIST_CIRCULO_MAXIMO);
  }
}

void TListaGeoCodes::FormateaTiempo(int i, DString& texto) const {
  texto = "";
  if (!paradas.Existe(i)) return;
  const int t = paradas[i].duracion_acumulada;
  const int a = std::abs(t);
  char s[64];
  // The sign is printed apart because the parts come from the absolute value; seconds are dropped.
  // -3725 gives "-01 h 02 min".
  std::snprintf(s, sizeof s, "%s%02d h %02d min", t < 0 ? "-" : "", a / 3600, a / 60 % 60);
  texto = s;
}

void TListaGeoCodes::FormateaDistancia(int i, DString& texto) const {
  texto = "";
  if (!paradas.Existe(i)) return;
  const TEnumUnidades u = Unidades.Unidad_Por_Defecto(MAG_DISTANCIA);
  // The decimals must be set before the number is appended, as texto formats it at that moment.
  texto.Set_prec_float(Unidades.Decimales_Display(u, MAG_DISTANCIA));
  texto << Unidades.Convierte_a_Usuario(paradas[i].distancia, MAG_DISTANCIA) << " " << Unidades.Nombre_Unidad(u);
}

void TListaGeoCodes::Pinta(IDCcoord& dc) {
  if (paradas.Numero() == 0 || dc.EscalaMpix() > 50) return;
  // Drawn from the end, so the first entries lie on top where icons overlap.
  for (int i = paradas.Numero() - 1; i >= 0; i--) {
    if (!paradas.Existe(i)) continue;
    TGeoCode& g = paradas[i];
    TRectCoord r;
    r.Incrementa(g.posicion, 0, true);
    TPointIG p;
    if (!g.posicion.Rellenado() || !dc.Rect_Visible(r) || !dc.cvar(g.posicion, p)) continue;
    if (TDibIGyMask* icono = g.CalculaSimbolo()) dc.Pinta_Icono_2D(p, *icono, false, 0);
  }
}

TGeoCode* TListaGeoCodes::Busca_En(IDCcoord& dc, int tolerancia, const TPointIG& p) {
  // The same scale limit as Pinta, so that entries too far out to be drawn cannot be picked.
  if (paradas.Numero() == 0 || dc.EscalaMpix() > 50) return nullptr;
  for (int i = paradas.Numero() - 1; i >= 0; i--) {
    if (!paradas.Existe(i)) continue;
    TPointIG q;
    if (!dc.cvar(paradas[i].posicion, q)) continue;
    // The limit is strict: with a tolerance of 10, offsets of 6 and 3 hit, 5 and 5 do not.
    if (std::abs(q.x - p.x) + std::abs(q.y - p.y) < tolerancia) return &paradas[i];
  }
  return nullptr;
}

bool TListaGeoCodes::Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc*) {
  // A wrong extension fails without touching error; only a failed opening sets a message.
  if (!fichero.es_extension("gwpt")) return false;
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto, nullptr)) {
    error.Dsprintf_Verificado("s", "%s", Texto_Idioma("DirizAVE", 50, "The file %s cannot be opened").c_str(), fichero.c_str());
    return false;
  }
  Lee(f);
  f.Cierra();
  return true;
}

void TListaGeoCodes::Lee(TFicheroQRB& f) {
  DString linea;
  // The line reader skips blank lines and comments: an empty line is the end of the file.
  for (;;) {
    f.get_linea(linea);
    if (!linea.strlen()) break;
    // The list takes over an address that was read; a rejected one is still ours to delete.
    auto* g = new TGeoCode;
    if (g->Lee_Str_wptg(linea.c_str()))
      paradas.Anyade(*g);
    else
      delete g;
  }
}

bool TListaGeoCodes::GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc*, const char*) {
  if (!fichero.es_extension("gwpt")) return false;
  TFicheroQRB f;
  // Written under a temporary name: a failed save leaves the previous file.
  if (!f.Abre(fichero, mfEscritura | mfTexto | mfTemporal, nullptr)) {
    error.Dsprintf_Verificado("s", "%s", Texto_Idioma("DirizAVE", 51, "The file %s cannot be written").c_str(), fichero.c_str());
    return false;
  }
  for (int i = 0; i < paradas.Numero(); i++) {
    if (!paradas.Existe(i)) continue;
    // A new text for each entry, because Guarda_Str_wptg appends to what it is given.
    DString linea;
    paradas[i].Guarda_Str_wptg(linea);
    linea << "\r\n";
    f.PonTokenBin(linea.c_str(), linea.strlen());
  }
  DString e;
  // The save counts as done only if this close succeeds, so its result decides the return value.
  if (!f.CierraEx(true, &e)) {
    error.Dsprintf_Verificado("s", "%s", Texto_Idioma("DirizAVE", 51, "The file %s cannot be written").c_str(), fichero.c_str());
    return false;
  }
  return true;
}
