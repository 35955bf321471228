'use strict';
// The test proxy in front of the real game server, with socket.io-client
// players behind it as the game would be.
const { test, describe, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const path = require('node:path');
const http = require('node:http');

const SERVER = path.join(__dirname, '..', '..', 'server');
const harness = require(path.join(SERVER, 'testing', 'harness'));
const { startServer, Player, record, httpPost, eventually } = harness;
const { io } = require(require.resolve('socket.io-client', { paths: [SERVER] }));

const TABLE = [10088, 10089, 10090, 10091, 10092, 10093, 10094, 10095, 12058, 12059, 12060, 12061, 12062];

async function startProxy(targetOffset, extra = []) {
  const child = spawn(process.execPath, [path.join(__dirname, 'proxy.js'), '--target-offset', String(targetOffset), '--offset', 'auto', ...extra], {
    stdio: ['pipe', 'pipe', 'pipe'],
  });
  let out = '';
  let err = '';
  child.stderr.on('data', (c) => { err += c; });
  const offset = await new Promise((resolve, reject) => {
    child.stdout.on('data', (c) => {
      out += c;
      const m = /^LISTENING (\d+)\n/.exec(out);
      if (m) resolve(Number(m[1]));
    });
    child.on('exit', (code) => reject(new Error(`proxy exited with ${code}: ${err}`)));
  });
  const control = (route) => `http://127.0.0.1:${10087 + offset}${route}`;
  return {
    child,
    offset,
    url: (port) => `http://127.0.0.1:${port + offset}`,
    post: (route, body = {}) => httpPost(control(route), body),
    links: () => new Promise((resolve, reject) => {
      http.get(control('/links'), (res) => {
        let text = '';
        res.on('data', (c) => { text += c; });
        res.on('end', () => resolve(JSON.parse(text)));
      }).on('error', reject);
    }),
    async stop() {
      if (child.exitCode !== null) return;
      const exited = new Promise((resolve) => child.once('exit', resolve));
      child.stdin.end();
      await exited;
    },
  };
}

// The server as seen from behind the proxy: the same log and control, the
// players' connections through the proxy.
function behind(server, proxy) {
  const view = Object.create(server);
  view.connect = (port) => {
    const socket = io(proxy.url(port), { path: '/socket.io/', transports: ['websocket'], reconnection: false, forceNew: true });
    sockets.push(socket);
    return socket;
  };
  return view;
}
const sockets = [];

// A connection attempt through the proxy: 'connected' or the error it ended with.
function tryConnect(proxy, port) {
  return new Promise((resolve) => {
    const socket = io(proxy.url(port), { path: '/socket.io/', transports: ['websocket'], reconnection: false, forceNew: true, timeout: 10000 });
    sockets.push(socket);
    socket.once('connected', () => resolve({ ok: true, socket }));
    socket.once('connect_error', (e) => resolve({ ok: false, error: e.message }));
  });
}

const settle = (ms) => new Promise((r) => setTimeout(r, ms));

// A probe on a connection of its own that closes after the answer, so no
// kept-alive link is left behind in the proxy's list.
function probe(url) {
  return new Promise((resolve, reject) => {
    http.get(url, { agent: false }, (res) => { res.resume(); resolve(res.statusCode); }).on('error', reject);
  });
}

// A game on `port` with the first colour behind the proxy, the other direct.
async function splitGame(server, proxy, port, [farColor, nearColor]) {
  const far = new Player(behind(server, proxy), port, farColor);
  await far.join();
  const near = new Player(server, port, nearColor);
  await near.join();
  await Promise.all([far, near].map((p) => p.got.next('start_new_game')));
  return [far, near];
}

describe('the test proxy', () => {
  let server;
  let proxy;
  before(async () => {
    server = await startServer(['--countdown-ms', '20', '--grace-ms', '60000']);
    proxy = await startProxy(server.offset);
  });
  // A test that fails half-way must not leave the next one without a network.
  afterEach(async () => { await proxy.post('/restore'); });
  after(async () => {
    for (const s of sockets) s.disconnect();
    await proxy.stop();
    await server.stop();
  });

  test('every port of the table reaches the server at the proxy\'s own offset', async () => {
    assert.notEqual(proxy.offset, server.offset);
    for (const port of TABLE) assert.equal(await probe(proxy.url(port) + '/probe'), 200, `port ${port}`);
  });

  test('a player behind the proxy plays with one connected directly; the link is listed', async () => {
    const [far, near] = await splitGame(server, proxy, 10089, [0, 2]);
    far.roll(6);
    assert.equal((await near.got.next('shuffledice')).reply.diceNumber, '6');
    near.socket.emit('chatdetails', { roomName: near.roomName, playerid: '2', chatid: '4' });
    assert.equal((await far.got.next('chatdetails')).reply.chatid, '4');
    const { links } = await proxy.links();
    assert.ok(links.some((l) => l.port === 10089 && l.held === false && Number.isInteger(l.source_port)));
    far.socket.disconnect();
    await eventually(async () => !(await proxy.links()).links.some((l) => l.port === 10089), 'the link to go');
  });

  test('a cut closes the links at once and refuses new ones until restored; the server holds the seat meanwhile', async () => {
    const [far, near] = await splitGame(server, proxy, 10090, [0, 1]);
    const gone = new Promise((resolve) => far.socket.once('disconnect', resolve));
    const answer = await proxy.post('/cut', { seconds: 600 });
    assert.equal(answer.status, 200);
    assert.equal(answer.body.cut, 1);
    assert.match(await gone, /^transport (close|error)$/);
    await eventually(() => server.lines.some((l) => l.kind === 'held' && l.room === far.roomName), 'the hold');
    await near.sync();
    assert.equal(near.got.count('player_left'), 0);

    const refused = await tryConnect(proxy, 10090);
    assert.equal(refused.ok, false);
    assert.deepEqual(Object.keys((await proxy.links()).refusing).map(Number).sort(), TABLE);

    await proxy.post('/restore');
    const back = await tryConnect(proxy, 10090);
    assert.equal(back.ok, true, back.error);
    const got = record(back.socket);
    back.socket.emit('reconnect', { roomName: far.roomName, color: '0', uniquedId: far.uniquedId });
    await got.next('reconnected');
  });

  test('a cut for some seconds lets connections through again by itself', async () => {
    await proxy.post('/cut', { seconds: 0.3 });
    const outcome = await eventually(async () => {
      const r = await tryConnect(proxy, 10088);
      return r.ok ? r : null;
    }, 'a connection after the cut');
    assert.equal(outcome.ok, true);
  });

  test('a black hole forwards nothing either way while it lasts and keeps the connection', async () => {
    const [far, near] = await splitGame(server, proxy, 10091, [0, 3]);
    const sid = far.socket.id;
    let dropped = false;
    far.socket.on('disconnect', () => { dropped = true; });
    assert.equal((await proxy.post('/blackhole', { seconds: 600, ports: [10091] })).body.held, 1);

    const token = `hole-${Math.random()}`;
    far.socket.emit('echo', { token });
    far.roll(6);
    near.socket.emit('chatdetails', { roomName: near.roomName, playerid: '3', chatid: '2' });
    await near.got.next('chatdetails');
    await settle(300);
    assert.equal(server.lines.some((l) => l.kind === 'in' && l.payload && l.payload.token === token), false, 'nothing reached the server');
    assert.equal(near.got.count('shuffledice'), 0);
    assert.equal(far.got.count('chatdetails'), 0, 'nothing reached the client');
    assert.ok((await proxy.links()).links.filter((l) => l.port === 10091).every((l) => l.held));

    await proxy.post('/restore');
    assert.equal((await far.got.next('chatdetails')).reply.chatid, '2');
    assert.equal((await near.got.next('shuffledice')).reply.diceNumber, '6');
    await far.got.next('echo');
    assert.equal(dropped, false);
    assert.equal(far.socket.id, sid);
    assert.equal(server.lines.filter((l) => l.kind === 'connect' && l.sid === sid).length, 1);
  });

  test('a black hole for some seconds ends by itself and delivers what it held', async () => {
    const s = behind(server, proxy).connect(10092);
    const got = record(s);
    await got.next('connected');
    await proxy.post('/blackhole', { seconds: 0.3 });
    s.emit('echo', { after: 'hole' });
    assert.deepEqual(await got.next('echo'), { after: 'hole' });
  });

  test('"ports" narrows a cut to those ports: the friends channel stays while the game channel goes', async () => {
    const view = behind(server, proxy);
    const game = view.connect(10093);
    const friends = view.connect(12062);
    const gGot = record(game);
    const fGot = record(friends);
    await Promise.all([gGot.next('connected'), fGot.next('connected')]);
    const gone = new Promise((resolve) => game.once('disconnect', resolve));
    assert.equal((await proxy.post('/cut', { seconds: 600, ports: [10093] })).body.cut, 1);
    await gone;
    friends.emit('echo', { still: 'here' });
    assert.deepEqual(await fGot.next('echo'), { still: 'here' });
    assert.equal((await tryConnect(proxy, 10093)).ok, false);
    assert.equal((await tryConnect(proxy, 12062)).ok, true);
    await proxy.post('/restore', { ports: [10093] });
    assert.equal((await tryConnect(proxy, 10093)).ok, true);
  });

  test('bad control requests are answered 400 or 404 and change nothing', async () => {
    const cases = [
      ['/cut', { seconds: -1 }, 400],
      ['/cut', { seconds: 'ten' }, 400],
      ['/cut', { seconds: 1e9 }, 400],
      ['/blackhole', {}, 400],
      ['/blackhole', { seconds: 0 }, 400],
      ['/cut', { ports: [80] }, 400],
      ['/cut', { ports: [] }, 400],
      ['/cut', { ports: '10088' }, 400],
      ['/meteor', {}, 404],
    ];
    for (const [route, body, status] of cases) {
      assert.equal((await proxy.post(route, body)).status, status, `${route} ${JSON.stringify(body)}`);
    }
    const state = await proxy.links();
    assert.deepEqual([state.refusing, state.holes], [{}, {}]);
    assert.equal((await tryConnect(proxy, 10088)).ok, true);
  });
});

describe('the proxy process', () => {
  test('it ends when its stdin closes, and refuses a command line without a target', async () => {
    const proxy = await startProxy(1000);
    const exited = new Promise((resolve) => proxy.child.once('exit', resolve));
    proxy.child.stdin.end();
    assert.equal(await exited, 0);
    const { spawnSync } = require('node:child_process');
    for (const args of [[], ['--target-offset', 'x'], ['--target-offset', '5', '--bogus']]) {
      const r = spawnSync(process.execPath, [path.join(__dirname, 'proxy.js'), ...args], { encoding: 'utf8', input: '' });
      assert.equal(r.status, 2, args.join(' '));
      assert.match(r.stderr, /usage:/);
    }
  });
});
