#pragma once
// Client of the online-storage REST interface (version 0): login for an access token, file
// upload and download, metadata and account details. Every request is signed with OAuth 1.0
// and answered in JSON.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class CJSON;
class OAuth;
class TMonitorProc;
class TStringNomFitx;
struct TDownloadData;

// Metadata of one file or folder.
class DropBoxFileInfo {
 public:
  bool thumb_exists = false;
  int64_t bytes = 0;
  DString path;
  bool is_dir = false;
  DString size;  // the size as display text
  DString root;
  DString modified;
  DString hash;
  DString icon;
  DString mime_type;
  Vector<DropBoxFileInfo>* contents = nullptr;  // a folder's entries, owned; null when absent

  DropBoxFileInfo() = default;
  DropBoxFileInfo(const DropBoxFileInfo& o) { *this = o; }
  DropBoxFileInfo& operator=(const DropBoxFileInfo& o);
  ~DropBoxFileInfo();
};

class DropBoxAccountInfo {
 public:
  DString referral_link;
  DString display_name;
  int64_t uid = 0;
  DString country;
  DString email;
  int64_t quota_shared = 0;
  int64_t quota = 0;
  int64_t quota_normal = 0;
};

class DropBoxClient {
 public:
  OAuth* auth;

  // Configuration of the installation, set at start-up: the service's API and content hosts
  // (scheme included, HTTPS unless a test server says otherwise) and the application's consumer
  // key pair, which is not part of the program.
  static DString servidor_api;
  static DString servidor_contenido;
  static DString clave_consumidor;
  static DString secreto_consumidor;

  // Runs one transfer, as a slow process with a progress window once the engine binds its
  // runner at start-up; unbound, the transfer runs at once on the calling thread.
  typedef bool (*TFuncTransferencia)(void* datos, DString& error, TMonitorProc* monitor);
  typedef bool (*TEjecutaTransferencia)(TFuncTransferencia funcion, void* datos, DString& error,
                                        bool subida);
  static void Enlaza_Ejecutor(TEjecutaTransferencia f);
  static TEjecutaTransferencia Ejecutor();

  DropBoxClient();
  ~DropBoxClient();
  DropBoxClient(const DropBoxClient&) = delete;
  DropBoxClient& operator=(const DropBoxClient&) = delete;

  // Logs in; true when the answer held a token and its secret, which then sign every request.
  bool ClientAuth(DString& email, DString& password, DString& error);
  bool GetAccountInfo(DropBoxAccountInfo& info, DString& error);
  bool GetMedadata(const char* path, DropBoxFileInfo& info, DString& error);
  bool GetFile(const char* path, const char* local, DString& error);
  // Uploads local under name into the root folder; a missing or empty file is refused.
  bool SendFile(const char* name, const char* local, DString& error);
  bool SendFile(TStringNomFitx& file, DString& error);

  // Signs and runs one request; false with the transfer's error or the answer's "error".
  bool GetResponse(TDownloadData& data, CJSON& json, const char* method, DString& error);
  static void GetMetadata(DropBoxFileInfo& info, CJSON& json);

  // Requests refused with "403" are made again, with a new nonce and timestamp, this often.
  static const int MaxRepeticiones = 3;
};
