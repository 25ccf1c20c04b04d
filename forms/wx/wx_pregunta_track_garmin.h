#pragma once
// The question before a Garmin track upload: the name the first track takes in the device,
// or Cancel. The upload runs on the communications thread; the dialog only exists on the
// main thread, so a call from elsewhere hands the question over and waits for the answer.
#include "ModulosComunes/texto/DGstring.h"

// nombre: in, the proposed name; out, the one entered. False on Cancel, or with no
// application to show the question.
bool Pregunta_Nombre_Track_Garmin_wx(DString& nombre);
