// HTTP transfers over libcurl.
#include "pda/Linux/Linux_Internet.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>
#include <mutex>
#include <string>

namespace {

// Guards g_ca, which one thread may set while another starts a transfer.
std::mutex g_ca_lock;
std::string g_ca;

// libcurl, and the libraries it brings (TLS, Kerberos, LDAP...), load at the first transfer
// instead of with the program: at start-up every symbol the dynamic linker resolves, the
// OpenGL driver's included, is looked up through each library already loaded.
struct TCurl {
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  // The variadic signature has to stay: calling a variadic function through a fixed-argument
  // pointer type is undefined behaviour.
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
  // True only when all nine symbols were found and the global initialisation succeeded; until then
  // some pointers may be null and must not be called.
  bool ok = false;
};

// F is deduced from the field passed in, so the symbol gets the exact pointer type declared in
// TCurl.
template <class F>
bool Simbolo(void* biblioteca, const char* nombre, F& f) {
  f = reinterpret_cast<F>(dlsym(biblioteca, nombre));
  return f != nullptr;
}

const TCurl& Curl() {
  // A static local is initialised once even if several threads arrive together, which also keeps
  // curl_global_init to a single call. A failed load is remembered and not tried again.
  static const TCurl curl = [] {
    TCurl c;
    // RTLD_NOW makes an unresolved dependency fail here and not in mid-transfer; RTLD_LOCAL keeps
    // the library's symbols out of later lookups. The handle is never closed, so the pointers stay
    // valid.
    void* b = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!b) return c;
    c.ok = Simbolo(b, "curl_global_init", c.global_init) && Simbolo(b, "curl_easy_init", c.easy_init) &&
           Simbolo(b, "curl_easy_setopt", c.easy_setopt) && Simbolo(b, "curl_easy_getinfo", c.easy_getinfo) &&
           Simbolo(b, "curl_easy_perform", c.easy_perform) && Simbolo(b, "curl_easy_cleanup", c.easy_cleanup) &&
           Simbolo(b, "curl_easy_strerror", c.easy_strerror) &&
           Simbolo(b, "curl_slist_append", c.slist_append) && Simbolo(b, "curl_slist_free_all", c.slist_free_all);
    if (c.ok) c.ok = c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return c;
  }();
  return curl;
}

// State of one transfer, shared by the libcurl callbacks through their user pointer. It lives on
// the stack of Linux_TransferenciaHTTP, which outlasts easy_perform.
struct TEstado {
  CURL* curl = nullptr;
  TReceptorHTTP* receptor = nullptr;
  bool respondido = false;
  bool cancelado = false;
  bool rechazado = false;  // the receiver refused a piece
  long status = 0;
};

bool Es2xx(long status) { return status >= 200 && status < 300; }

struct TFuenteCuerpo {
  const TPeticionHTTP* pet = nullptr;
  bool fallo = false;
};

size_t LeeCuerpo(char* buf, size_t tam, size_t n, void* datos) {
  TFuenteCuerpo& f = *static_cast<TFuenteCuerpo*>(datos);
  long long r = f.pet->lee_cuerpo(f.pet->contexto_cuerpo, buf, tam * n);
  // A negative count is the source's failure and one above the buffer size cannot be true; both
  // abort the upload. Zero passes through and tells libcurl the body has ended.
  if (r < 0 || (size_t)r > tam * n) {
    f.fallo = true;
    return CURL_READFUNC_ABORT;
  }
  return (size_t)r;
}

// Called at the first piece of the final answer (or at its end when it has no body).
bool AvisaRespuesta(TEstado& e) {
  // The receiver hears of the answer once; later pieces go straight on to Datos.
  if (e.respondido) return true;
  e.respondido = true;
  Curl().easy_getinfo(e.curl, CURLINFO_RESPONSE_CODE, &e.status);
  // Outside 2xx the receiver gets neither Respuesta nor Datos, so an error page is never stored as
  // the content.
  if (!Es2xx(e.status)) return false;
  curl_off_t len = -1;
  // The length stays -1 when the server does not announce one.
  if (Curl().easy_getinfo(e.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) != CURLE_OK) len = -1;
  if (!e.receptor->Respuesta(len < 0 ? -1 : (int64_t)len)) {
    e.rechazado = true;
    return false;
  }
  return true;
}

size_t Escribe(char* p, size_t size, size_t n, void* u) {
  TEstado& e = *static_cast<TEstado*>(u);
  size_t total = size * n;
  // Returning less than the piece's size makes libcurl stop with CURLE_WRITE_ERROR, which the
  // caller later tells apart by the flags in TEstado.
  if (!AvisaRespuesta(e)) return 0;
  if (!e.receptor->Datos(p, total)) {
    e.rechazado = true;
    return 0;
  }
  return total;
}

