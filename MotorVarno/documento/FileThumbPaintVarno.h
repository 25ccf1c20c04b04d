#pragma once
// The engine's preview painter of the file dialogs. Reading and drawing a file can take long,
// so a worker thread (TThreadVistaPrevia) makes each preview into a bitmap of its own while
// the dialog keeps drawing the last finished one. A picture file is shown as it is; any file
// the program opens (tracks, routes, waypoints, maps, elevation models, GPX and KML) is read
// into a new element and drawn fitted into the preview.
//
// Requests pass from the dialog's thread to the worker through fields guarded by the
// thread's lock (Seccion, which also guards the preview bitmap) and the event.
#include <atomic>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/documento/file_thumb_paint.h"

class IDC;
class TDibIGrasterizable;
class TElementoGPS;
class TVisor_Varnoxis_Comun;

class TThreadVistaPrevia : public TThreadQRB {
 public:
  // The placeholder previews; the pictures are read from "symbols/internal".
  enum EImagenVacia { IV_FONDO = 0, IV_RELOJ = 1, IV_ERROR = 2 };

  TThreadVistaPrevia();
  ~TThreadVistaPrevia() override;

  int Run() override;

  // A request from the dialog's thread. Starts the thread at the first one. True when the
  // request is the one last previewed, finished, and nothing new was started.
  bool Nueva_Imagen(TVisor_Varnoxis_Comun* visor, const TRectIG& rect, const TStringNomFitx& fichero, int opcion,
                    int tipo, const TRectCoord& area);
  // Asks the thread to end and waits for it at most IntentosParada x 50 ms; false, with
  // warning 8001, when it has not ended by then.
  bool Parate();
  // The current preview stretched into rect of dc, under the lock.
  void Pinta(const TRectIG& rect, IDC& dc);

  // Waits of 50 ms Parate makes before giving up.
  static inline int IntentosParada = 100;

  TCriticalSectionQRB Seccion;
  // Guarded by Seccion: the preview (24 bits, the size of the preview rectangle) and the
  // request.
  TDibIG Dib;
  TVisor_Varnoxis_Comun* Visor = nullptr;
  TRectIG RectPantalla;
  TRectCoord RectCoords;
  int Opcion = 0;
  std::atomic<bool> Iniciado{false};
  std::atomic<bool> Ocupado{false};
  std::atomic<bool> Parar{false};
  std::atomic<bool> Terminado{false};
  TStringNomFitx UltimoFitx;
  TStringNomFitx NomFitx;
  int TipoArchivo = -1;
  TEventQRB Evento;
  TMonitorProc Monitor;
  std::atomic<bool> Interrumpir{false};

  // Guarded by Seccion, for diagnostics: previews made, and the area the last drawing fitted
  // into the preview (unset when nothing was drawn).
  int Previas = 0;
  TRectCoord AreaDibujada;

 protected:
  void Lee_Archivo();
  void Borra_Dib(EImagenVacia tipo);
  void Pinta_Dib(TDibIG* imagen);
  void Pinta_Props(IDC&, TElementoGPS&) {}
  void Pinta_Grafica(IDC&, TElementoGPS&) {}

 private:
  // Reads the file into a new element and draws it; the element is deleted here.
  void Lee_Elemento(const TStringNomFitx& fichero, int tipo_archivo, const TRectCoord& area, int opcion);
  void Dibuja_Elemento(TElementoGPS& e, const TRectCoord& area, int opcion, const TStringNomFitx& fichero);
  // A bitmap of the preview's size filled with the button face, bound to a rasterizer.
  bool Lienzo(TDibIGrasterizable& bmp);
  // Centred at its own size, with its transparency, over the button face.
  void Pinta_Centrado(TDibIG& imagen);
  // The drawing becomes the preview.
  void Publica(TDibIG& dibujo, const TRectCoord* area);
  bool Peticion_Cambiada(const TStringNomFitx& fichero);
  // The request being drawn becomes the one last drawn.
  void Registra_Hecha();

  std::atomic<bool> arrancado{false};
  // Guarded by Seccion: the request last drawn (UltimoFitx is its file), and whether it was
  // cut short, when the same request is made again.
  int ultimo_tipo = -1;
  int ultimo_opcion = 0;
  TRectCoord ultimo_area;
  bool ultimo_interrumpido = false;
  // The request being drawn, as the thread took it.
  TStringNomFitx en_curso_fitx;
  int en_curso_tipo = -1;
  int en_curso_opcion = 0;
  TRectCoord en_curso_area;
};

class TFileThumbPaintVarno : public TFileThumbPaint {
 public:
  explicit TFileThumbPaintVarno(TVisor_Varnoxis_Comun* visor);
  ~TFileThumbPaintVarno() override;
  TFileThumbPaintVarno(const TFileThumbPaintVarno&) = delete;
  TFileThumbPaintVarno& operator=(const TFileThumbPaintVarno&) = delete;

  bool Paint(TRectIG& rect, IDC& dc, const TStringNomFitx& file, int option, const TRectCoord& area) override;
  void Fin() override {}
  // The painter's own bitmap stretched into rect.
  void Pinta_Dib(TRectIG& rect, IDC& dc);

  // The file type of every request (ETipoArchivo); -1: the kind comes from the extension.
  int TipoArchivo = -1;
  TVisor_Varnoxis_Comun* Visor;
  TDibIG DibPropio;
  DString Texto{""};
  TThreadVistaPrevia* Hilo = nullptr;
};

// Threads that did not stop when their painter went away are kept, and deleted once they have
// ended: at the next painter's destruction and here, which waits for every one of them (the
// program's exit; also registered to run at exit).
void Fin_Vistas_Previas();
// Threads kept so far and not yet deleted.
int Vistas_Previas_Pendientes();
