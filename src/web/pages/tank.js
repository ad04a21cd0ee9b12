// The tank page: masks W-1 to W-3 as forms built from the parameter table, the results that
// follow every keystroke (computed on the server), the ring diagrams, saving, the reports,
// the JSON and the studies. Whatever is typed is kept in the browser until it is saved.
import { ApiError, getJson, postJson, postText, putJson, postFile, fileUrl } from './api.js';
import { loadDraft, storeDraft, dropDraft } from './drafts.js';
import { showResults, showRings, verdictBanner } from './results.js';
import { showStudies } from './study.js';
import { el, notice, download, trimEnd } from './util.js';

const kComputeDelay = 30;  // ms after the last keystroke; the answer comes well within 50 ms
const kPictureDelay = 150;

export class TankPage {
  constructor(main, form, tank, isNew) {
    this.main = main;
    this.form = form;
    this.name = tank.name;
    this.version = tank.version;
    this.isNew = isNew;
    this.saved = { project: tank.project, position: tank.position, fields: { ...tank.fields } };
    this.inputs = new Map();
    this.sequence = 0;
  }

  // The page's texts and fields as the API takes them.
  current() {
    const fields = {};
    for (const [label, input] of this.inputs) fields[label] = input.value;
    return { name: this.name, project: this.project.value, position: this.position.value, fields };
  }

  dirty() {
    const now = this.current();
    if (now.project !== this.saved.project || now.position !== this.saved.position) return true;
    return Object.entries(now.fields).some(([label, text]) => text !== this.saved.fields[label]);
  }

  fill(values) {
    this.project.value = values.project;
    this.position.value = values.position;
    for (const [label, input] of this.inputs)
      if (label in values.fields) input.value = values.fields[label];
  }

  build() {
    this.project = el('input', { id: 'project', maxlength: 59, size: 60 });
    this.position = el('input', { id: 'position', maxlength: 59, size: 60 });
    this.banner = el('div', { id: 'verdict', class: 'pending' }, 'Rechnung …');
    this.results = el('div', { id: 'results' });
    this.rings = el('div', { id: 'rings' });
    const masks = this.form.masks.map((mask) => this.buildMask(mask));
    const buttons = el('div', { id: 'actions' },
      el('button', { type: 'button', id: 'save', onclick: () => this.save() }, 'Speichern'),
      el('button', { type: 'button', id: 'report-pdf', onclick: () => this.fetchFile('/api/report', { format: 'pdf' }) }, 'Bericht (PDF)'),
      el('button', { type: 'button', id: 'report-text', onclick: () => this.fetchFile('/api/report', { format: 'text' }) }, 'Bericht (Text)'),
      el('button', { type: 'button', id: 'json', onclick: () => this.fetchFile('/api/json', {}) }, 'JSON'));
    this.studies = el('div', { id: 'studies' });
    this.main.replaceChildren(
      el('h1', {}, this.name, this.isNew ? ' (neu)' : ''),
      el('div', { id: 'texts' },
        el('label', { for: 'project' }, 'Projekt   : '), this.project, el('br'),
        el('label', { for: 'position' }, 'Position  : '), this.position),
      this.banner, buttons,
      el('div', { id: 'layout' },
        el('div', { id: 'masks' }, masks),
        el('div', { id: 'output' }, this.rings, this.results)),
      this.studies);
    this.fill(this.saved);
    for (const input of [this.project, this.position, ...this.inputs.values()])
      input.addEventListener('input', () => this.changed());
    this.main.addEventListener('keydown', (event) => this.moveOnEnter(event));
    showStudies(this.studies, this);
  }

  buildMask(mask) {
    const rows = [];
    for (const group of mask.groups) {
      const params = this.form.parameters.filter((p) => p.group === group);
      const groupRows = params.map((p) => {
        const input = el('input', {
          id: `field-${p.label}`, name: p.label, 'data-label': p.label, maxlength: p.width,
          size: p.width + 1, class: p.kind, autocomplete: 'off', spellcheck: 'false',
        });
        this.inputs.set(p.label, input);
        return el('div', { class: 'field', 'data-group': group },
          el('label', { for: input.id, class: 'label' }, p.label),
          input,
          el('span', { class: 'unit' }, p.unit),
          el('span', { class: 'text' }, p.text),
          el('span', { class: 'message', id: `message-${p.label}` }));
      });
      rows.push(el('div', { class: 'group', 'data-group': group }, groupRows));
    }
    return el('fieldset', { class: 'mask', id: `mask-${mask.screen}` },
      el('legend', {}, `Menü ${mask.screen}: ${mask.title}`), rows);
  }

  // The W-3 groups whose answer is "N" are not asked for (their value is derived), as in
  // the dialogue.
  showGroups() {
    for (const [group, answer] of Object.entries(this.form.shownWhen)) {
      const shown = this.inputs.get(answer).value.trim().toUpperCase() === 'J';
      for (const node of this.main.querySelectorAll(`.group[data-group="${group}"]`)) node.hidden = !shown;
    }
  }

