'use strict';
// Stand-in for the game's web service, for tests.
//
//   node web_server.js [port]        (port 0 or none: any free port)
//
// Prints "LISTENING <port>" once ready and nothing else on stdout. Exits when
// its stdin closes, so a test harness that dies never leaves it behind, and
// after ten minutes in any case.
//
// Control paths (not recorded):
//   GET  /__requests   every recorded request, oldest first, as JSON
//   POST /__reset      forgets recorded requests and canned replies
//   POST /__reply      JSON {path, status, body}: canned reply for that path
//   POST /__network    JSON {up: true|false}: whether /probe answers
//   GET  /probe        the game's network probe: 200 while the network is up,
//                      503 while it is down (probes come ten times a second)
// Test paths (recorded):
//   /__status/<code>   answers with that status
//   /__delay/<ms>      answers 200 after that many milliseconds (at most 60 s)
//   /leaderboard/...   answers 200 with {"status":"ok"} unless a reply is canned
//   anything else      404

const http = require('http');

const kLifetimeMs = 10 * 60 * 1000;
const kMaxDelayMs = 60 * 1000;
const kMaxBodyBytes = 16 * 1024 * 1024;
const kDefaultReply = { status: 200, body: '{"status":"ok"}' };

let recorded = [];
let replies = new Map();
let networkUp = true;

function parseForm(body) {
  // URLSearchParams keeps the order and the repeats, and decodes '+' and %XX.
  return [...new URLSearchParams(body)].map(([name, value]) => [name, value]);
}

function send(res, status, body, type = 'application/json') {
  const bytes = Buffer.from(typeof body === 'string' ? body : JSON.stringify(body), 'utf8');
  res.writeHead(status, { 'Content-Type': type, 'Content-Length': bytes.length });
  res.end(bytes);
}

function handle(req, res, raw) {
  const url = new URL(req.url, 'http://localhost');
  const path = url.pathname;
  const body = raw.toString('utf8');

  if (path === '/__requests' && req.method === 'GET') return send(res, 200, recorded);
  if (path === '/__reset' && req.method === 'POST') {
    recorded = [];
    replies = new Map();
    return send(res, 200, { status: 'ok' });
  }
  if (path === '/__reply' && req.method === 'POST') {
    let reply;
    try {
      reply = JSON.parse(body);
    } catch (err) {
      return send(res, 400, { error: 'body is not JSON' });
    }
    if (!reply || typeof reply.path !== 'string') return send(res, 400, { error: 'missing path' });
    const status = Number.isInteger(reply.status) ? reply.status : 200;
    const text = typeof reply.body === 'string' ? reply.body : JSON.stringify(reply.body ?? { status: 'ok' });
    replies.set(reply.path, { status, body: text });
    return send(res, 200, { status: 'ok' });
  }

  if (path === '/__network' && req.method === 'POST') {
    let state;
    try {
      state = JSON.parse(body);
    } catch (err) {
      return send(res, 400, { error: 'body is not JSON' });
    }
    if (!state || typeof state.up !== 'boolean') return send(res, 400, { error: 'missing up' });
    networkUp = state.up;
    return send(res, 200, { status: 'ok' });
  }
  if (path === '/probe') return send(res, networkUp ? 200 : 503, { up: networkUp });

  const type = req.headers['content-type'] || '';
  recorded.push({
    method: req.method,
    path,
    query: url.search.replace(/^\?/, ''),
    content_type: type,
    fields: req.method === 'GET' ? parseForm(url.search) : parseForm(body),
    body,
  });

  const statusMatch = /^\/__status\/(\d{3})$/.exec(path);
  if (statusMatch) {
    const status = Number(statusMatch[1]);
    return send(res, status, { status });
  }
  const delayMatch = /^\/__delay\/(\d+)$/.exec(path);
  if (delayMatch) {
    const delay = Math.min(Number(delayMatch[1]), kMaxDelayMs);
    const timer = setTimeout(() => send(res, 200, { status: 'ok', delayed: delay }), delay);
    res.on('close', () => clearTimeout(timer));
    return undefined;
  }
  if (replies.has(path)) {
    const reply = replies.get(path);
    return send(res, reply.status, reply.body);
  }
  if (path.startsWith('/leaderboard/')) return send(res, kDefaultReply.status, kDefaultReply.body);
  return send(res, 404, { error: 'not found' });
}

const server = http.createServer((req, res) => {
  const chunks = [];
  let size = 0;
  req.on('data', (chunk) => {
    size += chunk.length;
    if (size > kMaxBodyBytes) {
      send(res, 413, { error: 'body too large' });
      req.destroy();
      return;
    }
    chunks.push(chunk);
  });
  req.on('end', () => {
    if (size <= kMaxBodyBytes) handle(req, res, Buffer.concat(chunks));
  });
});

function stop() {
  process.exit(0);
}

const port = Number(process.argv[2] || 0);
server.listen(port, '127.0.0.1', () => {
  process.stdout.write(`LISTENING ${server.address().port}\n`);
});
server.on('error', (err) => {
  process.stderr.write(`web_server: ${err.message}\n`);
  process.exit(1);
});

process.stdin.on('end', stop);
process.stdin.on('close', stop);
process.stdin.on('error', stop);
process.stdin.resume();
setTimeout(stop, kLifetimeMs);
