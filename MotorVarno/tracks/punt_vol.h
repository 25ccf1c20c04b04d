#pragma once
// Tracks: one point of a track or flight (element kind 33), knowing its track as parent:
// position and time, the GPS and barometric altitudes, the values measured or derived at
// that moment, a few state bits, extra field values and the styling of a segment that starts
// at it. Missing values are markers: altitudes -9000 (missing at -999 or below), vertical
// speed -1000, heading 255, distance -1.
//
// A point is 72 bytes: what every point has (position, time, GPS and barometric altitudes,
// distance, state) lives in it; the values a point holds only when its file has them (heart
// rate, cadence, temperature, wind, attachments, segment styling, extra fields) live in
// a table beside the points, keyed by the point, and cost nothing when absent; the pixels and
// projected positions of drawing live with the point's track. Members read and write all of
// them as plain fields.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TCamposPuntVol;
class TVolGPS;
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
  // The word of the bits. Every write goes through Pon, which counts the writes that change a
  // point's VALIDO bit, so that a copy of that bit (the 3D drawing's) is known right while
  // the count stays the same.
  class TBits {
   public:
    explicit constexpr TBits(uint16_t v) : v_(v) {}
    TBits(const TBits&) = default;
    TBits& operator=(const TBits& o) { return Pon(o.v_); }
    TBits& operator=(uint16_t v) { return Pon(v); }
    TBits& operator|=(unsigned m) { return Pon((uint16_t)(v_ | m)); }
    TBits& operator&=(unsigned m) { return Pon((uint16_t)(v_ & m)); }
    TBits& operator^=(unsigned m) { return Pon((uint16_t)(v_ ^ m)); }
    operator uint16_t() const { return v_; }

   private:
    TBits& Pon(uint16_t v) {
      const bool cambia = ((v ^ v_) & VALIDO) != 0;
      v_ = v;
      if (cambia) cambios_validez.fetch_add(1, std::memory_order_release);
      return *this;
    }
    uint16_t v_;
  };
  // Grows at every change of any point's VALIDO bit.
  static uint32_t Cambios_Validez() { return cambios_validez.load(std::memory_order_acquire); }

  // Low byte the bits above; high byte the satellites in use (signed; negative unknown).
  TBits flags{0xFFFF};
  uint8_t rumbo = 255;  // heading in degrees / 2; 255 unknown
  char caracter_igc = 0;  // 'A' or 'V' of the B record; 0: from the bits

  int Satelites() const { return (int8_t)(flags >> 8); }
  void Set_Satelites(int n) { flags = (uint16_t)((flags & 0xFF) | ((uint8_t)n << 8)); }
  char Pon_Caracter_IGC(float altura) const;
  void Set_Caracter_IGC(char c);

 private:
  static inline std::atomic<uint32_t> cambios_validez{0};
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

// The values of a point that many points lack, kept beside it (see above). A point outside a
// track keeps its drawing pixels here too.
struct TValoresPuntVol {
  TContenedor* contenedor = nullptr;   // owned by the point
  TDatosTramoTrack* tramo = nullptr;   // owned by the point
  TDatosExtraCampos* extra = nullptr;  // owned by the point
  vector3D aceleracion;
  float dist_navegacion = -1;
  float altura_terreno = -1;
  int16_t pulso = 0;
  float cadencia = -1;
  float velocidad_sensor = -1;
  float velocidad_aire = 0;
  float viento_vel = 0;
  int32_t viento_dir = 0;
  float vario = -1000;
  float temperatura = -1;
  TPointIG pos_pantalla{0, 0};
  vector2D pos_proy;
  TColorIG color_valor{0};

  // The values of a point that has none.
  static const TValoresPuntVol& Defecto();
};
// What Defecto() answers, read inline by every point member.
extern const TValoresPuntVol kValoresPuntVolDefecto;

// A member of a point that reads and writes one of its values kept beside it; it takes no
// room in the point. Campo names the value and finds the point the member belongs to.
template <class Todo, class V>
struct TPartesNombradas {};

template <class Campo, class T>
class TValorPunto : public TPartesNombradas<TValorPunto<Campo, T>, T> {
  using Partes = TPartesNombradas<TValorPunto<Campo, T>, T>;

