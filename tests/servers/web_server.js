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
//   POST /__reply      JSON {path, status, body, delay_ms}: canned reply for that path
//   POST /__leaderboard JSON {game_id, status, body, delay_ms}: what /leaderboard/data
//                      answers for that "game_id" (a body that is a string is sent as it is)
//                      Both also take the hostile options:
//                        headers {name: value}  sent besides (a redirect's Location)
//                        silent true            the request is taken and never answered
//                        deep N                 the body is a leaderboard reply whose
//                                               player.image is an array nested N deep
//                        huge N                 the body is a leaderboard reply of about N
//                                               bytes: ten rows, then rows nobody reads
//   POST /__network    JSON {up: true|false}: whether /probe answers
//   GET  /probe        the game's network probe: 200 while the network is up,
//                      503 while it is down (probes come ten times a second)
// Test paths (recorded):
//   /__status/<code>   answers with that status
//   /__delay/<ms>      answers 200 after that many milliseconds (at most 60 s)
//   /__silence...      any path that starts so is taken and never answered
//   /leaderboard/...   answers as the web service would (below) unless a reply is canned
//
// The service: players by "unique_id" with their name, avatar and social id
// (updateusername), wins per board "game_id" (update), the leaderboard of a
// board (data: the asker's own line, rank counting from 0 and the ten best),
// and friend requests between players (sendrequest, confirm, reject, remove,
// pendingrequest, friendlist, currentrequest).
//   anything else      404

const http = require('http');

const kLifetimeMs = 10 * 60 * 1000;
const kMaxDelayMs = 60 * 1000;
const kMaxBodyBytes = 16 * 1024 * 1024;

let recorded = [];
let replies = new Map();
let networkUp = true;
let boards = new Map();  // scripted leaderboard replies by game_id
let players = new Map();  // unique_id -> {username, image, fb_id, won: {game_id: n}}
let requests = [];  // friend requests {from, to, state}

function resetAll() {
  recorded = [];
  replies = new Map();
  boards = new Map();
  players = new Map();
  requests = [];
}

function field(fields, name) {
  const f = fields.find(([n]) => n === name);
  return f ? f[1] : '';
}

function player(id) {
  if (!players.has(id)) players.set(id, { username: '', image: '0', fb_id: null, won: {} });
  return players.get(id);
}

function leaderboard(gameId, id) {
  const rows = [...players.entries()]
    .map(([uid, p]) => ({ uid, p, won: p.won[gameId] || 0 }))
    .sort((a, b) => b.won - a.won || a.uid.localeCompare(b.uid));
  const me = player(id);
  const rank = rows.findIndex((r) => r.uid === id);
  return {
    player: { image: me.image, fb_id: me.fb_id, total_won: String(me.won[gameId] || 0) },
    rank: String(rank < 0 ? rows.length : rank),
    board: rows.slice(0, 10).map((r) => ({
      username: r.p.username,
      total_won: String(r.won),
      image: r.p.image,
      fb_id: r.p.fb_id,
    })),
  };
}

// The service's answer to one of its paths: [status, body].
function service(path, fields) {
  const id = field(fields, 'unique_id');
  const gameId = field(fields, 'game_id');
  const friend = field(fields, 'friend_id');
  const ok = { status: 'ok' };
  switch (path) {
    case '/leaderboard/updateusername': {
      const p = player(id);
      p.username = field(fields, 'username');
      p.image = field(fields, 'image');
      if (fields.some(([n]) => n === 'fb_id')) p.fb_id = field(fields, 'fb_id') || null;
      return [200, ok];
    }
    case '/leaderboard/update': {
      const p = player(id);
      p.username = field(fields, 'username');
      p.image = field(fields, 'image');
      p.won[gameId] = (p.won[gameId] || 0) + (Number(field(fields, 'won')) || 0);
      return [200, ok];
    }
    case '/leaderboard/data':
      return [200, leaderboard(gameId, id)];
    case '/leaderboard/sendrequest':
      if (!friend || friend === id) return [200, { status: 'error', error: 'no such friend' }];
      if (!requests.some((r) => r.from === id && r.to === friend)) requests.push({ from: id, to: friend, state: 'pending' });
      return [200, ok];
    case '/leaderboard/confirm':
    case '/leaderboard/reject': {
      const r = requests.find((q) => q.from === friend && q.to === id && q.state === 'pending');
      if (!r) return [200, { status: 'error', error: 'no such request' }];
      r.state = path.endsWith('confirm') ? 'friends' : 'rejected';
      return [200, ok];
    }
    case '/leaderboard/remove':
      requests = requests.filter((r) => !(r.state === 'friends' && ((r.from === id && r.to === friend) || (r.to === id && r.from === friend))));
      return [200, ok];
    case '/leaderboard/pendingrequest':
    case '/leaderboard/currentrequest':
      return [200, { status: 'ok', requests: requests.filter((r) => r.to === id && r.state === 'pending').map((r) => r.from) }];
    case '/leaderboard/friendlist':
      return [200, {
        status: 'ok',
        friends: requests.filter((r) => r.state === 'friends' && (r.from === id || r.to === id)).map((r) => (r.from === id ? r.to : r.from)),
      }];
    case '/leaderboard/getinfo':
    case '/leaderboard/getplayer': {
      const p = players.get(id);
      return [200, p ? { status: 'ok', username: p.username, image: p.image } : { status: 'error' }];
    }
    default:
      return [404, { error: 'not found' }];
  }
}

