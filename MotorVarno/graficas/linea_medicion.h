#pragma once
// The map's ruler: a first point, a rubber band to the pointer, then a measured line drawn as
// a double-headed arrow with a text box (distance, distance with the height difference,
// bearing) that stays until cancelled. Its two ends and its box can be dragged.
#include "ModulosComunes/dibujo/grabador.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

class IDCcoord;

// The distance and bearing text from a to b, appended to texto.
void String_Distancia_Rumbo(TPuntoCoord& a, TPuntoCoord& b, DString& texto, bool);

class TLineaMedicionDistancia : public TElementoGPS {
 public:
  TLineaMedicionDistancia() : TElementoGPS(static_cast<TTipoObjetoGPS>(255), nullptr) {}
  ~TLineaMedicionDistancia() override = default;

  TPuntoCoord punto1, punto2;
  // -1 inactive, 0 waiting for the first point, 1 rubber band, 2 measured.
  int estado = -1;
  TPuntoCoord centro_caja;
  int medio_ancho_caja = 0, medio_alto_caja = 0;
  bool caja_visible = false;
  TGrabador grabador;

  void Start() { estado = 0; }
  void Cancel() { estado = -1; }
  bool Siguiendo() const { return estado == 1; }
  bool Init(IDCcoord& dc, const TPuntoCoord& p);
  // False, still waiting, when the pixel has no position.
  bool Init(IDCcoord& dc, const TPointIG& p);
  bool MoviendoMouse(const TPuntoCoord& p);
  bool PintaMouseMove(IDCcoord& dc, const TPointIG& raton);
  bool Fin(IDCcoord& dc, const TPuntoCoord& p, DString& texto);
  bool Fin(IDCcoord& dc, const TPointIG& p, DString& texto);
  void Pinta(IDCcoord& dc) { Pinta_Elemento(dc, nullptr, nullptr); }
  void Obten_Str(DString& texto, bool extremos) const;
  // 1 the first point, 2 the second, 3 the text box.
  bool Localiza(IDCcoord& dc, const TPointIG& p, int& parte);
  void Set_TipoLetra(IDCcoord& dc);

  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo, TValCampo&, TParamsRetValCampo&) override { return false; }
  void Obten_Campos_Props(TCampos&) override {}
  int Dragable(int x, int) const override { return x == 1; }
  void Desplaza_a(TPuntoCoord& p, int parte) override;
  void Pinta_Drag(IDCcoord& dc, const TPointIG& p, int parte, int) override;

 private:
  void Pinta_Punto(IDCcoord& dc, const TPuntoCoord& p);
  void Pinta_Cuadro_Datos(IDCcoord& dc, const TPointIG& centro, const DString& texto);
  void Pinta_Cuadro_Datos(IDCcoord& dc, const TPointIG& a, const TPointIG& b, bool guia);
};
