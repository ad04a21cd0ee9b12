// The server's API as the pages call it: JSON in and out, the token in an Authorization
// header, every failure as an Error with the server's message. The token comes in the
// address the server printed (?token=…, perhaps with a route after #); it is kept for this
// tab in sessionStorage and taken out of the address bar at once.

const tokenKey = 'mulvorak-token';

function takeToken() {
  const params = new URLSearchParams(location.search);
  const fromAddress = params.get('token');
  if (fromAddress) {
    sessionStorage.setItem(tokenKey, fromAddress);
    params.delete('token');
    const query = params.toString();
    history.replaceState(history.state, '', location.pathname + (query ? '?' + query : '') + location.hash);
  }
  return sessionStorage.getItem(tokenKey) || '';
}

const token = takeToken();

export class ApiError extends Error {
  constructor(status, message, field) {
    super(message);
    this.status = status;
    this.field = field;
  }
}

async function failure(response) {
  let message = `Anfrage nicht möglich (${response.status})`;
  let field;
  try {
    const body = await response.json();
    if (body.error) {
      message = body.error.message;
      field = body.error.field;
    }
  } catch (_) {
    // not JSON: the status says enough
  }
  return new ApiError(response.status, message, field);
}

async function call(method, path, body, signal) {
  const options = { method, headers: { Authorization: 'Bearer ' + token }, signal, credentials: 'omit' };
  if (body !== undefined) {
    options.headers['Content-Type'] = 'application/json';
    options.body = JSON.stringify(body);
  }
  const response = await fetch(path, options);
  if (!response.ok) throw await failure(response);
  return response;
}

export async function getJson(path) {
  return (await call('GET', path)).json();
}

export async function postJson(path, body, signal) {
  return (await call('POST', path, body, signal)).json();
}

export async function putJson(path, body) {
  return (await call('PUT', path, body)).json();
}

// The answer as bytes with the file name the server gave it.
export async function postFile(path, body) {
  const response = await call('POST', path, body);
  const disposition = response.headers.get('Content-Disposition') || '';
  const match = /filename="([^"]+)"/.exec(disposition);
  return { blob: await response.blob(), name: match ? match[1] : 'mulvorak' };
}

export async function postText(path, body, signal) {
  return (await call('POST', path, body, signal)).text();
}

export function fileUrl(name) {
  return '/api/files/' + encodeURIComponent(name);
}