const kMaxDepth = 10 * 1000 * 1000;
const kMaxHugeBytes = 64 * 1024 * 1024;

// A leaderboard reply whose player.image is an array nested `depth` deep.
function deepReply(depth) {
  const head = '{"player":{"image":';
  const tail = ',"fb_id":null,"total_won":"3"},"rank":"0","board":[]}';
  return head + '['.repeat(depth) + ']'.repeat(depth) + tail;
}

// A good leaderboard reply of about `bytes` bytes: ten rows the game shows,
// then as many more as it takes.
function hugeReply(bytes) {
  const row = (i) => JSON.stringify({ username: `p${i}`, total_won: String(1000 - i), image: String((i % 8) + 1), fb_id: null });
  const parts = [];
  let size = 0;
  for (let i = 0; i < 10 || size < bytes; ++i) {
    const r = row(i);
    parts.push(r);
    size += r.length + 1;
  }
  return `{"player":{"image":"2","fb_id":null,"total_won":"7"},"rank":"3","board":[${parts.join(',')}]}`;
}

function readReply(body) {
  let reply;
  try {
    reply = JSON.parse(body);
  } catch (err) {
    return null;
  }
  if (!reply || typeof reply !== 'object') return null;
  let text = typeof reply.body === 'string' ? reply.body : JSON.stringify(reply.body ?? { status: 'ok' });
  if (Number.isInteger(reply.deep)) text = deepReply(Math.min(Math.max(reply.deep, 0), kMaxDepth));
  if (Number.isInteger(reply.huge)) text = hugeReply(Math.min(Math.max(reply.huge, 0), kMaxHugeBytes));
  return {
    status: Number.isInteger(reply.status) ? reply.status : 200,
    body: text,
    delay: Number.isInteger(reply.delay_ms) ? reply.delay_ms : 0,
    headers: reply.headers && typeof reply.headers === 'object' ? reply.headers : {},
    silent: reply.silent === true,
    path: reply.path,
    game_id: reply.game_id,
  };
}

// Holds the request open without a word until the client gives up.
function silence(res) {
  res.socket?.setTimeout(0);
  return undefined;
}

function sendCanned(res, reply) {
  if (reply.silent) return silence(res);
  if (!reply.delay) return send(res, reply.status, reply.body, 'application/json', reply.headers);
  const timer = setTimeout(() => send(res, reply.status, reply.body, 'application/json', reply.headers), Math.min(reply.delay, kMaxDelayMs));
  res.on('close', () => clearTimeout(timer));
  return undefined;
}

function parseForm(body) {
  // URLSearchParams keeps the order and the repeats, and decodes '+' and %XX.
  return [...new URLSearchParams(body)].map(([name, value]) => [name, value]);
}

function send(res, status, body, type = 'application/json', headers = {}) {
  const bytes = Buffer.from(typeof body === 'string' ? body : JSON.stringify(body), 'utf8');
  res.writeHead(status, { ...headers, 'Content-Type': type, 'Content-Length': bytes.length });
  res.end(bytes);
}

function handle(req, res, raw) {
  const url = new URL(req.url, 'http://localhost');
  const path = url.pathname;
  const body = raw.toString('utf8');

  if (path === '/__requests' && req.method === 'GET') return send(res, 200, recorded);
  if (path === '/__reset' && req.method === 'POST') {
    resetAll();
    return send(res, 200, { status: 'ok' });
  }
  if (path === '/__reply' && req.method === 'POST') {
    const reply = readReply(body);
    if (!reply) return send(res, 400, { error: 'body is not JSON' });
    if (typeof reply.path !== 'string') return send(res, 400, { error: 'missing path' });
    replies.set(reply.path, reply);
    return send(res, 200, { status: 'ok' });
  }
  if (path === '/__leaderboard' && req.method === 'POST') {
    const reply = readReply(body);
    if (!reply) return send(res, 400, { error: 'body is not JSON' });
    if (reply.game_id === undefined) return send(res, 400, { error: 'missing game_id' });
    boards.set(String(reply.game_id), reply);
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
  if (path.startsWith('/__silence')) return silence(res);
  const delayMatch = /^\/__delay\/(\d+)$/.exec(path);
  if (delayMatch) {
    const delay = Math.min(Number(delayMatch[1]), kMaxDelayMs);
    const timer = setTimeout(() => send(res, 200, { status: 'ok', delayed: delay }), delay);
    res.on('close', () => clearTimeout(timer));
    return undefined;
  }
  if (replies.has(path)) return sendCanned(res, replies.get(path));
  if (path.startsWith('/leaderboard/')) {
    const fields = parseForm(body);
    if (path === '/leaderboard/data' && boards.has(field(fields, 'game_id'))) {
      return sendCanned(res, boards.get(field(fields, 'game_id')));
    }
    const [status, answer] = service(path, fields);
    return send(res, status, answer);
  }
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
