#pragma once
// The attachments of an element (kind 48): attached files with their kind, action and
// comment, the proximity alerts of a navigation target, and the unknown GPX extension items
// kept to be written back.
//
// Attachments are data: nothing here runs a file or hands one to an opener. Entries that are
// programs (see TFitxCont::Es_Programa) never answer the "open" action and get no "run"
// command in their menu.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/elemento_gps.h"

class IDCcoord;
class TContenedor;
class TFicheroQRB;
class TItemXML;
class TVectorComandas;

enum ETiposFitxCont : int {
  TipoCont_Default = 0,
  TipoCont_Sonido = 1,
  TipoCont_Foto = 2,
  TipoCont_Logo = 3,
  TipoCont_Exe = 4,
  TipoCont_Icono3D = 5,
  TipoCont_Externo = 6,
  TipoCont_Video = 7,
  TipoCont_Logo_Grande = 8,
  TipoCont_Logo_Unknown = 9,
  TipoCont_Texto = 10
};

enum EAccionesFitxCont : int {
  AccionCont_Sonido = 3,
  AccionCont_LogoGrande = 4,
  AccionCont_Abrir = 5,
  AccionCont_Simbolo = 10
};

// Finds an image of that name through the program's icon cache and gives the cached image's
// file name; bound by the symbol cache at start-up (unbound, nothing is found).
typedef bool (*TBuscaIconoAdjunto)(const char* nombre, TStringNomFitx& encontrado);
void Enlaza_Iconos_Adjuntos(TBuscaIconoAdjunto f);

// One proximity alert of a navigation target: the distance in metres at which it fires and
// the flag handed back to the navigation when it does.
struct TAvisoProximidad {
  float distancia = 0;
  bool flag = false;
  void setAviso(float d, bool f) {
    distancia = d;
    flag = f;
  }
};

// The file kept extensions were read from: they are loaded again from it by their byte
// positions, and only while it is still the file they were read from (same size and time).
// The namespace declarations of the file travel with them, so the prefixes they use stay
// declared wherever they are written.
struct TOrigenExtGPX {
  std::string fichero;
  int64_t tamanyo = -1;
  int64_t modificado = -1;  // nanoseconds since 1970
  std::vector<std::pair<std::string, std::string>> espacios;  // prefix, namespace
  // The file as it is now on disk; false when it cannot be looked at.
  bool Toma_Fichero(const char* nombre);
  bool Sin_Cambios() const;
  // The namespace of a prefix ("" for none declared).
  const char* Espacio(const std::string& prefijo) const;
};

// One kept GPX extension element of a waypoint, written back unchanged.
struct TExtensionGPXcont {
  TItemXML* item = nullptr;  // owned; null while the element is left in its file
  DString tag;
  int64_t inicio = -1;  // byte positions of the element's text in its file, or -1
  int64_t fin = -1;
  std::shared_ptr<const TOrigenExtGPX> origen;  // where it came from, when known
  ~TExtensionGPXcont();
};

// One attached file; its element name is the file name.
class TFitxCont : public TElementoGPS {
 public:
  static const int TIPO = 255;
  TFitxCont(TContenedor* contenedor, TElementoGPS* padre);
  TFitxCont& operator=(const TFitxCont& o);

  void Nom__Elemento(DString& texto) override { texto = nombre; }
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  int MemoriaUsada() override;

  // The kind the extension alone gives.
  int CalculaTiposFitxCont() const;
  // Stores the kind of an entry whose kind is still 0, from the image header of its file
  // (logo, large logo or photo by size) or else its extension; answers the kind.
  int SmellFile();
  bool EsAccion(int accion) const;
  // A program or script (by kind, by extension, or an executable file on disk): never opened.
  bool Es_Programa() const;
  // The text of a kind (its name in the kind list), empty outside 0..10.
  static const char* Nombre_Tipo(int tipo);
  // The entry text of track and IGC lines: the name (relative to the reference file's folder
  // when it lies inside), then ",0", or ",1," kind, action and the escaped comment.
  void Guarda(DString& texto, const char* referencia) const;

  int32_t reservado0 = -1;
  int32_t accion = 0;
  int32_t tipo_fitx = TipoCont_Default;
  int32_t reservado1 = 0;
  DString comentario;
  TContenedor* contenedor;  // not owned
};

class TContenedor : public TElementoGPS {
 public:
  static const int TIPO = TIPO_OBJ_ADJUNTOS;
  explicit TContenedor(TElementoGPS* propietario);
  TContenedor& operator=(const TContenedor& o);
  ~TContenedor() override = default;

  TFitxCont& Anyade_Archivo(const char* fichero, const char* comentario, int tipo);
  int Numero_Archivos() const { return ficheros.Numero(); }
  TFitxCont& Archivo(int i) { return ficheros[i]; }
  const TFitxCont& Archivo(int i) const { return ficheros[i]; }
  bool Contiene(const TElementoGPS* e) const;
  // The first entry of that kind, appended empty when there is none.
  TFitxCont& Archivo_Tipo(int tipo);
  void Elimina_Archivo(const TFitxCont* f);
  bool Vacio() const { return ficheros.Numero() == 0 && extensiones.Numero() == 0; }
  // The entries an owner shows as its children: all but the icon and, when asked, the
  // large logo. Answers how many it appended.
  int Anyade_Hijos(VectorP<TElementoGPS>& lista, bool sin_logo_grande) const;

