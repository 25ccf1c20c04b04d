#pragma once
// TBalizas: the waypoint file (element kind 3) the user opens, edits and saves. Its own text
// format is WPT (balizas_wpt.cpp); OziExplorer and fs-WPT lists arrive through the WPT reader
// and GPX through the XML tree. The moving map asks it for the nearest waypoint ahead.
#include <cstdint>

#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/elementos/campos_baliza.h"

class IDC;
class TContenedor;
class TFicheroQRB;
class TFicheroStreamElementoGPS;
class TItemXML;
class TRectIG;
class TVectorComandas;

typedef int ETipoBalizas;

// The text with which a file read from OziExplorer refuses to be saved as WPT.
extern const char* const kErrorGuardarOzi;

// Attachments run from a menu only when they resolve inside the waypoint file's own folder
// (a shared file must not start programs elsewhere on the disk); links only over the web.
bool Adjunto_Abrible(const TStringNomFitx& adjunto, const TStringNomFitx& fichero_wpt,
                     TStringNomFitx& resuelto);
bool Enlace_Abrible(const char* enlace);

struct TDataPointPlugIn;
class TBalizas : public TBalizasBase {
 public:
  static const int TIPO = TIPO_OBJ_BALIZAS;
  // Proximity searches stop above this many waypoints.
  static const int MaxBalizasProximidad = 15000;

  explicit TBalizas(TElementoGPS* padre, ETipoBalizas tipo = 0);
  ~TBalizas() override;
  TBalizas(const TBalizas&) = delete;
  TBalizas& operator=(const TBalizas& o);

