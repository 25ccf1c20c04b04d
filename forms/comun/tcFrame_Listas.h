#pragma once
// The lists panel: the contents of one element as a table, one element a row and one data
// field a column (track points, route or file waypoints, roadbook points, segments, the loaded
// maps, tracks, routes and elevation models, or any element's children). The data object
// TFrameListasDatos holds the logic (rows, columns, sorting, reordering, selection, search,
// popup); the list frame with its buttons, element table and search bar lives in the toolkit
// layer above and is made through the maker that layer binds.
#include <cstdint>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/elementos/campos.h"
#include "forms/comun/frame_flotante.h"
#include "forms/comun/property_table_2d.h"

class IDC;
class TElementoGPS;
class TVectorComandas;
class TVisor_Varnoxis;
class TstringConfig;
class TFrameListasDatos;
class TCFrame_Listas;
class TStringNomFitx;

// The list frame as the data object and the panel see it.
class TFrame_Listas_Base {
 public:
  virtual ~TFrame_Listas_Base() = default;
  virtual wxWindow* Ventana() = 0;
  // Repaints the element table.
  virtual void Invalidate2() = 0;
  // Shows the search bar in place of the button bar (false: the button bar again).
  virtual void Muestra_Buscar(bool mostrar, const DString& titulo, const std::vector<DString>& columnas) = 0;
  // Shows or hides the up and down buttons.
  virtual void Muestra_Botones_Orden(bool mostrar) = 0;
  // Edits a field list with the field selection dialog; true on OK.
  virtual bool Selecciona_Campos(TCampos& actual, const TCampos& disponibles) = 0;
  virtual void Muestra_Menu(TVectorComandas& menu, const TPointIG& p) = 0;
  // Opens the in-place editor over a cell for the element's field.
  virtual void Edita_Celda(const TRectIG& r, TElementoGPS* e, TEnumCampo campo) = 0;
  virtual bool Editor_Activo() = 0;
  virtual void SetFocus() = 0;
  // The panel is going: no event reaches it any more.
  virtual void Suelta_Panel() = 0;

  // --- lists frame: title, button column and item count after the list changed; the skin's
  // panel colour
  virtual void Actu_Marco() {}
  virtual void Actu_Paneles_Nocturno() {}
};

typedef TFrame_Listas_Base* (*TFnCrea_Frame_Listas)(wxWindow* padre, TCFrame_Listas* panel);
void Enlaza_Crea_Frame_Listas(TFnCrea_Frame_Listas f);

class TFrameListasDatos {
 public:
  TFrameListasDatos();

  // List types of tracks of their own: roadbook points and segments.
  static const int kTipoRoadbook = 4;
  static const int kTipoTramos = 5;

  void Init(TElementoGPS* fuente, int modo, TVisor_Varnoxis* visor);
  // The list type an element's list gets: its kind, or roadbook or segments for a track.
  static int Tipo_Lista(const TElementoGPS* fuente, int modo);
  int Calc_hItems() const;
  bool PuedeSeleccionarCampos() const;
  void GetTitle(DString& titulo);
  void CalculaCampos();
  void Init_Header();
  bool Seleccionar_Campos();
  TstringConfig* GetStringConfigCampos();
  void GuardaCamposHeader();
  void Rellena_Lista(VectorP<TElementoGPS>& lista);
  void Reordena_Items(TElementoGPS* e = nullptr);
  bool Click_Reordena_Items(int columna);
  void OnModificadoOrden(int i, int j);
  void BotSubirClick();
  void BotBajarClick();
  void Invierte(int i, int j);

  void Set_Seleccionado(TElementoGPS* e);
  void Set_Seleccionado2(TElementoGPS* e) { Set_Seleccionado(e); }
  void SetSelIndex(int fila);
  void Actu_Lista(TElementoGPS* e);
  void Actu_ListaN(int fila);
  void GetSelects(VectorP<TElementoGPS>& lista);
  int GetSelItem() const;
  int Fila(const TElementoGPS* e) const;

  void Retorna_Val_Campo_XY(int fila, int columna, int& contador, TValCampo& v);
  bool Pinta_Celda(IDC& dc, const TRectIG& r, TElementoGPS* e, TEnumCampo campo);

  void Click_Command_EditPol_Buscar_DBF();
  void BuscarTexto(const DString& texto, int& numero, int& encontrado, bool filtrar, long long columnas);
  void BuscarSiguiente(int paso, int& n);
  void BuscarCerrar();
  static void onTextoModif(void* datos, const DString& texto, int& numero, int& encontrado, bool filtrar,
                           long long columnas);
  static void onBuscarSiguiente(void* datos, int paso, int& n);
  static void onBuscarCerrar(void* datos);

  bool Carga_Menu_Popup(TVectorComandas& menu, bool fuera_filas, int seleccionados);
  void Invalidate2();

  TPropertyTable2D_QRB tabla;
  TElementoGPS* fuente = nullptr;  // not owned
  TVisor_Varnoxis* visor = nullptr;
  int tipo = -1;
  TCampos* campos_dados = nullptr;  // not owned
  TCampos campos;
  VectorP<TElementoGPS> filas{1000, 1000, false};
  bool ordenable_header = false;
  bool quiere_orden_header = false;
  bool quiere_botones = false;
  TEnumCampo campo_orden = -1;
  int direccion_orden = 1;
  TFrame_Listas_Base* frame = nullptr;
  bool solo_lectura = false;
  bool unidades_header = false;
  // Search state.
  DString texto_buscar;
  uint32_t mascara_columnas[2] = {0, 0};
  Vector<bool> coincide{0, 1000};
  bool buscar_abierto = false;

