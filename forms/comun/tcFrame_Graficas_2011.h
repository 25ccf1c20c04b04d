#pragma once
// The track graphs panel: the data fields of one track (or of every loaded track) drawn
// against time or distance. The panel keeps the track and the viewer it shows them for; the
// graphs themselves come with their own drawing.
#include "forms/comun/frame_flotante.h"

class TVisor_Varnoxis;
class TVolGPS;

class TCFrame_Graficas_2011 : public TFrameFlotante {
 public:
  TCFrame_Graficas_2011() = default;

  // track: the track to show, null for none chosen.
  void Activate(TVolGPS* track, TVisor_Varnoxis* visor);
  TVolGPS* Track() const { return track; }
  TVisor_Varnoxis* Visor() const { return visor; }

  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameAbajo; }
  void GetRecomendedSizes(int& ancho, int& alto) override;
  // A track that leaves the document leaves the panel too.
  void Datos_Modificados(TElementoGPS* e) override;

 private:
  TVolGPS* track = nullptr;          // not owned
  TVisor_Varnoxis* visor = nullptr;  // not owned
};
