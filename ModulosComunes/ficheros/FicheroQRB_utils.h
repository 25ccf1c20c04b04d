#pragma once
// TFitxUtils: the program's file and folder operations. Existence tests also see members of
// zip archives and entries of multiple-file containers; copies go through the file class, so
// a source may be such a member. Operations answer a bool and, where they take one, replace
// an error text; nothing here throws.
//
// Folder walks (deleting, counting, listing, copying trees) never go into a symbolic link: a
// link is an entry of its own folder, so a walk stays inside the tree it was given.
#include <cstdint>

#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TMonitorProc;
template <class T> class Vector;

class TFitxUtils {
 public:
  // --- existence and size
  static bool Verifica_Existencia_Archivo(const char* nombre);
  static bool Verifica_Existencia_Archivo_1(const char* nombre);  // a disk file that opens
  static bool Verifica_Existencia_Carpeta(const char* nombre, bool deFichero = false);
  static bool Pertenece_MultipleFile(const TStringNomFitx& nombre);
  static int Tamanyo_Archivo_b(const char* nombre);  // 0 when it does not open

  // --- simple operations
  static bool Move_File(const char* de, const char* a);
  static bool Delete_File(const char* nombre);
  // One folder, owner-only; parents are not made. With deFichero the folder is the name's
  // folder part.
  static bool Crea_Carpeta(const char* nombre, bool deFichero = false);
  static bool IsFilePermanentDisk(const char* nombre);
  static bool IsFileReadOnly(const char* nombre);
  static bool IsFileHidden(const char* nombre);
  static bool Disk_Free(const char* nombre, uint64_t& libre);
  static bool Allow_Disk_Space(const char* nombre, int64_t bytes);
  static bool Remove_Directory(const char* nombre);

  // --- copying and moving content
  static bool Copy_File(const char* de, const char* a, bool flag);
  static bool Copy(const char* de, const char* a, DString& err, bool sobreescribe,
                   TMonitorProc* monitor = nullptr);
  static bool CopyFileEx_QRB(const char* de, const char* a, TMonitorProc* monitor, DString& err);
  static bool Backup_File(const char* de, const char* a);
  // The bytes as the whole new contents of the file, through the file class's safe replace: a
  // failed write keeps what was there. False with err set.
  static bool Escribe_Entero(const char* nombre, const void* datos, size_t n, DString& err);
  static bool XCopy(const char* de, const char* a, DString& err, bool sobreescribe,
                    TMonitorProc* monitor = nullptr, const char* patron = "*.*");
  static bool Copy_Carpeta(const char* de, const char* a, DString& err, bool sobreescribe,
                           TMonitorProc* monitor = nullptr);
  static bool SplitFile(const char* contenedor, const char* carpeta, bool sobreescribe, DString& err,
                        TMonitorProc* monitor = nullptr);
  static bool ExtractFile(TStringNomFitx& nombre, const char* carpeta);
  static bool EmptyExtractedFiles(const char* carpeta);

  // --- listing and deleting
  static bool Files_Carpeta(const char* carpeta, Vector<TStringNomFitx>& lista, bool recursivo,
                            bool conCarpetas);
  static int Num_Files_Carpeta(const char* carpeta);
  static bool Delete_Files(const char* patron);
  static bool Borra_Carpeta(const char* carpeta);
  static bool Borra_Carpeta(const char* carpeta, DString& err, TMonitorProc* monitor);
};

// Cancel callback placed in a monitor while a folder is copied; the copy itself watches the
// monitor's stop flag.
void CancelCopy(void* user);
