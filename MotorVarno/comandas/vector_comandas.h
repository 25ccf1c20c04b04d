#pragma once
// Command vectors: the menus, tool bars, key maps and pop-ups the user arranges, the twenty
// global ones, and their command files (".cxml" XML, the legacy binary ".kwz").
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

typedef int TComandasVarnoxis;
class TVectorComandas;
class TFicheroQRB;
class TItemXML;

// Mode of use of the program: 1 land, 0 air, 4 sea. It gives the letter of the desktop
// command files and their folder.
extern int TipoPrograma;
// Chooses the mode of use before the command files are read: TipoPrograma, the program title
// (`Titulo_Varno_GPS`), and the letter and folder of every desktop vector's file (the vectors
// are named when they are made).
void Cambia_Modo_Uso(int tipo);
// When set, the folder of the desktop command files in place of the mode's own.
extern DString dir_especial_botones;

// Developer mode for the items a command file marks as such (bound at start-up; unbound,
// those items are left out).
void Enlaza_Modo_Desarrollador_Comandas(bool (*f)());

struct TItemComanda {
  TItemComanda() = default;
  explicit TItemComanda(TComandasVarnoxis c) : comanda(c) {}
  virtual ~TItemComanda();
  TItemComanda(const TItemComanda&) = delete;
  // Copies everything a file keeps, submenus as copies of their own; inverso and marcado
  // stay as they were.
  TItemComanda& operator=(const TItemComanda& o);
  // Same command and same parameter.
  bool operator==(const TItemComanda& o) const;

  // The item's own name, or the command's display text.
  DString Nombre() const;

  // One "Item" element; proto and adv give its developer and advanced-level marks. nivel is
  // the submenu depth of the item.
  bool Lee_XML(TItemXML& nodo, DString& error, bool& proto, int& adv, int nivel = 0);
  void Guarda_XML(TItemXML& nodo) const;
  // Legacy layout; the file's Version holds the format number of the file.
  bool Lee_kwz(TFicheroQRB& f, DString& error, int nivel = 0);
  void Guarda_kwz(TFicheroQRB& f) const;

  int comanda = -1;
  int tecla = 0;  // shortcut key code, 0 none
  DString nombre;
  DString parametro;
  bool por_defecto = false;
  int version = 0;
  TVectorComandas* submenu = nullptr;  // owned; the item is a submenu title when set
  DString icono;
  DString vista;  // kept as read and written back
  bool inverso = false;
  bool marcado = false;
};

// A menu: commands by number (10 is the separator), submenus adopted whole. The last item
// added as default is the menu's default action.
class TVectorComandas : public VectorP<TItemComanda> {
 public:
  static const int SEPARADOR = 10;
  // Deeper submenus make a file unreadable: a damaged or hostile file must not exhaust the
  // stack.
  static const int MaxNivelesSubmenu = 16;
  static const int MaxItems = 1000;

  TVectorComandas() : VectorP<TItemComanda>(10, 10, true) {}
  // A vector with its command file; desktop names (objetivo 0) get the letter of the mode.
  TVectorComandas(const char* fichero, int objetivo);
  TVectorComandas(const TVectorComandas&) = delete;
  // Copies the vector's own fields and appends copies of the other's items.
  TVectorComandas& operator=(const TVectorComandas& o);

  void Anyade_Comanda(int comanda, const char* nombre = nullptr, const char* parametro = nullptr);
  // pos -1 appends; otherwise the item goes in front of item pos (past the end, the slots
  // between stay empty). Answers its index.
  int Anyade_Comanda(TComandasVarnoxis comanda, bool por_defecto, const char* nombre, const char* parametro,
                     const char* icono, int pos, bool marcado);
  // Takes the items of submenu (left empty) under a title.
  void Anyade_Popup(const char* titulo, TVectorComandas& submenu, TComandasVarnoxis comanda = -1);
  // Appends a plain item unless one with the command is there.
  void Anyade_Comanda_norep(TComandasVarnoxis comanda);
  // A block of commands moved to the end behind a separator, unless all are there already.
  bool Anyade_Cjto_Comandas(const TVectorComandas& cjto);
  // Appends a copy of every item of the other vector.
  void Anyade_Vector_Copia(const TVectorComandas& otro);
  // Replaces the items with the other's commands, names, parameters, keys and defaults.
  void Asigna(const TVectorComandas& otro);
  // Index of the default action, -1 none.
  int Defecto() const;
  int GetComandaDefault() const;
  // Index of the first item with the command, -1 none; Contiene also looks into submenus.
  int Busca(int comanda) const;
  int Busca(const TItemComanda& item) const;
  bool Contiene(int comanda) const;
  // Shortcut of the item with the command and parameter, 0 none.
  int Busca_Tecla_Comm(TComandasVarnoxis comanda, const char* parametro) const;
  // Deletes the last item with the command.
  bool Elimina_Comanda(TComandasVarnoxis comanda);
  bool TieneSubItems() const;
  // The submenu under a title, null when none.
  TVectorComandas* Submenu(const char* titulo) const;
  // The fixed polyline-editing bar.
  void Set_EditPolilinea();
  // Key-map checks: every map and key is accepted.
  bool Verifica_Teclas_Ok(DString& error);
  bool Valida_Tecla_Rapida(int tecla);

