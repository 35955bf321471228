'use strict';
// Starts the real server as a child process on a free offset and talks to it
// over loopback, as the game does.
const { spawn } = require('node:child_process');
const path = require('node:path');
const http = require('node:http');
const { io } = require('socket.io-client');

const ENTRY = path.join(__dirname, '..', 'game_server.js');

async function startServer(args = []) {
  const child = spawn(process.execPath, [ENTRY, '--test', '--offset', 'auto', ...args], {
    stdio: ['pipe', 'pipe', 'pipe'],
  });
  const lines = [];
  const lineWaiters = [];
  let stderr = '';
  let buffer = '';
  let resolveListening;
  let rejectListening;
  const listening = new Promise((resolve, reject) => { resolveListening = resolve; rejectListening = reject; });
  child.stdout.setEncoding('utf8');
  child.stdout.on('data', (chunk) => {
    buffer += chunk;
    let nl;
    while ((nl = buffer.indexOf('\n')) >= 0) {
      const line = buffer.slice(0, nl);
      buffer = buffer.slice(nl + 1);
      const m = /^LISTENING (\d+)$/.exec(line);
      if (m) resolveListening(Number(m[1]));
      else {
        try { lines.push(JSON.parse(line)); } catch (_) { lines.push({ kind: 'unparsed', line }); }
        for (const w of lineWaiters.slice()) w();
      }
    }
  });
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (c) => { stderr += c; });
  child.on('exit', (code) => rejectListening(new Error(`server exited with ${code} before listening: ${stderr}`)));
  const offset = await listening;
  const sockets = [];

  const server = {
    child,
    offset,
    lines,
    get stderr() { return stderr; },
    url(port) { return `http://127.0.0.1:${port + offset}`; },
    connect(port, opts = {}) {
      const socket = io(server.url(port), Object.assign({
        path: '/socket.io/',
        transports: ['websocket'],
        reconnection: false,
        forceNew: true,
      }, opts));
      sockets.push(socket);
      return socket;
    },
    async state() {
      return JSON.parse(await httpGet(server.url(10087) + '/state'));
    },
    // The socket's earlier events have been handled and everything the server
    // logged about them has been read: an echo goes round and its log line is seen.
    async sync(socket) {
      const token = await roundTrip(socket);
      await new Promise((resolve) => {
        const seen = () => lines.some((l) => l.kind === 'out' && l.event === 'echo' && l.payload && l.payload.token === token);
        if (seen()) return resolve();
        const check = () => { if (seen()) { lineWaiters.splice(lineWaiters.indexOf(check), 1); resolve(); } };
        lineWaiters.push(check);
      });
    },
    fault(body) {
      return httpPost(server.url(10087) + '/fault', body);
    },
    async stop() {
      for (const s of sockets) s.disconnect();
      if (child.exitCode !== null) return;
      const exited = new Promise((resolve) => child.once('exit', resolve));
      child.stdin.end();
      await exited;
    },
  };
  return server;
}

function httpGet(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (res) => {
      let body = '';
      res.setEncoding('utf8');
      res.on('data', (c) => { body += c; });
      res.on('end', () => (res.statusCode === 200 ? resolve(body) : reject(Object.assign(new Error(`HTTP ${res.statusCode}: ${body}`), { status: res.statusCode, body }))));
    }).on('error', reject);
  });
}

// Resolves with the status and the parsed answer, whatever the status.
function httpPost(url, body) {
  return new Promise((resolve, reject) => {
    const text = JSON.stringify(body);
    const req = http.request(url, { method: 'POST', headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(text) } }, (res) => {
      let answer = '';
      res.setEncoding('utf8');
      res.on('data', (c) => { answer += c; });
      res.on('end', () => resolve({ status: res.statusCode, body: JSON.parse(answer) }));
    });
    req.on('error', reject);
    req.end(text);
  });
}

function httpStatus(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (res) => { res.resume(); resolve(res.statusCode); }).on('error', reject);
  });
}

// Records every event a socket receives, so tests can wait for one and also
// check afterwards that something was never sent.
function record(socket) {
  const events = [];
  const waiters = [];
  socket.onAny((event, ...args) => {
    events.push({ event, payload: args[0], args });
    for (const w of waiters.slice()) w();
  });
  return {
    events,
    names() { return events.map((e) => e.event); },
    all(event) { return events.filter((e) => e.event === event); },
    count(event) { return events.filter((e) => e.event === event).length; },
    // Resolves with the nth (1-based) event of that name once it has arrived.
    next(event, nth = 1, timeoutMs = 5000) {
      return new Promise((resolve, reject) => {
        const check = () => {
          const found = events.filter((e) => e.event === event);
          if (found.length >= nth) {
            waiters.splice(waiters.indexOf(check), 1);
            clearTimeout(timer);
            resolve(found[nth - 1].payload);
            return true;
          }
          return false;
        };
        const timer = setTimeout(() => {
          waiters.splice(waiters.indexOf(check), 1);
          reject(new Error(`no "${event}" #${nth} within ${timeoutMs} ms; got ${events.map((e) => e.event).join(', ')}`));
        }, timeoutMs);
        waiters.push(check);
        check();
      });
    },
  };
}

function once(socket, event) {
  return new Promise((resolve) => socket.once(event, resolve));
}

