#pragma once
// The attachments of an element (kind 48): attached files with their kind, action and
// comment, and the names of unknown GPX extension items kept to be written back.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TContenedor;
class TFicheroQRB;
class TItemXML;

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
  int MemoriaUsada() override;

  // The kind the extension alone gives.
  int CalculaTiposFitxCont() const;
  bool EsAccion(int accion) const;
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
  TFitxCont* F_Busca_Extension(const char* lista) const;
  TFitxCont* F_Busca_Tipo(int tipo) const;
  DString Busca_Tipo(int tipo) const;
  DString Busca(int accion) const;
  bool Hay_Tipo_Diferente_Para_Play(int tipo) const;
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
  bool Busca_ExtGPXtag(const char* tag) const;
  int Numero_ExtGPX() const { return extensiones.Numero(); }
  const DString& GetExtensionsGPX();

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
  // Binary element stream (type 2) only.
  bool GravaStream(TFicheroStreamElementoGPS& f) override;
  bool LeeStream(TFicheroStreamElementoGPS& f) override;

  void Nom__Elemento(DString& texto) override;
  void Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros,
                            Vector<TStringNomFitx>& otros) override;
  int MemoriaUsada() override;

  DString texto_principal;  // the main-field text a kept extension gives

 private:
  VectorP<TFitxCont> ficheros{10, 10};
  VectorP<TExtensionGPXcont> extensiones{1, 3};
  DString lista_tags;
};
