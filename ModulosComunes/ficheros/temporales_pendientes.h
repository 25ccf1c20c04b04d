#pragma once
// Saves in progress. A file is replaced by writing "name.$$$" beside it and renaming it over
// the name; a save cut by a crash, a kill or a power loss leaves that temporary file behind.
// While the program runs, every such temporary file being written is noted in a folder of
// the program's own (one small note per save: the writer's process and the path) and the
// note goes when the save ends; the next start removes what the notes of ended processes
// name. Without a folder (tools, tests) nothing is noted.
#include <string>

// The notes' folder (made when missing); "" notes nothing.
void Temporales_Pendientes_Carpeta(const std::string& carpeta);
// Before "temporal" is created: the note that names it.
void Anota_Temporal(const std::string& temporal);
// Once "temporal" is renamed or removed.
void Olvida_Temporal(const std::string& temporal);
// Removes the temporary files the notes of processes no longer running name (only names
// ending in ".$$$", only plain files) and those notes; the number of files removed.
int Limpia_Temporales_Abandonados();
