#pragma once
// Segments of a track: a contiguous range of its point indices with the values derived from
// those points (duration, distances, height change, climb, vertical speeds, glide ratio).
// Thermals and numbered land stages derive from TTramoTrack; a track owns its segments in a
// TListaTtramosVol, in increasing point order, and the totals of its thermals come from it.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

class IDCcoord;
class TBaliza;
class TBalizasBase;
class TDatosTramoTrack;
class TVolGPS;

enum ETipoTramo : int32_t {
  TRAMO_TERMICA = 0,  // TTermica
  TRAMO_ETAPA = 1,    // TTramoTrackLand, and the viewer's transitions
  TRAMO_PLANEO = 1,   // a glide between climbs: the kind the viewer's transitions take
};

class TTramoTrack : public TElementoGPS {
 public:
  static const int TIPO = 17;

  // The track becomes the parent; values cleared, both indices -1.
  TTramoTrack(TVolGPS* vol, ETipoTramo tipo);

  TTempsUTC Hora_Inicio() const;
  TTempsUTC Hora_Final() const;
  // -1 before the start, 1 after the end, 0 inside (ends included).
  int Temps_Interior(const TTempsUTC& t) const;

  // The segment's part of its track, in the segment's colour or the track's.
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  bool Incre_Extremos(TRectCoord& r) override;
  // The waypoint goes to the first point, altitude included.
  void Exporta_a_WPT(TBaliza& b) const;

  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  // Children: the points of the range with attachments, then the attachments of the
  // segment data of its first point.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& hijos, TObtenHijosParams* params) override;
  bool TieneHijos() const override;
  // The segment's 3D decoration; thermals draw theirs.
  virtual void Pinta(IDCcoord&) {}
  // The 3D measuring triangle under the segment, through the view's OpenGL context only: the
  // sides down to the lower end's height, and the hypotenuse when asked; the distance, height
  // and glide-ratio texts on the sides longer than 100 pixels on screen.
  virtual void Dibuja_Triangulo(IDCcoord& dc, const TColorIG& linea, const TColorIG& texto, bool hipotenusa);

  ETipoTramo TipoTramo;
  TVolGPS* Vol;  // not owned; may be null
  int32_t PuntoIni = -1;
  int32_t PuntoFin = -1;
  double VelVertical = 0;  // m/s
  double VarioMax = 0;
  double VarioMin = 0;
  double Planeo = 0;
  TDifTemps Duracion;
  double DistRecorrida = 0;  // m
  double DistRecta = 0;      // m
  double Velocidad = 0;      // m/s
  double DifAltura = 0;      // m
  double FraccionDerecha = 0;
  double FraccionIzquierda = 0;
  double AscensoAcum = 0;
  double DescensoAcum = 0;
  TPuntoCoord PosIni;
  TPuntoCoord PosFin;

 protected:
  bool Existe_Punto(int i) const;
  // The segment data of the first point, or null.
  TDatosTramoTrack* Datos_Tramo() const;
  // The vario extremes over ini..fin, 0 and 0 when nothing was visited.
  void Calcula_Extremos_Vario(int ini, int fin);
};

// A numbered stage of a land track.
class TTramoTrackLand : public TTramoTrack {
 public:
  TTramoTrackLand(TVolGPS& vol, int ini, int fin, int num);
  // Range, number and every value; called again when the track's stages are recomputed.
  void Init(int ini, int fin, int num);

  void Nom__Elemento(DString& texto) override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  // Edits the presentation kept in the first point's segment data; the first stage without
  // one edits its track's.
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  // A new track of the stage's points and its track's properties, to be saved under a name.
  TElementoGPS* CreaElementoToCopy(const char* formato) override;
  int Dragable(int, int) const override { return 1; }
  int PuedeCopiarCortarPegarBorrar() override { return 3; }
  // Properties, save, zoom, delete and the two joins; the viewer may add its own after them.
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  int32_t NumTramo = 0;
};

class TListaTtramosVol : public VectorP<TTramoTrack> {
 public:
  TListaTtramosVol() : VectorP<TTramoTrack>(0, 20, true) {}

  // The first segment whose range holds the point, -1 when none.
  int TramoPuntoTrack(int punto) const;
  void Pinta(IDCcoord& dc);

  int NumeroTermicas() const;
  double TiempoTotal_Termica() const;
  double TiempoTotal_Termica_Derecha() const;
  double TiempoTotal_Termica_Izquierda() const;
  // Duration-weighted mean of the thermals' radius; 0 below 1 s in thermals.
  double RadioMedio_Termicas() const;
  // One waypoint "th<n>" per thermal at its start, n skipping names already taken.
  void Calcula_Balizas_Termicas(TBalizasBase& balizas) const;

  bool Busca_Tramo_Temps(const TTempsUTC& t, int& pos, int& otro) const;
  // From a time inside a segment to the start of the next (previous) one.
  bool FF_Next(TTempsUTC& t) const;
  bool Rew_Previus(TTempsUTC& t) const;
};