  // --- list commands: web export, column moves, roadbook entries, buttons by list type
  // Writes the list as an HTML table page; false with the error text.
  bool Exporta_a_Web(const TStringNomFitx& fichero, bool temporal, DString& error);
  // Asks for a page name and exports; a failure is shown in a message box.
  void ExportarWEB();
  // The column at desde goes to hasta (counted after taking it out); the order is stored.
  void ColumnMoved(int desde, int hasta);
  // Roadbook: the selected entry's comment and icons to the clipboard; true when copied.
  bool CopySelect_Roadbook();
  // Roadbook: deletes the comment and icons of the selected points, one undo entry each.
  // Answers how many were deleted.
  int EliminaSelect_Roadbook();
  // The button commands of a list type, in order; 1660 always last.
  static std::vector<int> Comandas_Botones(int tipo);
  // The elements of the selected rows, in selection order, to the viewer.
  void ActuSels_PropertyTable_to_Ppal();
  // The hint of a header cell: the field's hint and its unit in brackets; false elsewhere.
  bool Hint_Header(int columna, DString& texto);

  // --- pointer, wheel and keys of the element table
  // Header clicks sort from now on; the table's header flags follow the list's.
  void Activa_Reordenar_Header();
};

class TCFrame_Listas : public TFrameFlotante {
 public:
  TCFrame_Listas() = default;
  ~TCFrame_Listas() override;

  void Activa(TElementoGPS* fuente, int modo, TVisor_Varnoxis* visor, TCampos* campos);
  int GetETipo() const { return datos.tipo; }
  bool EsListadoCommand(int comanda) const;
  void Click_Command_EditPol_Buscar_DBF() { datos.Click_Command_EditPol_Buscar_DBF(); }

  void Construct() override;
  void GetTitle(DString& t) override;
  EPosFrames GetDefaultPos() override { return posFrameAbajo; }
  bool Ejecuta_Comanda(int comanda, const char* parametro) override;
  void Datos_Modificados(TElementoGPS*) override;
  void Set_Seleccionado(TElementoGPS* e, int64_t indice) override;
  wxWindow* GetFrame() override { return Form() ? Form()->Ventana() : nullptr; }
  void Pinta_2D(IDC& dc) override;
  void GetRecomendedSizes(int& ancho, int& alto) override {
    ancho = 0;
    alto = 200;
  }
  void Traduce_Todo() override { Datos_Modificados(nullptr); }
  bool ExecKeyDownUp(int tecla, bool abajo) override;
  void DoShowHint(DString& texto, const TPointIG& p);
  void SetFocus() {
    if (Form()) Form()->SetFocus();
  }

  bool OnContextMenu(const TPointIG& p) override;

  TFrame_Listas_Base* Form() const { return Ventana() ? frame : nullptr; }

  TFrame_Listas_Base* frame = nullptr;  // a child of the panel's window
  DString titulo;
  TFrameListasDatos datos;

  // --- list commands: what the lists run themselves; al_visor (the buttons) passes every
  // other command to the viewer. Answers whether it was handled.
  bool Ejecuta_Comanda_Lista(int comanda, const char* texto, bool al_visor);
  // Enter: the in-place editor on the focus cell of the single selected row, unless the
  // list is read-only.
  void Edita_Celda_Foco();
  // Properties of the selection (several waypoints of a file through one proxy).
  void Propiedades_Seleccion();
  // Appends the waypoints of a file the user picks to the list's waypoint file.
  void Importa_Waypoints();
  // Saves copies of the selected waypoints under a name and format the user picks.
  void Exporta_Waypoints_Seleccion();
  void Actu_Paneles_Nocturno() override {
    if (Form()) Form()->Actu_Paneles_Nocturno();
  }

  // --- pointer, wheel and keys of the element table (points in the paint box's coordinates)
  // What a move asks of the paint box: the cursor and whether a row drag starts.
  enum ECursorTabla { cursorNormal = 0, cursorBordeColumna = -4, cursorBordeFila = -5 };
  // Only the left button counts.
  void PaintBoxTablaMouseDown(const TPointIG& p, bool izquierdo, bool shift, bool ctrl);
  // Answers the cursor; arrastrar says the paint box should start dragging the pressed row.
  int PaintBoxTablaMouseMove(const TPointIG& p, bool izquierdo, bool& arrastrar);
  // Carries out what the release asks: a width, a sort, a column move, the field chooser.
  void PaintBoxTablaMouseUp(const TPointIG& p);
  void PaintBoxTablaMouseLeave();
  // One row a turn, as Up and Down; answers whether the list moved.
  bool FrameMouseWheel(int rotacion);
  // A context click: the row under it joins the selection; true when it hit no row.
  bool PreContextrMenu(const TPointIG& p);
  // The element a drag from the list carries: the single selected row's, else the
  // document's selection.
  TElementoGPS* Elemento_Arrastre();
};