  // The keys of the masks' field editor: Enter, Tab and Down go to the next field, Up and
  // Shift+Tab to the one before, from the last field round to the first.
  moveOnEnter(event) {
    if (!(event.target instanceof HTMLInputElement) || !event.target.closest('#masks, #texts')) return;
    const back = event.key === 'ArrowUp' || (event.key === 'Tab' && event.shiftKey);
    const on = event.key === 'ArrowDown' || event.key === 'Enter' || (event.key === 'Tab' && !event.shiftKey);
    if (!back && !on) return;
    event.preventDefault();
    const order = [this.project, this.position, ...this.inputs.values()].filter((i) => i.offsetParent !== null);
    const at = order.indexOf(event.target);
    const next = order[(at + (back ? order.length - 1 : 1)) % order.length];
    next.focus();
    next.select();
  }

  changed() {
    this.showGroups();
    if (this.dirty()) storeDraft(this.name, { ...this.current(), version: this.version });
    else dropDraft(this.name);
    clearTimeout(this.computeTimer);
    this.computeTimer = setTimeout(() => this.compute(), kComputeDelay);
  }

  async compute() {
    const sequence = ++this.sequence;
    if (this.abort) this.abort.abort();
    this.abort = new AbortController();
    let answer;
    try {
      answer = await postJson('/api/compute', this.current(), this.abort.signal);
    } catch (e) {
      if (e.name === 'AbortError') return;
      if (sequence !== this.sequence) return;
      this.showMessages(e instanceof ApiError && e.field ? [{ field: e.field, message: e.message }] : []);
      this.banner.className = 'fail';
      this.banner.textContent = e.message;
      return;
    }
    if (sequence !== this.sequence) return;
    this.last = answer;
    verdictBanner(this.banner, answer.verdict);
    this.showMessages(answer.messages);
    showResults(this.results, answer.result, this.form);
    clearTimeout(this.pictureTimer);
    this.pictureTimer = setTimeout(() => this.pictures(sequence), kPictureDelay);
  }

  showMessages(messages) {
    for (const span of this.main.querySelectorAll('.message')) span.textContent = '';
    for (const input of this.inputs.values()) input.classList.remove('wrong');
    for (const m of messages) {
      const span = document.getElementById(`message-${m.field}`);
      if (span) span.textContent = m.message.trim();
      const input = this.inputs.get(m.field);
      if (input) input.classList.add('wrong');
    }
  }

  async pictures(sequence) {
    if (!this.last || this.last.result.error) {
      showRings(this.rings, []);
      return;
    }
    const codes = this.form.caseCodes.filter((c) => c in this.last.result.cases);
    try {
      const svgs = await Promise.all(codes.map((code) => postText('/api/ring', { ...this.current(), case: code })));
      if (sequence === this.sequence) showRings(this.rings, codes.map((code, i) => ({ code, svg: svgs[i] })));
    } catch (e) {
      notice(e.message, 'error');
    }
  }

  async fetchFile(path, extra) {
    try {
      const { blob, name } = await postFile(path, { ...this.current(), ...extra });
      download(blob, name);
    } catch (e) {
      notice(e.message, 'error');
    }
  }

  // Saving as the calculation saves: a file that changed on disk since it was opened, or a
  // new name that exists meanwhile, is replaced only after a question.
  async save(replace = false) {
    try {
      const answer = await putJson(fileUrl(this.name), { ...this.current(), version: this.version, replace });
      this.version = answer.version;
      this.isNew = false;
      this.saved = { project: answer.project, position: answer.position, fields: { ...answer.fields } };
      this.fill(this.saved);
      dropDraft(this.name);
      notice(`${this.name} gespeichert` + (answer.backup ? `; alte Fassung in ${answer.backup}` : ''));
    } catch (e) {
      if (e instanceof ApiError && e.status === 409 && !replace) {
        if (confirm(e.message)) await this.save(true);
        return;
      }
      notice(e.message, 'error');
    }
  }

  // A draft kept from an earlier visit is offered back.
  offerDraft() {
    const draft = loadDraft(this.name);
    if (!draft) return;
    const same = draft.project === this.saved.project && draft.position === this.saved.position &&
      Object.entries(draft.fields).every(([label, text]) => this.saved.fields[label] === text);
    if (same) {
      dropDraft(this.name);
      return;
    }
    const when = new Date(draft.kept).toLocaleString('de-DE');
    const bar = el('div', { id: 'draft' },
      `Ungespeicherte Änderungen vom ${when} gefunden. `,
      el('button', {
        type: 'button', id: 'restore',
        onclick: () => {
          // The draft's own version: a file saved elsewhere since is not replaced unasked.
          bar.remove();
          this.fill(draft);
          if (draft.version !== undefined) this.version = draft.version;
          this.changed();
        },
      }, 'Wiederherstellen'),
      ' ',
      el('button', { type: 'button', id: 'discard', onclick: () => { bar.remove(); dropDraft(this.name); } }, 'Verwerfen'));
    this.banner.before(bar);
  }
}

export async function showTank(main, form, name, isNew) {
  const tank = isNew ? await postJson('/api/new', { name }) : await getJson(fileUrl(name));
  document.getElementById('where').textContent = tank.name;
  const page = new TankPage(main, form, tank, isNew);
  page.build();
  if (tank.editing)
    page.banner.before(el('div', { id: 'editing' },
      `${tank.name} ist schon in Bearbeitung (im Dialog): rechnen geht, Speichern erst, wenn der Dialog sie freigibt.`));
  page.showGroups();
  page.offerDraft();
  await page.compute();
  return page;
}

export { trimEnd };
