// An entity's values from its attribute record, through the layer set's field relation.
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>

#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/polilineas/shapes_dbf.h"

const char* const TCamposDBFCapas::kAtributos[TCamposDBFCapas::NUM_VALORES] = {
    "name",    "layer",   "oneway",  "polyid",  "speed",  "netCategory", "restrA1",    "restrA2",
    "restrB1", "restrB2", "laddrA",  "laddrB",  "raddrA", "raddrB",      "lareaId",    "rareaId",
    "lpostcode", "rpostcode", "idTMC", "noTrucks", "ramp", "roundabout", "tunnel", "toll"};

namespace {

// The field of a column when the table has it, else -1.
int Campo_De(const TShapesDBFParser& tabla, const char* columna) {
  if (!columna || !*columna) return -1;
  const std::string id = std::string("ShapesDBF::") + columna;
  const TEnumCampo c = BuscaCampoRegistrado(id.c_str());
  return c >= 0 && tabla.Columna(c) >= 0 ? c : -1;
}

// Yes, true or a non-zero number.
bool Texto_Verdadero(const DString& s) {
  const char c = s.c_str()[0];
  if (c == 'Y' || c == 'y' || c == 'T' || c == 't') return true;
  return std::strtol(s.c_str(), nullptr, 10) != 0;
}

}  // namespace

bool TCamposDBFCapas::Vacia() const {
  for (const DString& c : columnas)
    if (c.strlen() > 0) return false;
  return true;
}

void TCamposDBFCapas::Desvincula() {
  for (int& c : campos) c = -1;
  vinculada = nullptr;
}

void TCamposDBFCapas::Vincula(const TShapesDBFParser& tabla) {
  for (int i = 0; i < NUM_VALORES; i++) campos[i] = Campo_De(tabla, columnas[i].c_str());
  if (Vacia()) {
    campos[NOMBRE] = Campo_De(tabla, "NAME");
    if (campos[NOMBRE] < 0) campos[NOMBRE] = Campo_De(tabla, "NOMBRE");
    campos[CAPA] = Campo_De(tabla, "LAYER");
    if (campos[CAPA] < 0) campos[CAPA] = Campo_De(tabla, "CAPA");
  }
  vinculada = &tabla;
}

bool TCamposDBFCapas::Hay_Routing() const {
  for (int i = kPrimerRouting; i < NUM_VALORES; i++)
    if (campos[i] >= 0) return true;
  return false;
}

bool TPolilineaCoords::Lee_Atributos_DBF(TCapasPolilineas* capas) {
  TShapesDBFParser* tabla = datos_dbf.tabla;
  if (!tabla || datos_dbf.indice < 0) return false;
  TCamposDBFCapas sin_capas;
  TCamposDBFCapas& r = capas ? capas->campos_dbf : sin_capas;
  if (r.vinculada != tabla) r.Vincula(*tabla);
  typedef TCamposDBFCapas C;
  auto texto = [&](int v) { return datos_dbf.Extrae_Campo_DString(r.campos[v], false); };
  auto numero = [&](int v) { return datos_dbf.Extrae_Campo_Int64(r.campos[v], false); };
  auto entero = [&](int v, int64_t menor, int64_t mayor) {
    const int64_t n = numero(v);
    return n < menor ? menor : (n > mayor ? mayor : n);
  };

  if (r.campos[C::NOMBRE] >= 0) nombre = texto(C::NOMBRE);
  if (r.campos[C::CAPA] >= 0) {
    // A layer id, or the name of a layer of the set; layer 0 otherwise.
    const DString t = texto(C::CAPA);
    char* fin = nullptr;
    const long long id = std::strtoll(t.c_str(), &fin, 10);
    capa_id = 0;
    if (t.strlen() > 0 && *fin == '\0') {
      capa_id = id < 0 || id > 0x7FFFFFFF ? 0 : (int32_t)id;
    } else if (t.strlen() > 0 && capas) {
      if (TCapaPolilineas* c = capas->Busca(t.c_str())) capa_id = c->id;
    }
    if (capas) capa = capas->Busca(capa_id);
  }
  if (r.campos[C::ONEWAY] >= 0) {
    const DString t = texto(C::ONEWAY);
    const char* s = t.c_str();
    if (std::strcmp(s, "FT") == 0) sentido = 1;
    else if (std::strcmp(s, "TF") == 0) sentido = 2;
    else if (*s == 'Y' || *s == 'y' || *s == 'T' || *s == 't') sentido = 1;
    else sentido = (uint8_t)(std::strtol(s, nullptr, 10) & 3);
  }
  if (!r.Hay_Routing()) return true;

  TExtRoutingInfo& ri = Act_Routing();
  if (r.campos[C::POLYID] >= 0) ri.polyid = (int32_t)entero(C::POLYID, INT32_MIN, INT32_MAX);
  if (r.campos[C::SPEED] >= 0) ri.speed = (uint8_t)entero(C::SPEED, 0, 255);
  if (r.campos[C::NETCATEGORY] >= 0) ri.netCategory = (uint8_t)entero(C::NETCATEGORY, 0, 255);
  int32_t* restr[] = {&ri.restrA1, &ri.restrA2, &ri.restrB1, &ri.restrB2};
  for (int k = 0; k < 4; k++)
    if (r.campos[C::RESTRA1 + k] >= 0) *restr[k] = (int32_t)entero(C::RESTRA1 + k, INT32_MIN, INT32_MAX);
  for (int k = 0; k < 4; k++)
    if (r.campos[C::LADDRA + k] >= 0) ri.numeros[k] = (uint16_t)entero(C::LADDRA + k, 0, 65535);
  if (r.campos[C::LAREAID] >= 0) ri.lareaId = numero(C::LAREAID);
  if (r.campos[C::RAREAID] >= 0) ri.rareaId = numero(C::RAREAID);
  if (r.campos[C::LPOSTCODE] >= 0) ri.lpostcode = texto(C::LPOSTCODE);
  if (r.campos[C::RPOSTCODE] >= 0) ri.rpostcode = texto(C::RPOSTCODE);
  if (r.campos[C::IDTMC] >= 0) ri.idTMC = texto(C::IDTMC);
  const uint8_t bits[] = {TExtRoutingInfo::kRoutingNoTrucks, TExtRoutingInfo::kRoutingRamp,
                          TExtRoutingInfo::kRoutingRoundabout, TExtRoutingInfo::kRoutingTunnel,
                          TExtRoutingInfo::kRoutingToll};
  for (int k = 0; k < 5; k++) {
    if (r.campos[C::NOTRUCKS + k] < 0) continue;
    if (Texto_Verdadero(texto(C::NOTRUCKS + k))) ri.flags |= bits[k];
    else ri.flags &= (uint8_t)~bits[k];
  }
  return true;
}
