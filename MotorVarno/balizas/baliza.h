#pragma once
// TBaliza: one waypoint (element kind 2), kept compact: its five texts share one packed
// buffer, its radius and zoom value are 16-bit decimal floats and its colours 15-bit.
#include <cstdint>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

class IDC;
class TContenedor;
class TFicheroQRB;
class TFontIG;
class TItemXML;
struct TDataPointPlugIn;
class TGeoCode;
class TPolilineaCoords;

// Sixteen-bit decimal float: a 12-bit two's-complement mantissa m (bits 0-11) and a 4-bit
// two's-complement exponent e (bits 12-15); the value is m / 10^e. 0x3C18 is exactly -1.
struct short_float10 {
  uint16_t w = 0;

  static const uint16_t MENOS_UNO = 0x3C18;

  int Mantisa() const { return (int16_t)(uint16_t)(w << 4) >> 4; }
  int Exponente() const { return (int8_t)(uint8_t)((w >> 8) & 0xF0) >> 4; }
  float AsFloat() const;
  int AsInt() const;
  // Three significant digits: the mantissa magnitude is brought into 204 .. 2047.
  void Set(float x);
  short_float10& operator=(float x) {
    Set(x);
    return *this;
  }
};

// Waypoint colours are RGB555 words; widening leaves the low three bits of each channel 0.
uint16_t Color_a_RGB555(uint32_t c);
uint32_t RGB555_a_Color(uint16_t w);

// Packed texts: a count byte N, then N zero-terminated texts; all empty gives an empty buffer.
class TMultipleStrStorage {
 public:
  static const int NUM_TEXTOS = 5;
  // Text i, or null when the buffer is empty or i is not below N.
  static const char* GetSubString(const DString& buf, int i);
  static void SetAllSubStrings(DString& buf, const char* const textos[NUM_TEXTOS]);
  static void SetSubString(DString& buf, int i, const char* texto);
  static void Asigna(DString& destino, const DString& origen);
  // Bytes the packed texts take (0 for an empty buffer).
  static int Tamanyo(const DString& buf);
};

// The presentation word of a waypoint.
class TModoPresentacion {
 public:
  enum : uint32_t {
    NOMBRE = 0x01,
    DESCRIPCION = 0x02,
    SIMBOLO = 0x04,
    ALTURA = 0x08,
    LINK = 0x10,
    CIRCULO = 0x20,
    FONDO_TRANSPARENTE = 1u << 19,
    ICONO_FALLIDO = 1u << 20,
    RADAR_ORIENTADO = 1u << 21
  };
  uint32_t w = 0;

  void Default();
  // False only for the usual form: name, description, symbol and circle, no altitude or link.
  bool Diferente() const { return !((w & 0x27) == 0x27 && (w & 0x18) == 0); }
  void Lee_Codigo_OZI(int codigo);
  void Lee_TXT_Garmin(const char* texto);
  void Lee_Linea_CUP(const char*) {}
  void Lee_Linea_WA3(const char*) {}
  void Lee_Linea_G7(const char*) {}

  int Rumbo_Byte() const { return (w >> 8) & 0xFF; }
  void Set_Rumbo_Byte(int b) { w = (w & ~0xFF00u) | ((uint32_t)(b & 0xFF) << 8); }
  int Posicion_Texto() const { return (w >> 16) & 7; }
  void Set_Posicion_Texto(int p) { w = (w & ~(7u << 16)) | ((uint32_t)(p & 7) << 16); }
  bool Bit(uint32_t b) const { return (w & b) != 0; }
  void Set_Bit(uint32_t b, bool on) { w = on ? (w | b) : (w & ~b); }
};

class TBaliza : public TElementoGPS {
 public:
  static const int TIPO = TIPO_OBJ_BALIZA;
  enum { TXT_NOMBRE = 0, TXT_DESCRIPCION = 1, TXT_SIMBOLO = 2, TXT_SIMBOLO_OVERLAY = 3, TXT_LINK = 4 };
  // With an overlay symbol named, the icon becomes the symbol with the overlay blended over
  // it, cached under the symbol's name, "_" and the variant.
  void Compon_Overlay();

  explicit TBaliza(TElementoGPS* padre = nullptr);
  // The settings a new waypoint takes (its presentation and colours). While one of these
  // lives, the waypoints this thread makes take the settings it read once, not each one
  // reading them again: for the many made at once by one list operation.
  class TAjustesFijos {
   public:
    TAjustesFijos();
    ~TAjustesFijos();
    TAjustesFijos(const TAjustesFijos&) = delete;
    TAjustesFijos& operator=(const TAjustesFijos&) = delete;
    uint32_t presentacion;
    uint16_t color_fondo, color_texto;

   private:
    const TAjustesFijos* previos;
  };
  TBaliza(const TBaliza& o);
  ~TBaliza() override;
  TBaliza& operator=(const TBaliza& o);
  TBaliza& operator=(const TGeoCode& g);
  void Importa_Props(const TBaliza& o);

