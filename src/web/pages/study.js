// The studies of the tank page: the design search for t-I, h-F or p-Ver with its table and
// "übernehmen" into the form, and a sweep over two inputs with a colour map of the governing
// ratio and its CSV.
import { postJson, postFile } from './api.js';
import { el, notice, download } from './util.js';

const kSvg = 'http://www.w3.org/2000/svg';

function svg(tag, attributes = {}, ...children) {
  const node = document.createElementNS(kSvg, tag);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  for (const child of children) node.append(child instanceof Node ? child : document.createTextNode(String(child)));
  return node;
}

function optionalNumber(input) {
  const text = input.value.trim().replace(',', '.');
  return text === '' ? null : Number(text);
}

// Green for a small ratio, through yellow to red at 1; beyond 1 dark red; a failed check grey.
function colourOf(point) {
  const ratio = point['max-ratio'];
  if (ratio === null) return '#9e9e9e';
  if (ratio > 1) return '#7f0000';
  const hue = Math.round(120 * (1 - Math.max(0, Math.min(1, ratio))));
  return `hsl(${hue}, 75%, 48%)`;
}

function colourMap(sweep) {
  const [a, b] = sweep.vary;
  const xs = [...new Set(sweep.points.map((p) => p[a]))];
  const ys = b ? [...new Set(sweep.points.map((p) => p[b]))] : [null];
  const cell = Math.max(8, Math.min(40, Math.floor(560 / Math.max(xs.length, ys.length))));
  const left = 10, top = 28;
  const width = left + cell * xs.length + 20, height = top + cell * ys.length + 50;
  const map = svg('svg', { id: 'sweep-map', width, height, viewBox: `0 0 ${width} ${height}`, role: 'img' });
  for (const p of sweep.points) {
    const i = xs.indexOf(p[a]);
    const j = b ? ys.indexOf(p[b]) : 0;
    const rect = svg('rect', { x: left + i * cell, y: top + (ys.length - 1 - j) * cell, width: cell, height: cell, fill: colourOf(p) });
    const ratio = p['max-ratio'] === null ? p.governing.message : p['max-ratio'];
    rect.append(svg('title', {}, `${a} = ${p[a]}` + (b ? `, ${b} = ${p[b]}` : '') + `: ${ratio}`));
    map.append(rect);
  }
  map.append(svg('text', { x: left, y: top + cell * ys.length + 18, class: 'axis' }, `${a}: ${xs[0]} (links) … ${xs[xs.length - 1]} (rechts)`));
  if (b) map.append(svg('text', { x: left, y: top - 8, class: 'axis' }, `${b}: ${ys[0]} (unten) … ${ys[ys.length - 1]} (oben)`));
  map.append(svg('text', { x: left, y: top + cell * ys.length + 38, class: 'axis' }, 'grün: Ausnutzung klein, rot: 1, dunkelrot: über 1, grau: Prüfung nicht bestanden'));
  return map;
}

export function showStudies(box, page) {
  // The design search.
  const vary = el('select', { id: 'design-vary' }, page.form.designLabels.map((l) => el('option', { value: l }, l)));
  const from = el('input', { id: 'design-from', size: 8, placeholder: 'von' });
  const to = el('input', { id: 'design-to', size: 8, placeholder: 'bis' });
  const step = el('input', { id: 'design-step', size: 8, placeholder: 'Schritt' });
  const designOut = el('div', { id: 'design-result' });
  const design = async () => {
    try {
      const search = await postJson('/api/design', { ...page.current(), vary: vary.value,
        from: optionalNumber(from), to: optionalNumber(to), step: optionalNumber(step) });
      const rows = search.candidates.map((c) => el('tr', { class: c.passes ? 'pass' : 'fail' },
        el('td', {}, c.value), el('td', {}, c.passes ? 'ja' : 'nein'),
        el('td', {}, c['max-ratio'] === null ? '' : c['max-ratio']),
        el('td', {}, c.governing.check + (c.governing.case ? ` ${c.governing.case}` : ''))));
      const take = search['answer-field'] === null ? null : el('button', {
        type: 'button', id: 'design-take',
        onclick: () => {
          page.inputs.get(search.vary).value = search['answer-field'];
          page.changed();
        },
      }, 'übernehmen');
      designOut.replaceChildren(el('p', { id: 'design-answer' }, search['answer-text'], ' ', take),
        el('div', { class: 'scroll' }, el('table', { class: 'study' }, el('thead', {}, el('tr', {}, ['Wert', 'besteht', 'max. Ausnutzung', 'maßgebend'].map((h) => el('th', {}, h)))),
          el('tbody', {}, rows))));
    } catch (e) {
      notice(e.message, 'error');
    }
  };

  // The sweep over one or two inputs.
  const axis = (n, label, range) => [
    el('input', { id: `sweep-${n}`, size: 20, value: `${label}=${range}`, title: `NAME=A:B:S; variierbar: ${page.form.studyLabels}` })];
  const first = axis(1, 't-I', '4:12:0.5')[0];
  const second = axis(2, 'h-F', '1000:5000:500')[0];
  const sweepOut = el('div', { id: 'sweep-result' });
  const request = () => ({ ...page.current(), vary: [first.value, second.value].map((v) => v.trim()).filter((v) => v !== '') });
  const sweep = async () => {
    try {
      const result = await postJson('/api/sweep', request());
      sweepOut.replaceChildren(colourMap(result));
    } catch (e) {
      notice(e.message, 'error');
    }
  };
  const csv = async () => {
    try {
      const { blob, name } = await postFile('/api/sweep', { ...request(), format: 'csv' });
      download(blob, name);
    } catch (e) {
      notice(e.message, 'error');
    }
  };

  box.replaceChildren(
    el('section', { class: 'study-box' }, el('h2', {}, 'Bemessung'),
      el('p', {}, 'Variiert ', vary, ' ', from, ' ', to, ' ', step, ' ',
        el('button', { type: 'button', id: 'design-run', onclick: design }, 'Bemessen')),
      designOut),
    el('section', { class: 'study-box' }, el('h2', {}, 'Parameterstudie'),
      el('p', {}, first, ' ', second, ' ',
        el('button', { type: 'button', id: 'sweep-run', onclick: sweep }, 'Rechnen'), ' ',
        el('button', { type: 'button', id: 'sweep-csv', onclick: csv }, 'CSV')),
      sweepOut));
}
