#pragma once
// The main window in its first form: the document, the viewer and the map panel that shows
// the viewer's view. It binds them the way the engine expects (document, hooks, panel), starts
// the engine, opens the start-up files on the first turn of the event loop and, when closed,
// lets the viewer clear everything before it goes. Menus, tool bars and the other panels
// join it later.
#include <wx/frame.h>

#include <memory>

#include "forms/wx/datos_varnoxis_pc.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"

class TFrame_2D;
class TFontRender;
class wxCloseEvent;

class MyFrame : public wxFrame {
 public:
  MyFrame();
  ~MyFrame() override;

  TVisor_Varnoxiswx& Visor() { return *visor; }
  TDatos_Varnoxis& Datos() { return *datos; }
  TFrame_2D* Panel() const { return frame_2d; }

  // Binds the document, the window's context, the hooks and the status bar, then the panel.
  void Init_Frame_2D(TFrame_2D* panel, TVisor_Varnoxiswx& v);

 private:
  // Font renderer, progress window, map panel, engine start (a failure is shown in a box
  // titled "Varnoxis"), then the start-up files once the event loop runs.
  void FormCreate();
  // The files of the command line (the view fits them), or the auto-open files and the last
  // workspace set.
  void Abre_Inicio();
  void OnClose(wxCloseEvent& e);

  std::unique_ptr<TVisor_Varnoxiswx> visor;
  std::unique_ptr<TDatos_Varnoxis_PC> datos;
  std::unique_ptr<TFontRender> fuentes;
  TFrame_2D* frame_2d = nullptr;  // owned by the window
};

// Hands a file to an outside program: documents to their default application; with
// parameters the file is run as a program with them as its arguments, one per word (never
// through a shell). The viewer's hook.
bool Ejecuta_Archivo_Externo_wx(void* ctx, const TStringNomFitx& fichero, const DString* parametros, DString& error);
