#pragma once
// TElementoGPS: the base of every object the user loads, shows, selects, edits or saves.
// It keeps the name, kind, lock counters, flag byte and parent; every operation of the
// viewer, data tree, property sheet, lists, undo and file service has a default here, so a
// kind overrides only what it supports.
#include <atomic>
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/unidades/unidades.h"

class IDC;
class IDCcoord;
class TColorIG;
class TContenedor;
class TDibIGyMask;
class TDifTemps;
class TFicheroStreamElementoGPS;
class TMonitorProc;
class TProyeccion;
class TPuntoCoord;
class TAltServer;
class TVectorComandas;
class TTElementoGPS_Sels;
class TeModifiqueParam;
class vector2D;
struct TParamsSubTDib;
struct TPointIG;
struct TRectIG;

// Kind codes (one byte in the element; -1 is kept as 255).
enum TTipoObjetoGPS : int {
  TIPO_OBJ_NINGUNO = -1,
  TIPO_OBJ_TRACK = 0,
  TIPO_OBJ_RUTA = 1,
  TIPO_OBJ_BALIZA = 2,
  TIPO_OBJ_BALIZAS = 3,
  TIPO_OBJ_RELIEVE = 6,
  TIPO_OBJ_POLILINEA = 7,
  TIPO_OBJ_MAPA = 8,
  TIPO_OBJ_CJTO_POLILINEAS = 9,
  TIPO_OBJ_ZONA_MAPA = 10,
  TIPO_OBJ_MOVIL = 12,
  TIPO_OBJ_POLAR = 13,
  TIPO_OBJ_LIBRO_VUELOS = 14,
  TIPO_OBJ_TRAMO_TRACK = 17,
  TIPO_OBJ_CAPA_POLILINEAS = 18,
  TIPO_OBJ_MAPA_VECTORIAL = 20,
  TIPO_OBJ_ENTRADA_CATALOGO = 21,
  TIPO_OBJ_SIMULADOR_3D = 22,
  TIPO_OBJ_DEM = 23,
  TIPO_OBJ_VISOR = 24,
  TIPO_OBJ_LISTA_MAPAS = 25,
  TIPO_OBJ_LISTA_TRACKS = 26,
  TIPO_OBJ_LISTA_BALIZAS = 27,
  TIPO_OBJ_LISTA_RUTAS = 28,
  TIPO_OBJ_LISTA_RELIEVES = 29,
  TIPO_OBJ_CONTROL_FLOTA = 30,
  TIPO_OBJ_CAPAS_POLILINEAS = 31,
  TIPO_OBJ_SHAPE_DBF = 32,
  TIPO_OBJ_PUNTO_TRACK = 33,
  TIPO_OBJ_CJTO_FOTOS = 34,
  TIPO_OBJ_FOTOS = 35,
  TIPO_OBJ_FOTO = 36,
  TIPO_OBJ_LIBRO_PERIODO = 40,
  TIPO_OBJ_LIBRO_VUELO = 41,
  TIPO_OBJ_LISTA_DISPOSITIVOS = 42,
  TIPO_OBJ_DISPOSITIVO = 43,
  TIPO_OBJ_ESQUEMA_IMPORTACION = 47,
  TIPO_OBJ_ADJUNTOS = 48,
  TIPO_OBJ_BIBLIOTECA_IMAGENES = 50,
  TIPO_OBJ_MULTIPLE = 51,
  TIPO_OBJ_GESTOR_FICHEROS = 53,
  TIPO_OBJ_TESELA = 54,
  TIPO_OBJ_GESTOR_COORDENADAS = 56,
  TIPO_OBJ_GESTOR_ADJUNTOS = 57,
  TIPO_OBJ_CONJUNTO = 59,
  TIPO_OBJ_GEOCODIGO = 60,
};

// Flag byte. 0x02, 0x08, 0x40 and 0x80 belong to the kinds.
enum : uint8_t {
  FLAG_ELEM_GUARDAR_COMO = 0x01,  // no file of its own format yet: saving asks for a name
  FLAG_ELEM_VISIBLE = 0x04,
  FLAG_ELEM_SOLO_LECTURA = 0x10,
  FLAG_ELEM_MODIFICADO = 0x20,
};

