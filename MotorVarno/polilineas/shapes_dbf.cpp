#include "MotorVarno/polilineas/shapes_dbf.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <algorithm>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {

const int kAnchoTextoMax = 254;
const int kAnchoNumero = 20;
const int kDecimales = 6;

bool Es_Texto(TEnumCampo c) {
  switch (Magnitud_Campo(c)) {
    case MAG_TEXTO: case MAG_TEXTO_28: case MAG_TEXTO_29: case MAG_TEXTO_32: case MAG_TEXTO_101: case MAG_DATOS:
      return true;
    default:
      return false;
  }
}

// Column names: "F" and the field number, the same whatever the language, so that a table
// reads back into the same fields.
std::string Nombre_Columna(TEnumCampo c) { return "F" + std::to_string(c); }

struct TColumna {
  TEnumCampo campo;
  std::string nombre;
  bool texto;
  int ancho;
  std::vector<std::string> valores;  // one per element, already formatted
};

void Pon_U16(std::string& b, unsigned v) {
  b += (char)(v & 0xFF);
  b += (char)((v >> 8) & 0xFF);
}

void Pon_U32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; i++) b += (char)((v >> (8 * i)) & 0xFF);
}

// Cuts a UTF-8 text to n bytes without splitting a character.
std::string Corta_UTF8(const std::string& s, size_t n) {
  if (s.size() <= n) return s;
  size_t i = n;
  while (i > 0 && ((unsigned char)s[i] & 0xC0) == 0x80) i--;
  return s.substr(0, i);
}

}  // namespace

bool TShapesDBFParser::Crea(const TStringNomFitx& fichero, TCampos& campos, VectorP<TElementoGPS>& elementos,
                            DString& error, TMonitorProc* monitor) {
  std::vector<TColumna> columnas;
  std::vector<std::string> usados;
  for (int i = 0; i < campos.Numero(); i++) {
    if (!campos.Existe(i)) continue;
    TColumna c;
    c.campo = campos[i].campo;
    c.nombre = Nombre_Columna(c.campo);
    if (c.nombre.size() > 10 || std::find(usados.begin(), usados.end(), c.nombre) != usados.end()) continue;
    usados.push_back(c.nombre);
    c.texto = Es_Texto(c.campo);
    c.ancho = c.texto ? 1 : kAnchoNumero;
    columnas.push_back(c);
  }
  if (columnas.empty() || columnas.size() > 255) {
    error = "Error creating DBF file: no fields";
    return false;
  }
  const int n = elementos.Numero();
  if (monitor) monitor->Start(n);
  for (int e = 0; e < n; e++) {
    TElementoGPS* el = elementos.Existe(e) ? &elementos[e] : nullptr;
    for (TColumna& c : columnas) {
      TValCampo v;
      TParamsRetValCampo p;
      p.unidades_crudas = true;
      std::string s;
      const bool hay = el && el->Retorna_Val_Campo_Global2(c.campo, v, p);
      if (c.texto) {
        if (hay) {
          DString t(v.texto);
          t.ChangeCodepage(65001);
          s = Corta_UTF8(t.c_str(), kAnchoTextoMax);
          for (char& ch : s)
            if (ch == '\r' || ch == '\n') ch = ' ';
        }
        if ((int)s.size() > c.ancho) c.ancho = (int)s.size();
      } else if (hay && v.texto.strlen() > 0 && std::isfinite(v.numero)) {
        char b[64];
        std::snprintf(b, sizeof b, "%.*f", kDecimales, v.numero);
        if ((int)std::strlen(b) <= kAnchoNumero) s = b;
      }
      c.valores.push_back(s);
    }
    if (monitor && monitor->HayStop()) {
      error = "STOP";
      return false;
    }
  }

  int largo_registro = 1;
  for (const TColumna& c : columnas) largo_registro += c.ancho;
  std::string b;
  const std::time_t ahora = std::time(nullptr);
  std::tm t{};
  gmtime_r(&ahora, &t);
  b += (char)0x03;
  b += (char)(t.tm_year % 256);
  b += (char)(t.tm_mon + 1);
  b += (char)t.tm_mday;
  Pon_U32(b, (uint32_t)n);
  Pon_U16(b, 32 + 32 * (unsigned)columnas.size() + 1);
  Pon_U16(b, (unsigned)largo_registro);
  b.append(20, '\0');
  for (const TColumna& c : columnas) {
    std::string d(32, '\0');
    std::memcpy(&d[0], c.nombre.data(), c.nombre.size());
    d[11] = c.texto ? 'C' : 'N';
    d[16] = (char)c.ancho;
    d[17] = (char)(c.texto ? 0 : kDecimales);
    b += d;
  }
  b += (char)0x0D;
  for (int e = 0; e < n; e++) {
    b += ' ';
    for (const TColumna& c : columnas) {
      const std::string& v = c.valores[e];
      const std::string relleno(c.ancho - v.size(), ' ');
      b += c.texto ? v + relleno : relleno + v;
    }
  }
  b += (char)0x1A;

  TFicheroQRB f;
  if (!f.Abre(fichero, mfEscritura | mfBinario | mfTemporal, &error)) return false;
  if (!f.PonTokenBin(b.data(), (int)b.size())) {
    f.CierraEx(false);
    error = "Error writing file ";
    error << fichero.c_str();
    return false;
  }
  if (!f.CierraEx(true, &error)) return false;
  TStringNomFitx cpg(fichero);
  cpg.Cambia_Ext("cpg");
  TFicheroQRB g;
  if (g.Abre(cpg, mfEscritura | mfBinario | mfTemporal, nullptr)) {
    if (g.PonTokenBin("UTF-8", 5)) g.CierraEx(true);
    else g.CierraEx(false);
  }
  return true;
}