 public:
  TValorPunto() = default;
  TValorPunto(const TValorPunto&) = delete;
  TValorPunto& operator=(const TValorPunto& o) {
    Escribe(o.Lee());
    return *this;
  }
  TValorPunto& operator=(const T& v) {
    Escribe(v);
    return *this;
  }
  operator T() const { return Lee(); }
  T operator->() const { return Lee(); }
  template <class U>
  TValorPunto& operator+=(const U& v) {
    Escribe((T)(Lee() + v));
    return *this;
  }
  template <class U>
  TValorPunto& operator-=(const U& v) {
    Escribe((T)(Lee() - v));
    return *this;
  }
  template <class U>
  TValorPunto& operator*=(const U& v) {
    Escribe((T)(Lee() * v));
    return *this;
  }
  template <class U>
  TValorPunto& operator/=(const U& v) {
    Escribe((T)(Lee() / v));
    return *this;
  }
  TValorPunto& operator++() { return *this += 1; }
  TValorPunto& operator--() { return *this -= 1; }

  inline T Lee() const;
  inline void Escribe(const T& v);
  static const TValorPunto* De_Parte(const void* parte, int k) {
    return static_cast<const TValorPunto*>(reinterpret_cast<const Partes*>(Partes::Base(parte, k)));
  }
};

// The parts of a drawing value (x and y of a pixel or a projected position, the colour word
// of a colour), read and written through the whole.
template <class V>
struct TPartesValorPintar;
template <>
struct TPartesValorPintar<TPointIG> {
  using T = int32_t;
  static T& Parte(TPointIG& v, int k) { return k ? v.y : v.x; }
};
template <>
struct TPartesValorPintar<vector2D> {
  using T = double;
  static T& Parte(vector2D& v, int k) { return k ? v.y : v.x; }
};
template <>
struct TPartesValorPintar<vector3D> {
  using T = double;
  static T& Parte(vector3D& v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }
};
template <>
struct TPartesValorPintar<TColorIG> {
  using T = uint32_t;
  static T& Parte(TColorIG& v, int) { return v.color; }
};

template <class Todo, class V, int K>
class TParteValorPintar {
  using T = typename TPartesValorPintar<V>::T;

 public:
  TParteValorPintar() = default;
  TParteValorPintar(const TParteValorPintar&) = delete;
  TParteValorPintar& operator=(const TParteValorPintar& o) { return *this = (T)o; }
  operator T() const {
    V v = Todo::De_Parte(this, K)->Lee();
    return TPartesValorPintar<V>::Parte(v, K);
  }
  TParteValorPintar& operator=(T x) {
    Todo* t = const_cast<Todo*>(Todo::De_Parte(this, K));
    V v = t->Lee();
    TPartesValorPintar<V>::Parte(v, K) = x;
    t->Escribe(v);
    return *this;
  }
  template <class U>
  TParteValorPintar& operator+=(const U& d) {
    return *this = (T)((T) * this + d);
  }
  template <class U>
  TParteValorPintar& operator-=(const U& d) {
    return *this = (T)((T) * this - d);
  }
};

template <class Todo>
struct TPartesNombradas<Todo, TPointIG> {
  [[no_unique_address]] TParteValorPintar<Todo, TPointIG, 0> x;
  [[no_unique_address]] TParteValorPintar<Todo, TPointIG, 1> y;
  inline static const char* Base(const void* parte, int k);
  vector2D vec2D() const { return static_cast<const Todo*>(this)->Lee().vec2D(); }
};
template <class Todo>
struct TPartesNombradas<Todo, vector2D> {
  [[no_unique_address]] TParteValorPintar<Todo, vector2D, 0> x;
  [[no_unique_address]] TParteValorPintar<Todo, vector2D, 1> y;
  inline static const char* Base(const void* parte, int k);
  double norma() const { return static_cast<const Todo*>(this)->Lee().norma(); }
};
template <class Todo>
struct TPartesNombradas<Todo, vector3D> {
  [[no_unique_address]] TParteValorPintar<Todo, vector3D, 0> x;
  [[no_unique_address]] TParteValorPintar<Todo, vector3D, 1> y;
  [[no_unique_address]] TParteValorPintar<Todo, vector3D, 2> z;
  inline static const char* Base(const void* parte, int k);
};
template <class Todo>
struct TPartesNombradas<Todo, TColorIG> {
  [[no_unique_address]] TParteValorPintar<Todo, TColorIG, 0> color;
  inline static const char* Base(const void* parte, int k);
};

// A drawing value of a point (its pixel, projected position or value colour), kept with the
// point's track; it takes no room in the point.
template <class Campo, class V>
class TValorPintarPunto : public TPartesNombradas<TValorPintarPunto<Campo, V>, V> {
  using Partes = TPartesNombradas<TValorPintarPunto<Campo, V>, V>;

 public:
  TValorPintarPunto() = default;
  TValorPintarPunto(const TValorPintarPunto&) = delete;
  TValorPintarPunto& operator=(const TValorPintarPunto& o) {
    Escribe(o.Lee());
    return *this;
  }
  TValorPintarPunto& operator=(const V& v) {
    Escribe(v);
    return *this;
  }
  operator V() const { return Lee(); }
  bool operator==(const V& o) const { return Lee() == o; }
  bool operator!=(const V& o) const { return !(Lee() == o); }

