#!/usr/bin/env node
'use strict';
// A TCP proxy for tests, standing between one game client and the game server,
// so a test can take the client's network away while both ends keep running.
//
//   node tests/servers/proxy.js --target-offset N [--offset auto|N]
//                               [--host 127.0.0.1] [--target-host 127.0.0.1]
//
// Listens on the game server's thirteen ports plus its own offset and forwards
// each connection to the same port plus --target-offset, so a client is put
// behind it by giving it the proxy's offset (the game's `game_port_offset`).
// One proxy serves one client: run one per client that a test wants to treat
// apart. Prints "LISTENING <offset>" once every port listens and nothing else
// on stdout; exits when its stdin closes.
//
// Control, HTTP with JSON bodies, at 10087 + offset:
//   GET  /links      the open links {id, port, source_port, held, age_ms} and,
//                    by port, until when new connections are refused or held
//   POST /cut        {"seconds": S, "ports": [..]}: every open link closed at
//                    once with a reset, both ways; new connections refused
//                    (reset as soon as accepted) for S seconds (default 0)
//   POST /blackhole  {"seconds": S, "ports": [..]}: for S seconds nothing is
//                    forwarded either way and the connections stay open, as a
//                    network that drops every packet; new connections are held
//                    the same way; afterwards everything held goes through
//   POST /restore    {"ports": [..]}: ends refusals and black holes now
// "ports" (table ports, default all thirteen) narrows what is affected, for
// example the game channel and not the friends channel.
const net = require('node:net');
const http = require('node:http');
const path = require('node:path');
const { PORT_TABLE, CONTROL_PORT } = require(path.join(__dirname, '..', '..', 'server', 'lib', 'ports'));

const TABLE_PORTS = PORT_TABLE.map((e) => e.port);
const MAX_SECONDS = 3600;
const BODY_LIMIT = 64 * 1024;

function parseArgs(argv) {
  const o = { host: '127.0.0.1', targetHost: '127.0.0.1', offset: 'auto', targetOffset: null };
  for (let i = 0; i < argv.length; i++) {
    const need = () => {
      if (i + 1 >= argv.length) throw new Error(`${argv[i]} needs a value`);
      return argv[++i];
    };
    switch (argv[i]) {
      case '--host': o.host = need(); break;
      case '--target-host': o.targetHost = need(); break;
      case '--offset': o.offset = need(); break;
      case '--target-offset': o.targetOffset = need(); break;
      default: throw new Error(`unknown option ${argv[i]}`);
    }
  }
  const whole = (name, v) => {
    if (!/^\d+$/.test(String(v))) throw new Error(`${name} wants a whole number, got "${v}"`);
    return Number(v);
  };
  if (o.targetOffset === null) throw new Error('--target-offset is needed');
  o.targetOffset = whole('--target-offset', o.targetOffset);
  if (o.offset !== 'auto') o.offset = whole('--offset', o.offset);
  return o;
}

class Link {
  constructor(proxy, id, port, client) {
    this.proxy = proxy;
    this.id = id;
    this.port = port;
    this.client = client;
    this.upstream = null;
    this.held = false;
    this.opened = Date.now();
    this.closed = false;
    client.on('error', () => this.close());
    // One side gone: the other is ended, not destroyed, so what it still has
    // to deliver is delivered.
    client.on('close', () => {
      if (this.upstream) this.upstream.end();
      this.forgetWhenDone();
    });
  }

  open() {
    const up = net.connect(this.port + this.proxy.targetOffset, this.proxy.targetHost);
    this.upstream = up;
    up.on('error', () => this.close());
    up.on('close', () => {
      this.client.end();
      this.forgetWhenDone();
    });
    this.pipe(this.client, up);
    this.pipe(up, this.client);
  }

  forgetWhenDone() {
    if (this.client.destroyed && (!this.upstream || this.upstream.destroyed)) this.close();
  }

