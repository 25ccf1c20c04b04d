#pragma once
// The options tree of "options.cxml": pages of options, each option bound to a setting
// (TCampoConfigAdv) or to a special program value (TCampoConfigRaro). Pages are elements, so
// the property panel lists and edits options through the ordinary field protocol.
#include "ModulosComunes/config/xml_qrb.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TVisor_Varnoxis_Comun;
class TConfigDirs;

class TCampoConfigBase {
 public:
  virtual ~TCampoConfigBase() = default;
  virtual bool Retorna_Val_Campo_Global0(TValCampo& v, bool flag) = 0;
  virtual bool Modifica_Campo_Global(TValCampo& v) = 0;
  virtual bool Get_Lista_Campo(VectorP<TValCampo>& lista) { return false; }
  // A typed text may stand for the list's choices (a device path for the port).
  virtual bool Lista_Abierta() { return false; }
  virtual bool Campo_Global_Editable() { return true; }
  virtual bool EsVisible(TCampoConfigBase* anterior) { return true; }
  virtual bool EsDeletable() { return false; }
  virtual TEnumTipoMagnitudes Magnitud_Campo() { return ::Magnitud_Campo(campo); }
  virtual int GetComandaCampo(DString& parametro) {
    parametro = param_comanda;
    return comanda;
  }
  virtual void SetByDefault() {}
  virtual bool PintaPropiedad(IDC& dc, const TRectIG& celda, TColorIG& c1, TColorIG& c2) {
    return false;
  }

  TEnumCampo campo = -1;
  DString visible;  // visibility expression
  DString rect;     // layout text
  int comanda = -1;
  DString param_comanda;
  bool proto = false;
  int8_t avanzado = 0;
};

class TCampoConfigAdv : public TCampoConfigBase {
 public:
  TCampoConfigAdv(DString& titulo, int tipo, DString& seccion, DString& clave, DString& extra,
                  TEnumTipoMagnitudes mag, DString& comanda, TVisor_Varnoxis_Comun* visor);
  void Anyade_Value(TItemXML& item);

  bool Retorna_Val_Campo_Global0(TValCampo& v, bool flag) override;
  bool Modifica_Campo_Global(TValCampo& v) override;
  bool Get_Lista_Campo(VectorP<TValCampo>& lista) override;
  void SetByDefault() override;
  bool PintaPropiedad(IDC& dc, const TRectIG& celda, TColorIG& c1, TColorIG& c2) override;

  TVisor_Varnoxis_Comun* visor;
  int tipo;
  DString seccion, clave;
  TEnumTipoMagnitudes mag;
  VectorP<TValCampo> valores{0, 10, true};
};

class TCampoConfigRaro : public TCampoConfigBase {
 public:
  TCampoConfigRaro(int tipo, int aux, const char* titulo, TEnumCampo campo,
                   TVisor_Varnoxis_Comun* visor);
  TConfigDirs* GetConfigDirListAux();

  bool Retorna_Val_Campo_Global0(TValCampo& v, bool flag) override;
  bool Modifica_Campo_Global(TValCampo& v) override;
  bool Get_Lista_Campo(VectorP<TValCampo>& lista) override;
  bool Lista_Abierta() override;
  bool Campo_Global_Editable() override;
  bool EsVisible(TCampoConfigBase* anterior) override;
  bool EsDeletable() override;

  TVisor_Varnoxis_Comun* visor;
  int tipo;
  int aux;

  // Magnitude a special kind registers its field with.
  static TEnumTipoMagnitudes Magnitud_Tipo(int tipo);
  // Font sizes: stored negative (character height), shown positive (points).
  static int Tamanyo_Mostrado(int guardado);
  static int Tamanyo_Guardado(double mostrado);
};

class TConfigManager : public TElementoGPS {
 public:
  TConfigManager(TElementoGPS* padre, TVisor_Varnoxis_Comun* visor);
  ~TConfigManager() override = default;

  bool Lee_XML(TItemXML& item);
  void CreaCampoId();
  TCampoConfigBase* BuscaPropertyC(TEnumCampo campo);
  TCampoConfigBase* BuscaProperty(TEnumCampo campo) { return BuscaPropertyC(campo); }
  TConfigManager* RetornaPaginaId(const DString& id);
  void SetByDefault();
  void ReTranslate();
  // Empties the pages and options (not the element flags of the base).
  void Vacia() override;
  bool EvaluaVisibleEx(const DString& expresion);
  bool EvaluaVisible(const DString& atomo);

  void Nom__Elemento(DString& out) override { out = nombre; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return paginas.Numero() > 0; }
  void Obten_Campos_Props(TCampos& campos) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) override;
  bool Lista_Campo_Abierta(TEnumCampo campo) override;
  TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo campo) override;
  int GetComandaCampo(TEnumCampo campo, DString& parametro) override;
  bool PintaPropiedad(IDC& dc, const TRectIG& r, TColorIG& c1, TColorIG& c2, TEnumCampo campo,
                      TValCampo* v, bool sel) override;
  bool PropiedadDeleteable(TEnumCampo campo) override;
  int PuedeEmpilarPropUndo(TEnumCampo campo) override { return 0; }
  TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo campo) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override {
    icono = 35;
    return false;
  }
  bool PropsGotoParentOk() override { return upok && Padre() != nullptr; }
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  VectorP<TCampoConfigBase> opciones{10, 10, true};
  VectorP<TConfigManager> paginas{0, 10, true};
  Vector<int32_t> orden{10, 10};
  DString id;
  int32_t idhelp = 0;
  bool upok = true;
  TVisor_Varnoxis_Comun* visor;
  TEnumCampo campo_pagina = -1;
  bool proto = false;
  int8_t avanzado = 0;
  DString nombre_original;
};

class TConfigManagerMain : public TConfigManager {
 public:
  explicit TConfigManagerMain(TVisor_Varnoxis_Comun* visor);
  bool Load_XML(DString& error);
  void Nom__Elemento(DString& out) override { out = "Options.cxml"; }
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  // Whether an element of the options or command files is shown in this build and mode.
  static bool VerificaPlataform(TItemXML& item, Vector<DString>* tags);
  static bool VerificaPlataform(int plataforma, int ediciones);

  DString fichero;      // "options.cxml" in the program folder
  DString dirs_mapas;   // filled by the options window
};

// Makes this layer the viewer's maker of its options root (at start-up): a root built and
// read from "options.cxml" on first use.
void Enlaza_Opciones_Visor();
