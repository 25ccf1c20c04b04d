#pragma once
// The modal text entry the engine and the panels ask a short text with (a name, a number).
#include "ModulosComunes/texto/DGstring.h"

// Shows texto as the prompt and valor as the starting text; true with the entered text in
// valor when the user pressed OK, false (valor unchanged) on Cancel or without a GUI.
bool Execute_Dialog_Input(const char* texto, const char* titulo, DString& valor);

// A script that answers in place of the user (tests, unattended runs): it gets the prompt,
// the title and the value and returns what OK or Cancel would. Null removes it.
typedef bool (*TGuionDialogInput)(void* contexto, const char* texto, const char* titulo, DString& valor);
void Execute_Dialog_Input_Guion(TGuionDialogInput guion, void* contexto);