  // Lookups: the first entry in list order wins; null or empty when nothing matches.
  TFitxCont* F_Busca_Fichero(const TStringNomFitx& nombre) const;
  // An earlier extension of the ";" list wins over an earlier entry.
  TFitxCont* F_Busca_Extension(const char* lista) const;
  DString Busca_Extension(const char* lista) const;
  TFitxCont* F_Busca_Tipo(int tipo) const;
  // A "jpg", else the first entry of kind 2, sniffing entries of kind 0 on the way.
  TFitxCont* F_Busca_Foto() const;
  DString Busca_Tipo(int tipo) const;
  DString Busca(int accion) const;
  bool Hay_Tipo_Diferente_Para_Play(int tipo) const;
  // The only entry that is neither a logo nor a large logo, or null.
  TFitxCont* F_Busca_Unico_Para_Play() const;
  DString ComentarioF() const;
  DString Descripcion() const;
  DString Comentario() const;

  // --- waypoint-file lines
  // "a " lines, one per entry (names relative to the file's folder), then every kept
  // extension as an "e" line, the element and an "ee" line.
  bool Guarda_WPT(TFicheroQRB& f);
  // An "a" line; false for any other line.
  bool Lee_Linea_WPT(const DString& linea);
  // The attachment fields of an OziExplorer waypoint line split into fields: true when the
  // container then holds an entry.
  bool Lee_Linea_WPT_Ozi(const Vector<DString>& campos);
  // Reads one XML element from the file (after an "e" line) and keeps it as an extension.
  bool Lee_Extension_Fitx(TFicheroQRB& f, DString& error, DString& icono);
  // Keeps a deep copy of an extension element; always true.
  bool Anyade_Extension_GPX(TItemXML& item, int64_t inicio, int64_t fin, bool& anyadido,
                            DString& icono);
  // Loads the kept elements left in their file; false (and warning 16002) when one could
  // not be loaded: its file is gone or changed since it was read.
  bool CargaItemCp_GPX();
  // The kept extensions added without an origin are tied to the file they were read from;
  // with dejar, those with byte positions are left there (their loaded copies dropped).
  void Pon_Origen_GPX(const std::shared_ptr<const TOrigenExtGPX>& origen, bool dejar);
  // The element of kept extension i (null when it has none or it is still in its file).
  TItemXML* ItemExtGPX(int i) const;
  // The file kept extension i came from (null when unknown).
  const TOrigenExtGPX* OrigenExtGPX(int i) const;

  // Kept GPX extension items (their tag names).
  void Anyade_ExtGPX(const char* tag);
  TExtensionGPXcont* Busca_ExtGPXtag(const char* tag) const;
  int Numero_ExtGPX() const { return extensiones.Numero(); }
  // The tag names of every kept extension, each followed by ";" (empty when none).
  const DString& GetExtensionsGPX();
  // A run-time field named "EXT/tag/child/.../[ALL]": the text of that element of a kept
  // extension (of item alone when given), HTML markup removed; with "ALL" every text of its
  // subtree, one a line. False when the field names no such element.
  bool Retorna_Val_Campo_Global_ext(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p,
                                    TItemXML* item);

  // --- proximity alerts (kept in the order added; route detailing adds the farthest first)
  void Anyade_Aviso(float distancia, bool flag);
  int Numero_Avisos() const { return avisos.Numero(); }
  const TAvisoProximidad& Aviso(int i) const { return avisos[i]; }
  // Called as the target nears (distance in metres, speed in m/s; a negative speed drops
  // the alerts beyond the distance). True when an alert fires: distancia becomes its distance
  // and flag its flag. Fired alerts are removed.
  bool Avisar_Proximidad(float& distancia, bool& flag, float velocidad);

  // A file name read from a file, when it names no existing file: the same name beside the
  // owner's file, an icon of the icon cache, or a 3D object of the symbols folder.
  void VerificaPathSymbols(TStringNomFitx& nombre);

  // The first logo entry in a "garmintrack" folder: the course-point number its file name
  // gives, and its comment.
  bool Hay_Icono_Course_Garmin(int& numero, DString& texto) const;

  // Track-file lines ("A " segment form, "a " point form), each with CR LF, and IGC records
  // ("LZQJ     TTA" / "LZQJ     TRA"), CR LF between them; appended to the text.
  void Guarda_TRK(DString& lineas, bool de_tramo, const char* referencia) const;
  void Guarda_IGC(DString& lineas, bool de_tramo, const char* referencia) const;
  // False for a line that is no attachment line.
  bool Lee_Linea_TRK_IGC(const char* linea);
  // Appends the entry of an entry text.
  bool LeeStr(const char* texto);
  // Element stream: type 2 the binary record of block files (entries, then from version 8
  // the kept extensions as XML texts); any other type the "a " lines as one text. A record
  // whose sizes exceed the bytes left is refused as a corrupted file.
  bool GravaStream(TFicheroStreamElementoGPS& f) override;
  bool LeeStream(TFicheroStreamElementoGPS& f) override;

  void Nom__Elemento(DString& texto) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo, TValCampo&, TParamsRetValCampo&) override {
    return false;
  }
  bool Modifica_Campo_Global2(TEnumCampo, TValCampo&, DString&) override { return false; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros,
                            Vector<TStringNomFitx>& otros) override;
  int MemoriaUsada() override;

  DString texto_principal;  // the main-field text a kept extension gives

 private:
  VectorP<TFitxCont> ficheros{10, 10};
  Vector<TAvisoProximidad> avisos{10, 10};
  VectorP<TExtensionGPXcont> extensiones{1, 3};
  DString lista_tags;
};
