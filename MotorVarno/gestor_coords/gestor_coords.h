#pragma once
// The element through which the property sheet shows and edits one position: the point of a
// waypoint or track point presented in any projection, datum and degree notation the user
// picks, every edit written back into the point. One instance serves the whole program; the
// element whose point it edits is its parent.
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/proyecciones/proyeccion.h"

class TCoordsManager : public TElementoGPS {
 public:
  TCoordsManager();
  ~TCoordsManager() override;

  // The instance, made on first use, set to the point and made a child of owner.
  static TCoordsManager* GetGlobalCoordsManager(TPuntoCoord& point, TElementoGPS* owner, bool editable,
                                                bool with_altitude);
  static void DeleteInstance();
  static bool Verifica_Objeto(TElementoGPS* e);

  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool PropsGotoParentOk() override { return padre != nullptr; }
  bool Incre_Extremos(TRectCoord& r) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo) const override { return editable; }
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) override;
  // Every field keeps its previous value on the undo stack.
  int PuedeEmpilarPropUndo(TEnumCampo) override { return 1; }
  bool PintaPropiedad(IDC& dc, const TRectIG& r, TColorIG& fondo, TColorIG& color, TEnumCampo campo, TValCampo* v,
                      bool sel) override;
  bool HayPintaPropiedad(TEnumCampo campo) override;

  void SetCoords(TPuntoCoord& point, bool editable, bool with_altitude);
  void RecalculaZona();
  void Actu_Datum_Por_Proy();
  void Calc_puntproy();
  // False, with the point unchanged, when the projection cannot place punto_proy.
  bool Lee_puntproy();
  void Calcula_CoordD();
  void AntiCalcula_CoordD();
  static DString StrNorteSur(int n);
  static DString StrTipoGrados(int n);

  bool editable = false;
  TPuntoCoord* punto = nullptr;  // not owned; internal datum
  TPuntoCoord coord;             // the point in the working datum
  TPuntoProyZona punto_proy;
  bool norte = true;
  int sistema = 1;
  int datum_elegido = 0;
  int datum = 0;
  int modo_grados = 1;
  TProyeccion proyeccion;
  bool punto_valido = false;
  bool con_altura = false;
  DString texto_x, texto_y;
  TFontIG fuente;

 private:
  // coord into the edited point, back in the internal datum.
  void Escribe_Punto();
};