  inline V Lee() const;
  inline void Escribe(const V& v);
  static const TValorPintarPunto* De_Parte(const void* parte, int k) {
    return static_cast<const TValorPintarPunto*>(reinterpret_cast<const Partes*>(Partes::Base(parte, k)));
  }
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
  // Moving hands the values beside the point over (the other point keeps none).
  TPuntVol(TPuntVol&& o) noexcept;
  TPuntVol& operator=(TPuntVol&& o) noexcept;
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

  // ---- the values every point holds, in the point (the first fills the element's last word)
  float distancia = -1;
  TPuntoCoord coord;  // its altitude follows Altura()
  TTemps64_UTC tiempo;  // UTC instant; not above 1: no time
  float altura_gps = -9000;
  TFlagsPunt flags_punt;
  float altura_baro = -9000;  // flight recorders give it on every fix
  float velocidad = 0;  // recorded ground speed; flight recorders and loggers give it on every fix

  // ---- the values kept beside the point: plain fields to the code that uses them
#define VARNO_VALOR_PUNTO(T, nombre)                                                \
  struct Campo_##nombre {                                                           \
    static constexpr T TValoresPuntVol::*miembro = &TValoresPuntVol::nombre;         \
    static inline const TPuntVol* Punto(const void* m);                             \
  };                                                                                \
  [[no_unique_address]] TValorPunto<Campo_##nombre, T> nombre
  VARNO_VALOR_PUNTO(TContenedor*, contenedor);  // owned; null: no attachments
  VARNO_VALOR_PUNTO(TDatosTramoTrack*, tramo);  // owned
  VARNO_VALOR_PUNTO(float, dist_navegacion);
  VARNO_VALOR_PUNTO(float, altura_terreno);  // valid above 0
  VARNO_VALOR_PUNTO(vector3D, aceleracion);
  VARNO_VALOR_PUNTO(int16_t, pulso);            // missing when not above 0
  VARNO_VALOR_PUNTO(float, cadencia);           // missing below -0.5
  VARNO_VALOR_PUNTO(float, velocidad_sensor);   // missing below -0.5
  VARNO_VALOR_PUNTO(TDatosExtraCampos*, extra);  // owned
  VARNO_VALOR_PUNTO(float, velocidad_aire);
  VARNO_VALOR_PUNTO(float, viento_vel);
  VARNO_VALOR_PUNTO(int32_t, viento_dir);
  VARNO_VALOR_PUNTO(float, vario);
  VARNO_VALOR_PUNTO(float, temperatura);  // kelvin, valid above -1
#undef VARNO_VALOR_PUNTO
#define VARNO_PINTAR_PUNTO(V, nombre)                                \
  struct Campo_##nombre {                                           \
    static inline const TPuntVol* Punto(const void* m);             \
    static V Lee(const TPuntVol& p) { return p.nombre##_Lee(); }     \
    static void Escribe(TPuntVol& p, const V& v) { p.nombre##_Escribe(v); } \
  };                                                                \
  [[no_unique_address]] TValorPintarPunto<Campo_##nombre, V> nombre
  VARNO_PINTAR_PUNTO(TPointIG, pos_pantalla);  // x = -10000: stale
  VARNO_PINTAR_PUNTO(vector2D, pos_proy);
  VARNO_PINTAR_PUNTO(TColorIG, color_valor);
#undef VARNO_PINTAR_PUNTO

  // The values kept beside the point, null when it has none; made when missing.
  const TValoresPuntVol* Valores() const { return (flags & FLAG_PUNTO_VALORES) ? Busca_Valores() : nullptr; }
  TValoresPuntVol& Valores_Propios();
  // The track the point belongs to, null for a point outside a track.
  TVolGPS* Track() const;

  // Element flag: the point has values beside it.
  static const uint8_t FLAG_PUNTO_VALORES = 0x40;
  // Drops the values beside every point of a track that is about to free them all, in one
  // go per table (the points' destructors then find none to look up).
  static void Suelta_Valores_Todos(VectorQ<TPuntVol>& puntos);

  TPointIG pos_pantalla_Lee() const;
  void pos_pantalla_Escribe(const TPointIG& p);
  vector2D pos_proy_Lee() const;
  void pos_proy_Escribe(const vector2D& v);
  TColorIG color_valor_Lee() const;
  void color_valor_Escribe(const TColorIG& c);

 private:
  bool Campo_Del_Track(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p);
  void Copia(const TPuntVol& o);
  void Mueve(TPuntVol& o);
  const TValoresPuntVol* Busca_Valores() const;
  // Frees the owned values and drops the values beside the point.
  void Suelta_Valores();
  // The values beside o become this point's (o keeps none).
  void Toma_Valores(TPuntVol& o);
};

