// Runs the npm optimiser igc-xc-score on one IGC file, one contest kind at a time under its
// XContest rules, and prints one JSON line per kind: its distance, score, solving time (the
// file read and parsed before the clock starts) and the fixes of its route, start to finish.
//   node igc_xc_score_tipos.mjs <igc-xc-score folder> <file.igc> [od|tri|fai]
import fs from 'fs';
import path from 'path';
import { createRequire } from 'module';

const [carpeta, fichero, solo] = process.argv.slice(2);
const require = createRequire(path.join(path.resolve(carpeta), 'package.json'));
const IGCParser = require('igc-parser');
const { solver, scoringRules } = require(path.resolve(carpeta));

const vuelo = IGCParser.parse(fs.readFileSync(fichero, 'utf8'), { lenient: true });
const tipos = { od: 0, tri: 1, fai: 2 };
for (const [codigo, k] of Object.entries(tipos)) {
  if (solo && solo !== codigo) continue;
  const reglas = [scoringRules.XContest[k]];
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