  // --- element operations
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) override {
    Pinta_(dc, false, sels);
  }
  // Draws the visible waypoints (only those with a symbol or a name when asked).
  void Pinta_(IDCcoord& dc, bool solo_con_nombre, TTElementoGPS_Sels* sels);
  TContenedor* GetContenedor(int) override { return adjuntos; }
  void Vacia() override;
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* formato) override;
  bool Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override;
  bool LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool cabecera,
             const char* opciones) override;
  // Stream kinds 1 (the WPT text) and 3 (GPX, read and written); others: false.
  bool GravaStream(TFicheroStreamElementoGPS& f) override;
  bool LeeStream(TFicheroStreamElementoGPS& f) override;
  TStringNomFitx Get_Nom_Guardar_Como() const override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo) override { return nullptr; }
  bool Clonate(TTipoObjetoGPS tipo, void* destino) const override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool NombreElemNatural() const override;
  bool RequierePreguntarProy(const TStringNomFitx& f) const override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool Visible_Modificable() override { return true; }
  bool UnLoad() override;
  void Set_Default_New_Name() override;
  void Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>& otros) override;
  void TeModifique(TeModifiqueParam* param = nullptr) override;
  bool Modificado() const override;
  int Dragable(int, int) const override { return 3; }
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override;
  bool Click_Edit(TPuntoCoord& p, long long& posicion, TElementoGPS* pulsado, DString& error,
                  unsigned short teclas) override;
  int PuedeCopiarCortarPegarBorrar() override { return 15; }
  // A waypoint with a default name at p, appended (symbol null: the configured route symbol);
  // the caller repaints.
  TBaliza* NuevaBalizaDefault(IDCcoord& dc, const TPuntoCoord& p, const char* simbolo);
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  DString GetPathIcons() override;
  bool Asocia_Icono(const TDibIGyMask& icono, long long subobjeto, const TPuntoCoord& p) override;
  int MemoriaUsada() override;

  // --- proximity
  // The waypoint nearest p that the traveller is heading to (heading in radians, below -0.5
  // none); distance gets its distance, negative when it lies behind. Null when none.
  TBaliza* Busca_Proximidad(const TPuntoCoord& p, float rumbo, float, float& distancia);
  void Ordena_Proximidad(const TPuntoCoord& p) { SortBy(713, 1, &p); }
  double Distancia_a_la_mas_Cercana(int i) const;
  void Calcula_Centro(TPuntoCoord& centro) const;
  // Radar folders (speed cameras) answer differently; the POI folders override these.
  virtual bool Es_Carpeta_Radar() const { return false; }
  virtual bool Capa_Radar_No_Pintable() const { return false; }

  // --- list services
  void Devora(TBalizas& otra);
  void Swap(TBalizas& otra) { TBalizasBase::Swap(otra); }
  bool Contiene(const TBaliza& w) const;
  bool Contiene(const VectorQ<TBaliza>& otras) const;
  bool Contiene(const TBalizas& otra) const { return Contiene(otra.balizas); }
  bool Contiene_Diferente(const TBaliza& w) const;
  void Crea_WPT_ParaEditProts(TBaliza& w) const;
  void Set_Nombre_Altura_Brauniger();
  bool VisibleNivZoom(float escala) const;
  void RefreshNivZoomGlobal();
  static bool ScanIfFileIsGeoCache(const TStringNomFitx& fichero);

  // --- menus and printing
  void Anyade_Submenu_OrderBy(TVectorComandas& menu);
  // Prints the list from waypoint `siguiente` on; true while waypoints remain.
  bool Imprime_Lista(IDC& dc, const TRectIG& pagina, int& siguiente);

  // --- WPT text
  bool Lee_WPT(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool cabecera);
  bool Lee_WPT(TFicheroQRB& f, DString& error, TMonitorProc* monitor, bool cabecera);
  bool Guarda_WPT(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  bool Guarda_WPT(TFicheroQRB& f, DString& error, TMonitorProc* monitor);
  bool Guarda_WPT_Ozi(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  bool Lee_Linea_Contenedor(const DString& linea);

  // --- other formats
  bool Lee_WPT_OZI(DString& primera, TFicheroQRB& f, DString& error, TMonitorProc* monitor);
  bool Lee_WPT_fs(DString& primera, TFicheroQRB& f, DString& error, TMonitorProc* monitor);
  bool Lee_GPX(TItemXML& raiz, const char* item, DString& error);
  bool Guarda_GPX(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  void EndReadGPX();
  // ---- other waypoint formats (begin)  (balizas_formatos.cpp)
  // Geocaching LOC: id as name, the name text as description, symbol "traditional cache".
  bool Lee_LOC(const TStringNomFitx& fichero, DString& error);
  // Block file; a cancelled monitor ends with "Stop", keeping the waypoints read so far.
  bool Lee_BWPT(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool);
  // Options go to the block writer ("/version=N").
  bool Guarda_BWPT(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* opciones);
  bool Guarda_BWPT(TFicheroQRB& f, DString& error, TMonitorProc* monitor, const char* opciones);
  // MapSource text export, read by the document's reader.
  bool Lee_TXT(const TStringNomFitx& fichero, DString& error);
  // ---- (end)
  // ---- Magellan files (begin)  (balizas_magellan.cpp)
  // PMGNWPL sentences, appended to the waypoints already here.
  bool Lee_UPT_Magellan(const TStringNomFitx& fichero, DString& error);
  // There is no reader for this format: always false.
  bool Lee_GS_Magellan(const TStringNomFitx& fichero, DString& error);
  // ---- (end)
  // ---- GPX and KML waypoints (begin)  (balizas_gpx.cpp)
  // GPX, KML or KMZ through the document's interchange reader: the waypoints of every
  // waypoint section of the file join this one (the flag is not used).
  bool Lee_GPX(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool);
  // A picture beside the file (same name, "bmp") becomes every waypoint's symbol.
  void Lee_Symbol_Global(const TStringNomFitx& fichero);
  // ---- (end)
  // ---- plug-in waypoints and vector exports (begin)  (balizas_plugin.cpp)
  // A file a format plug-in reads: its points through the loader, or WPT text read here.
  bool Lee_Wpts_PlugIn(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  // A new waypoint from a point a plug-in delivered; false when the point is not one.
  bool Anyade_Punto_PlugIn(const TDataPointPlugIn& punto);
  // DXF and DWG: a label and a cross per waypoint; SHP, E00 and DGN: a point per waypoint (SHP
  // with its DBF table of name, description, symbol and altitude). The drawing goes to the
  // drawing export the viewer binds.
  bool Guarda_Export_Vectorial(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  // ---- (end)

  ETipoBalizas tipo_balizas;
  bool origen_ozi = false;
  TElementoGPS* base_datos = nullptr;  // owned
  TContenedor* adjuntos = nullptr;      // owned
  TStringNomFitx* fichero_icono = nullptr;
  float zoom_visible = -1;
  DString texto1, texto2;
  int ultimo_proximidad = -1;
};

// Seconds the proximity searches took too long, counted over every file (the log gets one line
// per 20 slow searches).
int Busquedas_Proximidad_Lentas();
