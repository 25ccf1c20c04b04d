#pragma once
// TVisor_Escritorio: the desktop viewer as the panels, dialogs and tests see it that only attach a
// document, open files, repaint, write a field, read a drag or call back from a list or a dialog.
// TVisor_Varnoxis is the one implementation; a unit that needs no more than this reads this
// header and gets it from the viewer's pointer with Escritorio_Visor (visor_fwd.h), so it does
// not rebuild with every change to the viewer's class.
#include "MotorVarno/elementos/undo.h"
#include "MotorVarno/tracks/intervalo_subtrack.h"
#include "MotorVarno/visor/visor_enlaces.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"

class IDC;
class IDC_Varnoxis;
class TCampos;
class TConfigManagerMain;
class TImagenIG;
class TMapa;
class TDatos_Varnoxis;
class TDifTemps;
class TEditTrack;
class TGadgetEscalaColorVariable;
class TMonitorProc;
class TPuntoCoord;
class TvclObject;
class vector2D;

class TVisor_Escritorio : public TVisor_Varnoxis_Comun, public TPropietarioUndo, public TEnlacesVisor {
 public:
  using TVisor_Varnoxis_Comun::TVisor_Varnoxis_Comun;

  // As the owner of the undo stack and as the root of the data tree (both bases ask).
  bool Verifica_Objeto(const TElementoGPS* e) const override = 0;
  bool Elimina_Objeto(TElementoGPS& e, bool flag) override = 0;
  int64_t Get_SubObjeto_Select() const override { return subobjeto_select; }
  void Set_SubObjeto_Select(int64_t n) override { subobjeto_select = n; }
  int64_t subobjeto_select = -1;  // the selected sub-object of the selected element

  // The options root; with crear it is built and read on first use.
  virtual TConfigManagerMain* GetConfigManagerMain(bool crear) = 0;
  // Attaches the document (SetDatosC) and, each only once per document, gives it the event
  // sink, the clipboard, this viewer as its viewer and the device list; the viewer owns the
  // undo stack when the stack has no owner yet.
  virtual void SetDatos(TDatos_Varnoxis* d) = 0;
  // One file into the document (visor_abrir.cpp has the rules); an empty name opens nothing.
  // Answers the first element opened, or null.
  virtual TElementoGPS* Abre_Archivo(const char* fichero, const TPointIG* punto, const char* opciones, bool zoom,
                                     int filtro) = 0;
  // A new empty editable vector map saved as fichero, over the view's screen in its
  // projection (no extent without a view), added to the map set; null on failure.
  virtual TMapa* Crea_Mapa_Vectorial(const TStringNomFitx& fichero) = 0;
  // The full paint: suspended fill, or fixed elements (through the base image in 2D) and
  // overlay; it stamps the end of the paint for the repaint gate.
  virtual void Pinta(bool) = 0;
  virtual void InvalidateAll(TTipoInvalidate* inv) = 0;
  void InvalidateAll() { InvalidateAll(nullptr); }
  using TVisor_Varnoxis_Comun::Invalidate;
  void Invalidate() {
    repintados++;
    Invalidate(nullptr);
  }
  // The view scale as a fraction.
  virtual double GetEscalaPorcent() { return GetEscalaPorcent_Comun(); }
  // The entry of every command the main window does not take: on the selected element.
  virtual bool Ejecuta_Comanda_ObjD(TComandasVarnoxis c, const char* param, bool forzar) = 0;
  // Writes a field value with undo and unit handling (visor_varnoxis_campos.cpp); a refused
  // value leaves everything as it was and answers false.
  virtual bool Modifica_Campo_Global3(TElementoGPS& e, TEnumCampo campo, TValCampo& valor) = 0;
  // The element a drag from a control carries, null when none or stale. The control layer
  // binds the reading of its controls (TEnlacesVisor::Enlaza_Lee_Control_Drag).
  virtual TElementoGPS* LeeElementoDrag_VCL(TvclObject* origen) = 0;
  // The source turned into the wanted kind for the target: a new element in resultado (owned
  // by the caller), or written into the target itself (resultado stays null). False when
  // nothing was converted.
  virtual bool Convierte_Objeto(TElementoGPS* origen, TElementoGPS* destino, TTipoObjetoGPS tipo,
                                TElementoGPS** resultado) = 0;

  // What the lists, the toolbar and the dialogs call back (their rules are in the viewer's
  // units): a list window, the favourites bar, a batch of files, the road alternatives
  // window's choices, the map-download dialog's download, the lists' commands on the
  // multiple selection and their track join, the magnifier's picture and the nearby search.
  virtual bool Muestra_Lista(TElementoGPS* e, TCampos* campos, const char* texto, int a, int b) = 0;
  virtual void Actu_Favoritos(bool b) = 0;
  virtual TElementoGPS* Abre_Archivos(const Vector<TStringNomFitx>& ficheros, const TPointIG* punto, bool zoom,
                                      int filtro, const char* opciones) = 0;
  virtual void EvClickAlterntiva(int n) = 0;
  virtual void EvSelectAlternativa(int index) = 0;
  virtual bool Descarga_Zona_Internet(int tipo, const TRectCoord& rect, double metros_pixel, DString& fichero) = 0;
  DString nom_mapa_descargando;  // the map being downloaded, as the dialog names it
  virtual bool Ejecuta_Comanda_MultpObj(TComandasVarnoxis c, bool flag, const char* param) = 0;
  virtual bool Une__Tracks(VectorP<TVolGPS>& tracks) = 0;
  virtual bool Crea_Vista_Lupa(const TPointIG& p, const TRectIG& r, IDC& dc, bool pixels, int factor) = 0;
  virtual void Click_Comand_Popup_Vistas_Buscar(TComandasVarnoxis c, const char* param) = 0;