// Filter of a child listing; the option bytes mean what the listing kind says.
struct TObtenHijosParams {
  bool opcion[5] = {false, false, false, false, false};
  int32_t tipo = -1;  // wanted kind, -1 every kind
};

// Where a child goes: position (-1 the end), a flag some containers refuse, a third value.
struct TPosInsertaHijo {
  int32_t pos = -1;
  bool rechazable = false;
  int32_t extra = 0;
};

// Bits of the context-menu variant the viewer asks for; each kind reads the bits it knows.
enum EFlagsContextMenuElemGPS : int { CMENU_NINGUNO = 0 };

// A geographic rectangle together with the projection it is measured in (not owned).
struct TRectCoordProy {
  TRectCoord rect;
  TProyeccion* proyeccion = nullptr;
};

class TElementoGPS {
 public:
  TElementoGPS(int tipo, TElementoGPS* padre);
  virtual ~TElementoGPS();  // 0, 1
  TElementoGPS(const TElementoGPS&) = delete;
  TElementoGPS& operator=(const TElementoGPS&) = delete;

  int Tipo() const { return tipo; }
  TElementoGPS* Padre() const { return padre; }
  void Set_Padre(TElementoGPS* p) { padre = p; }

  virtual TElementoGPS* GetPersistentElem();                                             // 2
  virtual bool IsFile() const { return false; }                                          // 3
  virtual bool PermisoBorrarArchivo() { return false; }                                  // 4
  virtual void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) {}
  virtual void Hint_Elemento(DString& texto, long long subobjeto, TPuntoCoord* punto,
                             long long extra);                                           // 6
  virtual void Nom__Elemento(DString& texto);                                            // 7
  virtual TContenedor* GetContenedor(int n) { return nullptr; }                          // 8
  virtual TContenedor* CreateContenedor() { return nullptr; }                            // 9
  virtual void Vacia();                                                                  // 10
  virtual bool GravateI(DString& error, TMonitorProc* monitor);                          // 11
  virtual bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                           const char* formato);                                         // 12
  virtual bool Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);  // 13
  virtual bool LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                     bool flag, const char* formato);                                    // 14
  virtual bool GravaStream(TFicheroStreamElementoGPS& f) { return false; }               // 15
  virtual bool LeeStream(TFicheroStreamElementoGPS& f) { return false; }                 // 16
  virtual bool Es_Vacio() const { return false; }                                        // 17
  virtual bool Valida(DString& error) { return true; }                                   // 18
  virtual TStringNomFitx Get_Nom_Guardar_Como() const { return nombre; }                 // 19
  virtual void Cambia_Datums_Todo(int desde, int hasta) {}                               // 20
  virtual bool Retorna_Val_Campo_Global1(TEnumCampo campo, TValCampo& v, bool crudo,
                                         bool con_unidad);                               // 21
  virtual bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v,
                                         TParamsRetValCampo& p);                         // 22
  virtual bool Retorna_Val_Campo_Punto(TEnumCampo campo, int punto, TValCampo& v,
                                       TParamsRetValCampo& p) {
    return false;
  }                                                                                      // 23
  virtual TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo campo) { return nullptr; }  // 24
  virtual bool PropsGotoParentOk() { return false; }                                     // 25
  virtual bool Incre_Extremos(TRectCoord& r) { return false; }                           // 26
  virtual bool Incre_Extremos2(TRectCoordProy& r) { return Incre_Extremos(r.rect); }     // 27
  virtual float GetScaleMPixZooms() const { return -1; }                                 // 28
  virtual int Indice_Subobjeto(const TElementoGPS* e) const { return -1; }               // 29
  virtual TElementoGPS* GetSubObjeto(int n) { return nullptr; }                          // 30
  virtual bool Clonate(TTipoObjetoGPS tipo, void* destino) const { return false; }       // 31
  // -1: the kind has no child list.
  virtual int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
    return -1;
  }                                                                                      // 32
  virtual TElementoGPS* ObtenHijoSelect() { return nullptr; }                            // 33
  virtual bool TieneHijos() const { return false; }                                      // 34
  virtual bool GetIcon(int& icono, TStringNomFitx& fichero);                             // 35
  virtual bool NombreElemNatural() const { return true; }                                // 36
  virtual bool RequierePreguntarProy(const TStringNomFitx& f) const { return false; }    // 37
  virtual void Obten_Campos_Props(TCampos& campos) {}                                    // 38
  virtual void Obten_Campos_Listas(TCampos& campos) { Obten_Campos_Props(campos); }      // 39
  virtual bool Campo_Global_Editable(TEnumCampo campo) const { return false; }           // 40
  virtual bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
    return false;
  }                                                                                      // 41
  virtual int Tipo_Firma() const { return 0; }                                           // 42
  virtual bool Cancela_Firma(int n) { return true; }                                     // 43
  virtual bool Desplaza_Orden_hijo(TElementoGPS* hijo, int d) { return false; }          // 44
  // The choice list of a field: colours, map scales around the element's own scale, and the
  // parent choice by default; false when the field has none.
  virtual bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista);  // 45
  // Whether Get_Lista_Campo yields a list (asked with no view).
  virtual bool Hay_Lista_Campo(TEnumCampo campo);                                        // 46
  // Whether a typed text may stand for the choices of the field's list.
  virtual bool Lista_Campo_Abierta(TEnumCampo) { return false; }
  virtual TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo campo);                          // 47
  // The command a command field runs and its parameter; -1 for none. A number, not a yes:
  // callers run what it answers.
  virtual int GetComandaCampo(TEnumCampo campo, DString& parametro) { return -1; }       // 48
  virtual bool Mantiene_Archivos_Abiertos(const TStringNomFitx& f) const { return false; }
  virtual bool HideElement() { return false; }                                           // 50
  virtual bool Visible_Modificable() { return false; }                                   // 51
  virtual void Visible_Modificado() {}                                                   // 52
  virtual void Modifica_Visible(bool v);                                                 // 53
  virtual bool IsVisible() { return (flags & FLAG_ELEM_VISIBLE) != 0; }                  // 54
  virtual bool Load_Modificable() { return Visible_Modificable(); }                      // 55
  virtual bool Load();                                                                   // 56
  virtual bool UnLoad();                                                                 // 57
  virtual void Set_Default_New_Name() {}                                                 // 58
  virtual bool Busca_Elemento_GPS(const TElementoGPS& e) const { return false; }         // 59
  virtual bool SaveElement(TElementoGPS* e);                                             // 60
  virtual bool DeleteElement(TElementoGPS* e, int modo);                                 // 61
  virtual bool LoadElement(TStringNomFitx& f) { return false; }                          // 62
  virtual TElementoGPS* Busca_Elemento_GPS_nom(const TStringNomFitx& f) { return nullptr; }
  virtual bool IsReadOnlyElement(const TElementoGPS* e) const;                           // 64
  virtual bool Punto_Interior(const TPuntoCoord& p, float radio) { return false; }       // 65
  virtual bool Busca_Objetos_en(const TPuntoCoord& p, float radio,
                                VectorP<TElementoGPS>& encontrados);                     // 66
  virtual int Numero() const { return 0; }                                               // 67
  virtual TElementoGPS* ElemN(int n) { return nullptr; }                                 // 68
  virtual bool CopyObjectToDevice(TElementoGPS& e, TElementoGPS& dispositivo) { return false; }
  virtual void Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros,
                                    Vector<TStringNomFitx>& otros);                      // 70
  // Secret fields never reach the undo stack.
  // What a change of the field records for undo: 0 nothing, 1 the field, 2 the element, 3 its parent.
  virtual int PuedeEmpilarPropUndo(TEnumCampo campo) { return Es_Campo_Secreto(campo) ? 0 : 1; }  // 71
  virtual void TeModifique(TeModifiqueParam* param = nullptr);                           // 72
  virtual bool Modificado() const { return (flags & FLAG_ELEM_MODIFICADO) != 0; }        // 73
  virtual void TeGuarde();                                                               // 74
  virtual void Deselecciona() {}                                                         // 75
  virtual int Dragable(int x, int y) const { return 0; }                                 // 76
  virtual bool Aceptas_Drag(TElementoGPS& e, bool flag) { return false; }                // 77
  virtual void Desplaza_a(TPuntoCoord& p, int n) {}                                      // 78
  virtual bool Desplaza_Todo(const vector2D& d, float a, float b, const TDifTemps& t) {
    return false;
  }                                                                                      // 79
  virtual void Pinta_Drag(IDCcoord& dc, const TPointIG& p, int a, int b) {}              // 80
  virtual bool Click_Edit(TPuntoCoord& p, long long& subobjeto, TElementoGPS* e, DString& error,
                          unsigned short n);                                             // 81
  virtual bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) {
    return false;
  }                                                                                      // 82
  virtual bool Saca_Hijo(TElementoGPS& hijo) { return false; }                           // 83
  virtual bool Localiza_SubObjeto(const TPointIG& p, IDCcoord& dc, int& n) { return false; }
  virtual bool Elimina_SubObjeto(int n) { return false; }                                // 85
  virtual int Tipo_Obj_Hijo() const { return -1; }                                       // 86
  // Bit 0x08: the element may be deleted.
  virtual int PuedeCopiarCortarPegarBorrar() { return 0; }                               // 87
  virtual bool PuedePredeterminar() const { return false; }                              // 88
  virtual void Predeterminar() {}                                                        // 89
  virtual bool LeeImagen(bool flag, DString& error, TMonitorProc* monitor, const char* texto) {
    return true;
  }                                                                                      // 90
  virtual bool GetProyeccion(TProyeccion& p) { return false; }                           // 91
  virtual TPuntoCoord* CoordPtr(int n) { return nullptr; }                               // 92
  virtual float Rumbo(int n) { return -1; }                                              // 93
  virtual bool GetCoordsView(int n, TPuntoCoord& p, float& a, bool& b, float& c, int& d, int e,
                             float& f) {
    return false;
  }                                                                                      // 94
  virtual void SetViewedPos(const TPuntoCoord& p) {}                                     // 95
  virtual bool GetCoordProximityCenter(TPuntoCoord& p);                                  // 96
  virtual bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) {
    return false;
  }                                                                                      // 97
  virtual bool Color_Campo_en_Lista(TEnumCampo campo, TColorIG& texto, TColorIG& fondo) {
    return false;
  }                                                                                      // 98
  virtual TElementoGPS* CreaElementoToCopy(const char* formato) { return nullptr; }      // 99
  virtual int BuscaPosHijo(const TElementoGPS* e) const { return -1; }                   // 100
  virtual DString GetPathIcons();                                                        // 101
  // Draws a picture value (colour, icon, 3D object, fill or line style, transparency) into a
  // property cell: c1 the background, c2 the text colour, v the value or null for the
  // element's own, con_texto whether the text goes beside the picture. True when the cell
  // was drawn whole and needs no text of the sheet.
  virtual bool PintaPropiedad(IDC& dc, const TRectIG& r, TColorIG& c1, TColorIG& c2,
                              TEnumCampo campo, TValCampo* v, bool con_texto);           // 102
  virtual bool HayPintaPropiedad(TEnumCampo campo);                                      // 103
  virtual bool PropiedadDeleteable(TEnumCampo campo) { return false; }                   // 104
  virtual bool BitsLoaded() { return true; }                                             // 105
  virtual bool OpenBits(DString& error, TMonitorProc* monitor, const char* texto) { return false; }
  virtual void CloseBits() {}                                                            // 107
  virtual void ApoyaSuelo(TAltServer& alturas, int* n) {}                                // 108
  // Appends "i/n", the element's place among its siblings; false without siblings.
  virtual bool Siguientes_Info(DString& texto, bool& anterior, bool& siguiente);  // 109
  virtual DString StrForComparations() const { return DString(nombre.c_str()); }         // 110
  virtual bool Asocia_Icono(const TDibIGyMask& icono, long long subobjeto, const TPuntoCoord& p) {
    return false;
  }                                                                                      // 111
  virtual bool IsActiveElem(const TElementoGPS& e) const { return false; }               // 112
  virtual bool GetTitulo(DString& titulo);                                               // 113
  virtual int MemoriaUsada() { return 0; }                                               // 114
  virtual void Modifica_Campo_Global(TEnumCampo campo, int n, const char* texto, double x) {}

  // The element itself when of that kind, else the nearest ancestor of it; null when none.
  TElementoGPS* GetPadreTipo(TTipoObjetoGPS tipo);
  TElementoGPS* GetMain();
  bool EsSoloLectura() const;

  // --- naming, ordering and siblings (elemento_gps_hermanos.cpp)
  // A numbered name from a pattern holding "%d", the first number whose file does not exist
  // yet; the numbers come from one program-wide counter. False, the name kept, without "%d"
  // or when 101 numbers in a row all name existing files.
  bool SetNewNameAutoNumeric(const TStringNomFitx& patron);
  // Sort list[primero..ultimo] in place (negative: the list's ends), by name ignoring case,
  // or visible ones first and then by name. Not stable.
  static void Ordena_Por_Nombre(VectorP<TElementoGPS>& lista, int primero, int ultimo);
  static void Ordena_Por_Visible_Nombre(VectorP<TElementoGPS>& lista, int primero, int ultimo);
  // The previous (-1) or next (1) sibling, wrapping around at both ends; null otherwise.
  TElementoGPS* Siguiente_Elem(int paso);
  // Moves the element to the end of another parent. When the new parent refuses it, it goes
  // back to the old one and the answer is false.
  bool ChangeParent(TElementoGPS& nuevo_padre);

  // The number as display text in the field's magnitude: the user's unit (kilometres for
  // long distances to a target, seconds or minutes for short durations) unless raw, the
  // decimals the magnitude and the size ask for, the unit name when asked.
  void Prepara_String_Campo(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p);
  static void Prepara_String_Campo_S(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p,
                                     TEnumTipoMagnitudes m);
  // One line "label: value unit  " per entry of the list (short labels: the abbreviations).
  void Obten_String_Campos(DString& texto, const TCampos& campos, bool cortas);

  TStringNomFitx nombre;  // for elements kept in a file, the full file name
  TElementoGPS* padre;  // not owned
  // Four bytes that end the element: a derived class packs its first member behind them.
  uint8_t tipo;
  uint8_t bloqueos_escritura = 0;  // write locks held
  uint8_t bloqueos_lectura = 0;    // read locks held
  // A save on a worker clears the modified marks while the window reads visibility: one atomic
  // byte, so neither loses the other's change.
  std::atomic<uint8_t> flags{0};

  // --- per-run ids (elemento_gps_id.cpp): a number that names the element in texts such as
  // menu arguments, never reused in the run and forgotten when the element dies, so that a
  // stale or edited text finds nothing instead of a freed address.
 public:
  uint32_t Id_Ejecucion();
  static TElementoGPS* Busca_Id_Ejecucion(uint32_t id);

 private:
  // The ids live in a table beside the elements (a track's points are elements too, and
  // few elements are ever named): the element forgets its own when it dies.
  static void Olvida_Id_Ejecucion(const TElementoGPS* e);
};

