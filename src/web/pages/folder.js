// The folder page: the tank files with project, position, last change and verdict; open,
// copy, and a new file with the defaults of a new input file.
import { getJson, postJson, fileUrl } from './api.js';
import { el, notice, trimEnd } from './util.js';

function verdictCell(file) {
  if (file.error) return el('td', { class: 'fail' }, file.error);
  const v = file.verdict;
  return el('td', { class: v.passes ? 'pass' : 'fail', title: v.words }, v.words.replace(/^Nachweis /, ''));
}

export async function showFolder(main, go) {
  const listing = await getJson('/api/files');
  document.getElementById('where').textContent = listing.folder;
  const rows = listing.files.map((file) => el('tr', { 'data-name': file.name },
    el('td', {}, el('a', { href: `#/tank/${encodeURIComponent(file.name)}`, class: 'open' }, file.name),
      file.editing ? el('span', { class: 'editing', title: 'ein Dialog bearbeitet die Datei gerade' }, ' in Bearbeitung') : null),
    el('td', {}, trimEnd(file.project || '')),
    el('td', {}, trimEnd(file.position || '')),
    el('td', {}, file.changed),
    verdictCell(file),
    el('td', {}, el('button', {
      type: 'button', class: 'copy',
      onclick: async () => {
        const to = prompt(`Kopie von ${file.name} unter dem Namen:`);
        if (!to) return;
        try {
          const copied = await postJson(fileUrl(file.name) + '/copy', { to });
          notice(`${file.name} nach ${copied.name} kopiert`);
          go(`#/`);
          await showFolder(main, go);
        } catch (e) {
          notice(e.message, 'error');
        }
      },
    }, 'Kopieren'))));
  const newName = el('input', { id: 'new-name', maxlength: 12, size: 12, placeholder: 'NAME' });
  const create = async (event) => {
    event.preventDefault();
    try {
      const made = await postJson('/api/new', { name: newName.value });
      go(`#/new/${encodeURIComponent(made.name)}`);
    } catch (e) {
      notice(e.message, 'error');
    }
  };
  main.replaceChildren(
    el('h1', {}, 'Eingabe-Dateien'),
    listing.files.length === 0 ? el('p', {}, 'Keine Eingabe-Datei (NAME.ZUB) in diesem Ordner.') :
      el('table', { id: 'files' },
        el('thead', {}, el('tr', {}, ['Datei', 'Projekt', 'Position', 'Letzte Änderung', 'Nachweis', ''].map((h) => el('th', {}, h)))),
        el('tbody', {}, rows)),
    el('form', { id: 'new-file', onsubmit: create },
      el('label', { for: 'new-name' }, 'Neue Datei: '), newName, ' ',
      el('button', { type: 'submit' }, 'Neu anlegen')));
}
