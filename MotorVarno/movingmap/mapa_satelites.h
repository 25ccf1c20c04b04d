#pragma once
// TMapaSatelites: the satellite view of the live fix: a sky plot (north up, the horizon on the
// outer circle, the zenith in the middle) beside one signal bar per satellite. It reads the
// satellite-view text a fix carries: NMEA GSV groups, or the satellite sentence of the SiRF
// protocol, "$QRBSIRFGSV,<channels>,12," and then (id, elevation, azimuth, signal 0..1, used)
// per channel.
#include <vector>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDC;

class TMapaSatelites {
 public:
  struct TSat {
    int numero = 0;
    float elevacion = 0, azimut = 0;  // degrees
    float senyal = 0;                 // 0 .. 1
    bool usado = false;
  };

  // Reads every sentence of the text (each after a "$"); vaciar drops the satellites read
  // before, con_gsv accepts NMEA GSV groups too; satellites with a signal below minima are
  // left out. Sentences that do not parse are skipped. Answers the satellites read.
  int Lee_Satelites(const DString& texto, bool vaciar, bool con_gsv, float minima);
  // The sky plot in the left square of the rectangle and the bars beside it (barras false:
  // the plot alone, in the whole rectangle).
  void Pinta(IDC& dc, const TRectIG& rect, bool barras);

  std::vector<TSat> satelites;

  static constexpr int kMaxSatelites = 64;  // a sentence cannot make the list grow past it

 private:
  void Anyade(const TSat& s);
};