// Sorts elements by their raw value of a field (texts for magnitudes 0, 6, 18 and 19):
// direccion 1 ascending, -1 descending. Field 713 with a reference point sorts by the distance
// from it.
void Sort_VectorP_ElementosGPS(VectorP<TElementoGPS>& elementos, TEnumCampo campo, int direccion,
                               const TPuntoCoord* referencia);

// What the field texts take from the layers above, bound at start-up (nothing until then):
// the map-scale choices around a scale, an icon of the bitmap cache by file name, and the 2D
// icon of a 3D object file (null when it cannot be read).
typedef void (*TFuncListaEscalas)(IDCcoord* dc, VectorP<TValCampo>& lista, int& sel, double valor,
                                  bool inverso);
typedef TDibIGyMask* (*TFuncIconoCampo)(const char* fichero);
void Enlaza_Lista_Escalas_Campo(TFuncListaEscalas funcion);
void Enlaza_Icono_Campo(TFuncIconoCampo funcion);
void Enlaza_Icono_3D_Campo(TFuncIconoCampo funcion);

// Developer mode ("proto"), as the viewer answers it once it has bound its answer (it does
// at start-up and whenever the mode is set); off until then.
bool Modo_Desarrollador();
void Enlaza_Modo_Desarrollador(bool (*funcion)());
