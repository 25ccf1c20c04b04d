#include "ModulosComunes/internet/Internet_QRB.h"

#include <strings.h>
#include <cctype>

#include <algorithm>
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
#include "pda/Linux/Linux_Utilities.h"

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
  if (monitor) {
    // A cancel asked for before the answer came stays asked for.
    const bool parar = monitor->HayStop();
    monitor->Start(esperados);
    if (parar) {
      monitor->stop = true;
      return false;
    }
  }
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
    p.proxy_usuario = proxy_usuario.c_str();
    p.proxy_clave = proxy_clave.c_str();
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

namespace {

// One text field per "&" piece, in order, split at its first "="; empty pieces add nothing.
std::vector<std::pair<std::string, std::string>> Campos_Formulario(const DString& fields) {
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
  return campos;
}

// Whether a field, a field name or one of the two header names holds the boundary.
bool Campos_Contienen(const std::vector<std::pair<std::string, std::string>>& campos, const std::string& b,
                      const char* name, const char* nombre_fichero) {
  for (auto& c : campos)
    if (c.first.find(b) != std::string::npos || c.second.find(b) != std::string::npos) return true;
  return std::string(name ? name : "").find(b) != std::string::npos ||
         std::string(nombre_fichero ? nombre_fichero : "").find(b) != std::string::npos;
}

// What goes before and after the file's bytes. Lines end with LF alone, as the receiver
// reads them.
void Partes_Multipart(const std::vector<std::pair<std::string, std::string>>& campos, const char* name,
                      const char* nombre_fichero, const std::string& boundary, std::string& antes,
                      std::string& despues) {
  antes.clear();
  for (auto& c : campos) {
    antes += "--" + boundary + "\n";
    antes += "Content-Disposition: form-data; name=\"";
    antes += TInternetQRB::EscapaNombreCabecera(c.first.c_str()).c_str();
    antes += "\"\n\n";
    antes += c.second;
    antes += "\n";
  }
  antes += "--" + boundary + "\n";
  antes += "Content-Disposition: form-data; name=\"";
  antes += TInternetQRB::EscapaNombreCabecera(name).c_str();
  antes += "\"; filename=\"";
  antes += TInternetQRB::EscapaNombreCabecera(nombre_fichero).c_str();
  antes += "\"\nContent-Type: application/octet-stream\n\n";
  despues = "\n--" + boundary + "--\n";
}

// Whether the file holds the text, read in pieces that overlap by its length less one.
bool Fichero_Contiene(TFicheroQRB& f, int64_t n, const std::string& texto, bool& leido) {
  leido = true;
  std::vector<char> buf((size_t)1 << 20);
  const size_t solape = texto.size() - 1;
  size_t guardado = 0;
  for (int64_t queda = n; queda > 0;) {
    int pieza = (int)std::min<int64_t>(queda, (int64_t)(buf.size() - guardado));
    if (!f.LeeTokenBin(buf.data() + guardado, pieza)) {
      leido = false;
      return false;
    }
    queda -= pieza;
    size_t hay = guardado + (size_t)pieza;
    if (std::search(buf.begin(), buf.begin() + (long)hay, texto.begin(), texto.end()) != buf.begin() + (long)hay)
      return true;
    guardado = std::min(solape, hay);
    std::memmove(buf.data(), buf.data() + hay - guardado, guardado);
  }
  return false;
}

// The body of an upload as it is sent: the parts before, the file, the parts after.
struct TCuerpoSubida {
  const std::string* antes = nullptr;
  const std::string* despues = nullptr;
  TFicheroQRB* fichero = nullptr;
  int64_t n_fichero = 0;
  int64_t enviado = 0;  // bytes handed over so far
  bool fallo_lectura = false;
  TMonitorProc* monitor = nullptr;
};

long long Lee_Cuerpo_Subida(void* contexto, char* buf, size_t n) {
  TCuerpoSubida& c = *static_cast<TCuerpoSubida*>(contexto);
  if (c.monitor && c.monitor->HayStop()) return -1;
  size_t hecho = 0;
  const int64_t a = (int64_t)c.antes->size(), fin_fichero = a + c.n_fichero;
  while (hecho < n) {
    if (c.enviado < a) {
      size_t k = std::min(n - hecho, (size_t)(a - c.enviado));
      std::memcpy(buf + hecho, c.antes->data() + c.enviado, k);
      hecho += k;
      c.enviado += (int64_t)k;
    } else if (c.enviado < fin_fichero) {
      int k = (int)std::min<int64_t>((int64_t)(n - hecho), fin_fichero - c.enviado);
      if (!c.fichero->LeeTokenBin(buf + hecho, k)) {
        c.fallo_lectura = true;
        return -1;
      }
      hecho += (size_t)k;
      c.enviado += k;
    } else {
      int64_t d = c.enviado - fin_fichero;
      if (d >= (int64_t)c.despues->size()) break;
      size_t k = std::min(n - hecho, (size_t)((int64_t)c.despues->size() - d));
      std::memcpy(buf + hecho, c.despues->data() + d, k);
      hecho += k;
      c.enviado += (int64_t)k;
    }
  }
  return (long long)hecho;
}

}  // namespace

