#pragma once
// Questions the engine puts to the user besides the message box of slow processes: a short
// text, and a notice with a check box ("show this again"). Both live with the windows; the
// window layer binds them at start-up.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

// Shows texto as the prompt and valor as the starting text; true with the entered text in
// valor on OK.
typedef bool (*TFuncPreguntaTexto)(const char* texto, const char* titulo, DString& valor);
void Enlaza_Pregunta_Texto(TFuncPreguntaTexto f);
// Unbound, every question counts as cancelled (false, valor unchanged).
bool Pregunta_Texto(const char* texto, const char* titulo, DString& valor);

// flags as the message box's; check: in, the box's initial state; out, as the user left it.
// Answers the button pressed (1 OK, 2 Cancel, 6 Yes, 7 No).
typedef int (*TFuncMessageBoxCheck)(const char* texto, const char* titulo, int flags, bool& check);
void Enlaza_MessageBox_Check(TFuncMessageBoxCheck f);
// Unbound, the plain message box of slow processes shows the text and check stays.
int MessageBox_Check(const char* texto, const char* titulo, int flags, bool& check);

// ---- map commands: the choice dialog (begin)
// One radio button per choice; elegido: in, the choice preselected (out of range: the
// first); out, the one taken. False when cancelled or when no dialog is bound (elegido stays).
typedef bool (*TFuncPreguntaRadios)(const Vector<DString>& opciones, int& elegido, const char* titulo, const char* texto);
void Enlaza_Pregunta_Radios(TFuncPreguntaRadios f);
bool Pregunta_Radios(const Vector<DString>& opciones, int& elegido, const char* titulo, const char* texto);
// ---- (end)

// The three questions, bound together at start-up.
struct TPreguntasUsuario {
  TFuncPreguntaTexto pregunta_texto = nullptr;
  TFuncMessageBoxCheck messagebox_check = nullptr;
  TFuncPreguntaRadios pregunta_radios = nullptr;
};
void Enlaza_Preguntas_Usuario(const TPreguntasUsuario& p);
