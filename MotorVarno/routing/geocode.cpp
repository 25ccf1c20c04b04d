#include "MotorVarno/routing/geocode.h"

#include <cstdlib>
#include <string>
#include <vector>

void TGeoCode::A_StrCurt(DString& texto) const {
  texto = nombre.c_str();
  int coma = texto.strchr(',');
  if (coma >= 0) texto = texto.Mid(0, coma);
  texto.Saca_Espacios_AntesDespues();
}

void TGeoCode::A_StrTot(DString& texto, bool) const {
  texto = nombre.c_str();
  if (pais.strlen() > 0) {
    if (texto.strlen() > 0) texto << ", ";
    texto << pais.c_str();
  }
}

void TGeoCode::Vacia() {
  nombre = "";
  pais = "";
  mapa = "";
  distancia = -1;
  for (DString* t : {&ciudad, &calle, &calle_corta, &telefono, &nombre_capa}) *t = "";
  for (DString& t : textos) t = "";
  id_carretera = id_capa = -1;
  velocidad_max = -1;
  rumbo = 0;
  rumbo_conocido = false;
  tunel = sentido = 0;
}

namespace {

int Compara_Dist(TGeoCode& a, TGeoCode& b, void*) {
  double da = a.distancia < 0 ? 1e300 : a.distancia;
  double db = b.distancia < 0 ? 1e300 : b.distancia;
  return da < db ? -1 : da > db ? 1 : 0;
}

}  // namespace

void ReordenaPoisDist(VectorP<TGeoCode>& resultados) { resultados.QuickSortF(0, resultados.Numero() - 1, Compara_Dist, nullptr); }

// ---- one-line form

namespace {
// Fields of the line form that this build keeps.
enum { kPos = 0, kTipo, kPais, kCiudad, kCalle, kPrefijo, kCalleCorta, kSufijo, kPostal, kPoi, kTelefono, kNumero,
       kNombre, kNumCampos = 15, kMinCampos = 13 };

// '|', CR and LF end a field; empty fields keep their place.
std::vector<std::string> Campos_Linea(const char* linea) {
  std::vector<std::string> r(1);
  for (const char* c = linea; *c; c++) {
    if (*c == '|' || *c == '\r' || *c == '\n')
      r.emplace_back();
    else
      r.back() += *c;
  }
  // The separator that ends the last field opens no new one.
  if (!r.back().size()) r.pop_back();
  return r;
}
// A separator inside a text would shift every later field: it is written as a blank.
void Anyade_Campo(DString& linea, const DString& texto) {
  std::string t = texto.c_str();
  for (char& c : t)
    if (c == '|' || c == '\r' || c == '\n') c = ' ';
  linea << t.c_str();
}
}  // namespace

void TGeoCode::Guarda_Str_wptg(DString& linea) const {
  DString pos;
  if (posicion.Rellenado()) posicion.Graba_Str(pos, " ", 1);
  const DString vacio;
  const DString* campos[kNumCampos] = {&pos, nullptr, &pais, &ciudad, calle_corta.strlen() ? &vacio : &calle,
                                       &vacio, &calle_corta, &vacio, &vacio, &vacio, &telefono, nullptr,
                                       &nombre, &vacio, &vacio};
  for (int i = 0; i < kNumCampos; i++) {
    if (i == kTipo)
      linea << (int)tipo;
    else if (i == kNumero)
      linea << -1;
    else
      Anyade_Campo(linea, *campos[i]);
    linea << "|";
  }
}

bool TGeoCode::Lee_Str_wptg(const char* linea) {
  const std::vector<std::string> f = Campos_Linea(linea ? linea : "");
  if ((int)f.size() < kMinCampos) return false;
  TPuntoCoord p;
  if (!f[kPos].empty() && p.Lee_Str(DString(f[kPos].c_str()), " ", 1)) posicion = p;
  else posicion = TPuntoCoord();
  tipo = (int32_t)std::strtol(f[kTipo].c_str(), nullptr, 10);
  pais = f[kPais].c_str();
  ciudad = f[kCiudad].c_str();
  calle = f[kCalle].c_str();
  calle_corta = f[kCalleCorta].c_str();
  if (!calle.strlen() && calle_corta.strlen()) {
    // The street as shown: prefix, short name and suffix.
    DString c;
    if (!f[kPrefijo].empty()) c << f[kPrefijo].c_str() << " ";
    c << calle_corta;
    if (!f[kSufijo].empty()) c << " " << f[kSufijo].c_str();
    calle = c;
  }
  telefono = f[kTelefono].c_str();
  nombre = f[kNombre].c_str();
  return true;
}