  // Forwards one way by hand rather than with pipe(), so that a hold is not
  // undone by pipe's own resume when the other side drains.
  pipe(from, to) {
    from.on('data', (chunk) => {
      if (!to.write(chunk)) from.pause();
    });
    to.on('drain', () => { if (!this.held) from.resume(); });
    from.on('end', () => to.end());
  }

  hold() {
    this.held = true;
    this.client.pause();
    if (this.upstream) this.upstream.pause();
  }

  release() {
    if (this.closed || !this.held) return;
    this.held = false;
    if (!this.upstream) this.open();
    this.client.resume();
    this.upstream.resume();
  }

  // A cut as a broken network shows it: a reset on both sides, no goodbye.
  cut() {
    for (const s of [this.client, this.upstream]) {
      if (!s) continue;
      try { s.resetAndDestroy(); } catch (_) { s.destroy(); }
    }
    this.close();
  }

  close() {
    if (this.closed) return;
    this.closed = true;
    this.client.destroy();
    if (this.upstream) this.upstream.destroy();
    this.proxy.links.delete(this.id);
  }

  describe() {
    return { id: this.id, port: this.port, source_port: this.client.remotePort, held: this.held, age_ms: Date.now() - this.opened };
  }
}

class Proxy {
  constructor(options) {
    this.host = options.host;
    this.targetHost = options.targetHost;
    this.targetOffset = options.targetOffset;
    this.links = new Map();
    this.nextId = 1;
    this.refuseUntil = new Map();
    this.holeUntil = new Map();
    this.holeTimers = new Map();
    this.servers = TABLE_PORTS.map((port) => net.createServer({ pauseOnConnect: true }, (socket) => this.accept(port, socket)));
    this.control = http.createServer((req, res) => this.handle(req, res));
  }

  accept(port, socket) {
    if ((this.refuseUntil.get(port) || 0) > Date.now()) {
      try { socket.resetAndDestroy(); } catch (_) { socket.destroy(); }
      return;
    }
    const link = new Link(this, this.nextId++, port, socket);
    this.links.set(link.id, link);
    if ((this.holeUntil.get(port) || 0) > Date.now()) {
      link.hold();
      return;
    }
    link.open();
    socket.resume();
  }

  matching(ports) {
    return [...this.links.values()].filter((l) => ports.includes(l.port));
  }

  cut(ports, seconds) {
    const until = Date.now() + seconds * 1000;
    for (const p of ports) this.refuseUntil.set(p, until);
    const links = this.matching(ports);
    for (const l of links) l.cut();
    return { cut: links.length, refused_until_ms: seconds ? until : null };
  }

  blackhole(ports, seconds) {
    const until = Date.now() + seconds * 1000;
    for (const p of ports) {
      this.holeUntil.set(p, until);
      clearTimeout(this.holeTimers.get(p));
      this.holeTimers.set(p, setTimeout(() => this.endHole([p]), seconds * 1000));
    }
    const links = this.matching(ports);
    for (const l of links) l.hold();
    return { held: links.length, until_ms: until };
  }

  endHole(ports) {
    for (const p of ports) {
      this.holeUntil.delete(p);
      clearTimeout(this.holeTimers.get(p));
      this.holeTimers.delete(p);
    }
    for (const l of this.matching(ports)) l.release();
  }

  restore(ports) {
    for (const p of ports) this.refuseUntil.delete(p);
    this.endHole(ports);
    return { ok: true };
  }

  state() {
    const now = Date.now();
    const active = (map) => Object.fromEntries([...map].filter(([, until]) => until > now));
    return { links: [...this.links.values()].map((l) => l.describe()), refusing: active(this.refuseUntil), holes: active(this.holeUntil) };
  }

  // --- control -------------------------------------------------------------------

