// Unsaved changes kept in the browser's storage, one entry per tank file and server folder,
// so that a reload, a closed tab or an ended server loses nothing typed.

function key(name) {
  return `mulvorak:${location.host}:${name}`;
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