int Progreso(void* u, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  TEstado& e = *static_cast<TEstado*>(u);
  if (e.receptor->Continua()) return 0;
  // The flag is what separates a cancellation from other failures once easy_perform has returned.
  e.cancelado = true;
  return 1;
}

// The filename of a Content-Disposition header line; the last answer's header wins, so a
// redirect's name does not stay.
size_t Cabecera(char* datos, size_t tam, size_t n, void* usuario) {
  std::string* nombre = static_cast<std::string*>(usuario);
  std::string linea(datos, tam * n);
  // Each answer in a redirect chain opens with its own status line, so the name found so far is
  // dropped there.
  if (linea.rfind("HTTP/", 0) == 0) nombre->clear();
  std::string minus = linea;
  // Only the copy is lowered, byte for byte, so positions found in it hold in linea, where the
  // name keeps its case.
  for (char& ch : minus) ch = (char)std::tolower((unsigned char)ch);
  if (minus.rfind("content-disposition:", 0) == 0) {
    size_t p = minus.find("filename=");
    if (p != std::string::npos) {
      std::string v = linea.substr(p + 9);
      while (!v.empty() && (v.back() == '\r' || v.back() == '\n' || v.back() == ' ')) v.pop_back();
      // With filename="Mapa.zip"; size=3 the cut at the semicolon leaves the quoted name, and the
      // closing quote at position 9 gives the 8 characters Mapa.zip.
      size_t fin = v.find(';');
      if (fin != std::string::npos) v.erase(fin);
      if (v.size() >= 2 && v.front() == '"') {
        size_t cierre = v.find('"', 1);
        v = v.substr(1, cierre == std::string::npos ? std::string::npos : cierre - 1);
      }
      *nombre = v;
    }
  }
  // Any other count would make libcurl abort the transfer.
  return tam * n;
}

}  // namespace

void Linux_SetFicheroCA(const char* fichero) {
  std::lock_guard<std::mutex> l(g_ca_lock);
  // Null clears the extra file. Transfers already running keep the copy they took.
  g_ca = fichero ? fichero : "";
}

std::string Linux_GetFicheroCA() {
  std::lock_guard<std::mutex> l(g_ca_lock);
  return g_ca;
}

