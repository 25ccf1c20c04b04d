// Runs the npm optimiser igc-xc-score on one IGC file, one contest kind at a time under its
// XContest rules, and prints one JSON line per kind: its distance, score, solving time (the
// file read and parsed before the clock starts) and the fixes of its route, start to finish.
// Its distances are put on the sphere ours use (great circles of 6371 km) and its legs left
// unrounded, so that both search the same figure: the peer's own ellipsoid formula differs
// from the sphere by up to 0.3% with the direction, more than the agreement sought.
//   node igc_xc_score_tipos.mjs <igc-xc-score folder> <file.igc> [od|tri|fai]
import fs from 'fs';
import path from 'path';
import { createRequire } from 'module';
import { pathToFileURL } from 'url';

const [carpeta, fichero, solo] = process.argv.slice(2);
const raiz = path.resolve(carpeta);
const require = createRequire(path.join(raiz, 'package.json'));
const IGCParser = require('igc-parser');
const { solver, scoringRules } = await import(pathToFileURL(path.join(raiz, 'index.js')));
const { Point } = await import(pathToFileURL(path.join(raiz, 'src', 'foundation.js')));

// The solver sets distanceEarth to this one when it starts (hp off).
Point.prototype.distanceEarthFCC = function (p) {
  const r = Math.PI / 180;
  const s1 = Math.sin((p.y - this.y) * r / 2), s2 = Math.sin((p.x - this.x) * r / 2);
  const h = s1 * s1 + Math.cos(this.y * r) * Math.cos(p.y * r) * s2 * s2;
  return 2 * 6371 * Math.asin(Math.min(1, Math.sqrt(h)));
};

const vuelo = IGCParser.parse(fs.readFileSync(fichero, 'utf8'), { lenient: true });
const tipos = { od: 0, tri: 1, fai: 2 };
for (const [codigo, k] of Object.entries(tipos)) {
  if (solo && solo !== codigo) continue;
  const reglas = [{ ...scoringRules.XContest[k], rounding: (x) => x }];
  const t0 = process.hrtime.bigint();
  const it = solver(vuelo, reglas, {});
  let s = it.next();
  while (!s.done) s = it.next();
  const r = s.value;
  const ms = Number(process.hrtime.bigint() - t0) / 1e6;
  const i = r.scoreInfo || {};
  const p = (q) => (q ? [q.y, q.x, q.r] : null);
  let puntos = [];
  if (i.tp) {
    const ini = codigo === 'od' ? i.ep && i.ep.start : i.cp && i.cp.in;
    const fin = codigo === 'od' ? i.ep && i.ep.finish : i.cp && i.cp.out;
    puntos = [p(ini), ...i.tp.map(p), p(fin)];
  }
  console.log(JSON.stringify({ tipo: codigo, distancia: i.distance || 0, puntos: r.score || 0,
                               ms, ruta: puntos, fijos: vuelo.fixes.length }));
}
