#pragma once
// File managers: under a list of loaded elements, the data tree shows the files of that kind
// in the user's folders, loaded or not. TManagerFilesMain is the root a list owns; the
// TManagerFiles below it are folders and files, built lazily by scanning and rebuilt when
// listed again more than 20 seconds later.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/carpetas_visitadas.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TManagerFiles;
class TManagerFilesMain;

// The folder and group nodes that were expanded in the data tree when they were destroyed
// (a rescan destroys them): the nodes made again for the same folder or group come back
// expanded. A key is the node's path, "|" and its display name.
class TListDirExpanded {
 public:
  // Keeps the node's key (once).
  static void Anyade(const TManagerFiles& nodo);
  // Whether the node's key is kept; a key answered is dropped.
  static bool IsDirExp(const TManagerFiles& nodo);

 private:
  static DString Clave(const TManagerFiles& nodo);
};

class TManagerFiles : public TElementoGPS {
 public:
  static const int TIPO = TIPO_OBJ_GESTOR_FICHEROS;
  enum { NODO_FICHERO = 0, NODO_LISTA_CARPETAS = 1, NODO_CARPETA = 2, NODO_GRUPO_FECHAS = 3 };

  // Element flag of a folder or group node expanded in the data tree (and of a file node
  // that loaded its file).
  static const uint8_t FLAG_EXPANDIDO = 0x08;

  // raiz may be null (a node the element factory makes): such a node lists nothing.
  TManagerFiles(TManagerFilesMain* raiz, TElementoGPS* padre);
  ~TManagerFiles() override;

  // A node's name is its own file or folder: it is the persistent element of itself.
  bool IsFile() const override { return true; }
  bool PermisoBorrarArchivo() override;
  void Nom__Elemento(DString& texto) override { texto = nombre_mostrado; }
  void Vacia() override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Visible_Modificable() override;
  // Loads the file into the document, or unloads the element loaded from it.
  bool Load() override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  int Dragable(int, int) const override { return tipo_nodo == NODO_FICHERO ? 1 : 0; }
  // Folders and the root take file-manager nodes and elements of the root's kind.
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override;
  // A drop goes to the list that owns the root.
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  // A new node of this root under this node.
  virtual TManagerFiles* newSubItem();
  // Scans once: a list of folders ("," or ";") or a folder; files and groups scan nothing.
  void Scan();
  // Sets the path to folders and scans them.
  void ScanDataTree(const char* carpetas);
  void ClearScan();
  // Lists the children (rescanning when the scan is older than 20 s); folders are listed
  // flat into the same list unless como_hijos. Answers the list's count.
  int ObtenHijos_MF(VectorP<TElementoGPS>& lista, bool como_hijos);
  // A child for an element that exists only in memory.
  void AnyadeItemElem(TElementoGPS& e);
  // Moves the children whose names begin with a date into groups: years (depth 0), then
  // months and days while a group holds more than 10.
  void AgrupaPorFechas(int profundidad);
  // The year (characters 1-4, 1900 to 2100), month (6-7) or day (9-10) a name begins with;
  // -1 when there is none.
  static int GetLevelFechaValue(const char* nombre, int profundidad);

  DString nombre_mostrado;
  int tipo_nodo = NODO_FICHERO;
  VectorP<TManagerFiles> hijos{50, 50, true};
  TElementoGPS* elemento = nullptr;  // the loaded element of this file, not owned
  bool filtro = false;  // the node's own flag; on a root, kinds use it to narrow what is shown
  bool elemento_en_memoria = false;
  int tipo_fichero = -1;
  int icono = -1;
  TManagerFilesMain* raiz;
  bool escaneado = false;
  TTempsUTC hora_escaneo;
  int valor_grupo = 0;         // year, month or day of a date group
  int profundidad_grupo = -1;  // 0 year, 1 month, 2 day; -1 not a group

 protected:
  void ScanFolder(const DString& carpetas);

 private:
  // visitadas: the folders a flat listing has entered, so a link back to one of them is
  // not entered again.
  int ObtenHijos_MF(VectorP<TElementoGPS>& lista, bool como_hijos, TCarpetasVisitadas& visitadas);
};

class TManagerFilesMain : public TManagerFiles {
 public:
  TManagerFilesMain(TElementoGPS* padre, TTipoObjetoGPS tipo);

  // Whether a child may be listed; here every one.
  virtual bool ValidateFile(const TStringNomFitx& fichero) { return true; }
  // The element to insert for a node made for an element in memory; none here.
  virtual TElementoGPS* DownloadElem(TElementoGPS* e, bool& cancelado) {
    cancelado = false;
    return nullptr;
  }
  // The context menu of a node: open (the default), and unless restricted the other
  // actions and the send-to submenu on files, the folder actions on every node.
  virtual bool SetMenuPopup2(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n,
                             TManagerFiles& nodo);
  // The element kind a file of that name holds, by its extension; an interchange file
  // (GPX, KML, KMZ) is of the root's kind when it holds such elements. -1 none.
  int Tipo_Fichero(const TStringNomFitx& fichero) const;

  int tipo_elementos;
  int tipo_secundario = -1;
  bool oculta_duplicados = true;  // the filter: loaded or already listed files are not shown
  DString texto;
  bool visible = true;
  bool restringido = false;
  bool acepta_drag = true;
  bool escaneado2 = false;
};
