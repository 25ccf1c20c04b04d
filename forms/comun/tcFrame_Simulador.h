#pragma once
// The routing simulator of developer mode: a start and an end (map elements dropped on its two
// buttons, or a waypoint's popup command), and a button that has the viewer compute the road
// route between them, add it to the document as "SimulatedRoute.rte" and, when asked, replay
// it. The last two ends live in the settings, written by the viewer's route computation. The
// layout frame belongs to the toolkit layer above, made through the maker it binds.
#include "MotorVarno/routing/geocode.h"
#include "forms/comun/frame_flotante.h"

class TCFrame_Simulador;
class TElementoGPS;
class TVisor_Varnoxis;
class wxWindow;

// The layout frame as its panel sees it: captions and ticks of its controls.
class TFrame_Simulador_Base {
 public:
  enum TControlSim : int { kBotStart, kBotEnd, kBotSimular, kMapaDebug, kMapaDebugRasterGuia, kNoRetrys, kPlay };
  virtual ~TFrame_Simulador_Base() = default;
  virtual wxWindow* Ventana() = 0;
  virtual void Pon_Caption(TControlSim control, const char* texto) = 0;
  // Whether a check box is ticked (false for the buttons).
  virtual bool Marcado(TControlSim control) = 0;
};

typedef TFrame_Simulador_Base* (*TFnCrea_Frame_Simulador)(wxWindow* padre, TCFrame_Simulador* panel);
void Enlaza_Crea_Frame_Simulador(TFnCrea_Frame_Simulador f);

class TCFrame_Simulador : public TFrameFlotante {
 public:
  static constexpr const char* kNombreRuta = "SimulatedRoute.rte";
  // The kind of an address taken from a map element.
  static constexpr int kTipoDeElemento = 10;

  TCFrame_Simulador() = default;

  // Binds the viewer and reloads the last ends from the settings.
  void Activate(TVisor_Varnoxis* visor);
  // The element's position and name become the start (or the end).
  void SetStart(TElementoGPS& e);
  void SetEnd(TElementoGPS& e);
  void SetWpt(bool start, TElementoGPS& e);
  void Actu_Boton_Start();
  void Actu_Boton_End();
  // Computes the route between the two ends; nothing changes when none is found.
  void BotSimularClick();

  TVisor_Varnoxis* Visor() const { return visor; }
  const TGeoCode& Start() const { return start; }
  const TGeoCode& End() const { return end; }
  TFrame_Simulador_Base* Frame() const { return Ventana() ? frame : nullptr; }

  void Construct() override;
  void OnSize() override;
  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameDerecha; }
  void GetRecomendedSizes(int& ancho, int& alto) override;
  wxWindow* GetFrame() override { return Frame() ? frame->Ventana() : nullptr; }

 private:
  void Toma(TGeoCode& g, TElementoGPS& e);
  void ReLayout();

  TFrame_Simulador_Base* frame = nullptr;  // a child of the panel's window
  TVisor_Varnoxis* visor = nullptr;        // not owned
  TGeoCode start;
  TGeoCode end;
};
