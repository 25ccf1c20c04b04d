// The XML reader, from a text and from a file, plain and streaming. A refusal carries an
// error text; a tree read writes back into a document that reads again, and settles into one
// written form. Streaming hands over spans inside the input.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/texto/unicode_str.h"

namespace {

struct Stream {
  int64_t size = 0;
  int nodes = 0;
};

// Every node whose name starts with a vowel gets a context: its finished children and
// attributes go to the callbacks instead of the tree.
void* NewItem(void* u, void* parent, const char* name) {
  static_cast<Stream*>(u)->nodes++;
  return (name && std::string("aeiouAEIOU").find(name[0]) != std::string::npos) ? u : nullptr;
}

void NewProp(void* u, void* ctx, TItemXML* item, bool& borrar, int64_t ini, int64_t fin) {
  const Stream* s = static_cast<Stream*>(u);
  FUZZ_CHECK(item != nullptr);
  if (ini >= 0) FUZZ_CHECK(ini <= fin && fin <= s->size);
}

void EndItem(void*, void*) {}

std::string Escribe(TItemXML& root) {
  TGestorXML g;
  DString out, error;
  FUZZ_CHECK(g.Guarda_aStr(out, root, error));
  return std::string(out.c_str(), out.strlen());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DUString::default_codepage = 65001;
  if (size < 1) return 0;
  const int modo = data[0] % 4;
  const std::string texto = varno_fuzz::Texto(data + 1, size - 1);

  TItemXML root;
  DString error;
  TGestorXML g;
  Stream s;
  s.size = (int64_t)texto.size();
  bool ok;
  if (modo == 0) {
    DString t(texto.c_str());
    ok = g.Lee_Str(t, root, error);
  } else if (modo == 1) {
    // Through a file: byte-order marks, UTF-16 and the declared code page.
    std::string p = varno_fuzz::Carpeta::Una().Escribe("a.gpx", texto);
    ok = g.Lee(TStringNomFitx(p.c_str()), root, error);
  } else {
    TFicheroQRBdatos f(mfLectura | mfBinario, texto.data(), (int)texto.size());
    g.usuario = &s;
    g.OnNewItem = NewItem;
    g.OnNewProp = NewProp;
    g.OnEndItem = EndItem;
    // 3: the nodes that took a context stay in the tree.
    g.ConservaConContexto = modo == 3;
    ok = g.Lee(f, root, error);
  }
  if (!ok) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  if (modo >= 2) return 0;  // the tree keeps only what nobody took

  // What was read writes into a document that reads again. The first round may still
  // change a value (the blanks before a child element join the text of a node holding both);
  // after it the document stays as it is.
  std::string escrito = Escribe(root);
  for (int vuelta = 0; vuelta < 2; vuelta++) {
    TItemXML otra;
    DString t2(escrito.c_str()), error2;
    if (!TGestorXML().Lee_Str(t2, otra, error2))
      varno_fuzz::Falla("the written tree does not read again: %s\n%s", error2.c_str(), escrito.c_str());
    const std::string nuevo = Escribe(otra);
    if (vuelta == 1 && nuevo != escrito)
      varno_fuzz::Falla("the tree keeps changing on reading:\n%s\n---\n%s", escrito.c_str(), nuevo.c_str());
    escrito = nuevo;
  }
  return 0;
}
