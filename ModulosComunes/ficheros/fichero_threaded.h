#pragma once
// A file read by several threads at once (a compiled map read by the drawing, the routing
// threads and the address index): its lock keeps the seek and the reads of one access together.
#include <mutex>

#include "ModulosComunes/ficheros/FicheroQRB.h"

class TFicheroThreaded : public TFicheroQRB {
 public:
  std::recursive_mutex cerrojo;
};
