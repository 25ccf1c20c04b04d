// An entity's values from its attribute record, through the layer set's field relation.
#include <strings.h>

#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>

#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/polilineas/shapes_dbf.h"

// Finds which table column supplies each value of a map entity and copies one record's texts into
// the entity. Columnas chooses the columns, Vincula keeps the choice in campos together with the
// table it was made for, and Lee_Atributos_DBF binds again only when the entity's table is another
// one. Pon_Atributos does the copying from column numbers and a reader function alone, so it does
// not depend on the table type. A column of -1 means the value has none, and the entity keeps what
// it had.
const char* const TCamposDBFCapas::kAtributos[TCamposDBFCapas::NUM_VALORES] = {
    "name",    "layer",   "oneway",  "polyid",  "speed",  "netCategory", "restrA1",    "restrA2",
    "restrB1", "restrB2", "laddrA",  "laddrB",  "raddrA", "raddrB",      "lareaId",    "rareaId",
    "lpostcode", "rpostcode", "idTMC", "noTrucks", "ramp", "roundabout", "tunnel", "toll"};

namespace {

// The field number of a column of the bound table, its name in any case; -1 none.
int Campo_De(const void* t, const char* columna) {
  const TShapesDBFParser& tabla = *static_cast<const TShapesDBFParser*>(t);
  const size_t prefijo = std::strlen("ShapesDBF::");
  for (const auto& c : tabla.Columnas()) {
    const char* id = IDCampoRegistrado(c.first);
    // Registered ids carry an 11-character prefix, so ShapesDBF::NAME is compared as NAME; an id
    // no longer than the prefix is passed over before id + prefijo is read.
    if (id && std::strlen(id) > prefijo && strcasecmp(id + prefijo, columna) == 0) return c.first;
  }
  return -1;
}

DString Texto_Campo(const void* datos, int campo) {
  return static_cast<TDatosShapeDBF*>(const_cast<void*>(datos))->Extrae_Campo_DString(campo, false);
}

// Yes, true or a non-zero number.
bool Texto_Verdadero(const DString& s) {
  // For words only the first character decides; anything else must read as a number, so "2" is
  // true while "N" and "0" are false.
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

void TCamposDBFCapas::Columnas(int (*busca)(const void*, const char*), const void* tabla,
                               int (&columna)[NUM_VALORES]) const {
  for (int i = 0; i < NUM_VALORES; i++)
    columna[i] = columnas[i].strlen() ? busca(tabla, columnas[i].c_str()) : -1;
  // One configured name is enough to switch the defaults off: a partly filled relation keeps its
  // gaps at -1.
  if (!Vacia()) return;
  static const char* const kDefecto[][2] = {{"NAME", "NOMBRE"}, {"LAYER", "CAPA"}, {"ONEWAY", nullptr}};
  // The first name found wins, so NAME goes before NOMBRE. The value index also picks the row of
  // kDefecto.
  for (int i = NOMBRE; i <= ONEWAY; i++)
    for (const char* n : kDefecto[i])
      if (n && columna[i] < 0) columna[i] = busca(tabla, n);
  columna[POLYID] = busca(tabla, kAtributos[POLYID]);
  for (int i = LADDRA; i <= RPOSTCODE; i++) columna[i] = busca(tabla, kAtributos[i]);
}

void TCamposDBFCapas::Vincula(const TShapesDBFParser& tabla) {
  Columnas(Campo_De, &tabla, campos);
  vinculada = &tabla;
}

bool TPolilineaCoords::Lee_Atributos_DBF(TCapasPolilineas* capas, TCamposDBFCapas* sin_capas) {
  TShapesDBFParser* tabla = datos_dbf.tabla;
  if (!tabla || datos_dbf.indice < 0) return false;
  TCamposDBFCapas propia;
  // Held by reference, so a binding made in the layer set's or the caller's relation lasts for the
  // entities that follow, while one in propia ends with this call.
  TCamposDBFCapas& r = capas ? capas->campos_dbf : (sin_capas ? *sin_capas : propia);
  if (r.vinculada != tabla) r.Vincula(*tabla);
  Pon_Atributos(r.campos, capas, Texto_Campo, &datos_dbf);
  return true;
}

void TPolilineaCoords::Pon_Atributos(const int* columna, TCapasPolilineas* capas,
                                     DString (*leer)(const void*, int), const void* registro) {
  typedef TCamposDBFCapas C;
  auto texto = [&](int v) { return leer(registro, columna[v]); };
  auto numero = [&](int v) {
    int64_t n = 0;
    return Texto_DBF_A_Int64(texto(v).c_str(), n) ? n : 0;
  };
  auto entero = [&](int v, int64_t menor, int64_t mayor) {
    // Limits the value before the callers narrow it: a speed of 300 becomes 255, where a bare cast
    // to uint8_t would give 44.
    const int64_t n = numero(v);
    return n < menor ? menor : (n > mayor ? mayor : n);
  };

  if (columna[C::NOMBRE] >= 0) nombre = texto(C::NOMBRE);
  if (columna[C::CAPA] >= 0) {
    // A layer id, or the name of a layer of the set; layer 0 otherwise.
    const DString t = texto(C::CAPA);
    int64_t id = 0;
    capa_id = 0;
    // Text that reads as a number is taken as an id and is not looked up as a name; an id outside
    // 0..0x7FFFFFFF falls back to layer 0.
    if (t.strlen() > 0 && Texto_DBF_A_Int64(t.c_str(), id)) {
      capa_id = id < 0 || id > 0x7FFFFFFF ? 0 : (int32_t)id;
    } else if (t.strlen() > 0 && capas) {
      if (TCapaPolilineas* c = capas->Busca(t.c_str())) capa_id = c->id;
    }
    if (capas) capa = capas->Busca(capa_id);
  }
  if (columna[C::ONEWAY] >= 0) {
    const DString t = texto(C::ONEWAY);
    const char* s = t.c_str();
    // The exact codes are tested before the first letter, or TF would pass for a T and give 1.
    // Numbers keep their low two bits: 5 gives 1.
    if (std::strcmp(s, "FT") == 0) sentido = 1;
    else if (std::strcmp(s, "TF") == 0) sentido = 2;
    else if (*s == 'Y' || *s == 'y' || *s == 'T' || *s == 't') sentido = 1;
    else sentido = (uint8_t)(std::strtol(s, nullptr, 10) & 3);
  }
  bool routing = false;
  for (int i = C::kPrimerRouting; i < C::NUM_VALORES; i++) routing |= columna[i] >= 0;
  // Leaving before Act_Routing means that a table with no routing column does not cause a routing
  // record to be made.
  if (!routing) return;

  TExtRoutingInfo& ri = Act_Routing();
  if (columna[C::POLYID] >= 0) ri.polyid = (int32_t)entero(C::POLYID, INT32_MIN, INT32_MAX);
  if (columna[C::SPEED] >= 0) ri.speed = (uint8_t)entero(C::SPEED, 0, 255);
  if (columna[C::NETCATEGORY] >= 0) ri.netCategory = (uint8_t)entero(C::NETCATEGORY, 0, 255);
  int32_t* restr[] = {&ri.restrA1, &ri.restrA2, &ri.restrB1, &ri.restrB2};
  for (int k = 0; k < 4; k++)
    if (columna[C::RESTRA1 + k] >= 0) *restr[k] = (int32_t)entero(C::RESTRA1 + k, INT32_MIN, INT32_MAX);
  // House numbers out of the field's range are none, never a wrapped or clamped value.
  for (int k = 0; k < 4; k++)
    if (columna[C::LADDRA + k] >= 0) {
      const int64_t n = numero(C::LADDRA + k);
      // 65535 is excluded because it also marks a missing number; 70000 gives 0, not the 4464 a
      // cast would leave.
      ri.numeros[k] = n > 0 && n < 65535 ? (uint16_t)n : 0;
    }
  if (columna[C::LAREAID] >= 0) ri.lareaId = numero(C::LAREAID);
  if (columna[C::RAREAID] >= 0) ri.rareaId = numero(C::RAREAID);
  if (columna[C::LPOSTCODE] >= 0) ri.lpostcode = texto(C::LPOSTCODE);
  if (columna[C::RPOSTCODE] >= 0) ri.rpostcode = texto(C::RPOSTCODE);
  if (columna[C::IDTMC] >= 0) ri.idTMC = texto(C::IDTMC);
  const uint8_t bits[] = {TExtRoutingInfo::kRoutingNoTrucks, TExtRoutingInfo::kRoutingRamp,
                          TExtRoutingInfo::kRoutingRoundabout, TExtRoutingInfo::kRoutingTunnel,
                          TExtRoutingInfo::kRoutingToll};
  for (int k = 0; k < 5; k++) {
    if (columna[C::NOTRUCKS + k] < 0) continue;
    // A false value clears its bit too, so an entity read again keeps no stale flag; bits outside
    // this list stay as they are.
    if (Texto_Verdadero(texto(C::NOTRUCKS + k))) ri.flags |= bits[k];
    else ri.flags &= (uint8_t)~bits[k];
  }
}