// An echo round trip through the same socket: everything the socket sent before
// has been handled by the server once the echo comes back.
function roundTrip(socket) {
  return new Promise((resolve) => {
    const token = `sync-${Math.random()}`;
    const onEcho = (p) => { if (p && p.token === token) { socket.off('echo', onEcho); resolve(token); } };
    socket.on('echo', onEcho);
    socket.emit('echo', { token });
  });
}

module.exports = { startServer, httpGet, httpPost, httpStatus, record, once, roundTrip };

// A player at a table: a socket, the record of what it received, and the
// events the game's client sends, with every value as text as the client does.
class Player {
  constructor(server, port, color, opts = {}) {
    this.server = server;
    this.port = port;
    this.color = color;
    this.name = opts.name || `P${color}`;
    this.uniquedId = opts.uniquedId || `device-${color}-${Math.random().toString(36).slice(2, 8)}`;
    this.avatarid = opts.avatarid === undefined ? String(color + 1) : String(opts.avatarid);
    this.fbId = opts.fbId || '';
    this.socket = server.connect(port);
    this.got = record(this.socket);
    this.roomName = '';
  }

  async join() {
    await this.got.next('connected');
    this.socket.emit('joinrequest', {
      avatarid: this.avatarid, name: this.name, uniquedId: this.uniquedId, color: String(this.color), fbImg_id: this.fbId,
    });
    const joined = await this.got.next('joined_game');
    this.roomName = String(joined.reply.room_id);
    return joined;
  }

  // Friends rooms: the creator's request and the joiner's, with the fields in
  // the order the client sends them. Both resolve with the table reply.
  async create(roomId) {
    await this.got.next('connected');
    this.socket.emit('createdRoomid', {
      Pvtroomid: roomId, name: this.name, uniquedId: this.uniquedId, color: String(this.color), avatarid: this.avatarid, fbImg_id: this.fbId,
    });
    return this.seated();
  }

  async joinPrivate(roomId) {
    await this.got.next('connected');
    this.socket.emit('joinrequest', {
      Pvtroomid: roomId, uniquedId: this.uniquedId, color: String(this.color), name: this.name, avatarid: this.avatarid, fbImg_id: this.fbId,
    });
    return this.seated();
  }

  async seated() {
    const joined = await this.got.next('joined_game');
    this.roomName = String(joined.reply.room_id);
    return joined;
  }

  send(event, fields = {}) {
    this.socket.emit(event, Object.assign({ roomName: this.roomName }, fields, { color: String(this.color) }));
  }

  roll(die, noMove = false) {
    this.socket.emit('shuffledicetrigger', {
      diceNumber: String(die), roomName: this.roomName, color: String(this.color), turn_change: noMove ? '1' : '0',
    });
  }

  move(pawn, current, final) {
    this.socket.emit('moving_coin', {
      roomName: this.roomName, coin_no: String(pawn), current_position: String(current), final_position: String(final), color: String(this.color),
    });
  }

  cross(cutId, coinNo) {
    this.socket.emit('crossing', { roomName: this.roomName, cut_id: String(cutId), coin_no: String(coinNo), color: String(this.color) });
  }

  endTurn() {
    this.socket.emit('turn_change', {
      isDiceNumSix: 'False', roomName: this.roomName, color: String(this.color), number: '0', ld_number: '0', win: 'False', cut: 'False',
    });
  }

  // Everything this player sent has been handled, and logged, once this resolves.
  sync() { return this.server.sync(this.socket); }
}

// Seats the players (colour codes) in that order in one room of `port` and
// waits for the game to start on every one of them.
async function startGame(server, port, colors, opts = {}) {
  const players = [];
  for (const c of colors) {
    const p = new Player(server, port, c, opts.players ? opts.players[c] : {});
    await p.join();
    players.push(p);
  }
  await Promise.all(players.map((p) => p.got.next('start_new_game')));
  await Promise.all(players.map((p) => p.got.next('TimerReset')));
  return players;
}

// A friends room: the first colour creates it under `roomId`, the others join,
// the creator asks for the start, and every player has "start_new_game".
async function startPrivateGame(server, port, roomId, colors, opts = {}) {
  const players = [];
  for (const [i, c] of colors.entries()) {
    const p = new Player(server, port, c, opts.players ? opts.players[c] : {});
    if (i === 0) await p.create(roomId);
    else await p.joinPrivate(roomId);
    players.push(p);
  }
  players[0].socket.emit('roomcreatedaskedtostart', { roomno: '' });
  await Promise.all(players.map((p) => p.got.next('start_new_game')));
  await Promise.all(players.map((p) => p.got.next('TimerReset')));
  return players;
}

async function roomState(server, name) {
  const state = await server.state();
  return state.rooms.find((r) => r.name === name);
}

// Waits for a condition on the server's log or state that follows an event
// sent elsewhere (a disconnect, a timer); polls, and fails after a while.
async function eventually(check, what, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 15));
  }
}

function rejections(server, event) {
  return server.lines.filter((l) => l.kind === 'rejected' && (!event || l.event === event));
}

module.exports.Player = Player;
module.exports.startGame = startGame;
module.exports.startPrivateGame = startPrivateGame;
module.exports.roomState = roomState;
module.exports.eventually = eventually;
module.exports.rejections = rejections;
