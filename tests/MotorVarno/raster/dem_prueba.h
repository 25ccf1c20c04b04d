#pragma once
// Small elevation grids for the tests: "hdr" headers with BIL heights written by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MotorVarno/raster/relieves.h"
#include "support/TestSupport.h"

// Writes base.hdr and base.bil: columns x rows heights, rows from the top, upper-left cell
// centre (ulx, uly), square cells of size dim; big-endian when motorola.
inline void Escribe_Rejilla(const std::string& base, int columnas, int filas, const std::vector<int16_t>& h,
                            double ulx, double uly, double dim, bool motorola = false,
                            const std::string& extra = "") {
  std::string cab = std::string("BYTEORDER ") + (motorola ? "M" : "I") + "\nLAYOUT BIL\nNROWS " +
                    std::to_string(filas) + "\nNCOLS " + std::to_string(columnas) +
                    "\nNBANDS 1\nNBITS 16\nPIXELTYPE SIGNEDINT\nULXMAP " + std::to_string(ulx) +
                    "\nULYMAP " + std::to_string(uly) + "\nXDIM " + std::to_string(dim) + "\nYDIM " +
                    std::to_string(dim) + "\nNODATA -9999\n" + extra;
  varno_test::WriteFile(base + ".hdr", cab);
  std::string datos;
  for (int16_t v : h) {
    uint16_t u = (uint16_t)v;
    char a = (char)(u & 0xFF), b = (char)(u >> 8);
    datos.push_back(motorola ? b : a);
    datos.push_back(motorola ? a : b);
  }
  varno_test::WriteFile(base + ".bil", datos);
}

// Reads the relief of a grid header (".hdr") into the list; null (a test failure recorded)
// when it does not read.
inline TRelieve* Anyade_Relieve(TRelieves& lista, const std::string& hdr) {
  TRelieve* r = new TRelieve(&lista);
  DString e;
  if (!r->Lee(TStringNomFitx(hdr.c_str()), e, nullptr)) {
    ADD_FAILURE() << hdr << ": " << e.c_str();
    delete r;
    return nullptr;
  }
  lista.Anyade(*r);
  return r;
}
