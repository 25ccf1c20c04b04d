/*
 * Measures the cells of a compiled vector map and reports the figures per level, from the
 * creator's running figures or by reading a finished map again. Each cell is reduced to six
 * figures, folded into the level's maxima and totals, and printed as text; GeneraFitxStats does
 * this level by level and writes the result to a file. The same pass counts the entities of the
 * layers and records where a layer is first met. Busca_Elemento_Capa uses that record to reach an
 * element without scanning.
 */
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_stats.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

namespace {

// Same order as the array A_Vector fills; the names are padded to 13 characters so that the equals
// signs line up.
const char* const kNombres[6] = {"tamany_ram   ", "vectors      ", "punts        ",
                                 "caracs       ", "labels       ", "caracs_labels"};

void A_Vector(const TStatsCeldasMPVF& s, int32_t v[6]) {
  v[0] = s.tamany_ram;
  v[1] = s.vectors;
  v[2] = s.punts;
  v[3] = s.caracs;
  v[4] = s.labels;
  v[5] = s.caracs_labels;
}

void Bloque(DString& t, const char* prefijo, const int32_t v[6]) {
  for (int i = 0; i < 6; i++) t << "  " << prefijo << kNombres[i] << "=" << (int)v[i] << "\r\n";
}

// Clears the counters through nested layers too. primera_ocurrencia is left alone, so a first
// sighting outlives later reports.
void Reset_Entidades(TCapasPolilineas& capas) {
  for (int i = 0; i < capas.Numero(); i++) {
    if (!capas.Existe(i)) continue;
    capas[i].num_entidades = 0;
    if (capas[i].subcapas) Reset_Entidades(*capas[i].subcapas);
  }
}

}  // namespace

void TStatsCeldasMPVF::De_Celda(const TDibVect& d) {
  vectors = d.NumPolilineas();
  punts = d.num_punts;
  caracs = d.num_bytes_strings;
  labels = d.labels.Numero();
  caracs_labels = 0;
  for (int i = 0; i < d.labels.Numero(); i++)
    if (d.labels.Existe(i)) caracs_labels += (int32_t)d.labels[i].texto.strlen() + 1;
  // Comes last because it is built from the figures above. With 10 points, 20 name bytes, 2
  // polylines and one label of 3 letters: 30 + 20 + 16 + 4 + 16 = 86.
  tamany_ram = 3 * punts + caracs + 8 * vectors + caracs_labels + 16 * labels;
}

void TStatsCapaMPVF::Incre(const TStatsCeldasMPVF& c) {
  int32_t v[6], m[6], t[6];
  A_Vector(c, v);
  A_Vector(maximos, m);
  A_Vector(totales, t);
  for (int i = 0; i < 6; i++) {
    // Maxima are kept per figure, so the six may come from different cells.
    m[i] = std::max(m[i], v[i]);
    t[i] += v[i];
  }
  // The braces fill the members in declaration order, which must stay the order of A_Vector.
  maximos = {m[0], m[1], m[2], m[3], m[4], m[5]};
  totales = {t[0], t[1], t[2], t[3], t[4], t[5]};
  if (c.tamany_ram > 0) celdas_llenas++;
}

void TStatsCapaMPVF::Stats_to_String(int celdas, DString& texto) const {
  texto << "  ncells vacios=" << (celdas - celdas_llenas) << "\r\n";
  // With no filled cell the divisor is 1, which avoids a division by zero.
  const int32_t llenas = celdas_llenas > 0 ? celdas_llenas : 1;
  int32_t m[6], t[6], mig[6];
  A_Vector(maximos, m);
  A_Vector(totales, t);
  Bloque(texto, "tot_", t);
  Bloque(texto, "max_", m);
  // The averages are the report's own: the totals stay for whoever adds more cells.
  for (int i = 0; i < 6; i++) mig[i] = t[i] / llenas;
  Bloque(texto, "mig_", mig);
}

void TLevelVectorialFastCreator::Guarda_Stats(DString& texto) {
  texto << "ncapa=" << nivel << "\r\n";
  texto << "  ncells=" << (int)(celdas_x * celdas_y) << "\r\n";
  texto << "  ncellsx=" << (int)celdas_x << "  ncellsy=" << (int)celdas_y << "\r\n";
  texto << "  escala=" << escala << "\r\n";
  texto << "  disksize=" << (long long)(mapa->fichero.PosActual64() - pos_cabecera) << "\r\n";
  stats_capa.Stats_to_String(celdas_x * celdas_y, texto);
}

void TMapaVectorialFastCreator::GetInfoDebug(DString& texto) {
  texto = "Number of levels:";
  texto << (int)niveles.size() << "\r\n";
  for (int i = 0; i < (int)niveles.size(); i++) texto << "Level " << i << "\r\n";
}

