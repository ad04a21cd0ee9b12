// The page application: the folder at #/, a tank at #/tank/NAME, a new tank at #/new/NAME.
// Leaving a tank with unsaved changes asks first (they are kept in the browser either way).
import { getJson, ApiError } from './api.js';
import { showFolder } from './folder.js';
import { showTank } from './tank.js';
import { draftFolder } from './drafts.js';
import { el, notice } from './util.js';

const main = document.getElementById('main');
let form;
let page;

function go(hash) {
  if (location.hash !== hash) location.hash = hash;
}

async function route() {
  if (page && page.dirty() && !confirm('Ungespeicherte Änderungen verlassen? (Sie bleiben im Browser erhalten)')) {
    history.replaceState(null, '', `#/${page.isNew ? 'new' : 'tank'}/${encodeURIComponent(page.name)}`);
    return;
  }
  page = null;
  const [, kind, name] = /^#\/(tank|new)\/(.+)$/.exec(location.hash) || [];
  try {
    form = form || await getJson('/api/form');
    draftFolder(form.folder);
    if (!kind) {
      await showFolder(main, go);
      return;
    }
    const decoded = decodeURIComponent(name);
    try {
      page = await showTank(main, form, decoded, kind === 'new');
    } catch (e) {
      // A new name saved meanwhile is opened as the file it now is.
      if (kind === 'new' && e instanceof ApiError && e.status === 409) go(`#/tank/${encodeURIComponent(decoded)}`);
      else throw e;
    }
  } catch (e) {
    main.replaceChildren(el('p', { class: 'fail', id: 'page-error' }, e.message), el('p', {}, el('a', { href: '#/' }, 'Zum Ordner')));
    notice(e.message, 'error');
  }
}

window.addEventListener('hashchange', route);
window.addEventListener('beforeunload', (event) => {
  if (page && page.dirty()) {
    event.preventDefault();
    event.returnValue = '';
  }
});
route();