  // Equal names.
  bool operator==(const TBaliza& o) const;

  // --- texts (a pointer is valid until the next change of any text)
  const char* GetSubString(int i) const { return TMultipleStrStorage::GetSubString(nombre, i); }
  // No text at all (each GetSubString answers null).
  bool Sin_Textos() const { return nombre.Es_Null(); }
  void SetSubString(int i, const char* texto) { TMultipleStrStorage::SetSubString(nombre, i, texto); }
  void SetAllSubStrings(const char* nom, const char* desc, const char* simbolo, const char* overlay,
                        const char* link);
  const char* Nombre() const;  // never null
  void DeleteStrings() { nombre.Deletea(); }
  // All texts (name, description, symbol, comment, link) of another waypoint.
  void Copia_Textos(const TBaliza& o) { TMultipleStrStorage::Asigna(nombre, o.nombre); }
  // The packed form itself, to read only.
  const DString& Textos_Empaquetados() const { return nombre; }
  DString nom_curt_GPS(int) const;
  DString descripcion_GPS() const;
  float GetRumbo() const;
  // The altitude in the user's unit: a whole number above 10.
  void Obten_String_Altura(DString& texto) const;
  // Brauniger instruments' form of a short name: padded with "-" to 3 characters, then the
  // altitude in tens of metres (hundreds of the user's unit 14) as "%03d".
  void Set_Nombre_Altura_Brauniger();

  bool IsGeoCache() const;
  bool IsGeocacheFound() const;
  bool IsNavionicsPOI(bool cero) const;

  // --- symbol image
  bool Verifica_Carga_DIB();
  void Reset_Icono();

  // --- attachments and leg
  void DeleteContenedor();
  void Elimina_Polilinea();
  void Set_Polilinea(TPolilineaCoords* p);  // adopts p

