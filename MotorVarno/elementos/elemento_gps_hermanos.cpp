// Element services every kind shares: numbered names, sorting by name, stepping between
// siblings and moving to another parent.
#include <atomic>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {
// Numbers every try of every numbered name of the run, so two new elements made one after the
// other get increasing numbers even when the first is never saved.
std::atomic<int> contador_nombres{1};

// The pattern with the number in place of its first "%d" and "%%" as "%". Done by hand: the
// pattern holds a folder and a translated text, and any other "%" in them must stay as it is.
DString Formatea(const char* patron, int n) {
  DString r("");
  bool hecho = false;
  for (const char* p = patron; *p; p++) {
    if (p[0] == '%' && p[1] == '%') {
      r << '%';
      p++;
    } else if (!hecho && p[0] == '%' && p[1] == 'd') {
      r << n;
      hecho = true;
      p++;
    } else {
      r << *p;
    }
  }
  return r;
}

int Compara_Nombre(TElementoGPS& a, TElementoGPS& b, void*) {
  return Dstrcmpi(a.StrForComparations().c_str(), b.StrForComparations().c_str());
}

int Compara_Visible_Nombre(TElementoGPS& a, TElementoGPS& b, void*) {
  bool va = a.IsVisible(), vb = b.IsVisible();
  if (va != vb) return va ? -1 : 1;
  return Compara_Nombre(a, b, nullptr);
}

void Ordena(VectorP<TElementoGPS>& lista, int primero, int ultimo,
            int (*compara)(TElementoGPS&, TElementoGPS&, void*)) {
  if (primero < 0) primero = 0;
  if (ultimo < 0) ultimo = lista.Numero() - 1;
  lista.QuickSortF(primero, ultimo, compara, nullptr);
}

// The siblings of e in its parent's order and e's index among them (-1 when not listed).
int Hermanos(TElementoGPS& e, VectorP<TElementoGPS>& lista) {
  e.Padre()->ObtenHijos_Adv(lista, nullptr);
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i) && &lista[i] == &e) return i;
  return -1;
}
}  // namespace

bool TElementoGPS::SetNewNameAutoNumeric(const TStringNomFitx& patron) {
  if (patron.strstr("%d") < 0) return false;
  int limite = contador_nombres.load() + 101;
  DString candidato;
  for (;;) {
    int n = contador_nombres.fetch_add(1);
    candidato = Formatea(patron.c_str(), n);
    if (!TFitxUtils::Verifica_Existencia_Archivo(candidato.c_str())) break;
    // Every name taken: an existing file's name would let a save overwrite it.
    if (n + 1 >= limite) return false;
  }
  nombre = candidato;
  return true;
}

void TElementoGPS::Ordena_Por_Nombre(VectorP<TElementoGPS>& lista, int primero, int ultimo) {
  Ordena(lista, primero, ultimo, Compara_Nombre);
}

void TElementoGPS::Ordena_Por_Visible_Nombre(VectorP<TElementoGPS>& lista, int primero,
                                             int ultimo) {
  Ordena(lista, primero, ultimo, Compara_Visible_Nombre);
}

TElementoGPS* TElementoGPS::Siguiente_Elem(int paso) {
  if ((paso != -1 && paso != 1) || !padre) return nullptr;
  VectorP<TElementoGPS> lista{0, 10, false};
  int i = Hermanos(*this, lista);
  int n = lista.Numero();
  if (n == 0) return nullptr;
  int destino = i + paso;
  if (destino >= 0 && destino < n) return lista.Existe(destino) ? &lista[destino] : nullptr;
  if (destino == -1) destino = n - 1;
  else if (destino == n) destino = 0;
  else return nullptr;
  return lista.Existe(destino) ? &lista[destino] : nullptr;
}

bool TElementoGPS::Siguientes_Info(DString& texto, bool& anterior, bool& siguiente) {
  if (!padre) return false;
  VectorP<TElementoGPS> lista{0, 10, false};
  int i = Hermanos(*this, lista);
  int n = lista.Numero();
  if (n < 2 || i < 0) return false;
  texto << (i + 1) << "/" << n;
  anterior = i > 0;
  siguiente = i < n - 1;
  return true;
}

bool TElementoGPS::ChangeParent(TElementoGPS& nuevo_padre) {
  TElementoGPS* viejo = padre;
  if (!viejo) return false;
  // An element cannot hold itself, however deep.
  for (TElementoGPS* e = &nuevo_padre; e; e = e->padre)
    if (e == this) return false;
  VectorP<TElementoGPS> lista{0, 10, false};
  int pos = Hermanos(*this, lista);
  if (!viejo->Saca_Hijo(*this)) return false;
  DString error("");
  TPosInsertaHijo al_final;
  if (nuevo_padre.Inserta_Hijo(*this, al_final, error)) return true;
  // Refused: back where it was, so it never ends in no container.
  TPosInsertaHijo de_vuelta;
  de_vuelta.pos = pos;
  viejo->Inserta_Hijo(*this, de_vuelta, error);
  padre = viejo;
  return false;
}
