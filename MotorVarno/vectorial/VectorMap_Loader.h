#pragma once
// The loader an editable vector map keeps while it reads or saves its entities through a
// format it does not own (a plug-in's, or the program's own files).
#include <cstdint>
#include <map>
#include <memory>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TCjtoPolilineasCoords;
class TMonitorProc;
class TPolilineaCoords;
class TCapaPolilineas;
class TProyeccion;

class TVectorMapLoader {
 public:
  virtual ~TVectorMapLoader() = default;

  // Reads every layer and entity of the file into the set, in the program datum.
  virtual bool Lee_Vectorial(const TStringNomFitx& fichero, const TProyeccion& proyeccion, int datum, DString& error,
                             TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, const char* opciones) = 0;
  // Whether entities may be written and deleted one at a time after reading.
  virtual bool SavingRandomAccess() { return false; }
  virtual bool SavePolyline(TPolilineaCoords& entidad, DString& error) { return false; }
  virtual bool DeletePolyline(TPolilineaCoords& entidad, DString& error) { return false; }
  virtual bool SaveLayer(TCapaPolilineas& capa, DString& error) { return false; }
  virtual bool Close(DString& error) = 0;
  // The projection and datum of the file's coordinates, for a loader made to write.
  virtual void Set_Proyeccion(const TProyeccion& proyeccion, int datum) {}
  // Writes the whole set to a new file.
  virtual bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                           TCjtoPolilineasCoords& cjto) {
    error = "This map cannot be saved";
    return false;
  }

  TStringNomFitx fichero;
  int valor = 0;
};

// Gives the set a plain layer "Layer<id>" for each id the file used that it lacks.
void Anyade_Capas_Usadas(TCjtoPolilineasCoords& cjto, const std::map<int32_t, bool>& capas);

// The loader for a file's extension, null when no format takes it. The format plug-ins
// fill it at start-up (they live above this folder).
typedef std::unique_ptr<TVectorMapLoader> (*TCreaVectorMapLoader)(const TStringNomFitx& fichero);
void Enlaza_Crea_VectorMapLoader(TCreaVectorMapLoader f);
std::unique_ptr<TVectorMapLoader> Crea_VectorMapLoader(const TStringNomFitx& fichero);
