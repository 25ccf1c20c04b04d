#pragma once
// Waypoint files searched by name without reading them whole. The bytes of a file can hold a
// name in the forms the readers turn into it (letters in any case, a blank as blanks, tabs or
// "_", codes that decode to any letter, bytes the line reader drops); a file whose bytes show
// none cannot hold it, and of the own WPT text only the waypoints whose lines may hold it need
// reading: the lines that set the reader's state stay, so each such waypoint reads as it does
// in the whole file.
#include <cstddef>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TBalizas;

enum class TLecturaTexto {
  SinTexto,  // the bytes cannot hold the text: no waypoint of the file has it
  Leida,     // b holds the file's waypoints that can hold it, read by the WPT reader
  Fallida,   // the WPT reader refused a line of those waypoints
  Entera     // the file must be read whole (another format, or not plainly written)
};

// Where texto (lower-case ASCII, with a letter or digit; letters, digits, blanks, "-", ".",
// "_") can lie in the bytes, in order; empty when nowhere.
std::vector<size_t> Sitios_Texto_Balizas(const char* datos, size_t tam, const std::string& texto);

// The waypoints of the file nombre (its bytes datos) that can hold texto, as above.
TLecturaTexto Lee_Balizas_Con_Texto(TBalizas& b, const TStringNomFitx& nombre, const char* datos, size_t tam,
                                    const std::string& texto);
