#pragma once
// The message boxes of the program and of failed slow processes.
#include "MotorVarno/programa/procesos_lentos.h"

// The message-box host function of the slow-process runner (the progress window is
// forms/wx/Unit_Form_Esperar_Proceso.h): Application_MessageBox with the runner's arguments.
int FuncMessageBoxProcesosLentosWX(void* contexto, const char* texto, const char* titulo, int flags,
                                   int, TCallbackVarno*);

// A message box with Windows-style flags: buttons in the low 4 bits (1 OK/Cancel,
// 3 Yes/No/Cancel, 4 Yes/No, any other OK), icon above them (16 error, 32 question,
// 48 warning, 64 information, 0 none). No parent, default position. Answers 1 OK, 2 Cancel,
// 6 Yes, 7 No, 0 otherwise (the box closed another way; also without a GUI).
int Application_MessageBox(const char* texto, const char* titulo, int flags);
// A script that answers every box in place of the user (tests, unattended runs): it gets the
// box's text, title and flags and returns the answer; no window is shown. Null removes it.
typedef int (*TGuionMessageBox)(void* contexto, const char* texto, const char* titulo, int flags);
void Application_MessageBox_Guion(TGuionMessageBox guion, void* contexto);
