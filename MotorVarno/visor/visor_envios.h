#pragma once
// The track upload of the track-sharing service: its request and its slow-process worker.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/programa/thread_procesos_lentos.h"

class TMonitorProc;
class TVisor_Varnoxis_Comun;

struct TDatosUploadGPX {
  DString url;                      // the upload address
  DString parametro;                // the command's parameter: extra form fields, "k=v&k=v"
  TStringNomFitx fichero;           // the track's file, sent under its own name
  DString campo_fichero;            // the file's form field, "nom_fitxer"
  DString respuesta;                // the server's answer (not examined)
  DString nombre;                   // the track's name and description: only for the
  DString descripcion;              // publish address, never uploaded
  TVisor_Varnoxis_Comun* visor = nullptr;
};

// The request as the job's own object, so that a worker given up on never reads freed data.
struct TPeticionUploadGPX : public TObjetoProcesoLento {
  TDatosUploadGPX datos;
};

// Data: a TDatosUploadGPX. Uploads the file as a multipart form; any failure becomes
// "Error uploading the file." (the transport's reason goes to the main log).
bool func_enviar_gpx(void* datos, DString& error, TMonitorProc* monitor);