// Blocks until the transfer ends; the receiver's methods are called from inside it, on the calling
// thread.
bool Linux_TransferenciaHTTP(const TPeticionHTTP& pet, TReceptorHTTP& receptor, std::string& err,
                             std::string* mime, bool* cancelado, int* status) {
  // Set before anything can fail, so the early return leaves defined values too.
  if (cancelado) *cancelado = false;
  if (status) *status = 0;
  CURL* c = Curl().ok ? Curl().easy_init() : nullptr;
  if (!c) {
    err = "Error initialising the HTTP transport";
    return false;
  }
  TEstado e;
  e.curl = c;
  e.receptor = &receptor;
  char errbuf[CURL_ERROR_SIZE] = {0};
  std::string ca;
  {
    // Copied under the lock, which is released before the transfer so that a slow server does not
    // block Linux_SetFicheroCA.
    std::lock_guard<std::mutex> l(g_ca_lock);
    ca = g_ca;
  }

  Curl().easy_setopt(c, CURLOPT_URL, pet.url ? pet.url : "");
  if (pet.nombre_servidor) {
    pet.nombre_servidor->clear();
    Curl().easy_setopt(c, CURLOPT_HEADERFUNCTION, Cabecera);
    Curl().easy_setopt(c, CURLOPT_HEADERDATA, pet.nombre_servidor);
  }
  Curl().easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
  // threads.
  Curl().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(c, CURLOPT_USERAGENT, pet.user_agent && *pet.user_agent ? pet.user_agent : "Varnoxis");
  Curl().easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  // The same list governs redirects, so with solo_https a redirect to plain http is not followed.
  const char* protocolos = pet.solo_https ? "https" : "http,https";
  Curl().easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocolos);
  Curl().easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocolos);
  Curl().easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!ca.empty()) {
    // The extra file joins the system's folder of trusted certificates.
    Curl().easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
    Curl().easy_setopt(c, CURLOPT_CAPATH, "/etc/ssl/certs");
  }
  Curl().easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // A stalled answer ends after a minute without bytes.
  Curl().easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  Curl().easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  // Caps the whole transfer, unlike the stall limit above; without it a slow but steady download
  // may go on indefinitely.
  if (pet.timeout_s > 0) Curl().easy_setopt(c, CURLOPT_TIMEOUT, pet.timeout_s);
  Curl().easy_setopt(c, CURLOPT_WRITEFUNCTION, Escribe);
  Curl().easy_setopt(c, CURLOPT_WRITEDATA, &e);
  // Progress is off by default in libcurl, and without this line Progreso would not run and
  // Continua could not cancel.
  Curl().easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  Curl().easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progreso);
  Curl().easy_setopt(c, CURLOPT_XFERINFODATA, &e);
  if (pet.proxy && *pet.proxy) {
    Curl().easy_setopt(c, CURLOPT_PROXY, pet.proxy);
    if (pet.proxy_usuario && *pet.proxy_usuario) {
      Curl().easy_setopt(c, CURLOPT_PROXYUSERNAME, pet.proxy_usuario);
      Curl().easy_setopt(c, CURLOPT_PROXYPASSWORD, pet.proxy_clave ? pet.proxy_clave : "");
    }
  } else {
    Curl().easy_setopt(c, CURLOPT_PROXY, "");  // no proxy from the environment either
  }

  curl_slist* cabeceras = nullptr;
  TFuenteCuerpo fuente;
  fuente.pet = &pet;
  // A content type alone is enough to make the request a POST, with an empty body.
  if (pet.cuerpo || pet.content_type || pet.lee_cuerpo) {
    Curl().easy_setopt(c, CURLOPT_POST, 1L);
    if (pet.lee_cuerpo) {
      Curl().easy_setopt(c, CURLOPT_READFUNCTION, LeeCuerpo);
      Curl().easy_setopt(c, CURLOPT_READDATA, &fuente);
      Curl().easy_setopt(c, CURLOPT_UPLOAD_BUFFERSIZE, 1L << 19);
    } else {
      // libcurl keeps this pointer without copying, so pet.cuerpo must stay valid until
      // easy_perform returns.
      Curl().easy_setopt(c, CURLOPT_POSTFIELDS, pet.cuerpo ? pet.cuerpo : "");
    }
    // With an explicit length the body may contain zero bytes.
    Curl().easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t)pet.n_cuerpo);
    std::string ct = "Content-Type: ";
    ct += pet.content_type ? pet.content_type : "application/octet-stream";
    cabeceras = Curl().slist_append(cabeceras, ct.c_str());
    // No "100-continue" round trip before the body.
    cabeceras = Curl().slist_append(cabeceras, "Expect:");
    Curl().easy_setopt(c, CURLOPT_HTTPHEADER, cabeceras);
  }

  CURLcode rc = Curl().easy_perform(c);
  bool ok = false;
  if (rc == CURLE_OK) {
    // An answer without body reaches the receiver too.
    ok = AvisaRespuesta(e);
  }
  // When no callback recorded a status, it is asked for here; it stays 0 if no server answered.
  if (!e.respondido || !e.status) Curl().easy_getinfo(c, CURLINFO_RESPONSE_CODE, &e.status);
  if (status) *status = (int)e.status;

  // The status of a hop that was followed (a redirect) is not the transfer's: a transport
  // failure after it (a refused certificate) is the reason. Only the body of a final answer
  // outside 2xx is refused by us, and then the status tells why.
  bool fueraDe2xx = e.status && !Es2xx(e.status);
  // A 404 with a body ends in CURLE_WRITE_ERROR because Escribe refused it, and is reported as
  // "HTTP error 404". A 302 followed by a refused certificate has another code and respondido
  // false, so it counts as a transport failure and gets libcurl's text.
  bool rechazoPropio = rc == CURLE_WRITE_ERROR && (e.rechazado || (e.respondido && fueraDe2xx));
  bool transporte = rc != CURLE_OK && !rechazoPropio && !e.cancelado;
  if (fueraDe2xx && !e.cancelado && !transporte) {
    err = "HTTP error " + std::to_string((int)e.status);
    ok = false;
  } else if (e.cancelado) {
    err = "Operation canceled";
    ok = false;
  } else if (rc != CURLE_OK || !ok) {
    // Here the status was fine but the receiver turned down the data, so libcurl's generic write
    // error is replaced.
    if (e.rechazado && rc == CURLE_WRITE_ERROR) {
      err = "Error saving the received data";
    } else {
      err = errbuf[0] ? errbuf : Curl().easy_strerror(rc);
    }
    ok = false;
  }
  if (ok && mime) {
    // The string belongs to the handle, so it is copied before easy_cleanup.
    char* ct = nullptr;
    Curl().easy_getinfo(c, CURLINFO_CONTENT_TYPE, &ct);
    *mime = ct ? ct : "";
  }
  if (cancelado) *cancelado = e.cancelado;
  // The handle only refers to the header list, which therefore had to last through easy_perform.
  if (cabeceras) Curl().slist_free_all(cabeceras);
  Curl().easy_cleanup(c);
  return ok;
}
