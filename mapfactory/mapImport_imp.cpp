// Calibration files that make each prepared source a map of the program: the source as its
// vector map, the layer styles after it; a "default.imp" of the formats folder serves as the
// template when there is one.
#include <cctype>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "mapfactory/MapImport.h"

namespace {

// The whole file, empty when it cannot be read.
std::string Contenido_Fichero(const TStringNomFitx& f) {
  TFicheroQRB q;
  if (!TFitxUtils::Verifica_Existencia_Archivo(f.c_str()) || !q.Abre(f, mfLectura | mfBinario, nullptr)) return "";
  DString t;
  q.Lee_Todo_Str(t);
  q.Cierra(nullptr);
  return t.c_str();
}

// Every occurrence of the key, in any case, replaced by the value.
void Sustituye_SinCaso(std::string& t, const std::string& clave, const std::string& valor) {
  auto bajo = [](std::string s) {
    for (char& c : s) c = (char)std::tolower((unsigned char)c);
    return s;
  };
  const std::string k = bajo(clave);
  std::string b = bajo(t);
  for (size_t i = b.find(k); i != std::string::npos; i = b.find(k, i + valor.size())) {
    t.replace(i, k.size(), valor);
    b.replace(i, k.size(), bajo(valor));
  }
}

}  // namespace

void TMapImport::Crea_Archivo_IMP(const TStringNomFitx& imp, const TStringNomFitx& mapa, bool conCapas) {
  const std::string clay = conCapas ? Contenido_Fichero(GetNomFitx(carpetaClay.c_str(), layers.c_str(), "clay")) : "";
  std::string t = Contenido_Fichero(GetNomFitx(carpetaFormats.c_str(), "default", "imp"));
  if (!t.empty()) {
    Sustituye_SinCaso(t, "%Map%", mapa.c_str());
    std::string borde;
    if (mapDetailedBorder.strlen())
      borde = Contenido_Fichero(GetNomFitx(carpetaDetailedBorders.c_str(), mapDetailedBorder.c_str(), "border"));
    Sustituye_SinCaso(t, "%DetailedBorders%", borde);
    if (conCapas) Sustituye_SinCaso(t, "%Clay%", clay);
  } else {
    t = "Varnoxis MAP File\r\n<Header>\r\nVersion=2\r\nVerVarnoxis=6.33.n\r\nProjection=1,Lat/Long,\r\n"
        "Coordinates=1\r\nDatum=WGS 84\r\n</Header>\r\n<Map>\r\nVectorMap=";
    t += mapa.c_str();
    t += "\r\nBitmapWidth=-1\r\nBitmapHeight=-1\r\n</Map>\r\n<Calibration>\r\n"
         "P0=-1.00000000,-1.00000000,A,0.00000000,0.00000000\r\n"
         "P1=-1.00000000,-1.00000000,A,0.00000000,0.00000000\r\n</Calibration>\r\n";
    t += clay;
  }
  // Written whole or not at all: a failed write keeps the previous file.
  DString e;
  if (!TFitxUtils::Escribe_Entero(imp.c_str(), t.data(), t.size(), e)) throw e;
}

void TMapImport::Crea_Archivo_IMP(const DString& nombre, bool conCapas) {
  if (!nombre.strlen()) return;
  Crea_Archivo_IMP(GetNomFitx(carpetaTemp.c_str(), nombre.c_str(), "imp"),
                   GetNomFitx(carpetaTemp.c_str(), nombre.c_str(), GetMapExtension()), conCapas);
}
