#pragma once
// Data fields: the value an element reports for a field (TValCampo), the catalogue of the
// built-in field numbers (names, labels, magnitudes, units, icons, widths), the fields
// registered at run time with their IGC codes and L-record, and the field lists (TCampos)
// with their text form and the preset lists of every view.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/unidades/unidades.h"

typedef int TEnumCampo;
class TDibIGyMask;

// One field's value. Numbers travel in international units; the text is the display form.
class TValCampo {
 public:
  TValCampo() = default;
  TValCampo(double n, const char* t, TDibIGyMask* icono = nullptr)
      : icono(icono), numero(n), texto(t) {}

  double AsDouble() const { return numero; }
  int32_t AsInteger() const;

  // Sorts the list by text (selection sort: equal texts keep their order).
  static void OrdenaValCampo(VectorP<TValCampo>& lista);

  TDibIGyMask* icono = nullptr;  // not owned
  void* objeto = nullptr;        // related object, not owned
  int32_t tipo = 0;              // 1 real, 4 text, 16 integer, 0 not stated
  double numero = 0;
  DString texto;
  int32_t unidad = 0;  // TEnumUnidades of the number after formatting
  bool alarma = false;
  bool comun = true;  // false: the selected elements differ
};

// Merges one more selected element's value into the running common value; answers whether
// the value is still common.
bool Fusiona_ValCampos(TValCampo& comun, const TValCampo& otro);

// The two options of a field query.
struct TParamsRetValCampo {
  bool unidades_crudas = false;  // keep international units
  bool con_unidad = false;       // append a blank and the unit name
  bool solo_numero = false;      // the caller reads the number only: no text is made for it
};

// ---------------------------------------------------------------------------------------------
// Catalogue

const TEnumCampo CAMPO_REGISTRADO_BASE = 10000;

// variant 0 full, 1 short, 2 shortest (a dictionary text holds them separated by "|").
void Nombre_Campo(TEnumCampo campo, DString& texto, int variante = 0);
void Nombre_Campo_Ex(TEnumCampo campo, DString& texto);
void Hint_Campo(TEnumCampo campo, DString& texto);
void Abreviacion_Campo(TEnumCampo campo, DString& texto);
TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo campo);
TEnumUnidades Unidad_Campo(TEnumCampo campo);
DString Str_Unidad_Campo(TEnumCampo campo);
int Decimales_Display_Campo(TEnumCampo campo);
int IDicon_Campo(TEnumCampo campo);
int Espesor_Campo(TEnumCampo campo);
// Row height in the property sheet and an extra height; answers the field's magnitude.
TEnumTipoMagnitudes AlturaProps_Campo(TEnumCampo campo, int& altura, int& extra);
int Tipo_Archivo_Campo(TEnumCampo campo);
inline bool Es_Campo_Ok(TEnumCampo) { return true; }

// Secret fields (the password of the position-tracking account): every display form shows a
// mask, and their edits are kept off the undo stack.
const TEnumCampo CAMPO_PASSWORD_SEGUIMIENTO = 3004;
inline bool Es_Campo_Secreto(TEnumCampo campo) { return campo == CAMPO_PASSWORD_SEGUIMIENTO; }
// The text of a secret field as shown: a fixed mask when it holds anything.
void Enmascara_Campo_Secreto(TValCampo& v);
// Distances to a target, shown rounded.
bool Es_Campo_Redondeo(TEnumCampo campo);

// Modes that decide names and presets. Air comes from the coordinates' hook; sea and
// fleet control are bound by the viewer (off until then).
bool Modo_Uso_Mar();
void Enlaza_Modo_Uso_Mar(bool (*funcion)());
bool Modo_Control_Flota();
void Enlaza_Modo_Control_Flota(bool (*funcion)());
// Binds the air hook of the coordinates and the sea hook above to the program's mode of use
// (`TipoPrograma`: 0 air, 4 sea); the start-up calls it with the other hooks.
void Enlaza_Modos_Uso_Programa();

// ---------------------------------------------------------------------------------------------
// Fields registered at run time

struct TCampoRegistrado {
  TEnumCampo campo;
  DString nombre;
  DString titulo;
  DString titulo_ref;  // the caption as given when it was a language reference "{..}"
  TEnumTipoMagnitudes magnitud;
  int32_t tipo;  // owner kind, -1 none
};

class TCampos;

class TCamposRegistrados : public VectorP<TCampoRegistrado> {
 public:
  TCamposRegistrados() : VectorP<TCampoRegistrado>(0, 10, true) {}
  TCampoRegistrado* Busca(TEnumCampo campo);
  void Anyade_CamposR_tipo(TCampos& lista, int tipo);
};

