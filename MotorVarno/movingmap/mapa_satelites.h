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
    float senyal = 0;                 // 0 .. 1: twice the SNR in dB, capped at 100, over 100
    bool usado = false;
  };

  // Reads every sentence of the text (each after a "$"); vaciar drops the satellites read
  // before, con_gsv accepts NMEA GSV groups too; satellites with a signal below minima are
  // left out. Sentences that do not parse are skipped. Of GSV groups listing one satellite
  // twice the first counts, and the list is sorted by number. A GSA sentence gives the fix
  // state, the dilutions and which satellites the fix uses (without one, a satellite with a
  // signal counts as used). Answers the satellites read.
  int Lee_Satelites(const DString& texto, bool vaciar, bool con_gsv, float minima);
  // The sky plot in the left square of the rectangle and the bars beside it (barras false:
  // the plot alone, in the whole rectangle).
  void Pinta(IDC& dc, const TRectIG& rect, bool barras);

  std::vector<TSat> satelites;
  bool hay_gsa = false;
  bool fix = false, tres_d = false;  // of the GSA
  double pdop = 0, hdop = 0, vdop = 0;

  static constexpr int kMaxSatelites = 64;  // a sentence cannot make the list grow past it

 private:
  // reemplaza: a later report of a satellite replaces the earlier one.
  void Anyade(const TSat& s, bool reemplaza = true);
};