bool TLevelVectorialFast::GetInfoDebug(DString& texto, DString& error, TMonitorProc& monitor) {
  texto << "  ncellsx:" << (int)celdas_x << "    ncellsy:" << (int)celdas_y << "\r\n";
  texto << "  escala:" << escala << "\r\n";
  TStatsCapaMPVF stats;
  // Counts the cells that could be read; one that CreaCeldaStats refuses is in neither this count
  // nor the report's empty cells.
  int leidas = 0;
  std::vector<int> huerfanas;
  monitor.Start(celdas_y);
  for (int y = 0; y < celdas_y; y++) {
    monitor.Incre(1);
    if (monitor.HayStop()) {
      // A stop leaves only the size and scale lines of this level in texto, with no figures block.
      error = "STOP";
      return false;
    }
    for (int x = 0; x < celdas_x; x++) {
      std::unique_ptr<TCeldaMapaVectFast> c = mapa->CreaCeldaStats(nivel, x, y);
      if (!c) continue;
      TStatsCeldasMPVF f;
      f.De_Celda(c->dib);
      stats.Incre(f);
      leidas++;
      for (int k = 0; k < c->dib.NumPolilineas(); k++) {
        const int id = c->dib.Poli(k).GetIdCapa();
        TCapaPolilineas* capa = mapa->capas.Busca(id);
        if (!capa) {
          if (std::find(huerfanas.begin(), huerfanas.end(), id) == huerfanas.end()) huerfanas.push_back(id);
          continue;
        }
        capa->num_entidades++;
        if (capa->primera_ocurrencia[0] == -1 && capa->primera_ocurrencia[1] == -1) {
          // Packs level and polyline in one word, column and row in the other: level 2, polyline
          // 5, column 3, row 4 give 0x502 and 0x40003. Busca_Elemento_Capa unpacks the same
          // layout, so both must change together. The level has 8 bits, the polyline 24, column
          // and row 16 each.
          capa->primera_ocurrencia[0] = (int32_t)((nivel & 0xFF) | ((uint32_t)k << 8));
          capa->primera_ocurrencia[1] = (int32_t)((uint32_t)(x & 0xFFFF) | ((uint32_t)y << 16));
        }
      }
    }
  }
  stats.Stats_to_String(leidas, texto);
  if (!huerfanas.empty()) {
    texto << "Capas huerfanas: ";
    for (int id : huerfanas) texto << id << ",";
    texto << "\r\n";
  }
  return true;
}

std::unique_ptr<TCeldaMapaVectFast> TMapaVectorialFast::CreaCeldaStats(int n, int x, int y) {
  TLevelVectorialFast* nivel = Nivel(n);
  if (!nivel || !nivel->Lee() || x < 0 || y < 0 || x >= nivel->celdas_x || y >= nivel->celdas_y) return nullptr;
  std::unique_ptr<TCeldaMapaVectFast> c(new TCeldaMapaVectFast(nivel, n, x, y));
  // The disk reader takes the row before the column, the reverse of this method's own order.
  if (!Lee_Celda_Disk(c.get(), nivel, y, x)) return nullptr;
  return c;
}

bool TMapaVectorialFast::GeneraFitxStats(TMonitorProc* monitor, DString& error) {
  TStringNomFitx nom(nombre);
  nom.Cambia_Ext("stat2");
  // The counters grow cell by cell, so without this a second report would add to the first.
  Reset_Entidades(capas);
  TMonitorProc propio;
  TMonitorProc& m = monitor ? *monitor : propio;
  // The stop message waits in parada, since a file error met below takes precedence in error.
  DString t, parada;
  t << "Number of levels:" << (int)niveles.size() << "\r\n";
  bool completo = true;
  for (int i = 0; i < (int)niveles.size() && completo; i++) {
    t << "Level " << i << "\r\n";
    completo = niveles[i]->GetInfoDebug(t, parada, m);
    t << "\r\n";
  }
  // A stopped report is still written as far as it went; the caller hears it stopped.
  TFicheroQRB f;
  if (!f.Abre(nom, mfEscritura | mfBinario | mfTemporal, &error)) return false;
  if (!f.PonTokenBin(t.c_str(), (int)t.strlen())) {
    f.CierraEx(false);
    error = "Error writing file ";
    error << nom.c_str();
    return false;
  }
  if (!f.CierraEx(true, &error)) return false;
  if (!completo) error = parada;
  return completo;
}

// Tries the cached cells first, then the recorded first occurrence, and scans level 0 on disk only
// when the layer has no such record. rect is written only once a rectangle has been converted to
// coordinates, so it keeps its value on failure.
bool TMapaVectorialFast::Busca_Elemento_Capa(int capa, TRectCoord& rect, TElementoGPS** elemento,
                                             TMonitorProc& monitor) {
  if (elemento) *elemento = nullptr;
  TRectIGd r;
  auto da = [&](const TDibVect& dib, int k) {
    dib.GetRectProy(k, r);
    TRectCoord g;
    if (!proyeccion.Proyeccion_a_Coords(r, g, datum)) return false;
    rect = g;
    return true;
  };
  bool hallado = false;
  if (CacheCeldasMPVF)
    CacheCeldasMPVF->Busca_Si(this, [&](TCeldaMapaVectFast& c) {
      const int k = c.dib.Busca_Elemento_Capa(capa);
      return k >= 0 && (hallado = da(c.dib, k));
    });
  if (hallado) return true;
  TCapaPolilineas* c = capas.Busca(capa);
  if (c && !(c->primera_ocurrencia[0] == -1 && c->primera_ocurrencia[1] == -1)) {
    const uint32_t w0 = (uint32_t)c->primera_ocurrencia[0], w1 = (uint32_t)c->primera_ocurrencia[1];
    std::unique_ptr<TCeldaMapaVectFast> celda = CreaCeldaStats((int)(w0 & 0xFF), (int)(w1 & 0xFFFF), (int)(w1 >> 16));
    const int k = (int)(w0 >> 8);
    return celda && k < celda->dib.NumPolilineas() && da(celda->dib, k);
  }
  TLevelVectorialFast* n0 = Nivel(0);
  if (!n0 || !n0->Lee()) return false;
  monitor.Start(n0->celdas_y);
  for (int y = 0; y < n0->celdas_y; y++) {
    monitor.Incre(1);
    if (monitor.HayStop()) return false;
    for (int x = 0; x < n0->celdas_x; x++) {
      std::unique_ptr<TCeldaMapaVectFast> celda = CreaCeldaStats(0, x, y);
      if (!celda) continue;
      const int k = celda->dib.Busca_Elemento_Capa(capa);
      if (k >= 0 && da(celda->dib, k)) return true;
    }
  }
  return false;
}
