// Waypoint files in formats of other programs that are not text lines of our own: geocaching
// LOC files, our binary block file BWPT and MapSource text exports (read by the document's
// reader through its hook).
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/baliza_leida.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/ficheros_bloques.h"

namespace {

const char kSinBloques[] = "Block files are not available";
const char kSinLectorTXT[] = "This kind of file cannot be read";

// Bytes of file a waypoint costs at the least once packed: a header can announce any count,
// but no more slots are reserved than the file could fill (further ones grow as they come).
const int64_t kBytesMinimoBaliza = 8;

// ---------------------------------------------------------------- LOC

// Geocaching sites put names in CDATA sections, which are literal text; the XML reader
// decodes entities there too, so their ampersands are escaped before it sees them.
bool Lee_Texto_LOC(const TStringNomFitx& fichero, DString& texto, DString& error) {
  TFicheroQRB f;
  int64_t n;
  if (!f.Abre(fichero, mfLectura | mfBinario, nullptr) || (n = f.FileSize64()) < 0 ||
      n > ((int64_t)1 << 30)) {
    Error_Fichero_Lengua(error, 50, fichero.c_str());
    return false;
  }
  std::string b((size_t)n, '\0');
  if (n > 0 && !f.LeeTokenBin(&b[0], (int)n)) {
    Error_Fichero_Lengua(error, 50, fichero.c_str());
    return false;
  }
  std::string r;
  r.reserve(b.size());
  size_t i = 0;
  for (;;) {
    size_t a = b.find("<![CDATA[", i);
    size_t z = a == std::string::npos ? a : b.find("]]>", a);
    if (z == std::string::npos) {
      r.append(b, i, std::string::npos);
      break;
    }
    r.append(b, i, a - i);
    for (size_t k = a; k < z; k++) {
      if (b[k] == '&') r += "&amp;";
      else r += b[k];
    }
    i = z;
  }
  texto = "";
  texto.Anyade(r.data(), (int)r.size());
  return true;
}

}  // namespace

bool TBalizas::Lee_LOC(const TStringNomFitx& fichero, DString& error) {
  TItemXML raiz;
  TGestorXML xml;
  DString texto;
  if (!Lee_Texto_LOC(fichero, texto, error) || !xml.Lee_Str(texto, raiz, error)) return false;
  TItemXML* loc = raiz.Busca_Item("loc");
  if (!loc) {
    error = "Unknown file format: ";
    error << fichero.c_str();
    return false;
  }
  for (int i = 0; i < loc->Numero(); i++) {
    if (!loc->Existe(i) || !((*loc)[i].nombre == "waypoint")) continue;
    TItemXML& item = (*loc)[i];
    TBaliza* w = new TBaliza(this);
    w->SetSubString(TBaliza::TXT_SIMBOLO, "traditional cache");
    bool lat_leida = false, lon_leida = false;
    double lat = 0, lon = 0;
    for (int k = 0; k < item.Numero(); k++) {
      if (!item.Existe(k)) continue;
      TItemXML& h = item[k];
      if (h.nombre == "name") {
        bool con_id = false;
        for (int j = 0; j < h.Numero(); j++) {
          if (h.Existe(j) && h[j].nombre == "id") {
            w->SetSubString(TBaliza::TXT_NOMBRE, h[j].valor.c_str());
            con_id = true;
          }
        }
        w->SetSubString(con_id ? TBaliza::TXT_DESCRIPCION : TBaliza::TXT_NOMBRE, h.valor.c_str());
      } else if (h.nombre == "coord") {
        for (int j = 0; j < h.Numero(); j++) {
          if (!h.Existe(j)) continue;
          if (h[j].nombre == "lat") {
            lat = std::atof(h[j].valor.c_str());
            lat_leida = true;
          } else if (h[j].nombre == "lon") {
            lon = std::atof(h[j].valor.c_str());
            lon_leida = true;
          }
        }
      } else if (h.nombre == "link") {
        w->SetSubString(TBaliza::TXT_LINK, h.valor.c_str());
      }
    }
    if (lat_leida && lon_leida) {
      w->posicion.lat = TPuntoCoord::Codifica(lat);
      w->posicion.lon = TPuntoCoord::Codifica(lon);
    }
    Anyade_Baliza_Leida(*this, w, lat_leida && lon_leida);
  }
  extremos.Vacia();
  Incre_Extremos(extremos);
  TeGuarde();
  flags |= FLAG_ELEM_GUARDAR_COMO;
  nombre = fichero;
  return true;
}