  handle(req, res) {
    const reply = (status, body) => {
      const text = JSON.stringify(body);
      res.writeHead(status, { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(text) });
      res.end(text);
    };
    const route = `${req.method} ${new URL(req.url, 'http://proxy').pathname}`;
    const chunks = [];
    let size = 0;
    req.on('data', (c) => {
      size += c.length;
      if (size > BODY_LIMIT) req.destroy();
      else chunks.push(c);
    });
    req.on('end', () => {
      let body = {};
      const text = Buffer.concat(chunks).toString('utf8');
      if (text.length) {
        try { body = JSON.parse(text); } catch (_) { return reply(400, { error: 'the body is not JSON' }); }
        if (body === null || typeof body !== 'object' || Array.isArray(body)) return reply(400, { error: 'the body is not an object' });
      }
      if (route === 'GET /links') return reply(200, this.state());
      const known = ['POST /cut', 'POST /blackhole', 'POST /restore'];
      if (!known.includes(route)) return reply(404, { error: `no route ${route}`, routes: ['GET /links', ...known] });
      let ports = TABLE_PORTS;
      if (body.ports !== undefined) {
        if (!Array.isArray(body.ports) || !body.ports.length || !body.ports.every((p) => TABLE_PORTS.includes(p))) {
          return reply(400, { error: '"ports" must list ports of the table', table: TABLE_PORTS });
        }
        ports = body.ports;
      }
      if (route === 'POST /restore') return reply(200, this.restore(ports));
      const seconds = body.seconds === undefined && route === 'POST /cut' ? 0 : body.seconds;
      if (typeof seconds !== 'number' || !(seconds >= 0) || seconds > MAX_SECONDS || (route === 'POST /blackhole' && seconds === 0)) {
        return reply(400, { error: `"seconds" must be a number of seconds up to ${MAX_SECONDS}${route === 'POST /blackhole' ? ', above 0' : ''}` });
      }
      return reply(200, route === 'POST /cut' ? this.cut(ports, seconds) : this.blackhole(ports, seconds));
    });
  }

  // --- listening -----------------------------------------------------------------

  async listenAt(offset) {
    const all = [...this.servers, this.control];
    const ports = [...TABLE_PORTS, CONTROL_PORT].map((p) => p + offset);
    const bound = [];
    try {
      for (let i = 0; i < all.length; i++) {
        await new Promise((resolve, reject) => {
          all[i].once('error', reject);
          all[i].listen(ports[i], this.host, () => { all[i].off('error', reject); resolve(); });
        });
        bound.push(all[i]);
      }
    } catch (err) {
      await Promise.all(bound.map((s) => new Promise((r) => s.close(() => r()))));
      throw err;
    }
  }

  async listen(offset) {
    if (offset !== 'auto') {
      await this.listenAt(offset);
      return offset;
    }
    const highest = Math.max(...TABLE_PORTS);
    for (let attempt = 0; attempt < 200; attempt++) {
      const candidate = 1000 + Math.floor(Math.random() * (60999 - highest - 1000));
      try {
        await this.listenAt(candidate);
        return candidate;
      } catch (err) {
        if (err.code !== 'EADDRINUSE' && err.code !== 'EACCES') throw err;
      }
    }
    throw new Error('no free offset found');
  }
}

async function main() {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (err) {
    process.stderr.write(`proxy: ${err.message}\nusage: node tests/servers/proxy.js --target-offset N [--offset auto|N] [--host H] [--target-host H]\n`);
    process.exit(2);
  }
  const proxy = new Proxy(options);
  let offset;
  try {
    offset = await proxy.listen(options.offset);
  } catch (err) {
    process.stderr.write(`proxy: cannot listen: ${err.message}\n`);
    process.exit(1);
  }
  process.stdout.write(`LISTENING ${offset}\n`);
  // Whoever started the proxy owns its stdin; when it goes, so does the proxy.
  const stop = () => process.exit(0);
  process.stdin.on('end', stop);
  process.stdin.on('close', stop);
  process.stdin.resume();
}

main();
