// The string as a token of the file class.
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/DGstring.h"

int DString::Serialize(TFicheroQRB& file) {
  int pos = file.PosActual();
  if (file.Modo & mfLectura)
    file >> *this;
  else
    file << c_str();
  return pos;
}

int DString::Read(TFicheroQRB& file) {
  int pos = file.PosActual();
  file >> *this;
  return pos;
}
