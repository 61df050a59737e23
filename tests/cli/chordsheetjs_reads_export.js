// SPDX-License-Identifier: MIT
// chordsheetjs, a JavaScript reader of ChordPro, reads the whole shipped book's export:
// every definition it finds must be the one written. Its grammar takes base-fret and
// frets of one digit, so a chord above the 17th fret, which no such definition reaches,
// is the only one it may miss.
// Run as: node chordsheetjs_reads_export.js VELANTRO_CHORD
'use strict';
const { execFileSync } = require('child_process');
const { ChordProParser } = require('chordsheetjs');

const kHighestReadable = 9 + 9 - 1; // base-fret 9, fret 9
let failed = false;
for (const voicings of ['first', 'all']) {
  const text = execFileSync(process.argv[2], ['chordpro', 'export', '--all', '--voicings', voicings],
                            { encoding: 'utf8', maxBuffer: 64 << 20 });
  const definitions = new ChordProParser().parse(text).getChordDefinitions();
  let total = 0, read = 0, unreachable = 0;
  for (const line of text.split('\n')) {
    const match = line.match(/^\{define: (\S+) base-fret (\d+) frets ([^}]*)\}$/);
    if (!match) {
      if (line !== '') { console.error('not a define line: ' + line); failed = true; }
      continue;
    }
    ++total;
    const baseFret = Number(match[2]);
    const frets = match[3].split(' ').map((fret) => (fret === 'x' ? 'x' : Number(fret)));
    const highest = Math.max(...frets.filter((fret) => fret !== 'x' && fret > 0).map((fret) => fret + baseFret - 1), 0);
    const definition = definitions[match[1]];
    const same = definition && definition.baseFret === baseFret &&
                 JSON.stringify(definition.frets.map((fret) => (fret === -1 || fret === 'X' ? 'x' : fret))) ===
                   JSON.stringify(frets);
    if (same) ++read;
    else if (highest > kHighestReadable) ++unreachable;
    else { console.error('chordsheetjs does not read: ' + line); failed = true; }
  }
  console.log(`${voicings}: chordsheetjs reads ${read} of ${total} definitions; ` +
              `${unreachable} lie above fret ${kHighestReadable}`);
  if (total === 0) failed = true;
}
process.exit(failed ? 1 : 0);
