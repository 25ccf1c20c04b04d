// Addresses and upload bodies built from outside text: an address splits into a host
// without "/" and a path that starts with one, and a multipart body holds each field and
// the file whole between boundaries found nowhere else, with header names on one line; lines end with LF alone.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/internet/Internet_QRB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Pieces separated by zero bytes: address or fields, field name, file name, file content.
  std::vector<std::string> piezas(4);
  size_t k = 0;
  for (size_t i = 0; i < size; i++) {
    if (data[i] == 0 && k < 3) {
      k++;
      continue;
    }
    piezas[k] += (char)data[i];
  }

  DString host, path;
  TInternetQRB::Separa_URL(piezas[0].c_str(), host, path);
  FUZZ_CHECK(host.strchr('/') < 0);
  FUZZ_CHECK(path.strlen() == 0 || path.c_str()[0] == '/');

  for (const std::string& n : {piezas[1], piezas[2]}) {
    const std::string e = TInternetQRB::EscapaNombreCabecera(n.c_str()).c_str();
    FUZZ_CHECK(e.find_first_of("\r\n\"") == std::string::npos);
  }

  std::string body, boundary;
  TInternetQRB::ConstruyeMultipart(DString(piezas[0].c_str()), piezas[1].c_str(), piezas[2].c_str(), piezas[3], body,
                                   boundary);
  FUZZ_CHECK(!boundary.empty());
  FUZZ_CHECK(piezas[3].find(boundary) == std::string::npos);
  const std::string cierre = "\n--" + boundary + "--\n";
  FUZZ_CHECK(body.size() >= cierre.size() && body.compare(body.size() - cierre.size(), cierre.size(), cierre) == 0);
  // The file is the last part, whole, right before the closing boundary.
  const size_t ultima = body.rfind("--" + boundary + "\n");
  FUZZ_CHECK(ultima != std::string::npos);
  const std::string cabecera = "Content-Type: application/octet-stream\n\n";
  const size_t fin_cab = body.find(cabecera, ultima);
  FUZZ_CHECK(fin_cab != std::string::npos);
  const size_t inicio = fin_cab + cabecera.size();
  FUZZ_CHECK(inicio + cierre.size() <= body.size());
  FUZZ_CHECK(body.substr(inicio, body.size() - cierre.size() - inicio) == piezas[3]);
  // The boundary appears only as whole delimiter lines: "--" + boundary + LF at the body's
  // start or after LF, and once closing the body.
  const std::string delim = "--" + boundary;
  for (size_t p = body.find(delim); p != std::string::npos; p = body.find(delim, p + 1)) {
    FUZZ_CHECK(p == 0 || body[p - 1] == '\n');
    const size_t tras = p + delim.size();
    FUZZ_CHECK(body.compare(tras, 1, "\n") == 0 || tras + 3 == body.size());
  }
  return 0;
}
