#pragma once
// Small text helpers of the 3D object readers.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

// Splits at every sep, empty parts kept; with max > 0 the last part takes the rest. Answers
// the number of parts (an empty text is one empty part).
int Parte_Texto(const DString& texto, char sep, int max, Vector<DString>& partes);
// A number with "." as the only decimal separator.
double Numero_Texto(const DString& t);
