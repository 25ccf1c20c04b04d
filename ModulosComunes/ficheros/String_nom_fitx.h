#pragma once
// TStringNomFitx: a file or folder name. The text holds a path with "/" as separator
// ("\" is accepted and can be normalised); a member of a zip archive or of a multiple-file
// container is named "container!/member/path". The program's global folders (program,
// application data, documents, main application) live here as file-level statics, set once
// at start-up.
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"

class TTemps;
class TMonitorProc;
template <class T> class Vector;

// What a checksum operation does with the file: compute over the range, compute and append
// the checksum at the end of the file, or check it against the checksum stored at the end.
enum FileCheckAction { fcaCompute = 0, fcaAdd = 1, fcaCheck = 2 };

class TStringNomFitx : public DString {
 public:
  TStringNomFitx() = default;
  TStringNomFitx(const char* text) : DString(text) {}
  TStringNomFitx(bool, const char* text) : DString(text) {}
  TStringNomFitx(const DString& o) : DString(o) {}
  TStringNomFitx(const TStringNomFitx& o) : DString(o) {}
  TStringNomFitx& operator=(const TStringNomFitx& o) {
    DString::operator=(o);
    return *this;
  }
  using DString::operator=;

  // --- parts of a name (the name is not changed)
  DString npath() const;                // folder part: the text before the last "/"
  TStringNomFitx Obten_Carpeta() const;  // folder part followed by "/"
  DString nom_fitx_ext() const;         // file name: after the last "/" or "\"
  DString nom_fitx_sinext() const;      // file name cut at its last "." (not a leading one)
  DString extension() const;            // after the last "." of the file name, no dot
  bool es_extension(const char* ext) const;
  DString extension_intermedia() const;  // extension of the component before the last "/"
  bool es_extension_intermedia(const char* ext) const;
  DString ExtensionInet() const;         // extension of a URL, its query left out
  void Separa_Path_Fitx(DString& folder, DString& name) const;
  bool Separa_Carpeta_Padre_y_Esta(DString& parent, DString& last);
  TStringNomFitx MainFile() const;  // the container part: before the first "!"
  DString SubFile() const;          // the member part: after the first "/" after the "!"
  // The mount point of the volume that holds the path (empty on none); a name without "/"
  // is its own volume.
  DString Obten_Unidad() const;
  DString Obten_Unidad_Typo() const;
  char Obten_Unidad_c() const;
  bool es_dir_raiz() const;
  bool Path_Absoluto() const;

  // --- changes of a name
  void Set_Path_y_Fitx(const char* folder, const char* name);
  void Set_Path(const char* folder);
  void Set_nom_fitx_ext(const char* name);
  void Set_nom_fitx_sinext(const char* base);
  void StrcatNom(const char* text);
  void Cambia_Ext(const char* ext);
  void Anyade_Ext_sinohay(const char* ext);
  void Elimina_Ultima_Extension();
  void Anyade_dir_sinotiene(const char* folder);
  bool Anyade_ConPathFitx(const TStringNomFitx& other);
  // Places the relative path on a volume given by mount point or by name, ending in "/".
  void Set_Path_Volume(const char* vol);
  void Separa_Parametros(DString& params);
  TStringNomFitx& cd(const char* path, bool keepName);
  bool Resta_Path(const char* folder);
  void Quita_Path_ifposible(const TStringNomFitx& base);
  void Set_Path_del_Fitx(const TStringNomFitx& other);
  bool ExpandePathMyDocs(bool = false);
  bool ReducePathMyDocs(bool = false);
  void DescodificaNomFitx();
  void CodificaNomFitx();
  void Set_dir_carac_linux();  // every "\" becomes "/"
  void Set_dir_carac_win();    // every "/" becomes "\"

  // --- comparison and matching (case ignored)
  bool operator==(const TStringNomFitx& o) const;
  bool operator!=(const TStringNomFitx& o) const { return !(*this == o); }
  bool operator<(const TStringNomFitx& o) const;
  bool Igual_A(const TStringNomFitx& o, bool exact) const;
  // Whether path lies inside this folder; length gets this name's length less a final "/".
  bool Es_Archivo_Hijo(const char* path, int& length) const;
  static bool Verifica_Pertenencia_Windcards(const char* pattern, const char* name);
  static bool Verifica_Pertenencia_Windcards_2(const char* pattern, const char* text);

  // --- file-system queries
  bool Verifica_Existencia_Carpeta(bool ofName) const;
  bool Obten_Fecha(TTemps& t) const;
  static int64_t Tamanyo_Directorio(const char* folder);

  // --- checksums of this file over bytes [from, to) (to < 0: the end of the file)
  // CRC-32 (zlib's); the stored form is 4 bytes little-endian at the end of the file.
  bool FileCrc32(uint32_t& crc, FileCheckAction action = fcaCompute, TMonitorProc* monitor = nullptr,
                 int64_t from = 0, int64_t to = -1) const;
  // MD5 of prefix followed by the bytes; digest gets the 16 raw bytes and a zero (17 bytes).
  bool FileMd5(char* digest, const char* prefix, FileCheckAction action = fcaCompute,
               int64_t from = 0, int64_t to = -1) const;

  // --- operations without effect here; fixed answers
  bool Es_CDROM() const { return false; }
  void Anyade_Dir_Hija(const char*) {}
  void Quita_Solo_Lectura() {}
  bool Set_Fecha(const TTemps&, bool) { return true; }
  static bool GetDesktopFolderPath(DString&, DString&) { return false; }
  static bool GetStandardFolderPath(int, DString&, DString&) { return false; }
  static bool GetDrives(Vector<DString>&) { return false; }
  // Whether the name lies in the program's temporary folder, as the owner of that folder
  // answers through the hook it installs (false without one).
  bool IsInTemporalFolder() const { return en_temporal && en_temporal(c_str()); }
  static void Enlaza_Carpeta_Temporal(bool (*f)(const char* nombre)) { en_temporal = f; }
  static inline bool (*en_temporal)(const char* nombre) = nullptr;

  // --- program folders (empty until start-up sets them)
  static void Set_this_Path_Exe(const char* path);  // keeps the folder part of path
  static void Set_this_Path_de_AppData(const char* path);
  static void Set_this_Path_MyDocuments(const char* path);
  static void Set_this_Path_Main_App(const char* path);
  static DString Ret_Path_Exe();
  static DString Ret_Path_AppData();
  static bool GetMyDocsPath(DString& path, DString& label);
  static void DeleteGlobals();

  // Place the name (file name kept) in one of the program folders.
  bool Set_Path_Exe();
  bool Set_Path_ExeF();
  bool Set_Path_AppData();
  void Set_Path_Exe_o_AppData() { Set_Path_AppData(); }
  bool Set_Path_Temp();
  // A new private folder (mkdtemp, text ending in "/") or a new empty file (mkstemp) of this
  // user in the system's temporary area ($TMPDIR, else /tmp); false when none can be made.
  // The caller removes what it got.
  bool SetTempPath();
  bool SetTempFile();
};