// ---------------------------------------------------------------- BWPT

bool TBalizas::Lee_BWPT(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                        bool) {
  nombre = fichero;
  const TFormatoBloques* formato = Formato_Bloques();
  if (!formato) {
    error = kSinBloques;
    return false;
  }
  std::unique_ptr<TLectorBloques> lector(formato->nuevo_lector());
  TRectCoord rect;
  int32_t numero = 0;
  if (!lector->OpenFileRead(fichero, error) || !lector->InitRead(*this, error, rect, numero))
    return false;
  int64_t cabe = lector->TamanyoFichero() / kBytesMinimoBaliza + 1;
  int reserva = (int)std::min<int64_t>(std::max<int32_t>(numero, 0), cabe) + 1;
  // Inline slots only into an empty list: reserving inline drops what the list holds.
  if (balizas.Numero() == 0)
    balizas.Num_Maximo(reserva, true);
  else
    balizas.Num_Maximo(balizas.Numero() + reserva);
  if (monitor) monitor->Start(numero);
  error = "";
  for (;;) {
    TBaliza& w = balizas.Anyade();
    w.Set_Padre(this);
    if (!lector->ReadObject(w, error)) {
      // The slot the failing read left unfilled.
      balizas.EliminaUltim();
      break;
    }
    if (monitor) {
      monitor->Incre(1);
      // The waypoints read so far stay.
      if (monitor->HayStop()) {
        error = "Stop";
        break;
      }
    }
  }
  // Slots outgrowing the reservation move, and a moved waypoint forgets its list.
  Reparenta();
  extremos.Vacia();
  Incre_Extremos(extremos);
  TeGuarde();
  return error.strlen() == 0;
}

bool TBalizas::Guarda_BWPT(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                           const char* opciones) {
  TFicheroQRB f;
  if (!f.Abre(fichero, mfEscritura | mfBinario | mfTemporal, nullptr)) {
    Error_Fichero_Lengua(error, 51, fichero.c_str());
    return false;
  }
  if (!Guarda_BWPT(f, error, monitor, opciones)) {
    f.CierraEx(false);
    return false;
  }
  if (f.Abierto() && !f.CierraEx(true, &error)) {
    Error_Fichero_Lengua(error, 51, fichero.c_str());
    return false;
  }
  nombre = fichero;
  TeGuarde();
  return true;
}

bool TBalizas::Guarda_BWPT(TFicheroQRB& f, DString& error, TMonitorProc* monitor,
                           const char* opciones) {
  const TFormatoBloques* formato = Formato_Bloques();
  if (!formato) {
    error = kSinBloques;
    return false;
  }
  std::unique_ptr<TEscritorBloques> escritor(formato->nuevo_escritor(f));
  if (!escritor->InitSave(*this, error, opciones, Numero())) return false;
  if (monitor) monitor->Start(Numero());
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    if (!escritor->AddObject(balizas[i], error)) return false;
    if (monitor) {
      monitor->Incre(1);
      // A cancelled save leaves the previous file in place.
      if (monitor->HayStop()) {
        error = "Stop";
        return false;
      }
    }
  }
  return escritor->EndSave(error);
}

// ---------------------------------------------------------------- MapSource text

bool TBalizas::Lee_TXT(const TStringNomFitx& fichero, DString& error) {
  TEnlacesFormatos& enlaces = Enlaces_Formatos();
  if (!enlaces.lee_txt_mapsource) {
    error = kSinLectorTXT;
    return false;
  }
  if (!enlaces.lee_txt_mapsource(fichero, error, this, nullptr, nullptr)) return false;
  nombre = fichero;
  nombre.Cambia_Ext("WPT");
  TeGuarde();
  flags |= FLAG_ELEM_GUARDAR_COMO;
  return true;
}
