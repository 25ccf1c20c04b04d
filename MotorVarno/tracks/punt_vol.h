#pragma once
// Tracks: one point of a track or flight (element kind 33), knowing its track as parent:
// position and time, the GPS and barometric altitudes, the values measured or derived at
// that moment, a few state bits, extra field values and the styling of a segment that starts
// at it. Missing values are markers: altitudes -9000 (missing at -999 or below), vertical
// speed -1000, heading 255, distance -1.
#include <cstdint>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TCamposPuntVol;
class TContenedor;
class TDatosExtraCampos;
class TFicheroQRB;
class TFicheroStreamElementoGPS;
class TItemXML;
struct TDataPointPlugIn;

// State bits of a point.
class TFlagsPunt {
 public:
  enum : uint16_t {
    VALIDO = 0x01,         // valid position
    ALTURA_VALIDA = 0x02,  // a reference for altitude interpolation
    FIX1 = 0x04, FIX2 = 0x08, FIX3 = 0x10,  // fix quality, for the IGC fix character
    SELECCIONADO = 0x20,   // selected while editing
    UNIDO = 0x40,          // the line comes from the previous point
  };
  // Low byte the bits above; high byte the satellites in use (signed; negative unknown).
  uint16_t flags = 0xFFFF;
  uint8_t rumbo = 255;  // heading in degrees / 2; 255 unknown
  uint8_t reserva = 0;
  char caracter_igc = 0;  // 'A' or 'V' of the B record; 0: from the bits

  int Satelites() const { return (int8_t)(flags >> 8); }
  void Set_Satelites(int n) { flags = (uint16_t)((flags & 0xFF) | ((uint8_t)n << 8)); }
  char Pon_Caracter_IGC(float altura) const;
  void Set_Caracter_IGC(char c);
};

// The styling of a segment that starts at a point. Unset values are -1. It owns its extent
// once the track's segment computation gives it one.
class TDatosTramoTrack {
 public:
  TDatosTramoTrack() = default;
  virtual ~TDatosTramoTrack();
  TDatosTramoTrack(const TDatosTramoTrack&) = delete;
  TDatosTramoTrack& operator=(const TDatosTramoTrack&) = delete;
  virtual int MemoriaUsada() const;
  // The extent, replacing (and freeing) any previous one.
  void Set_Extension(const TRectCoord& r);
  // Anything set: colour, name, widths, style or attachments.
  bool Modificado() const;
  // Colour, widths or style set.
  bool Estilo_Modificado() const;

  TColorIG color{0xFFFFFFFFu};
  DString nombre;
  int16_t ancho_pixels = -1;
  float ancho_metros = -1;
  int16_t estilo = -1;
  TRectCoord* extension = nullptr;  // owned
  TContenedor* contenedor = nullptr;  // owned: attachments of the segment
};

class TPuntVol : public TElementoGPS {
 public:
  static const int TIPO = 33;

  TPuntVol() : TPuntVol(nullptr) {}
  explicit TPuntVol(TElementoGPS* padre);
  TPuntVol(TElementoGPS* padre, const TPuntVol& otro);
  // Tracks copy their points (inline storage): the copy keeps the parent.
  TPuntVol(const TPuntVol& o);
  TPuntVol& operator=(const TPuntVol& o);
  ~TPuntVol() override;

  bool Clonate(TTipoObjetoGPS tipo, void* destino) const override;
  void ImponPropsOtro(const TPuntVol&) {}

  // Altitudes: the setters keep the position's altitude equal to Altura().
  void SetAltura(float a);
  void SetAlturaGPS(float a);
  void SetAlturaBaro(float a) { altura_baro = a; }
  void SetAlturaGPSBaro(float gps, float baro);
  // The effective altitude: the one present, else as "Tracks"/"Altitude_Mode_Baro_GPS_2" says.
  float Altura() const;
  // A height a fix can have, in metres: from below the deepest trench to far above any
  // flight; anything else (or not a number) is read as missing.
  static bool Altura_Plausible(double metros) { return metros > -12000 && metros < 100000; }

