/*
 * Keeps the limits of one data field as a comma-separated settings line and lets a property sheet
 * edit them. Lee finds the line by section and field number and passes it to Lee_Linea; Guarda
 * stores what Linea builds under the same key. TAlarmsManager works directly on the TAlarmaCampo
 * given to Init, so an edit takes effect in that object at once but reaches the settings only
 * through Guarda. Limits are held in metric units and converted when edited.
 */
#include "MotorVarno/movingmap/alarma_campo.h"

#include <cstdio>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/unidades/unidades.h"

namespace {

// The line is written with a point whatever the user's locale.
double Numero(const std::string& s) {
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  // Text without a number leaves 0, so an empty flag word reads as off.
  double x = 0;
  in >> x;
  return x;
}

std::string Texto8(double x) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // Fixed notation keeps large limits out of exponent form: 12.5 is written as 12.50000000.
  out.setf(std::ios::fixed);
  out.precision(8);
  out << x;
  return out.str();
}

}  // namespace

void TAlarmaCampo::Lee(TEnumCampo campo) {
  // The field is set even when no line is found, so a later Guarda writes under the right key.
  Campo = campo;
  const std::string clave = std::to_string(campo);
  const DString linea = Ajuste_Str(Seccion.c_str(), clave.c_str(), "");
  if (linea.c_str()) Lee_Linea(linea.c_str());
}

bool TAlarmaCampo::Lee_Linea(const char* linea) {
  std::vector<std::string> palabras;
  std::string actual;
  for (const char* c = linea; *c; c++) {
    if (*c == ',') {
      palabras.push_back(actual);
      actual.clear();
    } else {
      actual += *c;
    }
  }
  // The last word has no comma after it and is added here. Empty words between commas are kept, so
  // each value stays at its position: "1,1,50,0,0" gives a maximum of 50 in force, no minimum and
  // no sound.
  palabras.push_back(actual);
  if (palabras.size() < 5) return false;
  Hay_Maximo = Numero(palabras[1]) != 0;
  Maximo = Numero(palabras[2]);
  Hay_Minimo = Numero(palabras[3]) != 0;
  Minimo = Numero(palabras[4]);
  if (palabras.size() >= 7) {
    Con_Sonido = Numero(palabras[5]) != 0;
    Fichero_Sonido = palabras[6].c_str();
    Intervalo = palabras.size() >= 8 ? (int32_t)Numero(palabras[7]) : 5;
  } else {
    // The file name and the interval keep their earlier values.
    Con_Sonido = false;
  }
  return true;
}

DString TAlarmaCampo::Linea() const {
  std::string fichero = Fichero_Sonido.c_str() ? Fichero_Sonido.c_str() : "";
  // Lee_Linea splits at every comma, so one in the name would shift the interval: "a,b.wav" is
  // stored as "a_b.wav". The line has eight words, and an interval of -1, already played, is
  // written as it stands.
  for (char& c : fichero)
    if (c == ',') c = '_';
  const std::string l = "1," + std::string(Hay_Maximo ? "1" : "0") + "," + Texto8(Maximo) + "," +
                        (Hay_Minimo ? "1" : "0") + "," + Texto8(Minimo) + "," + (Con_Sonido ? "1" : "0") + "," +
                        fichero + "," + std::to_string(Intervalo);
  return DString(l.c_str());
}

void TAlarmaCampo::Guarda() const {
  const std::string clave = std::to_string(Campo);
  Ajuste_Set_Str(Seccion.c_str(), clave.c_str(), Linea().c_str());
}

// Only widens: a range of 0 to 10 becomes 0 to 15 with a maximum of 15, and stays as it is with
// one of 8.
void TAlarmaCampo::Corrige_Extremos(double& minimo, double& maximo) const {
  if (Hay_Maximo && maximo < Maximo) maximo = Maximo;
  if (Hay_Minimo && minimo > Minimo) minimo = Minimo;
}

// ------------------------------------------------------------------ the alarm as an element

namespace {
// The depth fields, whose limit is the boat's draught.
bool Es_Profundidad(int campo) { return campo >= CAMPOGPS_profundidad && campo <= CAMPOGPS_profundidad_proa; }
}  // namespace

TAlarmsManager::TAlarmsManager() : TElementoGPS(TIPO_OBJ_NINGUNO, nullptr) {
  nombre = Texto_Idioma("Vuelos", 162, "Alarm");
}

TEnumTipoMagnitudes TAlarmsManager::Magnitud_Campo(TEnumCampo campo) {
  // The two limits take the magnitude of the watched field, so they are shown in its units.
  if ((campo == CAMPOALARMA_maximo || campo == CAMPOALARMA_minimo) && alarma)
    return TElementoGPS::Magnitud_Campo(alarma->Campo);
  return TElementoGPS::Magnitud_Campo(campo);
}

