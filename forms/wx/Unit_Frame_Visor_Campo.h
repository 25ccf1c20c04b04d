#pragma once
// One tile of the field viewer: a grey header with the field's name over a body drawn for the
// field (the value in large type, a dial, a compass, an arrow to the target, the next-turn
// picture, the boat's winds ...). Each tile checks its field's alarm at every refresh: the
// body turns red and the alarm's sound is queued while the value lies outside the limits.
#include <memory>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/movingmap/alarma_campo.h"
#include "forms/wx/wx_vcl_Form.h"

class IDC;
class TBrujula;
class TDibIGformat;
class TLabel;
class TMenuItem;
class TPaintBox;
class TPanel;
class TPopupMenu;
class TVisor_Varnoxis;
class TVisor_Escritorio;

// The picture of the next turn, read again only when its file changes.
struct TDatosSigSymbolo {
  TStringNomFitx fichero;
  TDibIGformat* dib = nullptr;  // owned
  TRectIG rect;
};
// Made on first use and kept for the run.
extern TDatosSigSymbolo* SigSymbolo;

// The clock of the tiles and of the dashboard's refresh: seconds since 1970, with the fraction.
extern double (*Reloj_Visor_Campos)();

class TFrame_Visor_Campo : public TFrame {
 public:
  TFrame_Visor_Campo(TControl* padre, TFrame* propietario);
  ~TFrame_Visor_Campo() override;
  void DeclareControls() override;

  void Init(TVisor_Varnoxis* visor, TEnumCampo campo);
  // Value, alarm and check marks again; repaints when due.
  void Actualiza();

  void PaintBoxCampoPaint(TvclObject*);
  void MenuVisorDigitalClick(TvclObject*);
  void MenuVisorRelojClick(TvclObject*);
  void MenuVisorAlarmasClick(TvclObject*);
  void MenuVisorSelecCamposClick(TvclObject*) {}
  void MenuCamposVerListaClick(TvclObject*) {}
  void MenuVisorResetearValorClick(TvclObject*);
  void MenuVisorCopiarClick(TvclObject*);

  // Whether the field has a dial (speed, heading, vertical speed).
  static bool Tiene_Reloj(TEnumCampo campo) {
    return campo == CAMPOGPS_velocidad_actual || campo == CAMPOGPS_rumbo_actual ||
           campo == CAMPOGPS_vario_actual;
  }

  TLabel* LabelNombre = nullptr;
  TLabel* LabelValor = nullptr;
  TLabel* Label1 = nullptr;
  TPanel* PanelCampo = nullptr;
  TPaintBox* PaintBoxCampo = nullptr;
  TPopupMenu* PopupMenuVisorCampo = nullptr;
  TMenuItem* MenuVisorDigital = nullptr;
  TMenuItem* MenuVisorReloj = nullptr;
  TMenuItem* MenuVisorBarra = nullptr;
  TMenuItem* MenuVisorGrafica = nullptr;
  TMenuItem* MenuVisorAlarmas = nullptr;
  TMenuItem* MenuVisorSelecCampos = nullptr;
  TMenuItem* MenuVisorCopiar = nullptr;
  TMenuItem* MenuCamposVerLista = nullptr;
  TMenuItem* MenuVisorResetearValor = nullptr;

  TVisor_Escritorio* visor = nullptr;  // not owned
  TEnumCampo campo = -1;
  TAlarmaCampo alarma{"Alarms"};
  int modo = 0;  // 0 digital, 1 dial
  TTempsUTC ultimo_pintado;
  DString nombre;
  DString texto_valor;
  double valor = 0;          // in the user's unit
  double valor_metrico = 0;  // in the metric unit of the field's magnitude
  TColorIG color_fondo{0xFFFFFFu};
  TColorIG color_texto{0u};
  int alto_diseno = 0;
  TFrame* propietario = nullptr;  // the field viewer frame
  int pintados = 0;               // paints of the body, for a look from outside
  int ancho_pintado = 0, alto_pintado = 0;  // of the last paint

 private:
  void Pinta(IDC& dc, int ancho, int alto);
  void Pinta_Texto(IDC& dc, const TRectIG& cuerpo);
  void Pinta_Brujula(IDC& dc, const TRectIG& cuerpo);
  void Pinta_Imagen_Movil(IDC& dc, const TRectIG& cuerpo);
  void Pinta_Flecha(IDC& dc, const TRectIG& cuerpo);
  void Pinta_Sig_Simbolo(IDC& dc, const TRectIG& cuerpo);
  void Pinta_Senyal(IDC& dc, const TRectIG& cuerpo);
  void Pinta_Vientos(IDC& dc, const TRectIG& cuerpo);
  void Verifica_Alarma();
  void Colores_Normales();
  bool Valor_Campo(TEnumCampo c, DString& texto, double& numero);
  void Ajusta_Alto(int alto);
  void Ajusta_Tamanyo(int ancho, int alto);

  std::unique_ptr<TBrujula> brujula;
};
