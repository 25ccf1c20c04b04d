// Field names and the preset field lists built on them.
#include "MotorVarno/elementos/campos.h"

#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {
// One built-in name: a dictionary text (section, number, English text used when the
// dictionary has none) or, without a section, a literal; sufijo is appended in both cases.
struct TNombreCampo {
  TEnumCampo campo;
  const char* seccion;
  int numero;
  const char* texto;
  const char* sufijo;
};

// The fields the lists of this program show so far; a number missing here has no
// built-in name yet and reads as a registered or unknown field.
const TNombreCampo kNombres[] = {
    {2, "Vuelos", 26, "Time", " (UTC)"},
    {3, "DirizAVE", 60, "Speed", ""},
    {4, "DirizAVE", 19, "Air speed", ""},
    {6, "DirizAVE", 63, "Altitude", ""},
    {8, "DirizAVE", 17, "Wind speed", ""},
    {9, "DirizAVE", 16, "Wind direction", ""},
    {11, "DirizAVE", 67, "Temperature", ""},
    {12, "DirizAVE", 64, "Ground elevation", ""},
    {13, "DirizAVE", 38, "Satellites", ""},
    {27, "MovingMap", 52, "Power", ""},
    {31, "Vuelos", 153, "Glide ratio", ""},
    {32, "Vuelos", 266, "Horizontal speed", ""},
    {33, "Vuelos", 267, "Speed 3D", ""},
    {35, "Vuelos", 26, "Time", ""},
    {36, "DirizAVE", 79, "Height above ground", ""},
    {38, nullptr, 0, "Valid XY point", ""},
    {43, "DirizAVE", 89, "GPS altitude", ""},
    {44, "DirizAVE", 90, "Barometric altitude", ""},
    {56, "Vuelos", 194, "Heart rate", ""},
    {60, "Vuelos", 202, "Slope", ""},
    {94, nullptr, 0, "RPM", ""},
};

// Field 10 (and 62, its live twin) is the variometer in the air mode of use.
bool Nombre_Por_Modo(TEnumCampo campo, DString& texto) {
  if (campo != 10 && campo != 62) return false;
  texto = Modo_Uso_Aire() ? Texto_Lengua("DirizAVE", 23, "Vario")
                          : Texto_Lengua("DirizAVE", 102, "Vertical speed");
  return true;
}

// Variant v of a text "full|short|shortest"; two parts give full, full, short.
DString Variante(const DString& t, int v) {
  Vector<DString> partes{4, 4};
  t.Separa_En_Palabras("|", partes, -1, true);
  int n = partes.Numero();
  if (n <= 1) return t;
  if (v <= 0) return partes[0];
  if (n == 2) return v == 1 ? partes[0] : partes[1];
  return partes[v == 1 ? 1 : 2];
}
}  // namespace

void Nombre_Campo(TEnumCampo campo, DString& texto, int variante) {
  texto = "";
  if (campo >= 2851 && campo <= 2861) {
    texto.itoa(campo - 2850);
    return;
  }
  bool hallado = Nombre_Por_Modo(campo, texto);
  for (const TNombreCampo& e : kNombres) {
    if (hallado || e.campo != campo) continue;
    texto = e.seccion ? Texto_Lengua(e.seccion, e.numero, e.texto) : DString(e.texto);
    texto << e.sufijo;
    hallado = true;
  }
  if (!hallado && campo >= CAMPO_REGISTRADO_BASE &&
      campo < CAMPO_REGISTRADO_BASE + Numero_Campos_Registrados())
    texto = Titulo_Campo(campo);
  else if (!hallado)
    texto.Dsprintf("Error (%d)", campo);
  texto.Elimina_Caracter_Todos('&');
  texto = Variante(texto, variante);
}

void TCampos::Set_Campos_Disponibles_Colorv() {
  bool aire = Modo_Uso_Aire(), dev = Modo_Desarrollador();
  for (int c : {6, 3, 10}) Anyade(c);
  if (aire) Anyade(4);
  for (int c : {12, 36, 8, 9, 11}) Anyade(c);
  if (dev) Anyade(27);
  if (aire)
    for (int c : {31, 32, 33}) Anyade(c);
  if (!aire || dev) Anyade(60);  // land or developer
  if (dev) Anyade(38);
  for (int c : {35, 2, 13, 43, 44, 56, 94}) Anyade(c);
  int n = Numero_Campos_Registrados();
  for (int i = 0; i < n; i++)
    if (Tipo_Campo_Registrado(CAMPO_REGISTRADO_BASE + i) == 33) Anyade(CAMPO_REGISTRADO_BASE + i);
}

TEnumUnidades Unidad_Campo(TEnumCampo campo) {
  if (campo == 313) return (TEnumUnidades)0;
  if (campo == 828) return (TEnumUnidades)101;  // minutes
  return Unidades.Unidad_Por_Defecto(Magnitud_Campo(campo));
}

DString Str_Unidad_Campo(TEnumCampo campo) { return Unidades.Nombre_Unidad(Unidad_Campo(campo)); }