// The registry; entries are never removed, so numbers stay valid for the run.
extern TCamposRegistrados* CamposR;

TEnumCampo RegistraCampo(const char* nombre, const char* titulo, TEnumTipoMagnitudes magnitud,
                         int tipo);
TEnumCampo BuscaCampoRegistrado(const char* texto);
const char* IDCampoRegistrado(TEnumCampo campo);
void Campos_ReTranslate();
void Campos_DeleteGlobals();

// Names taken from files (L-records, layouts, stored lists) are checked first: printable
// characters, at most this many bytes, and at most Max_Registros_Fichero registrations per
// file (the reader opens a TLimiteRegistrosCampos for the file). Refused ones register nothing.
const int MAX_NOMBRE_CAMPO_FICHERO = 64;
bool Nombre_Campo_Fichero_Valido(const char* nombre);
class TLimiteRegistrosCampos {
 public:
  explicit TLimiteRegistrosCampos(int maximo = 1000);
  ~TLimiteRegistrosCampos();
  TLimiteRegistrosCampos(const TLimiteRegistrosCampos&) = delete;
  TLimiteRegistrosCampos& operator=(const TLimiteRegistrosCampos&) = delete;

 private:
  bool anidado = false;
};
// RegistraCampo for a name read from a file: -1 when refused.
TEnumCampo RegistraCampo_Fichero(const char* nombre, const char* titulo,
                                 TEnumTipoMagnitudes magnitud, int tipo);

// IGC three-letter codes and the L-record that defines a run-time field in a flight file.
void Set_Campo_IGC3(TEnumCampo campo, DString& texto);
TEnumCampo Busca_Campo_IGC3(const char* texto);
void Guarda_LZQJ_FIELD_Campo(TEnumCampo campo, DString& texto);
TEnumCampo Lee_LZQJ_FIELD_Campo(const char* texto);

// ---------------------------------------------------------------------------------------------
// Field lists

class TDatosCampo {
 public:
  explicit TDatosCampo(TEnumCampo campo = -1) : campo(campo) {}
  TDatosCampo(const TDatosCampo& o);
  TDatosCampo& operator=(const TDatosCampo& o);
  ~TDatosCampo();

  VectorP<TDatosCampo>& GetCampos();
  TDatosCampo& Anyade(TEnumCampo c);
  bool TieneSubcampos() const { return subcampos && subcampos->Numero() > 0; }

  TEnumCampo campo;
  int32_t reservado1 = 0, reservado2 = 0;
  int32_t ancho = -1;  // -1 or 0: the field's default width
  bool ordena = false;
  DString titulo;
  VectorP<TDatosCampo>* subcampos = nullptr;  // owned
  DString texto2;
};

class TCampos : public VectorP<TDatosCampo> {
 public:
  TCampos() : VectorP<TDatosCampo>(0, 10, true) {}
  TCampos(const TCampos& o) : TCampos() { *this = o; }
  // Keeps only field and caption of the source entries.
  TCampos& operator=(const TCampos& o);

  TDatosCampo& Anyade(TEnumCampo campo);
  using VectorP<TDatosCampo>::Anyade;
  int Busca(TEnumCampo campo) const;
  void Elimina(TEnumCampo campo);
  void Swap(int i, int j);
  void Rellenate(const int* valores, int n);
  void ReordenaAlpha(int primero, int ultimo);
  void Cancela_Forma_Arbol();

  // Appends the entries of a text form; appends the list's text form to a text.
  TCampos& operator<<(const char* texto);
  const TCampos& operator>>(DString& texto) const;

  // Preset lists of the views.
  void Set_Campos_ListaMapas();
  void Set_Campos_ListaTracks();
  void Set_Campos_Default_Lista_Tramos_Air();
  void Set_Campos_Disponibles_Lista_Tramos_Air();
  void Set_Campos_Disponibles_Hint_Mapas();
  void Set_Campos_Disponibles_Lista_MovingMap();
  void Set_Campos_Libro_Vuelo_Defecto();
  void Set_Campos_Libro_Vuelo_Total();
  void Set_Campos_ListaWP(bool corta, bool vacia);
  void Set_Campos_ListaWP_Ruta(bool con_wpt, bool vacia);
  void Set_Campos_Disponibles_GraficaX();
  void Set_Campos_Disponibles_Grafica();
  void Set_Campos_Disponibles_Colorv();
  void Set_Campos_Disponibles_ListaPuntosTrack(bool primero, bool segundo);
  void Set_Campos_Disponibles_HintPuntTracks();
  void Set_Campos_Disponibles_Barra();
  // parts: bit 1 basic fields, bit 2 advanced fields.
  void Set_Campos_Disponibles_MovingMap(int partes);
};
