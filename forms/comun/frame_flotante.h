#pragma once
// The base of every dockable panel of the main window (map views, data tree, properties,
// lists ...). A panel is an object first and a window second: the dock area that takes it
// creates the window under itself (Create) and lets the panel build its contents (Construct).
// The panel manager owns the panels once they are added; a panel reaches it only through the
// small interface below, which the manager implements.
#include <cstdint>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDC;
class TElementoGPS;
struct TTipoInvalidate;
class wxPanel;
class wxWindow;
class wxWindowDestroyEvent;
class wxSizeEvent;
class wxCloseEvent;
class wxMouseEvent;
class wxContextMenuEvent;
class wxFocusEvent;
class wxChildFocusEvent;
class xwFrameFlotante;
typedef xwFrameFlotante TFrameFlotante;

// Dock positions of the panels.
enum EPosFrames : int { posFrameAbajo = 0, posFrameIzquierda = 1, posFrameDerecha = 2, posFrameFlotante = 3, posFrameCentro = 4 };

// What a panel needs of the manager that holds it.
class TGestorFramesFlotantes {
 public:
  virtual ~TGestorFramesFlotantes() = default;
  // Takes the panel out of its area, deleted when asked; refused (false) when not forced and
  // the panel's QueryClose says no.
  virtual bool Cierra_Frame_8s(TFrameFlotante* panel, bool borrar, bool forzar) = 0;
  // The close a panel asks for itself, from inside one of its own handlers or a broadcast:
  // subject to QueryClose it leaves the manager at once, and is deleted on a later turn of
  // the event loop, never inside the call.
  virtual void Cierra_Frame_8s_delay(TFrameFlotante* panel) = 0;
  // The panel, or a control inside it, took the focus.
  virtual void EnteringFocus(TFrameFlotante*) {}
};

class xwFrameFlotante {
 public:
  xwFrameFlotante() = default;
  // Destroys the panel's window with it.
  virtual ~xwFrameFlotante();
  xwFrameFlotante(const xwFrameFlotante&) = delete;
  xwFrameFlotante& operator=(const xwFrameFlotante&) = delete;

  // Creates the panel's window under parent (once; later calls reparent it).
  void Create(wxWindow* parent);
  // The panel's window, null before Create or once the window is gone.
  wxPanel* Ventana() const { return ventana; }

  // ---- The panel's operations, in this order ----
  // Tells the manager that this panel has the focus.
  virtual void OnEnterFocus();
  // Wheel and context menu of the panel's own window (not of its controls), in its client
  // coordinates.
  virtual bool OnMouseWheel(const TPointIG&, int) { return false; }
  virtual bool OnContextMenu(const TPointIG&) { return false; }
  // The window changed size: by default the map window of GetFrame, or else the window's
  // only child, fills it.
  virtual void OnSize();
  virtual void DeclareControls() {}
  // Asks the manager to close the panel; the panel may be running one of its own handlers,
  // so it is deleted later, never inside this call.
  virtual void CloseFrame8();
  // The same, for callers that say so.
  virtual void CloseFrame8_delay();
  // Builds the contents once the window exists.
  virtual void Construct() {}
  virtual void GetTitle(DString& titulo) = 0;
  virtual EPosFrames GetDefaultPos() = 0;
  virtual bool Ejecuta_Comanda(int, const char*) { return false; }
  virtual void Datos_Modificados(TElementoGPS*) {}
  virtual void Set_Seleccionado(TElementoGPS*, int64_t) {}
  // The window that does the panel's work, when it has one.
  virtual wxWindow* GetFrame() { return nullptr; }
  virtual void Pinta_2D(IDC&) {}
  // Width and height the panel would like for its first sash; 0 leaves that dimension alone.
  virtual void GetRecomendedSizes(int& ancho, int& alto) {
    ancho = 150;
    alto = 150;
  }
  virtual bool CanClose() { return true; }
  virtual bool QueryClose() { return CanClose(); }
  // The installed close callback when there is one, else CloseFrame8.
  virtual void Close(bool force);
  virtual void InvalidateAll(TTipoInvalidate*) {}
  virtual bool PuedeMoverse() { return true; }
  virtual void Actu_Checks_Global_Frame() {}
  virtual void Crea_Botones_Config() {}
  virtual void Traduce_Todo() {}
  // One animation step; true while the panel has activity.
  virtual bool EvTimer() { return false; }
  // A name that tells instances of one class apart; false when the panel has none.
  virtual bool GetFrameName(DString&) { return false; }
  virtual void Actu_Paneles_Nocturno() {}
  virtual void FormMainMoved() {}
  virtual bool ExecKeyDownUp(int, bool) { return false; }
  virtual void Aborta() {}
  virtual bool DropFiles(const DString&) { return false; }
  virtual void Actu_Ocultar_Botones(bool) {}

  // The manager that holds the panel, null before it is added.
  TGestorFramesFlotantes* gestor = nullptr;
  // Replaces the close of Close(force) when set.
  void (*fn_Close)(void* ctx, TFrameFlotante* panel, bool force) = nullptr;
  void* ctx_Close = nullptr;

 private:
  void Ventana_Destruida(wxWindowDestroyEvent& e);
  void Ventana_Tamanyo(wxSizeEvent& e);
  void Ventana_Cierre(wxCloseEvent& e);
  void Ventana_Rueda(wxMouseEvent& e);
  void Ventana_Menu(wxContextMenuEvent& e);
  void Ventana_Foco(wxFocusEvent& e);
  void Ventana_Foco_Hijo(wxChildFocusEvent& e);

  wxPanel* ventana = nullptr;
};