bool TAlarmsManager::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  if (!alarma) return false;
  v.texto = "";
  v.numero = 0;
  switch (campo) {
    case CAMPOALARMA_campo: {
      DString n;
      Nombre_Campo(alarma->Campo, n);
      v.texto = n;
      return true;
    }
    case CAMPOALARMA_hay_maximo: v.numero = alarma->Hay_Maximo; break;
    case CAMPOALARMA_maximo: v.numero = alarma->Maximo; break;
    case CAMPOALARMA_hay_minimo: v.numero = alarma->Hay_Minimo; break;
    case CAMPOALARMA_minimo:
      // Depth fields show the configured draught here instead of the stored minimum, and
      // Campo_Global_Editable keeps it read-only.
      v.numero = Es_Profundidad(alarma->Campo) ? Config.tiempo_real.CaladoBarco.Get() : alarma->Minimo; break;
    case CAMPOALARMA_con_sonido: v.numero = alarma->Con_Sonido; break;
    case CAMPOALARMA_fichero_sonido:
      v.texto = TStringNomFitx(alarma->Fichero_Sonido.c_str()).nom_fitx_ext();
      return true;
    case CAMPOALARMA_repetir: v.numero = alarma->Intervalo > 0; break;
    case CAMPOALARMA_intervalo: v.numero = alarma->Intervalo; break;
    default: return TElementoGPS::Retorna_Val_Campo_Global2(campo, v, p);
  }
  // Only the limits carry units and need formatting; the flags and the interval are written as
  // whole numbers.
  if (campo == CAMPOALARMA_maximo || campo == CAMPOALARMA_minimo) {
    Prepara_String_Campo(campo, v, p);
  } else {
    char t[24];
    std::snprintf(t, sizeof t, "%d", (int)v.numero);
    v.texto = t;
  }
  return true;
}

// The list follows the current flags, so editing one changes which fields belong in it. With both
// limits off it holds just the field and the two limit switches.
void TAlarmsManager::Obten_Campos_Props(TCampos& campos) {
  if (!alarma) return;
  campos.Anyade(CAMPOALARMA_campo);
  campos.Anyade(CAMPOALARMA_hay_maximo);
  if (alarma->Hay_Maximo) campos.Anyade(CAMPOALARMA_maximo);
  campos.Anyade(CAMPOALARMA_hay_minimo);
  if (alarma->Hay_Minimo) campos.Anyade(CAMPOALARMA_minimo);
  if (!alarma->Hay_Maximo && !alarma->Hay_Minimo) return;
  campos.Anyade(CAMPOALARMA_con_sonido);
  if (!alarma->Con_Sonido) return;
  campos.Anyade(CAMPOALARMA_fichero_sonido);
  campos.Anyade(CAMPOALARMA_repetir);
  if (alarma->Intervalo > 0) campos.Anyade(CAMPOALARMA_intervalo);
}

bool TAlarmsManager::Campo_Global_Editable(TEnumCampo campo) const {
  // Both tests rely on the numeric order of the CAMPOALARMA_ values; the second closes the limits
  // and their switches for depth fields.
  if (!alarma || campo < CAMPOALARMA_hay_maximo || campo > CAMPOALARMA_intervalo) return false;
  return !(campo <= CAMPOALARMA_minimo && Es_Profundidad(alarma->Campo));
}

bool TAlarmsManager::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  // This also covers a null alarm, so it must come before alarma is used below.
  if (!Campo_Global_Editable(campo)) {
    error = "Read only";
    return false;
  }
  const TEnumTipoMagnitudes m = TElementoGPS::Magnitud_Campo(alarma->Campo);
  switch (campo) {
    case CAMPOALARMA_hay_maximo: alarma->Hay_Maximo = v.numero != 0; break;
    // Converted with the watched field's magnitude, because Verifica compares metric values.
    case CAMPOALARMA_maximo: alarma->Maximo = Unidades.Convierte_a_Metrico(v.numero, m, -1); break;
    case CAMPOALARMA_hay_minimo: alarma->Hay_Minimo = v.numero != 0; break;
    case CAMPOALARMA_minimo: alarma->Minimo = Unidades.Convierte_a_Metrico(v.numero, m, -1); break;
    case CAMPOALARMA_con_sonido: alarma->Con_Sonido = v.numero != 0; break;
    case CAMPOALARMA_fichero_sonido: alarma->Fichero_Sonido = v.texto; break;
    // Switching repetition on sets 5 s even over a longer interval such as 30; switching it off
    // gives 0, a single play.
    case CAMPOALARMA_repetir: alarma->Intervalo = v.numero != 0 ? 5 : 0; break;
    case CAMPOALARMA_intervalo: alarma->Intervalo = (int32_t)v.numero; break;
    default: return false;
  }
  return true;
}
