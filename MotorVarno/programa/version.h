#pragma once
// The program's version: the text "7.1.8.m" and the number 718 that files, requests and
// scripts carry; the program date.
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"

extern TTemps Version_Fecha_Programa;

void GetSWVersion(DString& s);
int Version_Programa_100();
int Version_Programa_100_General();
// Version digits to three characters: 7 -> 700, 71 -> 710, 718 -> 718, 7185 -> 719.
void Formatear_Version(DString& s);
// Whether b's first digit is below a's (both normalised).
bool Is_Major_Version_Changed(int a, int b);
// a: the number in the upper half and the third component in the byte above the lowest;
// b: 0x10000000.
void GetVersionParams(unsigned int& a, unsigned int& b);
