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

// A quiet moment for the server to have handled what was sent, used only to
// show that something was NOT sent; no assertion depends on how long it took.
async function settle(server, socket) {
  const r = await roundTrip(socket);
  return r;
}

// An echo round trip through the same socket: everything the socket sent before
// has been handled by the server once the echo comes back.
function roundTrip(socket) {
  return new Promise((resolve) => {
    const token = `sync-${Math.random()}`;
    const onEcho = (p) => { if (p && p.token === token) { socket.off('echo', onEcho); resolve(); } };
    socket.on('echo', onEcho);
    socket.emit('echo', { token });
  });
}

module.exports = { startServer, httpGet, httpStatus, record, once, settle, roundTrip };
