#pragma once
// The coloured status boxes of the moving map: one row of a rectangle split in three, the
// state of the fix or of the position sending.
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDC;
class TDatosGPSActual;

// Row 0, 1 or 2: red without connection, white for state 2, else green with a position and
// yellow without, with the kind of fix and the satellites in use.
void Pinta_Icono_Estado_MovingMap(IDC& dc, const TRectIG& rect, const TDatosGPSActual& fix, int fila);
// The third row: light cyan, light red when error is not empty.
void Pinta_Icono_Estado_EnviosMovingMap(IDC& dc, const TRectIG& rect, const char* texto, DString& error);
// The text and colour of the box of a fix.
void Texto_Icono_Estado_MovingMap(const TDatosGPSActual& fix, DString& texto, TColorIG& color);
