#pragma once
// The viewer as the options tree sees it: it stores settings and reacts to them, switches
// language and datum, runs commands and answers its own fields; it owns the options root.
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/undo.h"

class TConfigManagerMain;
class TDatos_Varnoxis;
class TVisor_Varnoxis_Comun;

// Maker and destroyer of the options root. The options layer binds them at start-up; until
// then the viewer has no options root.
struct TFabricaOpciones {
  TConfigManagerMain* (*crea)(TVisor_Varnoxis_Comun* visor);  // built and read
  void (*destruye)(TConfigManagerMain* raiz);
  TElementoGPS* (*elemento)(TConfigManagerMain* raiz);  // the root as an element
};
void Enlaza_Fabrica_Opciones(const TFabricaOpciones* fabrica);

// Switches developer mode ("proto"; off by default). The viewer keeps the mode and answers
// Modo_Desarrollador() of the element model; setting it binds that answer.
void Set_Modo_Desarrollador(bool on);
// Binds the viewer's answer to the element model's question (at start-up).
void Enlaza_Modo_Desarrollador_Visor();

class TVisor_Varnoxis_Comun : public TElementoGPS {
 public:
  TVisor_Varnoxis_Comun() : TElementoGPS(TIPO_OBJ_VISOR, nullptr) {}
  ~TVisor_Varnoxis_Comun() override = default;

  virtual bool Config_SetValorStr(const char* seccion, const char* clave, const char* valor);
  virtual void Cambia_Idioma(int n) { idioma = n; }
  virtual void Cambia_Datum_Interno(int n) { datum_interno = n; }
  virtual void Ejecuta_Comanda(TComandasVarnoxis c, bool b, const char* parametro, int n) {
    ultima_comanda = c;
  }
  // No Bluetooth device on this platform.
  void Get_Dispositivo_Bluetooth(DString& d) { d = ""; }
  void Set_Dispositivo_Bluetooth(int n) {}
  bool Retorna_Val_Campo_Global1(TEnumCampo campo, TValCampo& v, bool b1, bool b2) override {
    return false;
  }
  // The viewer is named by its whole name and its fields are editable.
  void Nom__Elemento(DString& texto) override { texto = nombre; }
  bool Campo_Global_Editable(TEnumCampo) const override { return true; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override { return &e == this; }

  int idioma = -1;
  int datum_interno = -1;
  int ultima_comanda = -1;
};

class TVisor_Varnoxis : public TVisor_Varnoxis_Comun, public TPropietarioUndo {
 public:
  ~TVisor_Varnoxis() override;
  // Also brings up to date what depends on the setting (the hypsometric colours).
  bool Config_SetValorStr(const char* seccion, const char* clave, const char* valor) override;
  // The options root; with crear it is built and read on first use.
  TConfigManagerMain* GetConfigManagerMain(bool crear);

  // Whether the element still exists: in the document, or the viewer itself or one of its
  // own objects (the options tree). False for null.
  bool Verifica_Objeto(const TElementoGPS* e) const override;
  // Attaches the document: the viewer owns its undo stack when the stack has no owner yet,
  // and the document gets a clipboard when it has none.
  void SetDatos(TDatos_Varnoxis* d);
  // Takes the element out of its container (or the document) and deletes it; the document's
  // selections drop it first.
  void Elimina_Objeto(TElementoGPS& e, bool flag) override;
  int64_t Get_SubObjeto_Select() const override { return subobjeto_select; }
  void Set_SubObjeto_Select(int64_t n) override { subobjeto_select = n; }

  // ---- document attach (begin)
  // The document's notices: elements changed, repaint everything or the view. The window's
  // viewer redraws; here they only count.
  virtual void Modificado_Objetos(bool, TElementoGPS*) { avisos_modificados++; }
  virtual void InvalidateAll() { repintados++; }
  virtual void Invalidate() { repintados++; }
  // The view scale as a fraction.
  virtual double GetEscalaPorcent() { return 1.0; }
  int avisos_modificados = 0;
  int repintados = 0;
  // ---- (end)
  // ---- opening files and profiles (begin)
  // ---- (end)
  TDatos_Varnoxis* datos = nullptr;  // the document, not owned
  int64_t subobjeto_select = -1;     // the selected sub-object of the selected element

 private:
  TConfigManagerMain* opciones = nullptr;
  const TFabricaOpciones* fabrica = nullptr;  // the maker of opciones, which destroys it
};
