#pragma once
// What a Garmin device says it is and speaks: the capability record filled from its protocol
// capability array (or from the product table when it sends none), and the decoding of the
// identification packets into the device description.
#include <cstdint>
#include <string>

#include "ModulosComunes/contenedores/vectores_dg.h"

class TDatosVersionGPS;
class TPaqueteDatosGarmin;

constexpr uint16_t GARMIN_PID_EXT_PRODUCT_DATA = 248;
constexpr uint16_t GARMIN_PID_PROTOCOL_ARRAY = 253;
constexpr uint16_t GARMIN_PID_PRODUCT_RQST = 254;
constexpr uint16_t GARMIN_PID_PRODUCT_DATA = 255;

// Protocol numbers are those after the letter (A100, D108); -1: not supported.
class TProtCaps {
 public:
  int32_t producto = -1;
  int32_t d_wpt = 100;        // D1xx
  int32_t d_rte_hdr = 201;    // D20x
  int32_t d_rte_link = -1;    // D21x
  int32_t d_trk_pt = 300;     // D30x
  int32_t d_trk_hdr = -1;     // D31x
  int32_t d_almanac = -1;     // D50x
  int32_t d_fecha = 600;      // D60x
  int32_t d_posicion = -1;    // D70x, only reported
  int32_t d_pvt = -1;         // D80x, the first reported
  int32_t link = 1;           // Lnnn
  int32_t a_comandos = -1;    // A0xx, only reported
  int32_t a_wpt = -1;         // A1xx, only reported
  int32_t a_rte = 200;        // A2xx
  int32_t a_trk = -1;         // A3xx
  int32_t a_almanac = -1;     // A5xx
  int32_t a_fecha = -1;       // A6xx, only reported
  int32_t a_posicion = -1;    // A7xx, only reported
  int32_t a_pvt = -1;         // A8xx
  int32_t a_9xx = -1;         // A9xx, only reported
  uint8_t laps = 0;           // A906
  uint8_t courses = 0;        // A1006

  // Restores every member that has a default; the reported-only ones keep their value.
  void SetDefecto();
  // One entry of a capability array: tag 'A', 'D' or 'L' and its number.
  void SetProt(char tag, int n);

  bool Puede_Enviar_Tracks() const { return a_trk != 302; }
  bool Tiene_Courses() const { return courses != 0; }
  bool Tiene_Laps() const { return laps != 0; }
  // Packet ids under the link protocol (L001 or L002); throw for another.
  int Pid_Wpt_Data() const;
  int Pid_Rte_Wpt_Data() const;
};

// Capabilities by product id for devices that send no capability array. Its loader adds no
// rows: such devices get the defaults.
class TListaProtsGarmin : public VectorP<TProtCaps> {
 public:
  TListaProtsGarmin() : VectorP<TProtCaps>(0, 50) {}
  void Lee_Protocolos() {}
  // The defaults with that product id, then the table's row for it when there is one.
  void Obten_Protocolos(int producto, TProtCaps& caps);
};

extern TListaProtsGarmin ListaProtsGarmin;

// Product data (255) into the description, product id and further-information lines.
void Lee_Product_ID(const TPaqueteDatosGarmin& p, TDatosVersionGPS& version);
// Extended product data (248): its first string and CR LF to the further information.
void Lee_Extended_Product(const TPaqueteDatosGarmin& p, TDatosVersionGPS& version);
// A capability array (253) into caps, from the defaults; its text form ("P000 L001 A010 ")
// is appended to texto, after a CR LF when texto is not empty. Another id throws.
void Set_Capacidades_Por_Rx(const TPaqueteDatosGarmin& p, TProtCaps& caps, std::string& texto);
