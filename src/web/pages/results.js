// The results of a computation as the page shows them: the verdict banner, the values of the
// result screens under their labels (from the --json document) and the ring diagrams.
import { el, number } from './util.js';

function scalarTable(object, skip = []) {
  const rows = [];
  for (const [label, value] of Object.entries(object)) {
    if (skip.includes(label)) continue;
    if (value !== null && typeof value === 'object') {
      if ('value' in value) {
        const where = value.location ? ` (${value.location})` : '';
        rows.push(el('tr', {}, el('th', {}, label), el('td', { 'data-label': label }, number(value.value) + where)));
      }
      continue;
    }
    rows.push(el('tr', {}, el('th', {}, label), el('td', { 'data-label': label }, number(value))));
  }
  return el('table', { class: 'values' }, el('tbody', {}, rows));
}

function section(title, ...content) {
  return el('section', { class: 'result' }, el('h3', {}, title), ...content);
}

export function verdictBanner(banner, verdict) {
  // The words of W10's verdict line: "Nachweis erfüllt: größte Ausnutzung 0.729 (...)".
  banner.className = verdict.passes ? 'pass' : 'fail';
  const joint = verdict.words.indexOf(': ');
  banner.replaceChildren(el('strong', { id: 'verdict-text' }, verdict.words.slice(0, joint)), ': ',
    el('span', { id: 'verdict-detail' }, verdict.words.slice(joint + 2)));
}

// The values of W-4 to W10 under their labels, grouped as the result screens group them.
// The uplift of the empty tank in ground water beside the ring's results (also when the ring's
// computation failed); "R-erf-gesamt" is null without L-A and left out.
function upliftSection(t, uplift) {
  const none = Object.keys(uplift).filter((label) => uplift[label] === null);
  return el('section', { class: 'result', id: 'uplift' }, el('h3', {}, t.uplift), scalarTable(uplift, none));
}

export function showResults(box, result, form) {
  const t = form.titles;
  if (result.error) {
    const failed = el('p', { class: 'fail' }, `${result.error.screen}, ${result.error.field}: ${result.error.message.trim()}`);
    box.replaceChildren(failed, ...(result.uplift ? [upliftSection(t, result.uplift)] : []));
    return;
  }
  const parts = [section(t.intermediate, scalarTable(result.intermediate))];
  const cases = Object.entries(result.cases).map(([code, values]) =>
    el('div', { class: 'case' }, el('h4', {}, form.caseNames[code] || code), scalarTable(values, ['ring'])));
  parts.push(section(t.cases, el('div', { class: 'cases' }, cases)));
  parts.push(section(t.assembly, scalarTable(result.assembly)));
  parts.push(section(t.allowable, scalarTable(result.allowable), scalarTable(result.longitudinal)));
  const verification = Object.entries(result.verification).map(([code, values]) =>
    el('div', { class: 'case' }, el('h4', {}, code), scalarTable(values)));
  parts.push(section(t.verification, el('div', { class: 'cases', id: 'ratios' }, verification)));
  if (result.buckling) parts.push(section(t.buckling, scalarTable(result.buckling)));
  if (result.uplift) parts.push(upliftSection(t, result.uplift));
  box.replaceChildren(...parts);
}

// The ring diagram of each operating load case, as the server draws it.
export function showRings(box, pictures) {
  for (const img of box.querySelectorAll('img')) URL.revokeObjectURL(img.src);
  box.replaceChildren(...pictures.map(({ code, svg }) => {
    const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    return el('figure', {}, el('img', { src: url, alt: `Ringschnittgrößen ${code}`, 'data-case': code }));
  }));
}
