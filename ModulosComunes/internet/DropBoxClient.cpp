// Online-storage requests: addresses, signing, JSON answers and the repetition of refused ones.
#include "ModulosComunes/internet/DropBoxClient.h"

#include <atomic>
#include <functional>

#include "ModulosComunes/config/json.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "ModulosComunes/internet/OAuth.h"

DString DropBoxClient::servidor_api("https://api.dropbox.com");
DString DropBoxClient::servidor_contenido("https://api-content.dropbox.com");
DString DropBoxClient::clave_consumidor;
DString DropBoxClient::secreto_consumidor;

namespace {

DString Texto(CJSON& j, const char* nombre) {
  const char* s = j.GetObjectValueString(nombre);
  return DString(s ? s : "");
}

// One operation: builds a fresh request, runs it, and on success reads the answer. A request
// refused with "403" is built and signed again from the start.
bool Opera(DropBoxClient& c, const char* method, const std::function<void(TDownloadData&)>& prepara,
           const std::function<bool(CJSON&)>& lee, DString& error) {
  for (int intento = 0;; intento++) {
    TDownloadData d;
    prepara(d);
    CJSON json;
    DString err;
    if (c.GetResponse(d, json, method, err)) return lee(json);
    error = err;
    if (err.strstr("403") < 0 || intento + 1 >= DropBoxClient::MaxRepeticiones) return false;
  }
}

}  // namespace

DropBoxFileInfo& DropBoxFileInfo::operator=(const DropBoxFileInfo& o) {
  if (this == &o) return *this;
  thumb_exists = o.thumb_exists;
  bytes = o.bytes;
  path = o.path;
  is_dir = o.is_dir;
  size = o.size;
  root = o.root;
  modified = o.modified;
  hash = o.hash;
  icon = o.icon;
  mime_type = o.mime_type;
  Vector<DropBoxFileInfo>* nuevo = o.contents ? new Vector<DropBoxFileInfo>(*o.contents) : nullptr;
  delete contents;
  contents = nuevo;
  return *this;
}

DropBoxFileInfo::~DropBoxFileInfo() { delete contents; }

DropBoxClient::DropBoxClient() : auth(new OAuth(clave_consumidor.c_str(), secreto_consumidor.c_str())) {}

DropBoxClient::~DropBoxClient() { delete auth; }

namespace {
std::atomic<DropBoxClient::TEjecutaTransferencia> ejecutor{nullptr};
}  // namespace

void DropBoxClient::Enlaza_Ejecutor(TEjecutaTransferencia f) { ejecutor = f; }
DropBoxClient::TEjecutaTransferencia DropBoxClient::Ejecutor() { return ejecutor.load(); }

bool DropBoxClient::GetResponse(TDownloadData& data, CJSON& json, const char* method, DString& error) {
  auth->CompleteRequest(data.url, method);
  DString err;
  // The address may carry the password or the token: it is never written to a log.
  TEjecutaTransferencia ejecuta = ejecutor.load();
  bool ok = ejecuta ? ejecuta(TInternetQRB::FuncDownloadData, &data, err, !data.descarga)
                    : TInternetQRB::FuncDownloadData(&data, err, nullptr);
  if (data.respuesta.strlen() && json.Parse(data.respuesta)) {
    const char* e = json.GetObjectValueString("error");
    if (e && *e) {
      error = e;
      return false;
    }
  }
  if (!ok) error = err;
  return ok;
}

void DropBoxClient::GetMetadata(DropBoxFileInfo& info, CJSON& json) {
  info.thumb_exists = json.GetObjectValueTrue("thumb_exists");
  info.bytes = json.GetObjectValueInt64("bytes");
  info.path = Texto(json, "path");
  info.is_dir = json.GetObjectValueTrue("is_dir");
  info.size = Texto(json, "size");
  info.root = Texto(json, "root");
  info.modified = Texto(json, "modified");
  info.hash = Texto(json, "hash");
  info.icon = Texto(json, "icon");
  info.mime_type = Texto(json, "mime_type");
  delete info.contents;
  info.contents = nullptr;
  CJSON* lista = json.GetObjectItem("contents");
  if (lista && lista->GetType() == CJSON::JSON_Array) {
    const int n = lista->GetArraySize();
    info.contents = new Vector<DropBoxFileInfo>(n, 5);
    for (int i = 0; i < n; i++) {
      CJSON* item = lista->GetArrayItem(i);
      DropBoxFileInfo& e = info.contents->Anyade(-1);
      if (item) GetMetadata(e, *item);
    }
  }
}

bool DropBoxClient::ClientAuth(DString& email, DString& password, DString& error) {
  return Opera(
      *this, "GET",
      [&](TDownloadData& d) {
        d.url = servidor_api;
        d.url << "/0/token?email=" << OAuth::Codifica(email, false) << "&password="
              << OAuth::Codifica(password, false) << "&";
      },
      [&](CJSON& j) {
        DString token = Texto(j, "token"), secreto = Texto(j, "secret");
        if (!token.strlen() || !secreto.strlen()) return false;
        auth->SetToken(token.c_str(), secreto.c_str());
        return true;
      },
      error);
}

bool DropBoxClient::GetAccountInfo(DropBoxAccountInfo& info, DString& error) {
  return Opera(
      *this, "GET",
      [&](TDownloadData& d) {
        d.url = servidor_api;
        d.url << "/0/account/info?";
      },
      [&](CJSON& j) {
        info.referral_link = Texto(j, "referral_link");
        info.display_name = Texto(j, "display_name");
        info.uid = j.GetObjectValueInt64("uid");
        info.country = Texto(j, "country");
        info.email = Texto(j, "email");
        info.quota_shared = info.quota = info.quota_normal = 0;
        if (CJSON* q = j.GetObjectItem("quota_info")) {
          info.quota_shared = q->GetObjectValueInt64("shared");
          info.quota = q->GetObjectValueInt64("quota");
          info.quota_normal = q->GetObjectValueInt64("normal");
        }
        return true;
      },
      error);
}

bool DropBoxClient::GetMedadata(const char* path, DropBoxFileInfo& info, DString& error) {
  return Opera(
      *this, "GET",
      [&](TDownloadData& d) {
        d.url = servidor_api;
        d.url << "/0/metadata/dropbox" << OAuth::Codifica(DString(path ? path : ""), true) << "?";
      },
      [&](CJSON& j) {
        GetMetadata(info, j);
        return true;
      },
      error);
}

bool DropBoxClient::GetFile(const char* path, const char* local, DString& error) {
  return Opera(
      *this, "GET",
      [&](TDownloadData& d) {
        d.url = servidor_contenido;
        d.url << "/0/files/dropbox" << OAuth::Codifica(DString(path ? path : ""), true) << "?";
        d.fichero = local ? local : "";
      },
      [](CJSON&) { return true; }, error);
}

bool DropBoxClient::SendFile(const char* name, const char* local, DString& error) {
  if (!local || TFitxUtils::Tamanyo_Archivo_b(local) <= 0) {
    error = "Empty file";
    return false;
  }
  return Opera(
      *this, "POST",
      [&](TDownloadData& d) {
        d.descarga = false;
        d.url = servidor_contenido;
        d.url << "/0/files/dropbox/?file=" << OAuth::Codifica(DString(name ? name : ""), false) << "&";
        d.fichero = local;
        d.campo_fichero = "file";
      },
      [](CJSON&) { return true; }, error);
}

bool DropBoxClient::SendFile(TStringNomFitx& file, DString& error) {
  return SendFile(file.nom_fitx_ext().c_str(), file.c_str(), error);
}
