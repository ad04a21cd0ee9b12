// Unsaved changes kept in the browser's storage (which is this server address's own), one
// entry per folder and tank file, so that a reload, a closed tab or an ended server loses
// nothing typed.

let folder = '';
export function draftFolder(path) {
  folder = path;
}

function key(name) {
  return `mulvorak:${folder}:${name}`;
}

export function loadDraft(name) {
  try {
    const text = localStorage.getItem(key(name));
    return text ? JSON.parse(text) : null;
  } catch (_) {
    return null;
  }
}

export function storeDraft(name, draft) {
  try {
    localStorage.setItem(key(name), JSON.stringify({ ...draft, kept: new Date().toISOString() }));
  } catch (_) {
    // storage full or switched off: the page still works, the draft is not kept
  }
}

export function dropDraft(name) {
  try {
    localStorage.removeItem(key(name));
  } catch (_) {
    // nothing kept
  }
}
