// A static web server for the site, as a school's server would serve it: each file with its
// type, and its compressed copy beside it (FILE.br, else FILE.gz) to a browser that accepts
// that encoding. Answers revalidations (If-None-Match) with 304 and serves nothing outside
// the folder. Prints the site's address once it listens.
// usage: node web/serve.mjs DIR [PORT]   (PORT 0, the default, takes a free one)
// or, from another script: http.createServer(siteHandler(DIR))
import { createReadStream, statSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8', '.webm': 'video/webm',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

function fileOf(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://site').pathname);
  } catch {
    return null;
  }
  if (name.includes('\0')) return null;
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + name);
  return file.startsWith(root + path.sep) ? file : null;
}

function statOf(file) {
  try {
    const s = statSync(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

// The request handler serving the folder ROOT.
export function siteHandler(root) {
  root = path.resolve(root);
  return (req, res) => serve(root, req, res);
}

function serve(root, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' });
    return res.end();
  }
  const file = fileOf(root, req.url);
  const stat = file && statOf(file);
  if (!stat) {
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
    return res.end('not found\n');
  }
  const accepted = (req.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
  let body = file, encoding = null, size = stat.size;
  for (const [name, suffix] of encodings) {
    const copy = accepted.includes(name) && statOf(file + suffix);
    if (copy) {
      body = file + suffix;
      encoding = name;
      size = copy.size;
      break;
    }
  }
  const etag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',  // kept by the browser, but asked again each time
    ETag: etag,
    Vary: 'Accept-Encoding',
  };
  if (req.headers['if-none-match'] === etag) {
    res.writeHead(304, headers);
    return res.end();
  }
  if (encoding) headers['Content-Encoding'] = encoding;
  headers['Content-Length'] = size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') return res.end();
  createReadStream(body).pipe(res);
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  const server = http.createServer(siteHandler(process.argv[2] || '.'));
  server.listen(Number(process.argv[3] || 0), '127.0.0.1', () => {
    console.log(`http://127.0.0.1:${server.address().port}/`);
  });
}