  // ---- data fields (begin)
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  bool Hay_Lista_Campo(TEnumCampo campo) override;
  bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) override;
  TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo campo) override;
  TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo campo) override;
  void Obten_Campos_Listas(TCampos& campos) override;
  void Obten_Campos_Props(TCampos& campos) override;
  // The sub-fields of a property group: the layout file's first, else the built-in ones;
  // false when the group has none.
  bool AnyadeSubCampos(TCampos& campos, TEnumCampo grupo);
  // ---- (end)

  // --- element operations
  void Nom__Elemento(DString& texto) override;
  TContenedor* GetContenedor(int n) override;
  TContenedor* CreateContenedor() override;
  void Vacia() override;
  bool Valida(DString& error) override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  bool Incre_Extremos(TRectCoord& r) override;
  bool Clonate(TTipoObjetoGPS tipo, void* destino) const override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override;
  int Numero_Hijos() const;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool Visible_Modificable() override { return true; }
  bool Punto_Interior(const TPuntoCoord&, float) override { return false; }
  int Dragable(int, int) const override { return 3; }
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override;
  void Desplaza_a(TPuntoCoord& p, int n) override;
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  int PuedeCopiarCortarPegarBorrar() override { return 11; }
  bool PuedePredeterminar() const override { return true; }
  void Predeterminar() override;
  TPuntoCoord* CoordPtr(int) override { return &posicion; }
  bool GetCoordsView(int n, TPuntoCoord& p, float& a, bool& b, float& c, int& d, int e,
                     float& f) override;
  void ApoyaSuelo(TAltServer&, int*) override {}
  bool Asocia_Icono(const TDibIGyMask& icono, long long subobjeto, const TPuntoCoord& p) override;
  bool GetTitulo(DString& titulo) override;
  int MemoriaUsada() override;

  // ---- encodings (begin)
  // Own text lines. proyeccion: 1 degrees, 0 UTM; datum: the file's (negative: as stored).
  // A "W" line; false with "Error in WPT file" for fewer than 7 words, without a text when
  // the position does not read.
  bool Lee_Linea_WPT(const DString& linea, int datum, DString& error, int proyeccion);
  // The "W" line and, when extendido, the "w" line (left out for default presentation) and
  // the "t" line (with a font), each ending in CR LF.
  void Grava_Linea_WPT(DString& texto, int proyeccion, int datum, bool extendido) const;
  // The same into a file, followed by the attachments' lines when extendido.
  void Grava_Linea_WPT(TFicheroQRB& f, int proyeccion, int datum, bool extendido) const;
  // A "w" (presentation) or "t" (font) line.
  void Lee_Linea_WPT_Ext(const DString& linea);
  // The compact "m," line: the position as stored, no datum conversion on writing.
  bool Lee_Linea_m(const DString& linea, int datum, DString& error, int proyeccion);
  void Grava_Linea_m(DString& texto, int proyeccion) const;
  void Grava_Linea_m(TFicheroQRB& f, int proyeccion) const;
  // Lines cut at CR LF, each by its first character; the answer is the "W" line's.
  bool Lee_Linea_WPT_W_w(const DString& texto, TFicheroQRB& f, int datum, DString& error,
                         int proyeccion);
  // One attachment line; a container made for a refused line is dropped again.
  bool Lee_Linea_Contenedor(const DString& linea);
  // An OziExplorer waypoint line; the "no altitude" mark -777 ft reads as unknown.
  bool Lee_OZI(const DString& linea, int datum, DString& error);
  // A GPX item named item under padre (WGS 84, schema order); an unknown altitude writes no
  // "ele". Attached files are not GPX: a notice ("@" and the language text) goes to an
  // empty error text.
  bool Guarda_GPX(TItemXML& padre, const char* item, DString& error) const;
  // One child of a GPX (or KML placemark) item. encontrado gets 1 name, 2 latitude,
  // 4 longitude; a "sym" or "link" clears sin_simbolo; extensiones is set when the item held
  // extensions (the attachments keep copies; the items stay in the tree).
  void Lee_SubItem_GPX(TItemXML& sub, int& encontrado, bool& sin_simbolo, bool& extensiones,
                       int a, int b);
  // Element stream: 1 text lines, 2 binary record of the stream's version (1 to 7), 3 GPX
  // (written only).
  bool GravaStream(TFicheroStreamElementoGPS& f) override;
  bool LeeStream(TFicheroStreamElementoGPS& f) override;
  // Format plug-ins' point record. The record's text pointers point into this waypoint.
  bool Grava_PlugIn(TDataPointPlugIn& r, DString& nom, DString& desc, DString& simb) const;
  bool Lee_PlugIn(const TDataPointPlugIn& r, int codepage);
  // Hands a GPX extension element to the attachments (a copy is kept); a symbol it names
  // becomes the symbol.
  void Extension_GPX(TItemXML& item, int a, int b);
  // ---- (end)

  // ---- drawing (begin)
  // Selection flags: bit 0 selected, bit 1 under the pointer.
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  void Pinta(IDCcoord& dc, bool nombre, bool descripcion, int flags_sel, bool completo);
  // Marks, symbol, label and circle at pixel p; radio_pix is the reserved radius in pixels.
  // partes: kPintaSimbolo draws marks, symbol and circle and keeps the symbol's place from the
  // labels drawn after it; kPintaEtiqueta the label alone; both, everything at once.
  enum { kPintaSimbolo = 1, kPintaEtiqueta = 2, kPintaTodo = 3 };
  void Pinta2(IDCcoord& dc, const TPointIG& p, int radio_pix, bool nombre, bool descripcion, int flags_sel,
              bool completo, int partes = kPintaTodo);
  // Whether the waypoint shows at the scale (pixels per metre).
  bool VisibleNivZoom(float escala) const;
  bool Visible(IDCcoord& dc);
  // The radius in metres that drawing reserves around the waypoint.
  float CalculaRadioPintar() const;
  void Pinta_Radio(IDCcoord& dc);
  bool Pinta_Icono(IDCcoord& dc, const TPointIG& p);
  bool Pinta_Icono_3D(IDCcoord& dc, int flags_sel);
  void Pinta_SelecSenyal_2D(IDCcoord& dc, int flags_sel, const TPointIG& p);
  // Places a label of size s at distance d from p: 1 above, 2 below, 3 left, 5 centred,
  // anything else right; 0 is the "Balizas"/"TextPos" setting.
  static void Posiciona_Rect_Texto(int posicion, TRectIG& r, const TPointIG& p, const TSizeIG& s, int d);
  // The label text and its rectangle, without drawing; false for an empty label.
  bool GetStringRect(IDC& dc, const TPointIG& p, DString& texto, TRectIG& r);
  void Pinta_Drag(IDCcoord& dc, const TPointIG& p, int a, int b) override;
  // One row of a printed waypoint list at p: icon, name, coordinates at x2, description at x3.
  void Imprime_Datos(IDC& dc, const TPointIG& p, int x2, int x3);
  void Hint_Elemento(DString& texto, long long subobjeto, TPuntoCoord* punto, long long extra) override;
  // Context-menu variants: 0x80, 8, 0x40 short forms; 2 route menu, 4 reduced.
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  // The attached files the menu offers to open: only those that resolve inside the folder
  // of the waypoint's file (full names).
  void Adjuntos_Para_Abrir(Vector<DString>& ficheros) const;
  // ---- (end)

  TPuntoCoord posicion;
  TTemps64_UTC tiempo;
  TDibIGyMask* icono = nullptr;  // owned by the icon cache
  TModoPresentacion presentacion;
  int16_t simbolo = 18;
  int16_t variante = 0;
  short_float10 zoom_visible;
  uint16_t color_fondo = 0;
  uint16_t color_texto = 0;
  short_float10 radio;
  TPolilineaCoords* polilinea = nullptr;  // owned
  TContenedor* contenedor = nullptr;     // owned
  TFontIG* fuente = nullptr;             // owned
  TRectIG rect_etiqueta;
  uint16_t capa = 0;

 private:
  // The element's name holds the packed texts here: written only through the setters above,
  // so nothing stores a plain text where the packed form is read.
  using TElementoGPS::nombre;
};