// While one lives, the points on its thread read the settings a pass over a whole track (a
// read, a recalculation) asks for at every point once, when it is made: the rule between GPS
// and barometric altitude (TPuntVol::Altura) and the WGS 84 datum of the file formats.
class TPasadaPuntos {
 public:
  TPasadaPuntos();
  ~TPasadaPuntos();
  TPasadaPuntos(const TPasadaPuntos&) = delete;
  TPasadaPuntos& operator=(const TPasadaPuntos&) = delete;
  // The WGS 84 datum the file formats convert with (-1: the internal one); fixed in a pass.
  static int Datum_WGS84();

 private:
  int antes;
  int datum_antes;
};

// A track keeps its points inline, in blocks of 4096 (288 KiB).
template <>
struct VectorQ_Bloques<TPuntVol> {
  static constexpr int bits = 12;
};

// ---- the members kept beside the point
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#define VARNO_PUNTO_DE(nombre)                                                          \
  inline const TPuntVol* TPuntVol::Campo_##nombre::Punto(const void* m) {              \
    return reinterpret_cast<const TPuntVol*>(static_cast<const char*>(m) - offsetof(TPuntVol, nombre)); \
  }
VARNO_PUNTO_DE(contenedor)
VARNO_PUNTO_DE(tramo)
VARNO_PUNTO_DE(dist_navegacion)
VARNO_PUNTO_DE(altura_terreno)
VARNO_PUNTO_DE(aceleracion)
VARNO_PUNTO_DE(pulso)
VARNO_PUNTO_DE(cadencia)
VARNO_PUNTO_DE(velocidad_sensor)
VARNO_PUNTO_DE(extra)
VARNO_PUNTO_DE(velocidad_aire)
VARNO_PUNTO_DE(viento_vel)
VARNO_PUNTO_DE(viento_dir)
VARNO_PUNTO_DE(vario)
VARNO_PUNTO_DE(temperatura)
VARNO_PUNTO_DE(pos_pantalla)
VARNO_PUNTO_DE(pos_proy)
VARNO_PUNTO_DE(color_valor)
#undef VARNO_PUNTO_DE

template <class Todo>
inline const char* TPartesNombradas<Todo, TPointIG>::Base(const void* parte, int k) {
  return static_cast<const char*>(parte) - (k ? offsetof(TPartesNombradas, y) : offsetof(TPartesNombradas, x));
}
template <class Todo>
inline const char* TPartesNombradas<Todo, vector2D>::Base(const void* parte, int k) {
  return static_cast<const char*>(parte) - (k ? offsetof(TPartesNombradas, y) : offsetof(TPartesNombradas, x));
}
template <class Todo>
inline const char* TPartesNombradas<Todo, vector3D>::Base(const void* parte, int k) {
  return static_cast<const char*>(parte) -
         (k == 0 ? offsetof(TPartesNombradas, x) : k == 1 ? offsetof(TPartesNombradas, y) : offsetof(TPartesNombradas, z));
}
template <class Todo>
inline const char* TPartesNombradas<Todo, TColorIG>::Base(const void* parte, int) {
  return static_cast<const char*>(parte) - offsetof(TPartesNombradas, color);
}
#pragma GCC diagnostic pop

namespace punt_vol_valores {
template <class T>
inline bool Igual(const T& a, const T& b) {
  return a == b;
}
inline bool Igual(const vector3D& a, const vector3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace punt_vol_valores

template <class Campo, class T>
inline T TValorPunto<Campo, T>::Lee() const {
  const TValoresPuntVol* v = Campo::Punto(this)->Valores();
  return (v ? *v : kValoresPuntVolDefecto).*Campo::miembro;
}

template <class Campo, class T>
inline void TValorPunto<Campo, T>::Escribe(const T& x) {
  TPuntVol* p = const_cast<TPuntVol*>(Campo::Punto(this));
  if (!p->Valores() && punt_vol_valores::Igual(x, kValoresPuntVolDefecto.*Campo::miembro)) return;
  p->Valores_Propios().*Campo::miembro = x;
}

template <class Campo, class V>
inline V TValorPintarPunto<Campo, V>::Lee() const {
  return Campo::Lee(*Campo::Punto(this));
}

template <class Campo, class V>
inline void TValorPintarPunto<Campo, V>::Escribe(const V& v) {
  Campo::Escribe(*const_cast<TPuntVol*>(Campo::Punto(this)), v);
}
