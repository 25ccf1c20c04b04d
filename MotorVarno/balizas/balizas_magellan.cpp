// Magellan waypoint files: UPT (PMGNWPL sentences, read and written through the NMEA codec
// the protocol layer binds) and GS, which has no reader.
#include <cstring>
#include <memory>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/codec_nmea.h"
#include "MotorVarno/balizas/guarda_temporal.h"

namespace {

// Decimals of minutes in the file: 1e-6 minute is 2 mm, finer than a stored position, so a
// position read back is the one written (receivers and other programs read any number).
const int kDecimalesFichero = 6;

}  // namespace

bool TBalizas::Lee_UPT_Magellan(const TStringNomFitx& fichero, DString& error) {
  nombre = fichero;
  const TCodecNMEA* codec = nullptr;
  TFicheroQRB f;
  if (!Abre_Lectura_NMEA(fichero, f, codec, error)) return false;
  DString linea;
  while (f.get_linea_CR(linea) && linea.strlen() > 0) {
    if (std::strncmp(linea.c_str(), "$PMGNWPL", 8) != 0) continue;
    std::unique_ptr<TSentenciaNMEA> s = codec->Nueva_Sentencia();
    if (!s->Lee(linea, error)) return false;
    TBaliza* w = new TBaliza(this);
    DString razon;
    if (!s->Lee_Baliza_Mag(*w, razon)) {
      delete w;
      error = "Error reading Magellan wpts file.";
      return false;
    }
    Anyade(*w, -1, false);
  }
  if (Numero() == 0) {
    error = "There are no waypoints in this file";
    return false;
  }
  return true;
}

bool TBalizas::Lee_GS_Magellan(const TStringNomFitx& fichero, DString& error) {
  nombre = fichero;
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto, nullptr)) Error_Fichero_Lengua(error, 50, fichero.c_str());
  return false;
}

bool TBalizasBase::Guarda_UPT_Magellan(DString& error) {
  const TCodecNMEA* codec = Codec_NMEA();
  if (!codec) {
    error = Error_Sin_Codec_NMEA();
    return false;
  }
  // The format line carries its checksum like every other sentence, so that a reader
  // checking each line takes it.
  const DString formato[] = {"PMGNFMT", "%WPL", "LAT", "HEMI", "LON", "HEMI", "ALT", "UNIT",
                             "NAME", "MSG", "ICON", "CHKSUM", "%META", "ASCII"};
  DString texto;
  codec->Pon_Sentencia(formato, (int)(sizeof formato / sizeof *formato), texto);
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) codec->Pon_Baliza_Mag(balizas[i], kDecimalesFichero, texto);
  texto << "$PMGNCMD,END*3D\r\n";

  TEscrituraPorTemporal w;
  if (!w.Abre(nombre, error)) return false;
  w.Texto() << texto;
  return w.Cierra(error);
}