  // The options text of a conversion: "/lat1=", "/lat2=", "/lon1=", "/lon2=" (decimal degrees,
  // each up to the next blank) make the rectangle only when all four are given; a zero is a
  // value like any other. "/CopyAllLayers=" not 0 shows every layer, "/version=" the file
  // version (0: the writer's default).
  struct TOpcionesConversion {
    bool con_rectangulo = false;
    double lat1 = 0, lat2 = 0, lon1 = 0, lon2 = 0;
    bool todas_capas = false;
    int version = 0;
  };

  // The overview window's picture and its view; owned by the viewer, made on first use.
  TImagenIG* imagen_miniatura = nullptr;
  IDC_Varnoxis* idc_miniatura = nullptr;
  int avisos_modificados = 0;  // notices received
  int repintados = 0;          // repaint requests received from the document
  void* destino_gl = nullptr;  // the panel's OpenGL target, set before each 3D paint
  TIntervalSubtrack intervalo_subtrack;  // shared by all tracks

  // The paint's state and counters (visor_pintar.cpp), which the tests and the overview read.
  bool pintura_suspendida = false;  // a full paint only fills the background meanwhile
  // Fixed elements drawn since the viewer was made (a frame that only puts the base image
  // back draws none).
  int pintados_fijos = 0;
  int pintados_encima = 0;  // overlays drawn
  // The fixed elements are drawn for the miniature's overview.
  bool pasada_miniatura = false;
  // Only maps and reliefs are drawn, and the overlay keeps to the edited polylines.
  bool solo_mapas = false;
  bool creando_imagen_total = false;  // the total image's slow process runs
  // Offsets of the view centre in pixels (left, top, right, bottom).
  int margenes[4] = {0, 0, 0, 0};
  void* status_bar = nullptr;  // the main window's status bar
  // Puts a text into an item of the status bar (the window layer binds it).
  void (*fn_SetStatusBarText)(void* bar, int item, const char* texto) = nullptr;
  // The state of the edits, the route alternatives and the device copies.
  TEditTrack* editor_track = nullptr;  // owned, made on first track drawing
  // The road alternative chosen in the alternatives window, -1 none.
  int alternativa_elegida = -1;
  TGadgetEscalaColorVariable* gadget_escala = nullptr;  // owned, made on first need
  TElementoGPS* dispositivo_destino = nullptr;  // the device of the last copy, not owned
  // Dialogs and windows the window layer binds (unbound: cancelled, or nothing shown).
  // The print window (the window layer binds it): made on first use, given the proposed
  // scale denominator (0 or less: none), the orientation and the several-pages flag, shown.
  void (*fn_Prepara_Imprimir)(void* ctx, double escala, bool orientacion, bool paginas) = nullptr;
  bool (*fn_Muestra_Image_Library)(void*) = nullptr;
  void (*fn_Set_Modo_Calibracion)(void*, bool, TMapa*, bool) = nullptr;
  void (*fn_Start_Web_Navigator)(void*, const char*, bool, const char*) = nullptr;
  bool (*fn_Abre_Script)(void*, const TStringNomFitx&, const char*, TMonitorProc*) = nullptr;
  // The coordinate dialog (the window layer binds it): title, the proposed coordinate (unset
  // when there is none) in and the chosen one out; false when cancelled. Unbound it cancels.
  bool (*fn_Dialogo_Coordenadas)(void* ctx, const char* titulo, TPuntoCoord& c) = nullptr;
  // The save-all dialog: the modified elements in, the ones to save out; false cancels.
  // Unbound, the document asks element by element.
  bool (*fn_Guardar_Todo)(void* ctx, VectorP<TElementoGPS>& lista, bool flag) = nullptr;
  // The compression ratio of an ECW or JP2 target; negative cancels. Unbound counts as
  // cancelled.
  float (*fn_Pregunta_Compresion)(void* ctx) = nullptr;
  // The offset dialog over a map's calibration shift (the window layer binds it): title in,
  // offset in and out; false when cancelled. Unbound it cancels.
  bool (*fn_Pregunta_Offset_Mapa)(void* ctx, vector2D& offset, const char* titulo) = nullptr;
  // The offset dialog of command 659 (the window layer binds it): horizontal offset x, y and
  // vertical offset in metres; false on cancel. sin_grid tells the dialog there is no grid.
  bool (*fn_Dialogo_Offset_Relieve)(void* ctx, const char* titulo, bool sin_grid, double& dx, double& dy,
                                    double& dz) = nullptr;
  // The track offset dialog: the values in and out; false when cancelled.
  bool (*fn_Offset_Track)(void* ctx, vector2D& d, float& dz, float& dz_baro, TDifTemps& dt, const char* titulo,
                          bool posicion, bool baro, bool tiempo, bool polar) = nullptr;

  // The hooks of the desktop hook table that these units set or call; the viewer's class
  // holds the rest. Each takes ctx_GUI first.
  void* ctx_GUI = nullptr;
  bool (*fn_Muestra_Propiedades)(void*, TElementoGPS*, bool, TEnumCampo, bool, const char*) = nullptr;
  bool (*fn_Muestra_Lista)(void*, TElementoGPS*, TCampos*, const char*, int, int) = nullptr;
  // The extended message box: the text, the caption and up to four button captions (null: no
  // button); answers the button pressed from 1, -1 when closed. Unbound: closed.
  int (*fn_MessageBoxEx)(void* ctx, const char* texto, const char* titulo, const char* b1, const char* b2,
                         const char* b3, const char* b4) = nullptr;
};
