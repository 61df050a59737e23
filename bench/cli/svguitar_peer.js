// SPDX-License-Identifier: MIT
// The peer of "velantro-chord render NAME... --format svg": svguitar drawing the same
// chords, one SVG file each, in one node process on svgdom. Reads "name;position;frets
// from the low E string" lines from standard input; writes NAME_INDEX.svg into the
// directory given, without syncing them to the disk.
const fs = require('fs');
const path = require('path');
const { createSVGWindow } = require('svgdom');
// svguitar carries its own svg.js, which finds the DOM in the globals when it loads.
const window = createSVGWindow();
global.window = window;
global.document = window.document;
const { SVGuitarChord } = require('svguitar');

const directory = process.argv[2];
const lines = fs.readFileSync(0, 'utf8').split('\n').filter((line) => line.length > 0);
lines.forEach((line, index) => {
  const [name, position, frets] = line.split(';');
  const fromLow = frets.split(',').map(Number);
  // svguitar counts strings from the high E string, 1 to 6.
  const fingers = fromLow.map((fret, i) => [6 - i, fret < 0 ? 'x' : fret]);
  // No container: the chart is drawn detached and written out as text.
  const chart = new SVGuitarChord()
    .configure({ title: name, position: Math.max(Number(position), 1) })
    .chord({ fingers, barres: [] });
  chart.draw();
  fs.writeFileSync(path.join(directory, `chord_${index}.svg`), chart.toSvg());
});
