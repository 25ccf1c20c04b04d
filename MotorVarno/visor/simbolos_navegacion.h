#pragma once
// Turn-by-turn guidance: the picture of each manoeuvre (a member of "navigation.zip", or of
// "navigation_night.zip" in night vision) and the voice files that announce it (members
// "<voice>.mp3" of the language's voice pack "symbols/sounds/store/<ll><n>.tar"). No state:
// free functions that build file names.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

// Manoeuvre codes; any other value has neither picture nor voice.
enum TEnumSymbolsNav : int {
  SymNav_Ninguno = 0,
  SymNav_Recto = 100,
  SymNav_Derecha_Suave = 200,
  SymNav_Derecha = 201,
  SymNav_Derecha_Fuerte = 202,
  SymNav_Carril_Derecho = 203,
  SymNav_Izquierda_Suave = 301,
  SymNav_Izquierda = 302,
  SymNav_Izquierda_Fuerte = 303,
  SymNav_Carril_Izquierdo = 304,
  SymNav_Inicio = 401,
  SymNav_Fin = 402,
  // Roundabout entries by exit: 505 to 512 and 551 to 558.
  SymNav_Rotonda_1 = 505,
  SymNav_Rotonda_8 = 512,
  SymNav_Rotonda2_1 = 551,
  SymNav_Rotonda2_8 = 558,
  // The direction taken at a roundabout.
  SymNav_Rotonda_Recto = 559,
  SymNav_Rotonda_Derecha = 560,
  SymNav_Rotonda_Izquierda = 561,
  SymNav_Rotonda_Media_Vuelta = 562,
  SymNav_Rotonda_Recto_L = 563,
  SymNav_Rotonda_Derecha_L = 564,
  SymNav_Rotonda_Izquierda_L = 565,
  SymNav_Rotonda_Media_Vuelta_L = 566,
  SymNav_Luego = 600,
  SymNav_Entra_Autopista = 700,
  SymNav_Sale_Autopista_Derecha = 701,
  SymNav_Sale_Autopista_Izquierda = 702,
  SymNav_Sigue_Autopista_Derecha = 704,
  SymNav_Sigue_Autopista_Izquierda = 705,
  SymNav_En_Carretera = 801,
  SymNav_Fuera_Carretera = 802,
  SymNav_Waypoint = 1700,
  SymNav_Rotonda2_L = 2001,
};

// The picture of a code; false (file unchanged) for a code without one.
bool GetNavigateSymbol(TEnumSymbolsNav code, TStringNomFitx& file);
// Codes 551 to 558, and 505 to 512 unless flag is set.
bool EsSimboloEntraRotonda(TEnumSymbolsNav code, bool flag);
// The voice file of a voice name in the current language's pack.
void Set_Voice_Sound_Path(const char* name, TStringNomFitx& file);
// The voice file of a code; false for a code without voice.
bool GetNavigateSound(TEnumSymbolsNav code, TStringNomFitx& file);
// Appends the voice files announcing a manoeuvre (a roundabout entry says the direction taken
// and the exit); false when a plain code has no voice.
bool GetNavigateSounds(TEnumSymbolsNav code, Vector<TStringNomFitx>& files, TEnumSymbolsNav direction);
// Appends the voice files that say the distance before a manoeuvre; always true.
bool GetDistanceSounds(float metres, Vector<TStringNomFitx>& files);
// A picture's name follows the night vision setting: the day archive becomes the night one
// and back.
void RefreshNavigateSymbol(TStringNomFitx& file);

// The name of the voice pack of the current language and voice setting ("es1.tar").
DString Nombre_Pack_Voces();
// The route list's refresh of its turn pictures goes through RefreshNavigateSymbol, and route
// building takes its pictures and voices from here.
void Enlaza_Simbolos_Navegacion();
