#pragma once
// The element model as the options pages use it: an element with a kind and a parent, the
// field protocol (field ids, values, value lists, magnitudes) and the registry of fields made
// at run time. Built-in fields and the data elements come with their own units.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/unidades/unidades.h"

typedef int TEnumCampo;
class IDC;
class IDCcoord;
class TRectIG;
class TColorIG;
class TStringNomFitx;
class TVectorComandas;
struct TObtenHijosParams;

// One value of a field: a number and its text.
class TValCampo {
 public:
  double numero = 0;
  DString texto;
  void* imagen = nullptr;
  int tipo = 0;  // 4: text
  int unidad = 0;
  int flags = 0;

  TValCampo() = default;
  TValCampo(double n, const char* t, void* img = nullptr) : numero(n), texto(t), imagen(img) {}
  TValCampo(const TValCampo& o) = default;
  TValCampo& operator=(const TValCampo& o) = default;
};

struct TParamsRetValCampo {
  bool unidades_crudas = false;  // raw metric values, no conversion to the user's units
  bool flag2 = false;
};

struct TDatosCampo {
  TEnumCampo campo;
  DString texto2;
};

// Rows of a property list.
class TCampos {
 public:
  TDatosCampo& Anyade(TEnumCampo campo);
  int Numero() const { return filas.Numero(); }
  TDatosCampo& operator[](int i) { return filas[i]; }

  // Preset: the fields a track can be coloured by (appends; campos.cpp).
  void Set_Campos_Disponibles_Colorv();

 private:
  VectorP<TDatosCampo> filas{10, 10, true};
};

enum EFlagsContextMenuElemGPS : int { CMENU_NINGUNO = 0 };

class TElementoGPS {
 public:
  TElementoGPS(int tipo, TElementoGPS* padre) : tipo(tipo), padre(padre) {}
  virtual ~TElementoGPS() = default;
  TElementoGPS(const TElementoGPS&) = delete;
  TElementoGPS& operator=(const TElementoGPS&) = delete;

  int Tipo() const { return tipo; }
  TElementoGPS* Padre() const { return padre; }
  void Set_Padre(TElementoGPS* p) { padre = p; }
  DString nombre;
  // 0x01 must be saved under a new name, 0x04 visible, 0x10 read-only, 0x20 modified.
  uint8_t flags = 0x04;

  virtual void Nom__Elemento(DString& out) { out = nombre; }
  virtual int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
    return lista.Numero();
  }
  virtual int TieneHijos() { return 0; }
  virtual void Obten_Campos_Props(TCampos& campos) {}
  virtual bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
    return false;
  }
  virtual bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) { return false; }
  virtual bool Campo_Global_Editable(TEnumCampo campo) { return true; }
  // Default list: none.
  virtual bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) {
    return false;
  }
  virtual TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo campo);
  virtual int GetComandaCampo(TEnumCampo campo, DString& parametro) { return -1; }
  virtual bool PintaPropiedad(IDC& dc, const TRectIG& r, TColorIG& c1, TColorIG& c2,
                              TEnumCampo campo, TValCampo* v, bool sel) {
    return false;
  }
  virtual bool PropiedadDeleteable(TEnumCampo campo) { return false; }
  virtual bool PuedeEmpilarPropUndo(TEnumCampo campo) { return true; }
  virtual TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo campo) { return nullptr; }
  virtual bool Busca_Elemento_GPS(const TElementoGPS& e) { return &e == this; }
  virtual bool GetIcon(int& icono, TStringNomFitx& fichero) { return false; }
  virtual bool PropsGotoParentOk() { return padre != nullptr; }
  virtual bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) {
    return false;
  }

  // The number as display text in the field's magnitude (user units unless raw).
  void Prepara_String_Campo(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p);
  static void Prepara_String_Campo_S(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p,
                                     TEnumTipoMagnitudes m);

 private:
  int tipo;
  TElementoGPS* padre;
};

// Run-time fields: an identifier registered again keeps its id and takes the new magnitude.
TEnumCampo RegistraCampo(const char* identificador, const char* titulo, TEnumTipoMagnitudes m,
                         int tipo);
TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo campo);
// Caption of a registered field; empty for any other.
DString Titulo_Campo(TEnumCampo campo);
// The registered fields in registration order: their count and the owner kind each was
// registered with (-1 for a number that is not registered).
int Numero_Campos_Registrados();
int Tipo_Campo_Registrado(TEnumCampo campo);
const int CAMPO_REGISTRADO_BASE = 10000;

// Developer mode ("proto"), as the viewer answers it once it has bound its answer (it does
// at start-up and whenever the mode is set); off until then.
bool Modo_Desarrollador();
void Enlaza_Modo_Desarrollador(bool (*funcion)());
