#pragma once
// Shared libraries of the program's own plug-in folder: "plugins" beside the folder of the
// executable. Nothing else is ever loaded: not a data file's folder, not the working folder,
// not a name the loader would look up on its own search path.
#include <string>
#include <vector>

// The plug-in folder, resolved (no links, no ".."); empty when the executable is unknown.
std::string Linux_CarpetaPlugIns();
// Where the executable counts as lying (tests run the engine from a folder of their own);
// an empty path goes back to the running executable.
void Linux_FijaRutaExePlugIns(const char* exe);

// The regular files of the plug-in folder whose names begin with prefijo and end with sufijo
// (the case of the ending ignored), as full paths in name order.
std::vector<std::string> Linux_ListaPlugIns(const char* prefijo, const char* sufijo);

// Loads a library with every symbol bound at once. Refused with error when the file, its links
// resolved, is not a regular file directly inside the plug-in folder, when the file or the
// folder may be written by group or others, or when either belongs to neither root nor the
// owner of the program file. Nothing of a refused file runs.
void* Linux_AbrePlugIn(const char* ruta, std::string& error);
void* Linux_SimboloPlugIn(void* libreria, const char* nombre);
void Linux_CierraPlugIn(void* libreria);
