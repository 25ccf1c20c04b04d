#include "mapfactory/MapImport.h"

#include <cstring>
#include <strings.h>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/visor/visor_resto.h"

namespace {

struct TTipoCreador {
  const char* extension;
  const char* datos;  // what the creator file describes
};

const TTipoCreador kCreadores[] = {
    {"ta_creator", "TeleAtlas"},   {"ta_creatorB", "TeleAtlas"}, {"nq_creator", "Navteq"},
    {"nq_creatorB", "Navteq"},     {"creator", "shapefile set"}, {"creatorB", "shapefile set"},
};

}  // namespace

bool TMapImport::MapImport(const char* nombre, TMonitorProc* monitor, DString& error) {
  TStringNomFitx n(nombre ? nombre : "");
  const TTipoCreador* tipo = nullptr;
  DString ext = n.extension();
  for (const TTipoCreador& c : kCreadores)
    if (ext.strlen() && strcasecmp(ext.c_str(), c.extension) == 0) tipo = &c;
  if (!tipo) {
    error = "Not a map creator file: ";
    error << n;
    return false;
  }
  if (!TFitxUtils::Verifica_Existencia_Archivo(n.c_str())) {
    error = "File not found: ";
    error << n;
    return false;
  }
  error = "This program cannot import ";
  error << tipo->datos << " data yet: " << n;
  return false;
}

void Enlaza_Importador_Mapas() { SetFuncImportaMapas(TMapImport::MapImport); }