  TPuntoCoord* CoordPtr(int = 0) override { return &coord; }
  // Field 24 hands out the shared coordinates editor, set to this point.
  TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo campo) override;
  bool Incre_Extremos(TRectCoord& r) override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  void Set_Coord_PorDefecto();
  bool VerificaValores();
  // A point does not move itself: its track moves it.
  void Desplaza_a(TPuntoCoord& p, int n) override;
  bool Desplaza_Todo(const vector2D& d, float d_gps, float d_baro, const TDifTemps& dt) override;

  void Nom__Elemento(DString& texto) override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  bool PropsGotoParentOk() override { return Padre() != nullptr; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override { return &e == this; }
  bool Aceptas_Drag(TElementoGPS& e, bool soltar) override;
  int Dragable(int a, int b) const override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  bool Get_Lista_Campo(IDCcoord*, TEnumCampo, VectorP<TValCampo>&) override { return false; }
  int MemoriaUsada() override;
  // Kept by reductions and cleaning.
  bool EsProtected() const { return contenedor != nullptr || tramo != nullptr; }

  // Attachments: the icon entry (kind Logo) carries the point's comment.
  TContenedor* GetContenedor(int = 0) override { return contenedor; }
  TContenedor* CreateContenedor() override;
  bool TieneHijos() const override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  // Takes ownership of an attachments element, replacing the point's own.
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  // Both empty: the icon goes, and the attachments with it when nothing else is left.
  void Asocia_Icono_Descr(const char* fichero, const char* texto);
  // The icon is name + ".bmp" in that folder of the symbols folder.
  void Asocia_Icono_Descr(const char* carpeta, const char* nombre_icono, const char* texto);
  bool Asocia_Icono(const TDibIGyMask& icono, long long subobjeto, const TPuntoCoord& p) override;

  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool AnyadeSubCampos(TCampos& campos, TEnumCampo grupo);

  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;

  // The point has a time when it lies above 1 second after 1970.
  bool Tiene_Tiempo() const { return tiempo.segs > 1; }
  // The segment data, made when missing.
  TDatosTramoTrack& Tramo();
  // The attachments of the segment that starts here, made (with the segment data) when missing.
  TContenedor* CreateContenedorTramo();

  // ---- encodings (punt_vol_formatos.cpp)
  // TRK point line, with its segment and attachment lines; tipo is the file's projection.
  void Crea_Str_TRK(DString& out, int tipo, int flag, const char* fichero) const;
  bool Lee_de_TRK(DString& linea, int tipo);
  bool Lee_de_TRK_Extra(const DString& linea);
  // IGC B record with what goes before (HFDTE on a new day) and after (L records); t_actual is
  // the running time of the file, kept by the caller.
  bool Guarda_IGC(DString& out, const TCamposPuntVol& campos, TTemps64_UTC& t_actual, DString& error,
                  const char* fichero);
  bool Lee_de_IGC(const char* registro, TTemps64_UTC& t_actual, const TCamposPuntVol& campos);
  // The text after the 12-character prefix of an "LZQJ     TRX" record.
  bool Lee_de_IGC_Extra(const char* texto);
  bool Lee_de_OZI(DString& linea, bool pies, int datum, int formato);
  void Guarda_BIN(TFicheroQRB& f, int tipo, const TCamposPuntVol& campos);
  bool Lee_BIN(TFicheroQRB& f, int tipo, const TCamposPuntVol& campos);
  // kind 0 GPX, 2 TCX; others write nothing.
  void Guarda_XML(TItemXML& padre, int tipo, int modo);
  bool Lee_SubItem_XML(TItemXML& item, int& encontrado, int tipo);
  void Guarda_Subitem_GPX_Extensions(TItemXML& elemento);
  void Lee_Subitem_GPX_Extensions(TItemXML& item);
  void Guarda_PlugIn(TDataPointPlugIn& r) const;
  bool Lee_PlugIn(const TDataPointPlugIn& r);
  bool GravaStream(TFicheroStreamElementoGPS& f) override;
  bool LeeStream(TFicheroStreamElementoGPS& f) override;

  TPuntoCoord coord;  // its altitude follows Altura()
  TFlagsPunt flags_punt;
  TTemps64_UTC tiempo;  // UTC instant; not above 1: no time
  TContenedor* contenedor = nullptr;  // owned; null: no attachments
  TPointIG pos_pantalla{0, 0};  // x = -10000: stale
  vector2D pos_proy;
  TColorIG color_valor{0};
  TDatosTramoTrack* tramo = nullptr;  // owned
  float distancia = -1;
  float dist_navegacion = -1;
  float altura_terreno = -1;  // valid above 0
  vector3D aceleracion;
  int16_t pulso = 0;          // missing when not above 0
  float cadencia = -1;        // missing below -0.5
  float velocidad_sensor = -1;  // missing below -0.5
  TDatosExtraCampos* extra = nullptr;  // owned
  float altura_gps = -9000;
  float altura_baro = -9000;
  float velocidad = 0;
  float velocidad_aire = 0;
  float viento_vel = 0;
  int32_t viento_dir = 0;
  float vario = -1000;
  float temperatura = -1;  // kelvin, valid above -1

 private:
  bool Campo_Del_Track(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p);
  void Copia(const TPuntVol& o);
};