void TInternetQRB::ConstruyeMultipart(const DString& fields, const char* name,
                                      const char* nombre_fichero, const std::string& contenido,
                                      std::string& body, std::string& boundary) {
  auto campos = Campos_Formulario(fields);
  boundary = kBoundary;
  while (contenido.find(boundary) != std::string::npos || Campos_Contienen(campos, boundary, name, nombre_fichero))
    boundary = std::string(kBoundary) + ColaAleatoria();
  std::string antes, despues;
  Partes_Multipart(campos, name, nombre_fichero, boundary, antes, despues);
  body = antes + contenido + despues;
}

bool TInternetQRB::Sube_Fichero_HTTP(const char* url, TStringNomFitx& file, DString& fields,
                                     DString& name, DString& result, DString& error,
                                     TMonitorProc* monitor) {
  // The file is streamed from disk as it is sent, never held whole in memory.
  TFicheroQRB f;
  int64_t n = -1;
  if (f.Abre(file, mfLectura | mfBinario, nullptr)) n = f.FileSize64();
  auto Error_Lectura = [&] {
    error = "Error reading local file ";
    error << file;
    return false;
  };
  if (n < 0) return Error_Lectura();
  auto campos = Campos_Formulario(fields);
  std::string boundary = kBoundary;
  for (;;) {
    bool leido = true;
    bool dentro = Campos_Contienen(campos, boundary, name.c_str(), file.nom_fitx_ext().c_str()) ||
                  Fichero_Contiene(f, n, boundary, leido);
    if (!leido || !f.Posicionate64(0)) return Error_Lectura();
    if (!dentro) break;
    boundary = std::string(kBoundary) + ColaAleatoria();
  }
  std::string antes, despues;
  Partes_Multipart(campos, name.c_str(), file.nom_fitx_ext().c_str(), boundary, antes, despues);
  std::string ct = "multipart/form-data; boundary=" + boundary;

  TCuerpoSubida cuerpo;
  cuerpo.antes = &antes;
  cuerpo.despues = &despues;
  cuerpo.fichero = &f;
  cuerpo.n_fichero = n;
  cuerpo.monitor = monitor;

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
  p.lee_cuerpo = Lee_Cuerpo_Subida;
  p.contexto_cuerpo = &cuerpo;
  p.n_cuerpo = (size_t)(antes.size() + despues.size()) + (size_t)n;
  TPuente puente(d);
  std::string err;
  bool ok = Linux_TransferenciaHTTP(p, puente, err, nullptr);
  f.Cierra();
  if (cuerpo.fallo_lectura) return Error_Lectura();
  if (!ok) {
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

bool TInternetQRB::Es_Host_Loopback(const char* host) {
  std::string h = host ? host : "";
  const size_t barra = h.find('/');
  if (barra != std::string::npos) h.erase(barra);
  if (h.rfind("[::1]", 0) == 0) return h.size() == 5 || h[5] == ':';
  const size_t dos = h.find(':');
  if (dos != std::string::npos) h.erase(dos);
  for (char& c : h) c = (char)std::tolower((unsigned char)c);
  if (h == "localhost") return true;
  if (h.rfind("127.", 0) != 0) return false;
  int puntos = 0;
  for (char c : h) {
    if (c == '.') puntos++;
    else if (c < '0' || c > '9') return false;
  }
  return puntos == 3;
}

DString TInternetQRB::Base_URL_Servidor(const char* host) {
  std::string h = host ? host : "";
  while (!h.empty() && (h.back() == '/' || h.back() == ' ')) h.pop_back();
  while (!h.empty() && h[0] == ' ') h.erase(0, 1);
  bool http = false;
  if (h.size() >= 7 && strncasecmp(h.c_str(), "http://", 7) == 0) {
    http = true;
    h.erase(0, 7);
  } else if (h.size() >= 8 && strncasecmp(h.c_str(), "https://", 8) == 0) {
    h.erase(0, 8);
  }
  const std::string base = (http && Es_Host_Loopback(h.c_str()) ? "http://" : "https://") + h;
  return DString(base.c_str());
}

DString TInternetQRB::Codifica_Valor_URL(const char* valor) {
  return DString(Linux_Codifica_Porcentaje(valor, "-._~").c_str());
}
