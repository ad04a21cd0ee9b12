// The results of a computation as the page shows them: the verdict banner, the values of the
// result screens under their labels (from the --json document) and the ring diagrams.
import { el, number } from './util.js';

// A value in its screen picture ("###.####": four decimals), else as JSON gives it.
function pictured(value, picture) {
  if (typeof value !== 'number' || !picture) return number(value);
  const point = picture.indexOf('.');
  return value.toFixed(point < 0 ? 0 : picture.length - point - 1);
}

// The values under their labels, each with its unit from the output-field table; a ratio with
// its limit 1 and whether it is kept.
function scalarTable(object, skip = [], outputs = {}) {
  const rows = [];
  for (const [label, value] of Object.entries(object)) {
    if (skip.includes(label)) continue;
    const field = outputs[label] || {};
    const shown = value !== null && typeof value === 'object' ? value.value : value;
    if (value !== null && typeof value === 'object' && !('value' in value)) continue;
    const where = value !== null && typeof value === 'object' && value.location ? ` (${value.location})` : '';
    const cells = [el('th', {}, label), el('td', { 'data-label': label }, pictured(shown, field.picture) + where),
      el('td', { class: 'unit' }, field.unit || '')];
    if (field.ratio && typeof shown === 'number') {
      const kept = shown <= 1;
      cells.push(el('td', { class: 'limit' }, '\u2264 1.000'),
        el('td', { class: kept ? 'pass' : 'fail', 'data-verdict': label }, kept ? 'erfüllt' : 'NICHT erfüllt'));
    }
    rows.push(el('tr', {}, cells));
  }
  return el('table', { class: 'values' }, el('tbody', {}, rows));
}

// A part of the results under its screen's title; `part` names it (id "result-PART").
function section(part, title, ...content) {
  return el('section', { class: 'result', id: `result-${part}` }, el('h3', {}, title), ...content);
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
function upliftSection(t, uplift, o = {}) {
  const none = Object.keys(uplift).filter((label) => uplift[label] === null);
  return el('section', { class: 'result', id: 'uplift' }, el('h3', {}, t.uplift), scalarTable(uplift, none, o));
}

// The ring check (the second solution of the ring) as the JSON gives it, drawn generically:
// its own members, then one table per load case it compared, and its verdict.
function ringCheckSection(check) {
  const own = {}, cases = [];
  for (const [key, value] of Object.entries(check)) {
    if (value !== null && typeof value === 'object') cases.push(el('div', { class: 'case' }, el('h4', {}, key), scalarTable(value)));
    else if (key !== 'passes') own[key] = value;
  }
  const verdict = el('p', { class: check.passes ? 'pass' : 'fail' }, check.passes ? 'erfüllt' : 'NICHT erfüllt');
  return el('section', { class: 'result', id: 'result-ring-check' }, el('h3', {}, 'Ringprüfung (zweite Lösung)'),
    scalarTable(own), el('div', { class: 'cases' }, cases), verdict);
}

export function showResults(box, result, form) {
  const t = form.titles;
  const o = form.outputs || {};
  if (result.error) {
    const failed = el('p', { class: 'fail' }, `${result.error.screen}, ${result.error.field}: ${result.error.message.trim()}`);
    box.replaceChildren(failed, ...(result.uplift ? [upliftSection(t, result.uplift, o)] : []));
    return;
  }
  const parts = [section('intermediate', t.intermediate, scalarTable(result.intermediate, [], o))];
  const cases = Object.entries(result.cases).map(([code, values]) =>
    el('div', { class: 'case' }, el('h4', {}, form.caseNames[code] || code), scalarTable(values, ['ring'], o)));
  parts.push(section('cases', t.cases, el('div', { class: 'cases' }, cases)));
  parts.push(section('assembly', t.assembly, scalarTable(result.assembly, [], o)));
  parts.push(section('allowable', t.allowable, scalarTable(result.allowable, [], o), scalarTable(result.longitudinal, [], o)));
  const verification = Object.entries(result.verification).map(([code, values]) =>
    el('div', { class: 'case' }, el('h4', {}, code), scalarTable(values, [], o)));
  parts.push(section('verification', t.verification, el('div', { class: 'cases', id: 'ratios' }, verification)));
  if (result.buckling) parts.push(section('buckling', t.buckling, scalarTable(result.buckling, [], o)));
  if (result.uplift) parts.push(upliftSection(t, result.uplift, o));
  if (result['ring-check']) parts.push(ringCheckSection(result['ring-check']));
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