  // XML form: root "Menu", one "Item" per entry, a submenu as a "Submenu" child of its item.
  // tipo 0 writes a document of its own (declaration and version); any other writes the bare
  // "Menu" element, for a menu kept inside another file.
  bool Lee_Vector_XML(TFicheroQRB& f, DString& error);
  bool Lee_Vector_XML(TItemXML& nodo, DString& error, int nivel = 0);
  bool Guarda_Vector_XML(TFicheroQRB& f, int tipo);
  void Guarda_Vector_XML(TItemXML& nodo) const;
  // Legacy binary form: count and items.
  bool Lee_Vector_kwz(TFicheroQRB& f, DString& error, int nivel = 0);
  void Guarda_Vector_kwz(TFicheroQRB& f) const;

  // --- command files
  // The vector from its files, trying the user's, the legacy, then the defaults.
  bool Lee(DString& error);
  // One file, in the form its extension names ("cxml" XML, any other legacy).
  bool Lee(const TStringNomFitx& fichero, DString& error);
  // Written under a temporary name first: a failed save keeps the old file.
  bool Guarda(const TStringNomFitx& fichero);
  bool GuardaXML();
  bool Guarda() { return GuardaXML(); }
  bool SaveAsDefault();
  // The vector from its default; the user's own files are set aside under ".bak".
  bool LoadDefault(DString& error);
  // Adds the commands of a newer default to a user's arrangement, then saves it.
  void Merge_With_New_Default();
  // One item alone, in a file of extension "qvn".
  bool GuardaElem_QVN(int index);
  // The name placed in the folder of its files (desktop: the folder of the mode).
  void Situa_En_Carpeta();

  // Name changes: "_D" and extension "cxml"; the mode letter when the name lacks it.
  static void SetNomDefault(TStringNomFitx& nombre);
  static void SetPostFixProduct(TStringNomFitx& nombre);
  // Deletes the legacy default (extension "qvd") of a name.
  static void DelOldDefault(TStringNomFitx& nombre);
  // The letter of the mode of use, 0 for a mode without one.
  static char Letra_Modo();

  TStringNomFitx NomFitx;  // the command file
  int objetivo = 0;        // 0 desktop, 1 handheld, 2 devices
  bool modificado = false;
  int version = 0;  // program version times 100 of the file it came from
};

// The global vectors, one per vector kind.
extern TVectorComandas CjtoComandas_Botones;
extern TVectorComandas CjtoComandas_Botones2D;
extern TVectorComandas CjtoComandas_Botones3D;
extern TVectorComandas CjtoComandas_Teclas;
extern TVectorComandas CjtoComandas_MovingMap;
extern TVectorComandas CjtoComandas_MenuPpal;
extern TVectorComandas CjtoComandas_PanelIzq;
extern TVectorComandas CjtoComandas_MenuPocket;
extern TVectorComandas CjtoComandas_BotonesPocket;
extern TVectorComandas CjtoComandas_BotonesPocket2;
extern TVectorComandas CjtoComandas_BotonesPocket3;
extern TVectorComandas CjtoComandas_MenuPocketDlg;
extern TVectorComandas CjtoComandas_TeclasPocket;
extern TVectorComandas CjtoComandas_EditPolilineas;
extern TVectorComandas CjtoComandas_PopupMap;
extern TVectorComandas CjtoComandas_PopupTrack;
extern TVectorComandas CjtoComandas_PopupWpt;
extern TVectorComandas* CjtoComandas_Menu_Quelby;
extern TVectorComandas* CjtoComandas_Botones_Quelby;
extern TVectorComandas* CjtoComandas_Teclas_Quelby;

// The global vector of a kind; null for kinds without one.
TVectorComandas* GetVectorComandas_porTipo(int tipo);
// The clean-up at exit: the desktop vectors emptied, the device vectors deleted.
void Libera_Vectores_Comandas();
