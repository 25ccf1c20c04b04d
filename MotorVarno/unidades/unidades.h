#pragma once
// Units of measure: every value the user sees or types is of some magnitude, held inside in
// that magnitude's metric unit and converted to the unit the user chose ("Units" settings).
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TListaCombo;

// Unit codes, grouped by tens per family; 0 is no unit.
enum TEnumUnidades : int {
  UNI_NINGUNA = 0,
  UNI_M = 10, UNI_KM = 11, UNI_MILLA = 12, UNI_MILLA_NAUTICA = 13, UNI_PIE = 14, UNI_BRAZA = 15,
  UNI_M_S = 20, UNI_KM_H = 21, UNI_MPH = 22, UNI_NUDO = 23, UNI_PIE_MIN = 24, UNI_M_MIN = 25,
  UNI_M_H = 26, UNI_MIN_KM = 27,
  UNI_CELSIUS = 30, UNI_FAHRENHEIT = 31, UNI_KELVIN = 32,
  UNI_GRADO = 40, UNI_RADIAN = 41,
  UNI_M_S2 = 50, UNI_G = 51, UNI_KM_H_S = 52, UNI_CM_S2 = 53,
  UNI_VATIO = 60,
  UNI_NUMERO_2DEC = 70, UNI_PORCENTAJE = 71,
  UNI_M_PIXEL = 80, UNI_ESCALA = 81, UNI_PIXEL_M = 82,
  UNI_NUMERO = 90,
  UNI_SEGUNDO = 100, UNI_MINUTO = 101, UNI_HORA = 102,
  UNI_M2 = 110, UNI_HECTAREA = 111, UNI_KM2 = 112,
  UNI_NUMERO_0DEC = 120, UNI_NUMERO_2DEC_B = 121, UNI_NUMERO_1DEC = 122,
  UNI_JULIO = 130, UNI_KJ = 131, UNI_CALORIA = 132, UNI_KCAL = 133, UNI_MJ = 134, UNI_KWH = 135,
  UNI_KG = 140,
  UNI_MB = 150,
  UNI_PASCAL = 160, UNI_HPA = 161, UNI_POR_MINUTO = 162, UNI_RPM = 163,
};

enum TEnumTipoMagnitudes : int {
  MAG_TEXTO = 0,
  MAG_DISTANCIA = 1, MAG_ALTURA = 2, MAG_VELOCIDAD = 3, MAG_VELOCIDAD_VERTICAL = 4,
  MAG_TEMPERATURA = 5, MAG_ANGULO = 6, MAG_ACELERACION = 7, MAG_DISTANCIA_CORTA = 8,
  MAG_POTENCIA = 9, MAG_HORA = 10, MAG_NUMERO_2DEC = 11, MAG_PORCENTAJE = 12,
  MAG_ESCALA_MAPA = 13, MAG_NUMERO = 14, MAG_TIEMPO = 15, MAG_FECHA = 16, MAG_AREA = 17,
  MAG_POSICION = 18, MAG_ICONO = 19, MAG_NUMERO_0DEC = 20, MAG_NUMERO_2DEC_B = 21,
  MAG_NUMERO_1DEC = 22, MAG_ENERGIA = 23, MAG_MASA = 24,
  MAG_ADJUNTOS = 25,  // an attachment list
  MAG_COMANDA = 26,   // a row that runs a command
  MAG_GRUPO = 27,     // a property group
  MAG_TEXTO_28 = 28, MAG_TEXTO_29 = 29, MAG_DATOS = 31, MAG_TEXTO_32 = 32,
  MAG_LATLON = 33,    // a latitude or longitude
  MAG_COORD_XY = 34,  // an x or y coordinate
  MAG_PRESION = 35,
  MAG_NIVEL = 36,     // a level 0 to 100
  MAG_FUENTE = 37, MAG_NUMERO_0DEC_38 = 38, MAG_NUMERO_0DEC_39 = 39, MAG_NUMERO_2DEC_40 = 40,
  MAG_PROYECCION = 41,
  MAG_IMAGEN = 42,    // a picture
  MAG_POR_MINUTO = 43, MAG_RPM = 44,
  MAG_ICONO_3D = 45,
  MAG_PROFUNDIDAD = 46, MAG_TEXTO_101 = 101,
};

class TUnidades {
 public:
  DString nombre_celsius;     // built on first use from the degree sign
  DString nombre_fahrenheit;

  DString Nombre_Unidad(TEnumUnidades u, bool alternativo = false);
  DString Nombre_Unidad_Mag(TEnumTipoMagnitudes m);
  // Exact, case-sensitive; 0 for an empty text or no match.
  TEnumUnidades Busca_Unidad(const char* texto);
  double Factor_Conversion_Unidad(TEnumUnidades u) const;
  TEnumUnidades Unidad_Por_Defecto(TEnumTipoMagnitudes m) const;
  TEnumUnidades Unidad_Internacional(TEnumTipoMagnitudes m) const;
  TEnumUnidades Unidad_Standard_IGC(TEnumTipoMagnitudes m) const;
  static bool IsMagnitudeString(TEnumTipoMagnitudes m);
  int Decimales_Display(TEnumUnidades u, TEnumTipoMagnitudes m) const;
  int Decimales_Display(TEnumTipoMagnitudes m) const;
  static int Cifras_Display(TEnumUnidades u) { return u == UNI_GRADO ? 3 : 0; }
  int Cifras_Display(TEnumTipoMagnitudes m) const { return Cifras_Display(Unidad_Por_Defecto(m)); }
  // Stores the user's unit for a magnitude; a unit the magnitude does not offer is refused.
  bool Cambia_Default_Unit(TEnumTipoMagnitudes m, TEnumUnidades u);

  double Convierte(double x, TEnumTipoMagnitudes m, TEnumUnidades desde, TEnumUnidades hasta) const;
  // unit -1: the user's unit; temperatures in kelvin.
  double Convierte_a_Metrico(double x, TEnumTipoMagnitudes m, int unidad) const;
  double Convierte_a_Usuario(double x, TEnumTipoMagnitudes m) const;
  double Convierte_a_K_Temp(double x) const { return Convierte_a_Metrico(x, MAG_TEMPERATURA, -1); }
  double Convierte_a_Usuario_Temp(double x) const { return Convierte_a_Usuario(x, MAG_TEMPERATURA); }
  static bool Conversion_Unidad_Inversa(TEnumUnidades u) { return u == UNI_MIN_KM; }
  static void Invierte_Valor(double& x, TEnumUnidades u);
  // A number followed by an optional unit name, in the magnitude's user unit.
  double Lee_String_Unit(TEnumTipoMagnitudes m, const DString& texto);
  // A length in metres in the user's distance (or short-distance) unit, rounded for a scale
  // bar in mode 1, and printed.
  void Convierte_a_Longitud_Oportuna(double& x, TEnumUnidades& unidad, DString& texto, bool permite_corta, int modo,
                                     bool con_nombre);
  void Rellena_Lista_Combo(Vector<TEnumUnidades>& lista, TEnumTipoMagnitudes m) const;
  void Rellena_Lista_Combo(Vector<DString>& lista, TEnumTipoMagnitudes m);
  // The offered names in a combo box, with the item of unit chosen (-1: the user's unit).
  void Rellena_Combo(TListaCombo* box, TEnumTipoMagnitudes m, int unidad);
  // The unit of the chosen item's text (0 when none or unknown); with guarda, a unit found
  // becomes the user's unit (a text naming no unit stores nothing).
  TEnumUnidades Lee_Combo(TListaCombo* box, TEnumTipoMagnitudes m, bool guarda);
};

extern TUnidades Unidades;
