#pragma once
// TElementoGPSMultipleProps: several selected elements handled as one (kind 51). The property
// sheet, the drawing, the save service and the context menu treat it like a single element:
// it draws them all, shows the values they share, gives an edited value to every one, saves
// each into its own file and offers the commands that suit the set. It does not own the
// elements it lists.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TFabricaElementosGPS;

// The send-to submenu for an element of a kind, added to a context menu. The main window
// binds its maker; without one the menu has no such submenu.
typedef void (*TFuncPopupSendTo)(TVectorComandas& menu, TElementoGPS& e, int tipo);
void Enlaza_Menu_SendTo(TFuncPopupSendTo funcion);
void Anyade_Command_Popup_SendTo(TVectorComandas& menu, TElementoGPS& e, int tipo);

// Commands the selection's context menu offers.
enum : int {
  CMD_MULTI_DESARROLLO = 151,
  CMD_MULTI_PROPIEDADES = 123,
  CMD_MULTI_CERRAR_ARCHIVOS = 2604,
  CMD_MULTI_BORRAR = 1909,
  CMD_MULTI_UNIR = 582,
};

class TElementoGPSMultipleProps : public TElementoGPS {
 public:
  static const int TIPO = 51;

  // The maker reads the kinds of a stream back; without one a stream reads nothing.
  explicit TElementoGPSMultipleProps(TFabricaElementosGPS* fabrica = nullptr);
  ~TElementoGPSMultipleProps() override;

  void Set_Fabrica(TFabricaElementosGPS* f) { fabrica = f; }

  bool IsFile() const override;
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  void Nom__Elemento(DString& texto) override { texto = "Multiselect"; }
  // Each element into the folder and with the extension of the name, under its own name.
  // Refuses, writing nothing, when two elements would go to the same file.
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* formato) override;
  bool GravaStream(TFicheroStreamElementoGPS& f) override;
  // The elements read are appended to the selection and belong to the caller.
  bool LeeStream(TFicheroStreamElementoGPS& f) override;
  // The value the answering elements share; an empty text where their texts differ.
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Incre_Extremos(TRectCoord& r) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) override;
  void Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros,
                            Vector<TStringNomFitx>& otros) override;
  int Dragable(int x, int y) const override;
  int PuedeCopiarCortarPegarBorrar() override { return 0x01 | 0x02 | 0x08; }
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  bool Todos_Mismo_Tipo() const;
  int Tipo_Obj_0() const;  // -1 when empty
  // By the area of each element's extent, smaller first.
  void Ordena_Menor_a_Mayor();

  VectorP<TElementoGPS> seleccionados{0, 10, false};  // not owned

  // properties panel: the member it shows (not owned, null for none; may outlive its
  // membership: look it up in seleccionados before use)
  TElementoGPS* actual = nullptr;

 private:
  TFabricaElementosGPS* fabrica;  // not owned
};
