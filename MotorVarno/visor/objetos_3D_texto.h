#pragma once
// Small text helpers of the 3D object readers.
#include <string>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

// Splits at every sep, empty parts kept; with max > 0 the last part takes the rest. Answers
// the number of parts (an empty text is one empty part).
int Parte_Texto(const DString& texto, char sep, int max, Vector<DString>& partes);
// A number with "." as the only decimal separator.
double Numero_Texto(const DString& t);
// A plain number of a matrix or VRML file: "." as decimal separator whatever the locale, what
// follows the number ignored, 0 when it is not finite.
double Numero_Punto(const std::string& s);
