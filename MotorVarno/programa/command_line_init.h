#pragma once
// The command line at start-up: every argument after the program that is not empty and does
// not begin with "-" names a file to open instead of the auto-open list. Options begin with
// "-"; a name beginning with "/" is an absolute path, so it is a file too.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

int Ejecuta_CmdLineP(int argc, char** argv);
// Appends the start-up files in command-line order; true when there is at least one.
bool GetFiles_CmdLine(Vector<TStringNomFitx>& ficheros);
