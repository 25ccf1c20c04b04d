#include "ModulosComunes/internet/Internet_QRB.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "pda/Linux/Linux_Internet.h"
#include "pda/Linux/Linux_Privado.h"

namespace {

const char* kErrorGuardar = "Error saving local file ";

std::atomic<int64_t> g_max_texto{TInternetQRB::MaxTextoDefecto};

// Name under which a download is written until it is whole.
TStringNomFitx NombreTemporal(const TStringNomFitx& f) {
  TStringNomFitx t(f);
  t << ".$$$";
  return t;
}

// The platform's events handed to the delegate.
class TPuente : public TReceptorHTTP {
 public:
  explicit TPuente(TMiInternetDelegate& d) : d_(d) {}
  bool Respuesta(int64_t esperado) override { return d_.RespuestaRecibida(esperado); }
  bool Datos(const void* b, size_t n) override { return d_.DatosRecibidos(b, (int)n); }
  bool Continua() override { return !d_.Cancelado(); }

 private:
  TMiInternetDelegate& d_;
};

// The MIME type alone, its parameters (charset...) left out.
DString SoloTipo(const DString& ct) {
  DString r(ct);
  int p = r.strchr(';');
  if (p >= 0) r = r.Mid(0, p);
  r.Saca_EspaciosTabs_AntesDespues();
  return r;
}

bool LeeFichero(const TStringNomFitx& nombre, std::string& bytes) {
  TFicheroQRB f;
  if (!f.Abre(nombre, mfLectura | mfBinario, nullptr)) return false;
  int64_t n = f.FileSize64();
  bytes.clear();
  bool ok = n >= 0 && n < 0x7fffffff && f.LeeTokenBinCreciendo(bytes, n);
  f.Cierra();
  return ok;
}

// The service's receiver expects this boundary; a body that holds it gets a random tail.
const char kBoundary[] = "MULTI-PARTS-FORM-DATA-BOUNDARY";

std::string ColaAleatoria() {
  static const char kHex[] = "0123456789abcdef";
  unsigned char b[8];
  if (!Linux_BytesAleatorios(b, sizeof b)) {
    // Unpredictability is not needed here; being absent from the body is checked.
    static unsigned cuenta = 0;
    for (unsigned i = 0; i < sizeof b; i++) b[i] = (unsigned char)(++cuenta * 131 + i * 17);
  }
  std::string s = "-";
  for (unsigned char c : b) {
    s += kHex[c >> 4];
    s += kHex[c & 15];
  }
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Delegate

TMiInternetDelegate::~TMiInternetDelegate() { DescartaFichero(); }

bool TMiInternetDelegate::Cancelado() const { return monitor && monitor->HayStop(); }

void TMiInternetDelegate::DescartaFichero() {
  if (!abierto) return;
  abierto->CierraEx(true, nullptr);
  delete abierto;
  abierto = nullptr;
  if (fichero) std::remove(NombreTemporal(*fichero).c_str());
}

DString TMiInternetDelegate::TextoPaso(int64_t rec, int64_t esp) {
  DString t;
  if (esp <= 1048576) return t;
  if (esp < 67108865)
    t << (long long)(rec / 1024) << "/" << (long long)(esp / 1024) << " (Kb)";
  else
    t << (long long)(rec / 1048576) << "/" << (long long)(esp / 1048576) << " (Mb)";
  return t;
}

bool TMiInternetDelegate::TextoDemasiadoLargo(int64_t n) {
  if (a_fichero || max_texto <= 0 || n <= max_texto) return false;
  if (error) {
    *error = "Answer larger than the text download limit of ";
    *error << (long long)max_texto << " bytes";
  }
  buffer.clear();
  buffer.shrink_to_fit();
  return true;
}

bool TMiInternetDelegate::RespuestaRecibida(int64_t esperado) {
  buffer.clear();
  // A length announced past the limit fails before any byte is kept.
  if (TextoDemasiadoLargo(esperado)) return false;
  recibidos = 0;
  recibidos64 = 0;
  esperados = esperado > 0x7fffffff ? 0x7fffffff : (int32_t)esperado;
  if (monitor) monitor->Start(esperados);
  if (a_fichero && fichero) {
    DescartaFichero();
    abierto = new TFicheroQRB;
    if (!abierto->Abre(NombreTemporal(*fichero), mfEscritura | mfBinario, nullptr)) {
      delete abierto;
      abierto = nullptr;
      if (error) {
        *error = kErrorGuardar;
        *error << *fichero;
      }
      return false;
    }
  }
  return true;
}

bool TMiInternetDelegate::DatosRecibidos(const void* bytes, int n) {
  if (abierto && max_fichero > 0 && recibidos64 + n > max_fichero) {
    if (error) {
      *error = "Answer larger than the download limit of ";
      *error << (long long)max_fichero << " bytes";
    }
    DescartaFichero();
    return false;
  }
  if (abierto) {
    if (!abierto->PonTokenBin(bytes, n)) {
      if (error) {
        *error = kErrorGuardar;
        *error << *fichero;
      }
      DescartaFichero();
      return false;
    }
  } else {
    if (TextoDemasiadoLargo((int64_t)buffer.size() + n)) return false;
    buffer.append(static_cast<const char*>(bytes), (size_t)n);
  }
  recibidos64 += n;
  recibidos = recibidos64 > 0x7fffffff ? 0x7fffffff : (int32_t)recibidos64;
  if (monitor) {
    monitor->Incre(n);
    DString paso = TextoPaso(recibidos64, esperados);
    if (paso.strlen()) {
      TMonitorProcCritSect l;
      monitor->str_paso = paso;
    }
    if (Cancelado()) {
      buffer.clear();
      DescartaFichero();
      terminado = true;
      return false;
    }
  }
  return true;
}

void TMiInternetDelegate::Fallo(const char* descripcion) {
  buffer.clear();
  if (error && descripcion) *error = descripcion;
  DescartaFichero();
  terminado = true;
}

bool TMiInternetDelegate::Terminado() {
  terminado = true;
  if (!a_fichero) {
    if (resultado) {
      *resultado = "";
      resultado->Anyade(buffer.data(), (int)buffer.size());
    }
    return true;
  }
  if (!fichero) return false;
  TStringNomFitx tmp = NombreTemporal(*fichero);
  if (!abierto) {
    // An answer without a body still gives its (empty) file.
    if (!RespuestaRecibida(0)) return false;
  }
  DString err;
  bool ok = abierto->CierraEx(true, &err);
  delete abierto;
  abierto = nullptr;
  // The target changes only now, in one step, from the whole temporary file.
  if (!ok || std::rename(tmp.c_str(), fichero->c_str()) != 0) {
    std::remove(tmp.c_str());
    if (error) {
      *error = kErrorGuardar;
      *error << *fichero;
    }
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Client

void TInternetQRB::SetFicheroCA(const char* fichero) { Linux_SetFicheroCA(fichero); }

void TInternetQRB::SetMaxTexto(int64_t bytes) { g_max_texto = bytes; }

int64_t TInternetQRB::GetMaxTexto() { return g_max_texto; }

bool TInternetQRB::Transfiere(const char* url, int mode, DString& text,
                              const TStringNomFitx& file, DString& error, TMonitorProc* monitor,
                              DString* mime, DString* servidor) {
  TMiInternetDelegate d;
  d.a_fichero = mode != 0;
  d.fichero = &file;
  DString errPropio;
  d.error = &errPropio;
  d.resultado = &text;
  d.max_texto = GetMaxTexto();
  d.max_fichero = max_fichero;
  // Only the asynchronous mode shows progress and may be cancelled.
  d.monitor = mode == 2 ? monitor : nullptr;
  if (d.monitor) {
    TMonitorProcCritSect l;
    d.monitor->str_proceso = file.nom_fitx_ext();
  }
  if (d.a_fichero && file.strlen() == 0) {
    error = kErrorGuardar;
    return false;
  }

  TPeticionHTTP p;
  p.url = url;
  p.solo_https = solo_https;
  p.user_agent = user_agent.c_str();
  p.timeout_s = timeout > 0 ? (long)timeout : 0;
  DString proxy;
  if (modo_socket && usa_proxy && proxy_host.strlen()) {
    proxy << proxy_host << ":" << proxy_port.atoi();
    p.proxy = proxy.c_str();
  }
  TPuente puente(d);
  std::string nombre_servidor;
  if (servidor) p.nombre_servidor = &nombre_servidor;
  std::string errTransporte, tipo;
  bool cancelado = false;
  bool ok = Linux_TransferenciaHTTP(p, puente, errTransporte, &tipo, &cancelado);
  if (ok) ok = d.Terminado();
  else d.Fallo(nullptr);
  if (!ok) {
    // The delegate's own reason (a file that cannot be written) comes first.
    error = errPropio.strlen() ? errPropio : DString(errTransporte.c_str());
    return false;
  }
  if (mime && mode != 2) *mime = SoloTipo(DString(tipo.c_str()));
  if (servidor) *servidor = nombre_servidor.c_str();
  return true;
}

bool TInternetQRB::DescargaHTTP_QRB(const char* url, int mode, DString& text,
                                    const TStringNomFitx& file, DString& error,
                                    TMonitorProc* monitor, DString* servidor, DString* mime) {
  if (modo_socket) return Transfiere(url, mode == 0 ? 0 : 1, text, file, error, monitor, mime, servidor);
  return Transfiere(url, mode, text, file, error, monitor, mime, servidor);
}

bool TInternetQRB::DescargaHTTP_QRB_File(const char* url, const TStringNomFitx& file,
                                         DString& error, TMonitorProc* monitor, DString* extra,
                                         DString* mime, bool asincrono, DString* text) {
  DString t;
  bool ok = DescargaHTTP_QRB(url, asincrono ? 2 : 1, t, file, error, monitor, extra, mime);
  if (text) *text = t;
  return ok;
}

bool TInternetQRB::DescargaHTTP_QRB_Str(const char* url, DString& text, DString& error,
                                        TMonitorProc* monitor) {
  return DescargaHTTP_QRB(url, 0, text, TStringNomFitx(), error, monitor, nullptr, nullptr);
}

DString TInternetQRB::EscapaNombreCabecera(const char* text) {
  DString r;
  for (const char* p = text ? text : ""; *p; p++) {
    switch (*p) {
      case '\r': r << "%0D"; break;
      case '\n': r << "%0A"; break;
      case '"': r << "%22"; break;
      default: r << *p;
    }
  }
  return r;
}

void TInternetQRB::ConstruyeMultipart(const DString& fields, const char* name,
                                      const char* nombre_fichero, const std::string& contenido,
                                      std::string& body, std::string& boundary) {
  // One text field per "&" piece, in order, split at its first "="; empty pieces add nothing.
  std::vector<std::pair<std::string, std::string>> campos;
  const std::string todo = fields.c_str() ? fields.c_str() : "";
  for (size_t i = 0; i <= todo.size();) {
    size_t fin = todo.find('&', i);
    if (fin == std::string::npos) fin = todo.size();
    DString par(todo.substr(i, fin - i).c_str());
    i = fin + 1;
    par.Saca_Espacios_AntesDespues();
    if (!par.strlen()) continue;
    std::string p = par.c_str();
    size_t igual = p.find('=');
    if (igual == 0) continue;
    campos.emplace_back(p.substr(0, igual), igual == std::string::npos ? "" : p.substr(igual + 1));
  }

  boundary = kBoundary;
  for (;;) {
    bool dentro = contenido.find(boundary) != std::string::npos;
    for (auto& c : campos) dentro = dentro || c.second.find(boundary) != std::string::npos;
    if (!dentro) break;
    boundary = std::string(kBoundary) + ColaAleatoria();
  }
  // Lines end with LF alone, as the receiver reads them.
  body.clear();
  body.reserve(contenido.size() + 512);
  for (auto& c : campos) {
    body += "--" + boundary + "\n";
    body += "Content-Disposition: form-data; name=\"";
    body += EscapaNombreCabecera(c.first.c_str()).c_str();
    body += "\"\n\n";
    body += c.second;
    body += "\n";
  }
  body += "--" + boundary + "\n";
  body += "Content-Disposition: form-data; name=\"";
  body += EscapaNombreCabecera(name).c_str();
  body += "\"; filename=\"";
  body += EscapaNombreCabecera(nombre_fichero).c_str();
  body += "\"\nContent-Type: application/octet-stream\n\n";
  body += contenido;
  body += "\n--" + boundary + "--\n";
}

bool TInternetQRB::Sube_Fichero_HTTP(const char* url, TStringNomFitx& file, DString& fields,
                                     DString& name, DString& result, DString& error,
                                     TMonitorProc*) {
  std::string contenido;
  if (!LeeFichero(file, contenido)) {
    error = "Error reading local file ";
    error << file;
    return false;
  }
  std::string body, boundary;
  ConstruyeMultipart(fields, name.c_str(), file.nom_fitx_ext().c_str(), contenido, body,
                     boundary);
  std::string ct = "multipart/form-data; boundary=" + boundary;

  TMiInternetDelegate d;
  d.resultado = &result;
  d.max_texto = GetMaxTexto();
  DString errPropio;
  d.error = &errPropio;
  TPeticionHTTP p;
  p.url = url;
  p.solo_https = solo_https;
  p.user_agent = user_agent.c_str();
  p.content_type = ct.c_str();
  p.cuerpo = body.data();
  p.n_cuerpo = body.size();
  TPuente puente(d);
  std::string err;
  if (!Linux_TransferenciaHTTP(p, puente, err, nullptr)) {
    error = errPropio.strlen() ? errPropio : DString(err.c_str());
    return false;
  }
  return d.Terminado();
}

bool TInternetQRB::Separa_URL(const char* url, DString& host, DString& path) {
  DString u(url);
  bool https = u.strstr("https://") >= 0;
  int salto = https ? 8 : 7;
  DString resto = u.strlen() > salto ? u.Mid2(salto, -1) : DString();
  int p = resto.strchr('/');
  if (p < 0) {
    host = resto;
    path = "";
  } else {
    host = resto.Mid(0, p);
    path = resto.Mid2(p, -1);
  }
  return https;
}

bool TInternetQRB::Fichero_es_404(TStringNomFitx& file) {
  TFicheroQRB f;
  if (!f.Abre(file, mfLectura | mfBinario, nullptr)) return true;
  if (f.FileSize64() > 3000) return false;
  char b[11] = {0};
  int n = f.FileSize() < 10 ? f.FileSize() : 10;
  if (n > 0 && !f.LeeTokenBin(b, n)) return true;
  return std::strncmp(b, "Error 404", 9) == 0 || std::strncmp(b, "<!D", 3) == 0;
}

bool TInternetQRB::FuncDownloadData(void* job, DString& error, TMonitorProc* monitor) {
  TDownloadData& j = *static_cast<TDownloadData*>(job);
  TInternetQRB cliente(j.texto_a.c_str(), j.texto_b.c_str(), nullptr);
  cliente.solo_https = j.solo_https;
  if (j.descarga) {
    if (j.fichero.strlen())
      return cliente.DescargaHTTP_QRB_File(j.url.c_str(), j.fichero, error, monitor, nullptr,
                                           &j.extra_descarga, false, &j.respuesta);
    return cliente.DescargaHTTP_QRB_Str(j.url.c_str(), j.respuesta, error, monitor);
  }
  bool ok = cliente.Sube_Fichero_HTTP(j.url.c_str(), j.fichero, j.campos, j.campo_fichero,
                                      j.respuesta, error, monitor);
  if (!ok && error.strlen() == 0) error = "Error uploading the file.";
  return ok;
}

void CancelInternet(void*) {}

bool IsInternetAlvailable(const char* host, DString& error) {
  TInternetQRB cliente;
  DString url("http://"), text;
  url << host << "/ok.php";
  if (!cliente.DescargaHTTP_QRB_Str(url.c_str(), text, error, nullptr)) return false;
  // Line ends, blanks and tabs around the answer, in any mix.
  const char* p = text.c_str();
  int a = 0, b = text.strlen();
  while (a < b && std::strchr(" \t\r\n", p[a])) a++;
  while (b > a && std::strchr(" \t\r\n", p[b - 1])) b--;
  return b - a == 2 && std::strncmp(p + a, "ok", 2) == 0;
}
